#pragma once
// The four hero abilities: throwing spears and fireballs (both launch a HeroAbilitySpawnObj
// from the given position), taunting the enemy handed over, and striking one enemy while
// announcing a boost for the knights (BoostShieldHeroEvent; nothing in the game receives it yet).
#include <vector>

#include "engine/Object.h"
#include "engine/Prefab.h"
#include "game/heroes/HeroAbility.h"

namespace game {

class HeroAbilityTrowSpear : public HeroAbility {
public:
    std::vector<int> damage{40, 60, 90};
    std::vector<int> countZoneFlySpear{2, 3, 4};
    engine::PrefabRef spearTemplate;

    void ApplyingAbilityEffect(engine::Collider2D* enemy, engine::Vector3 positionHero, engine::GameObject* hero,
                               int currentHeroLevel) override;
};

class HeroAbilityFireBall : public HeroAbility {
public:
    std::vector<int> damage{60, 90, 140};
    engine::PrefabRef fireBallTemplate;

    void ApplyingAbilityEffect(engine::Collider2D* enemy, engine::Vector3 positionHero, engine::GameObject* hero,
                               int currentHeroLevel) override;
};

class HeroAbilityAgro : public HeroAbility {
public:
    float timeAgro = 3;

    void ApplyingAbilityEffect(engine::Collider2D* enemy, engine::Vector3 positionHero, engine::GameObject* hero,
                               int currentHeroLevel) override;
};

class HeroAbilityHPBoostAndSpawn : public HeroAbility {
public:
    int damage = 30;
    std::vector<int> valueHealthBaffKnights{10, 20, 30};
    float timeSpawnDelay = 5;
    /// The struck target: kept until it dies or leaves the field.
    engine::Ref<engine::GameObject> currentEnemy;
    bool isTripleSpawnActivate = false;

    void ApplyingAbilityEffect(engine::Collider2D* enemy, engine::Vector3 positionHero, engine::GameObject* hero,
                               int currentHeroLevel) override;
};

}  // namespace game
