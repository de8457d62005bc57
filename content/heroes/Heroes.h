#pragma once
// The heroes of the main scene, as a builder the scene calls:
//
//   content::heroes::BuildHeroes(canvas);
//
// builds the hero templates (walking units on "Player" with their own skeletons from
// HeroRigs.h, a sight trigger ahead, the ability and its projectile), the two spawn points for heroes
// the player places (markers on the walking line that show the waiting hero's icon), and the
// hero-call panel (hidden; the pre-battle side panel's heroes button opens it) with its
// controller. The catalogue comes from assets/tables/HeroInfoSO.json.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "game/heroes/BoostPanel.h"

namespace content::heroes {

struct HeroesParts {
    engine::GameObject* panelRoot = nullptr;  // the screen to show
    game::BoostPanel* panel = nullptr;
    /// The heroes' controller, shared by the call panel and the altar's hero list.
    std::shared_ptr<game::HeroesController> controller;
};

/// The template of "Spearman", "Swordsman" or "Wizard" (null for any other name).
engine::PrefabRef HeroPrefab(const std::string& name);
/// The hero pictures by the catalogue's sprite ids ("hero_spearman", "hero_spearman_icon", ...).
engine::SpritePtr HeroSprite(const std::string& id);
HeroesParts BuildHeroes(engine::Transform* canvas);

}  // namespace content::heroes
