#pragma once
// The base of the heroes' abilities: a component on the hero template that does the work of each
// attack. The hero's view hands it each enemy collider it found (or none, with a launch
// position) and the hero's level 1..3, which indexes the ability's per-level arrays.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Collider2D.h"

namespace game {

class HeroAbility : public engine::Component {
public:
    std::string nameHeroAbility;
    std::string description;
    int maxTarget = 1;
    float radiusCheck = 0;
    engine::AudioClipPtr abilitySound;
    engine::PrefabRef abilityFX;
    float coolDownTime = 0;

    int MaxTargetArgo() const { return maxTarget; }
    float RadiusCheck() const { return radiusCheck; }

    virtual void ApplyingAbilityEffect(engine::Collider2D* enemy, engine::Vector3 positionHero,
                                       engine::GameObject* hero, int currentHeroLevel) = 0;

protected:
    /// The per-level entry; a level outside the array is a set-up error of the template and
    /// takes the nearest entry.
    static int AtLevel(const std::vector<int>& perLevel, int level);
};

}  // namespace game
