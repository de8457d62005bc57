#pragma once
// The five enemy categories; each has its own balance table and cached values in the save record.
#include <array>
#include <cstdint>

namespace game {

enum class CategoryEnemy : int32_t { Flying = 0, Humanoid = 1, Golem = 2, Animal = 3, Other = 4 };

inline constexpr std::array<CategoryEnemy, 5> AllCategoryEnemy = {
    CategoryEnemy::Flying, CategoryEnemy::Humanoid, CategoryEnemy::Golem, CategoryEnemy::Animal,
    CategoryEnemy::Other};

}  // namespace game
