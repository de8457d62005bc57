#pragma once
// Dresses a skeletal unit for the biome of the battlefield: each biome names one of the
// skeleton's skins ("Side", "1Side", ... "5Side"), and the unit wears it from the moment it sets
// up its looks. Kinds without biome skins carry no changer and keep their one look.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/animation/SkeletonAnimation.h"
#include "game/core/Biomes.h"

namespace game {

enum class TypeSkinForBiomes : int32_t { Side = 0, OneSide = 1, TwoSide = 2, ThreeSide = 3, FourSide = 4, FiveSide = 5 };

/// The skeleton skin a type selects: "Side", "1Side", ... "5Side".
std::string_view SkinName(TypeSkinForBiomes type);

class SkinChangerOnBiomes : public engine::Component {
public:
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    TypeSkinForBiomes summerSkin = TypeSkinForBiomes::Side;
    TypeSkinForBiomes oceanSkin = TypeSkinForBiomes::OneSide;
    TypeSkinForBiomes desertSkin = TypeSkinForBiomes::TwoSide;
    TypeSkinForBiomes winterSkin = TypeSkinForBiomes::ThreeSide;
    TypeSkinForBiomes lavaMountainsSkin = TypeSkinForBiomes::FourSide;

    TypeSkinForBiomes SkinFor(Biomes biome) const;
    /// Makes the biome's skin the skeleton's initial skin, wears it and returns the skeleton to
    /// its setup pose.
    void InitSkin(Biomes biome);
};

}  // namespace game
