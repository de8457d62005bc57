#pragma once
// AffectZoneManager: the battle's one zone placement controller (Instance). A zone button's
// press makes it show every zone area and wait for a tap; a tap on an area runs the waiting
// spell there and starts the button's cooldown. Only one spell waits or works at a time: every
// zone button is locked meanwhile. There is no cancel: the spell waits until an area is tapped.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Signal.h"
#include "game/boosts/AffectZone.h"

namespace game {

class AffectZoneButton;

/// What the zones do to an enemy, handed over by the scene builder (the enemies live in combat).
struct ZoneSpells {
    /// The enemy's object for one of its colliders, or null when no enemy owns it.
    std::function<engine::GameObject*(engine::Collider2D&)> enemyOf;
    /// Damage from the zone (a lightning strike carries the lightning weapon effect).
    std::function<void(engine::GameObject& enemy, float damage, engine::GameObject& zone, bool lightning)> strike;
    std::function<void(engine::GameObject& enemy, float time)> freeze;
    std::function<void(engine::GameObject& enemy, float damage, float time, float slowMove)> poison;
};

class AffectZoneManager : public engine::Component {
public:
    static inline engine::Ref<AffectZoneManager> Instance;
    /// Raised when a spell is placed.
    static inline engine::Signal<> onStartEffect;
    /// Radius of the tap's probe, in world units.
    static constexpr float TapRadius = 0.01f;

    std::vector<engine::Ref<AffectZone>> affectZoneList;
    engine::Ref<AffectZone> pickedZone;
    AffectZoneType affectType = AffectZoneType::Lighting;
    bool isChecking = false;
    bool isAffectZoneWorking = false;
    engine::Ref<AffectZoneButton> pickedBtn;
    ZoneSpells spells;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    /// Shows every area and waits for a tap (ignored while already waiting).
    void ActiveZone(AffectZoneType type, AffectZoneButton* button);
    /// Runs the waiting spell in the area under the world point, if any; true when placed.
    bool TryPlace(engine::Vector2 worldPoint);
    void FinishAffect() { isAffectZoneWorking = false; }
};

}  // namespace game
