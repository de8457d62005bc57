/*
 * Maps a biome to a skin type, the type to a skin name, and puts that name on the skeleton.
 * SkinFor and SkinName both have a fallback, so an unexpected value still yields a name.
 */
#include "game/combat/enemies/SkinChangerOnBiomes.h"

#include <array>
#include <string>

namespace game {

std::string_view SkinName(TypeSkinForBiomes type) {
    static constexpr std::array<std::string_view, 6> kNames = {"Side", "1Side", "2Side", "3Side", "4Side", "5Side"};
    // A negative type becomes a huge unsigned index, so the one bound check below catches both
    // ends and answers "Side".
    const auto index = static_cast<size_t>(type);
    return index < kNames.size() ? kNames[index] : kNames[0];
}

TypeSkinForBiomes SkinChangerOnBiomes::SkinFor(Biomes biome) const {
    switch (biome) {
        case Biomes::Summer: return summerSkin;
        case Biomes::Ocean: return oceanSkin;
        case Biomes::Desert: return desertSkin;
        case Biomes::Winter: return winterSkin;
        case Biomes::LavaMountains: return lavaMountainsSkin;
    }
    // Reached by a biome value without a case above, which then wears the summer skin.
    return summerSkin;
}

void SkinChangerOnBiomes::InitSkin(Biomes biome) {
    engine::SkeletonAnimation* animation = skeletonAnimation.get();
    if (!animation) return;
    const std::string_view name = SkinName(SkinFor(biome));
    animation->SetInitialSkinName(std::string(name));
    animation->skeleton().SetSkin(name);
    animation->skeleton().SetToSetupPose();
}

}  // namespace game
