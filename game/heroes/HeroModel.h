/*
 * Copies a record's battle values once, at construction, so later edits to the catalogue don't
 * reach a hero already placed, and keeps beside them two flags that change during the fight.
 */
#pragma once
// The hero's numbers for one battle, taken from its catalogue record when the hero enters the
// field; owned by the hero's view.
#include <limits>

#include "game/heroes/HeroInfoSO.h"

namespace game {

class HeroModel {
public:
    // A record HP of 0 or less is stored as infinity, and 300 as 300.0f. HeroView counts damage
    // against its own health field, not against this value.
    explicit HeroModel(const HeroInfo& heroInfo)
        : _hp(heroInfo.HP > 0 ? static_cast<float>(heroInfo.HP) : std::numeric_limits<float>::infinity()),
          _speed(heroInfo.Speed),
          _walkSpan(heroInfo.WalkSpan),
          _attackSpan(heroInfo.AttackSpan),
          _damageToEnemy(heroInfo.DamageToEnemy),
          _waitUntilFirstEnemy(heroInfo.WaitUntilFirstEnemy),
          _weapon(heroInfo.Weapon) {}

    float HP() const { return _hp; }
    float Speed() const { return _speed; }
    float WalkSpan() const { return _walkSpan; }
    float AttackSpan() const { return _attackSpan; }
    float DamageToEnemy() const { return _damageToEnemy; }
    bool WaitUntilFirstEnemy() const { return _waitUntilFirstEnemy; }
    const engine::PrefabRef& Weapon() const { return _weapon; }
    bool DidAttack() const { return _didAttack; }
    void SetDidAttack(bool value) { _didAttack = value; }
    // HeroView::Update rewrites this each frame from the trigger's list, and AnimMeleeAttackEnd
    // reads it to choose the next state.
    bool HasObstacle() const { return _hasObstacle; }
    void SetHasObstacle(bool value) { _hasObstacle = value; }

private:
    float _hp, _speed, _walkSpan, _attackSpan, _damageToEnemy;
    bool _waitUntilFirstEnemy;
    engine::PrefabRef _weapon;
    bool _didAttack = false;
    bool _hasObstacle = false;
};

}  // namespace game
