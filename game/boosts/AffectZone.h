#pragma once
// AffectZone: one of the battlefield's fixed zone areas. Shown as a candidate while the player
// chooses where a spell goes, it collects the enemies inside it; chosen, it runs the spell on
// them: lightning strikes every enemy in it at each pass for lightingActiveTime, frost hurts and
// freezes each once, poison poisons each at each pass for poisonActiveTime. Then it hides.
//
// The enemies belong to the combat layer, beside this one: the zones reach them through the
// manager's ZoneSpells, which the scene builder fills with the enemies' own operations.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

enum class AffectZoneType : int32_t { Lighting = 0, Frozen = 1, Poison = 2 };

class AffectZone : public engine::Component {
public:
    /// How far each poisoning slows the enemy's walk.
    static constexpr float PoisonSlowMove = 0.3f;
    /// Pause between two enemies of a lightning or frost pass (a random value in this range).
    static constexpr float StrikeGapMin = 0.1f, StrikeGapMax = 0.2f;
    static constexpr float HitEffectTime = 0.5f;

    bool isActived = false;
    float lightingActiveTime = 3;
    float lightingDamage = 10;
    engine::PrefabRef lightingFX;
    float lightingRate = 1;
    engine::AudioClipPtr lightingSound;
    float frozenActiveTime = 3;
    float frozenAffectTime = 3;
    float frozenDamage = 10;
    engine::PrefabRef frozenFX;
    engine::AudioClipPtr forzenSound;
    float poisonActiveTime = 3;
    float poisonAffectTime = 3;
    float poisonDamage = 10;
    engine::PrefabRef poisonFX;
    float poisonRate = 0.5f;
    engine::AudioClipPtr poisonSound;
    /// The enemies inside (their objects, as ZoneSpells::enemyOf names them).
    std::vector<engine::Ref<engine::GameObject>> listEnemyInZone;
    AffectZoneType zoneType = AffectZoneType::Lighting;
    /// The area's picture: it takes the running spell's colour while activating.
    engine::Ref<engine::SpriteRenderer> anim;
    engine::Color candidateColor{1, 1, 1, 0.8f};
    engine::Color lightingColor{1, 0.9f, 0.2f, 1}, frozenColor{0.4f, 0.8f, 1, 1}, poisonColor{0.4f, 1, 0.25f, 1};

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

    /// Runs the spell here (ignored while one runs).
    void Active(AffectZoneType type);
    /// Ends the spell and hides the area.
    void Stop();

private:
    engine::Routine Spell();
    engine::Routine StopAfter(float seconds);
    void SetActivating(bool activating);
    void PlaceEffect(const engine::PrefabRef& effect, engine::GameObject& enemy);
};

}  // namespace game
