#pragma once
// A skin gear set of a unit tier: the variant number the unit's skeleton shows for each gear
// part (arm, armour, weapon, shoulder, face, feet, hair, helmet, shield, quiver; 0 shows none).
// The table assets give one per tier; the unit applies it with Skeleton::SetGear.
#include <array>
#include <string>

#include "engine/animation/SkeletonData.h"

namespace game {

struct UnitGearSet {
    std::array<int, engine::kGearPartCount> variants{};

    int Get(engine::GearPart part) const { return variants[static_cast<size_t>(part)]; }
    void Set(engine::GearPart part, int variant) { variants[static_cast<size_t>(part)] = variant; }
    /// "arm 1, armour 2, ..." for the parts that show something ("none" when no part does).
    std::string Describe() const;

    bool operator==(const UnitGearSet&) const = default;
};

}  // namespace game
