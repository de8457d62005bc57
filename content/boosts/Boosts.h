#pragma once
// The boosts of the main scene, as builders a scene calls:
//
//   content::boosts::BoostKinds kinds = content::boosts::BuildBoostKinds(knightParts);
//   content::boosts::Link(ui.hudParts.hud->_boostsButtons, kinds);
//
// BuildBoostKinds makes "Boosts" with the four kinds (energy shield, knights, blast wave,
// universal, in the buttons' order), the knights boost bound to the knight spawn points and the
// blast wave to its flash template and its line of three heights at the battle view's right edge.
// BoostButtonView builds one button of a row; Link gives each button of a row its kind.
#include <array>
#include <vector>

#include "content/knights/KnightPoints.h"
#include "engine/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/boosts/AffectZoneManager.h"
#include "game/boosts/BoostButton.h"
#include "game/boosts/BoostPlayer.h"
#include "game/boosts/UIBoostEffectTimer.h"

namespace content::boosts {

inline constexpr int kBoostKinds = 4;

struct BoostKinds {
    std::array<game::BoostPlayer*, kBoostKinds> kinds{};
};

BoostKinds BuildBoostKinds(const knights::KnightPointsParts& knights);
/// The flash that sweeps the field: hurts each "Enemy" collider it enters once per entry.
engine::PrefabRef BlastPrefab();
/// The icon of the kind at `index` of a row.
engine::SpritePtr BoostIcon(int index);
/// One button of a boost row: icon, stock, gem price (the tag before a battle, the price group
/// in a battle) and the cooldown's shadow and countdown.
game::BoostButton* BoostButtonView(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 at, int index);
/// The universal boost's "10 SEC" group over the boost row (hidden until a boost works).
game::UIBoostEffectTimer* BoostTimerView(engine::Transform* hud, engine::Vector2 anchor, engine::Vector2 at);
/// "AffectZoneManager" with the four zone areas spread over the field (hidden until a zone
/// button is pressed) and the spells bound to the enemies' own operations.
game::AffectZoneManager* BuildAffectZones();
/// The three zone buttons (lightning, frost, poison) in a row from `at`.
void ZoneButtonsView(engine::Transform* hud, engine::Vector2 anchor, engine::Vector2 at);
void Link(const std::vector<engine::Ref<game::BoostButton>>& row, const BoostKinds& kinds);

}  // namespace content::boosts
