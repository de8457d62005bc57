/*
 * Builds a new record's enemy category maps from short rows of five values and stamps its creation
 * time.
 */
#include "game/core/SaveData.h"

#include "game/core/DateTimeText.h"

namespace game {

namespace {
template <class V>
std::map<CategoryEnemy, V> PerCategory(V flying, V humanoid, V golem, V animal, V other) {
    return {{CategoryEnemy::Flying, flying},
            {CategoryEnemy::Humanoid, humanoid},
            {CategoryEnemy::Golem, golem},
            {CategoryEnemy::Animal, animal},
            {CategoryEnemy::Other, other}};
}
template <class V>
std::map<CategoryEnemy, V> Same(V value) {
    return PerCategory(value, value, value, value, value);
}
}  // namespace

SaveData::SaveData() : LastCoinCollect(DateTimeText::NowUtc()) {
    ResetEnemyCategoryValues();
}

void SaveData::ResetEnemyCategoryValues() {
    // Read as Flying 20, Humanoid 15, Golem 25, Animal 25, Other 20. Assigning whole maps also
    // discards any change made to them earlier.
    enemy_base_damage = PerCategory(20, 15, 25, 25, 20);
    enemy_base_hp = PerCategory(150, 75, 200, 100, 70);
    // Written 1.f, not 1, because all five arguments must give one type V, and the resulting map
    // must have the field's value type.
    enemy_base_speed = PerCategory(1.05f, 0.9f, 0.85f, 1.f, 1.f);
    enemy_base_attack_speed = PerCategory(1.75f, 2.f, 3.f, 2.f, 2.f);
    enemy_base_crit_chance = PerCategory(15.f, 0.f, 10.f, 0.f, 0.f);
    enemy_coin_drop = PerCategory(45, 35, 55, 27, 22);
    enemy_step_damage = Same(1);
    enemy_step_hp = Same(0.5f);
    enemy_step_speed = Same(0.f);
    enemy_step_attack_speed = Same(0.f);
    enemy_step_crit_chance = Same(0.f);
    enemy_step_coin_drop = Same(2);
    enemy_multpl_damage = Same(1.1f);
    enemy_multpl_hp = Same(1.2f);
    enemy_multpl_speed = Same(0.1f);
    enemy_multpl_attack_speed = Same(1.f);
    enemy_multpl_crit_chance = Same(1.f);
    enemy_multpl_coin_drop = Same(1.1f);
}

}  // namespace game
