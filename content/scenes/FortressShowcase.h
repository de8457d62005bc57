#pragma once
// Two scenes that show the fortress on the summer battlefield, for `fortline shot`:
//   "FortressShowcase"  between battles: four archers of different tiers and one empty slot, with
//                       their add and upgrade icons, head icons, levels and prices;
//   "FortressBattle"    in a battle: enemies walk at the damaged fortress, the archers draw and
//                       shoot, the pennants fly over the manned places.
namespace content {

inline constexpr const char* kFortressShowcaseScene = "FortressShowcase";
inline constexpr const char* kFortressBattleScene = "FortressBattle";

/// Registers both scenes with the engine's scene list.
void RegisterFortressShowcaseScene();

}  // namespace content
