/*
 * Carries out the four hero abilities for one attack, with strengths picked by hero level through
 * AtLevel. The spear and the fireball go through Launch, which creates the projectile and leaves
 * the ability to fill in its numbers; from then on the projectile acts by itself. The taunt and
 * the knights' boost act at once on the enemy handed over, and the boost also remembers its target
 * from one call to the next.
 */
#include "game/heroes/HeroAbilities.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/ICanTakeDamage.h"
#include "game/core/IFightingUnit.h"
#include "game/core/events/BoostShieldHeroEvent.h"
#include "game/heroes/FieldSide.h"
#include "game/heroes/HeroAbilitySpawnObj.h"

namespace game {

int HeroAbility::AtLevel(const std::vector<int>& perLevel, int level) {
    if (perLevel.empty()) {
        engine::Debug::LogError("Hero ability: a per-level list is empty");
        return 0;
    }
    if (level < 1 || level > static_cast<int>(perLevel.size()))
        engine::Debug::LogError("Hero ability: level {} is outside the per-level list", level);
    // Levels count from 1 and the list from 0. With {40, 60, 90}, level 2 gives 60, level 0 is
    // clamped to 1 and gives 40, and level 5 is clamped to 3 and gives 90.
    return perLevel[static_cast<size_t>(std::clamp(level, 1, static_cast<int>(perLevel.size())) - 1)];
}

namespace {

// The projectile's up axis turned toward the enemies.
HeroAbilitySpawnObj* Launch(const engine::PrefabRef& projectile, engine::Vector3 at) {
    if (!projectile) {
        engine::Debug::LogError("Hero ability: no projectile template");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(projectile, at, engine::Quaternion::Euler(0, 0, FieldSide::ThrowRotationZ));
    // Null when the template has no HeroAbilitySpawnObj, so callers test the result before writing
    // to it.
    return copy->GetComponent<HeroAbilitySpawnObj>();
}

}  // namespace

void HeroAbilityTrowSpear::ApplyingAbilityEffect(engine::Collider2D*, engine::Vector3 positionHero, engine::GameObject*,
                                                 int currentHeroLevel) {
    if (HeroAbilitySpawnObj* spear = Launch(spearTemplate, positionHero)) {
        spear->damage = AtLevel(damage, currentHeroLevel);
        // Has to be set right after the launch, because the projectile's Start turns it into the
        // end of the flight. At level 3 the 4 zones of 2.1 make 8.4 units.
        spear->countPushZone = AtLevel(countZoneFlySpear, currentHeroLevel);
    }
}

void HeroAbilityFireBall::ApplyingAbilityEffect(engine::Collider2D*, engine::Vector3 positionHero, engine::GameObject*,
                                                int currentHeroLevel) {
    if (HeroAbilitySpawnObj* ball = Launch(fireBallTemplate, positionHero)) {
        ball->damage = AtLevel(damage, currentHeroLevel);
        engine::Debug::Log("Spawn 2 spear Damage={}", ball->damage);
    }
}

void HeroAbilityAgro::ApplyingAbilityEffect(engine::Collider2D* enemy, engine::Vector3, engine::GameObject* hero, int) {
    // The taunt needs an enemy; a call that brings only a launch position does nothing.
    if (!enemy) return;
    IFightingUnit* unit = enemy->gameObject().GetComponent<IFightingUnit>();
    if (!unit) return;
    unit->AgroEnemy(timeAgro, hero);
    const engine::Vector3 at = enemy->gameObject().transform().position();
    CombatFeedback::ShowText("AGRO!", {0, 1}, {1, 0, 0, 1}, {at.x, at.y}, 50);
}

void HeroAbilityHPBoostAndSpawn::ApplyingAbilityEffect(engine::Collider2D* enemy, engine::Vector3, engine::GameObject*,
                                                       int currentHeroLevel) {
    engine::Debug::Log("HeroAbilityHPBoostAndSpawn Enter");
    // A target that was destroyed or sent back to its pool counts as dead: the next one is taken.
    const IFightingUnit* current = currentEnemy && currentEnemy->activeInHierarchy()
                                       ? currentEnemy->GetComponent<IFightingUnit>()
                                       : nullptr;
    // A living target is kept even when another enemy is handed over, so repeated calls wear down
    // the same one.
    if ((!current || current->IsDead()) && enemy) currentEnemy = &enemy->gameObject();
    ICanTakeDamage* target =
        currentEnemy && currentEnemy->activeInHierarchy() ? currentEnemy->GetComponent<ICanTakeDamage>() : nullptr;
    // A call without an enemy strikes nobody, even with a target kept from before, but the boost
    // below is still announced.
    if (target && enemy) {
        const engine::Vector3 at = enemy->gameObject().transform().position();
        const WeaponEffect none{};
        target->TakeDamage(static_cast<float>(damage), {0, 0}, {at.x, at.y}, &enemy->gameObject(), BODYPART::NONE,
                           0.5f, &none, WEAPON_EFFECT::NONE);
        engine::Debug::Log("HeroAbilityHPBoostAndSpawn AttackEnemy Enter");
    }
    // Turned on from level 3, and not turned off again here.
    if (currentHeroLevel > 2) isTripleSpawnActivate = true;
    engine::Debug::Log("BoostAndSpawnKnight Event");
    EventBus::RaiseEvent(BoostShieldHeroEvent(true, AtLevel(valueHealthBaffKnights, currentHeroLevel), timeSpawnDelay,
                                              isTripleSpawnActivate));
    engine::Debug::Log("HeroAbilityHPBoostAndSpawn Enter");
}

}  // namespace game
