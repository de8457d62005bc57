/*
 * Builds the village scene and connects it with the battle side. BuildVillage places the biome's
 * scenery, the tavern, the altar and three chest slots in the world, and puts name plates that
 * follow them on a separate canvas. It returns the objects that other code needs in a Village.
 * LinkVillageAndBattle then adds the camera controller and gives the menu buttons their handlers,
 * which move the camera, swap the two panels and set the game state together.
 */
#include "content/village/Village.h"

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/fortress/WorldLabel.h"
#include "content/ui/BattleUi.h"
#include "content/ui/UiKit.h"
#include "content/village/VillageArt.h"
#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/economy/OpenBuildingUpgradePanelButton.h"
#include "game/flow/BattleStartMenu.h"
#include "game/flow/CameraController.h"
#include "game/flow/OpenShop.h"
#include "game/flow/PrestartPanel.h"

namespace content {

namespace {

using namespace engine;

// The buildings' feet stand on the path, a little in front of the walking line.
constexpr float kFootY = 0.1f;
// Scenery uses negative orders (clouds -80, trees -50, the bush -45), so it is drawn behind the
// buildings and the signpost.
constexpr int kBuildingOrder = 0;

// The position is local to the parent, and the scale applies to x and y only.
GameObject* Picture(const char* name, Transform* parent, const SpritePtr& sprite, Vector3 at, int order, float scale = 1) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale({scale, scale, 1});
    o->AddComponent<SpriteRenderer>(sprite)->SetSortingOrder(order);
    return o;
}

/// A name plate that follows a point of the world; hands back the plate.
GameObject* NamePlate(Transform* canvas, const char* text, Transform* target, Vector2 offset) {
    // Two levels: the outer box carries the WorldLabel that follows the target, and the visible
    // plate inside is its content. The plate is what gets returned, so a badge attached to it
    // moves and hides with it.
    GameObject* anchor = ui::Box(text, canvas, {0.5f, 0.5f}, {0, 0}, {150, 36});
    auto* follow = anchor->AddComponent<fortress::WorldLabel>();
    follow->target = target;
    follow->offset = offset;
    GameObject* plate = ui::Fill("content", &anchor->transform());
    ui::Sliced(plate, art::Ui().panel)->SetRaycastTarget(false);
    follow->content = plate;
    ui::Label(&plate->transform(), text, 20, engine::ui::TextAnchor::MiddleCenter);
    return plate;
}

/// A red "!" badge on a plate's corner.
GameObject* AttentionBadge(GameObject* plate) {
    GameObject* badge = ui::Box("attention", &plate->transform(), {1, 1}, {14, 14}, {34, 34});
    ui::Picture(badge, art::Ui().circle, art::ui::kDanger)->SetRaycastTarget(false);
    ui::Label(&badge->transform(), "!", 24, engine::ui::TextAnchor::MiddleCenter);
    // Starts hidden; BuildVillage keeps the returned badge in tavernAttention so that it can be
    // shown later.
    return ui::Hidden(badge);
}

/// A building with its touch point over the picture and its named place.
GameObject* Building(const char* name, const char* building, Transform* parent, const SpritePtr& sprite, float x,
                     Vector2 placeAt) {
    // The tap area is taken from the sprite, so new art resizes it without further changes.
    GameObject* o = Picture(name, parent, sprite, {x, kFootY, 0}, kBuildingOrder);
    o->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    const Vector2 size = sprite->size();
    auto* touch = o->AddComponent<BoxCollider2D>();
    touch->SetIsTrigger(true);
    touch->SetSize(size);
    // Raises the box by half its height so that its lower edge lies at the object's origin, the
    // building's feet. A sprite 4 units high gets an offset of 2 and covers 0 to 4.
    touch->SetOffset({0, size.y / 2});
    // The altar's touch opens its own screen (BuildAltarTouch), not an upgrade panel.
    if (building != std::string_view(kAltarBuilding))
        o->AddComponent<game::OpenBuildingUpgradePanelButton>()->_nameBuilding = building;
    // A child at a point relative to the building's feet. No pointer to it is handed back, so the
    // name "Place" is what identifies it.
    GameObject* place = GameObject::Create("Place", &o->transform());
    place->transform().SetLocalPosition({placeAt.x, placeAt.y, 0});
    return o;
}

}  // namespace

Village BuildVillage(game::Biomes biome) {
    // The cast goes through the number, so game::Biomes and art::BiomeStyle must list the biomes
    // in the same order; a mismatch would compile and show the wrong scenery.
    const art::BiomeSprites& scenery = art::Biome(static_cast<art::BiomeStyle>(static_cast<int>(biome)));
    const village::VillageSprites& art = village::Sprites();
    Village v;
    v.root = GameObject::Create("Village");
    Transform* root = &v.root->transform();
    GameObject* labels = ui::Canvas("VillageLabels", -5);

    for (auto [x, y, s] : {std::tuple{-33.5f, 6.3f, 1.f}, {-24.f, 6.7f, 0.8f}, {-19.f, 6.0f, 0.9f}})
        Picture("Cloud", root, scenery.cloud, {x, y, 25}, -80, s);
    for (auto [x, s] : {std::pair{-35.2f, 1.1f}, {-29.6f, 0.8f}, {-24.9f, 0.9f}})
        Picture("Tree", root, scenery.prop, {x, 0.35f, 15}, -50, s);
    Picture("Bush", root, scenery.propSmall, {-18.8f, 0.3f, 12}, -45, 0.9f);
    Picture("Signpost", root, art.signpost, {-16.9f, kFootY, 0}, kBuildingOrder, 0.9f);

    v.tavern = Building("Tavern", kTavernBuilding, root, art.tavern, -32.f, {0, 2.5f});
    v.tavernAttention = AttentionBadge(NamePlate(&labels->transform(), "TAVERN", &v.tavern->transform(), {0, 4.2f}));
    v.altar = Building("Altar", kAltarBuilding, root, art.altar, -27.2f, {0, 2.1f});
    NamePlate(&labels->transform(), "ALTAR", &v.altar->transform(), {0, 4.1f});
    GameObject* chests = GameObject::Create("ChestSlots", root);
    for (int i = 0; i < 3; ++i) {
        // The slots stand 1.8 apart, at -23.9, -22.1 and -20.3. The name is a temporary string
        // that ends with this statement, so its pointer must not be kept.
        GameObject* slot = Building(("ChestSlot" + std::to_string(i)).c_str(), kChestSlotsBuilding, &chests->transform(),
                                    art.chestSlot, -23.9f + 1.8f * static_cast<float>(i), {0, 0.55f});
        v.chestSlots.push_back(slot);
    }
    // Follows the middle slot, which centres one caption over all three. It has to come after the
    // loop that fills chestSlots.
    NamePlate(&labels->transform(), "CHESTS", &v.chestSlots[1]->transform(), {0, 2.2f});
    return v;
}

// Needs a fully built BattleUi: the panels and buttons are used here without null checks. The
// returned controller belongs to the camera object.
game::CameraController* LinkVillageAndBattle(GameObject* camera, float battleX, BattleUi& ui) {
    auto* controller = camera->AddComponent<game::CameraController>();
    controller->cameraSpawnPosX = battleX;
    controller->villageSpawnPosX = kVillageCameraX;
    engine::ui::Button* toVillage = ui.prestartParts.village;
    engine::ui::Button* tavern = ui.prestartParts.tavern;
    engine::ui::Button* toBattle = ui.village.toBattle;
    controller->_buttonsToBlock = {toVillage, tavern, toBattle, ui.prestart->_startWaveButton};

    // The handlers stay with the buttons after this function returns, so they hold Refs and test
    // each one when clicked. If one object is gone, the other steps still run.
    Ref<game::CameraController> cam = controller;
    Ref<GameObject> prestart = &ui.prestart->gameObject();
    Ref<GameObject> villagePanel = &ui.village.menu->gameObject();
    // The village side: its panel instead of the pre-battle panel, and the Village state.
    auto goToVillage = [cam, prestart, villagePanel] {
        if (auto* c = cam.get()) c->GoToVillageGently();
        if (auto* p = prestart.get()) p->SetActive(false);
        if (auto* v = villagePanel.get()) v->SetActive(true);
        if (auto* m = game::GameManager::Instance.get()) m->SetState(game::GameState::Village);
    };
    toVillage->onClick.Add(goToVillage);
    tavern->onClick.Add(goToVillage);
    // A second handler on the same button: the tavern button moves to the village like the first
    // button and also opens the shop.
    tavern->onClick.Add([] { game::OpenShop::OpenFromAnywhere(); });
    // The mirror image of goToVillage: camera, panels and state all go back. A step added to one
    // handler usually needs its counterpart in the other.
    toBattle->onClick.Add([cam, prestart, villagePanel] {
        if (auto* c = cam.get()) c->GoToStartPositionGently();
        if (auto* v = villagePanel.get()) v->SetActive(false);
        if (auto* p = prestart.get()) p->SetActive(true);
        if (auto* m = game::GameManager::Instance.get()) m->SetState(game::GameState::Menu);
    });
    return controller;
}

}  // namespace content
