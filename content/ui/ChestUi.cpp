/*
 * Builds the chest parts of the interface in code: pictures are drawn as vector shapes, wrapped in
 * shared sprites, and hung on game objects whose game components get their references filled in
 * here. Four builders do this for the battle HUD, the reward panel, the victory screen and the
 * village, drawing their chests from the one sprite set in Sprites(). The builders create and wire
 * objects, while opening, counting and rewarding are left to the components they fill. The reward
 * panel has to be built before the village chests, because BuildVillageChests takes a pointer to
 * it.
 */
#include "content/ui/ChestUi.h"

#include <string>

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/audio/Sounds.h"
#include "content/ui/BattleUi.h"
#include "content/ui/UiKit.h"
#include "content/village/Village.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/enemies/DropChestWhenDie.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/economy/Chest.h"
#include "game/economy/ChestFromMobManager.h"
#include "game/economy/ChestsPanel.h"
#include "game/economy/MobChestRewardPanel.h"
#include "game/economy/MobChestRewardSubpanel.h"
#include "game/economy/MobChestUI.h"
#include "game/flow/NewVictoryScreen.h"

namespace content {

namespace {

using art::Circle;
using art::kOutline;
using art::Paint;
using art::Painter;
using art::RoundedRect;
using art::Shade;
using engine::Bitmap;
using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;
using engine::ui::TextAnchor;

const Color kWood = Color::Hex("#b8743a"), kBand = Color::Hex("#f2c14b"), kLockedWood = Color::Hex("#7d8494");

// Gradient from a lighter top to a darker bottom. With y up, top is the larger number: the box at
// y 8 with height 58 passes 66 and 8.
Paint Vertical(Color c, float top, float bottom) { return Paint::Linear(Shade(c, 0.15f), Shade(c, -0.15f), {0, top}, {0, bottom}); }

/// A chest, 128 x 112 pixels, y up: the wooden box with gold bands and a rounded lid; a locked
/// one is grey stone with a padlock instead of the clasp.
Bitmap PaintChest(bool locked) {
    Bitmap b(128, 112);
    Painter p(b);
    const Color wood = locked ? kLockedWood : kWood;
    const Color band = locked ? Color::Hex("#b9bfcc") : kBand;
    p.Shadow(art::Ellipse({64, 8}, {56, 7}), 5, art::kShadow);
    // The box ends at y 66 and the lid below starts at y 60, so the two overlap by 6 pixels and no
    // gap shows between them.
    p.FillOutlined(RoundedRect({10, 8, 108, 58}, 8), Vertical(wood, 66, 8), kOutline, 3);
    p.FillOutlined(RoundedRect({6, 60, 116, 44}, 20), Vertical(Shade(wood, 0.08f), 104, 60), kOutline, 3);
    // The x values are band centres: 24 gives a band from 17 to 31. Bands run from 8 to 104, the
    // full height of box and lid together, so they have to be drawn after both.
    for (float x : {24.f, 96.f}) p.FillOutlined(RoundedRect({x - 7, 8, 14, 96}, 4), Vertical(band, 104, 8), kOutline, 2);
    // The dark seam covers exactly the overlap from 60 to 66. It comes after the bands so that it
    // cuts across them and the lid reads as a separate part.
    p.Fill(RoundedRect({10, 60, 108, 6}, 2), Shade(wood, -0.3f));
    if (locked) {
        // The shackle reaches down to y 58 and the padlock's body, drawn next, up to y 64, so the
        // body hides the shackle's lower end. Swapping the two would leave the loop lying on top
        // of the lock.
        p.Stroke(RoundedRect({52, 58, 24, 28}, 12), 5, Color::Hex("#d9dde6"));
        p.FillOutlined(RoundedRect({46, 34, 36, 30}, 6), Vertical(Color::Hex("#e6c15a"), 64, 34), kOutline, 2);
        p.Fill(Circle({64, 50}, 4), kOutline);
    } else {
        p.FillOutlined(RoundedRect({52, 44, 24, 30}, 5), Vertical(band, 74, 44), kOutline, 2);
        p.Fill(Circle({64, 60}, 4), Shade(wood, -0.45f));
        p.Fill(art::Ellipse({36, 92}, {16, 5}), Color::white().WithAlpha(0.35f));
    }
    return b;
}

/// A soft round glow, white: tint it.
Bitmap PaintGlow() {
    Bitmap b(128, 128);
    Painter p(b);
    // Eight discs with radii 62, 55 and so on down to 13 lie on top of one another. The rim gets
    // one layer of 0.1 alpha and the centre all eight, about 0.57 with ordinary blending, which
    // makes the soft falloff.
    for (int ring = 0; ring < 8; ++ring) p.Fill(Circle({64, 64}, 62.f - 7.f * static_cast<float>(ring)), Color::white().WithAlpha(0.1f));
    return b;
}

/// The "a chest waits" badge over a full slot: a red disc with an exclamation mark.
Bitmap PaintAttention() {
    Bitmap b(48, 48);
    Painter p(b);
    p.FillOutlined(Circle({24, 24}, 21), art::ui::kDanger, kOutline, 3);
    p.Fill(art::Capsule({24, 19}, {24, 34}, 4), Color::white());
    p.Fill(Circle({24, 11}, 4), Color::white());
    return b;
}

// The canvas and world chests share one painting but are separate sprites: the world ones are
// created with the point {0.5, 0}, the bottom centre, so that they stand on their slot instead of
// being centred on it.
struct ChestSprites {
    SpritePtr uiChest, glow;                    // canvas pictures
    SpritePtr worldChest, worldLocked, attention;  // the village's, standing on their slot
};

const ChestSprites& Sprites() {
    // A function-local static: the set is made once, on the first call, and later calls return the
    // same sprites. The painters capture nothing, so they can run long after this lambda has
    // returned.
    static const ChestSprites sprites = [] {
        ChestSprites s;
        // Painted when first drawn.
        s.uiChest = Sprite::CreatePainted("chest", 128, 112, [] { return PaintChest(false); });
        s.glow = Sprite::CreatePainted("chestGlow", 128, 128, PaintGlow);
        s.worldChest = Sprite::CreatePainted("chestWorld", 128, 112, [] { return PaintChest(false); }, 100, {0.5f, 0});
        s.worldLocked = Sprite::CreatePainted("chestLocked", 128, 112, [] { return PaintChest(true); }, 100, {0.5f, 0});
        s.attention = Sprite::CreatePainted("chestAttention", 48, 48, PaintAttention, 100, {0.5f, 0});
        return s;
    }();
    return sprites;
}

/// Behind a chest: a glow that breathes for as long as it is shown.
GameObject* Glow(Transform* parent, Vector2 size, Color tint) {
    GameObject* glow = ui::Box("glow", parent, {0.5f, 0.5f}, {0, 0}, size);
    // The glow is larger than the chest it lies behind, so it must not take taps meant for
    // something else.
    ui::Picture(glow, Sprites().glow, tint)->SetRaycastTarget(false);
    // An endless yoyo: 0.6 s up to 1.15 times the size and 0.6 s back, so one breath takes 1.2 s.
    // The glow is set as the tween's target, which is the key for killing it.
    engine::Tweens::Scale(&glow->transform(), 1.15f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetTarget(glow);
    return glow;
}

/// The flying chest: a tappable chest picture with its glow.
engine::PrefabRef ChestTemplate() {
    // Kept static so that repeated calls return the same prefab reference. BuildChestDrops gives
    // it to both the manager and the pool, and the two must agree on it for the preloaded copies
    // to be found.
    static const engine::PrefabRef prefab = engine::MakePrefab("MobChest", [] {
        GameObject* root = GameObject::Create("MobChest");
        root->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({84, 74});
        // Added before the face, so the glow is drawn behind the chest.
        Glow(&root->transform(), {130, 130}, art::ui::kCoin.WithAlpha(0.9f));
        GameObject* face = ui::Fill("face", &root->transform());
        auto* chest = root->AddComponent<game::Chest>();
        // Unlike the other chest pictures, this one keeps its raycast target: the button sits on
        // the same object and gets its taps through it.
        chest->image = ui::Picture(face, Sprites().uiChest);
        chest->button = face->AddComponent<engine::ui::Button>();
        return root;
    });
    return prefab;
}

// Builds one reward card and fills in its subpanel's references. The coin picture and the empty
// labels are just what the card starts with, and the button gets no handler here. Offsets count
// from the card's top or bottom edge.
game::MobChestRewardSubpanel* RewardCard(Transform* panel, const char* name, Vector2 at, const char* take,
                                         const SpritePtr& face) {
    const art::UiSprites& s = art::Ui();
    GameObject* card = ui::Box(name, panel, {0.5f, 0.5f}, at, {250, 260});
    ui::Sliced(card, s.panelLight)->SetRaycastTarget(false);
    auto* sub = card->AddComponent<game::MobChestRewardSubpanel>();
    GameObject* picture = ui::Box("reward", &card->transform(), {0.5f, 1}, {0, -16}, {96, 96});
    sub->_rewardImage = ui::Picture(picture, s.coin);
    sub->_rewardImage->SetRaycastTarget(false);
    GameObject* title = ui::Box("name", &card->transform(), {0.5f, 1}, {0, -116}, {240, 30});
    sub->_nameText = ui::Label(&title->transform(), "", 20, TextAnchor::MiddleCenter);
    GameObject* amount = ui::Box("amount", &card->transform(), {0.5f, 1}, {0, -146}, {240, 40});
    sub->_amountText = ui::Label(&amount->transform(), "", 34, TextAnchor::MiddleCenter);
    // The button takes the card's last free space: 14 up and 60 high in a card of 260 puts its top
    // 186 below the card's top, just where the amount ends (146 + 40). A taller button would cover
    // the amount.
    sub->_confirmButton = ui::Button(&card->transform(), "take", {0.5f, 0}, {0, 14}, {200, 60}, face, take, nullptr, 26);
    return sub;
}

}  // namespace

// Both arguments must be valid, as they are used unchecked. The manager gets its own object
// outside the HUD, while the counter and, through chestParent, the flying chests belong to the
// HUD.
game::ChestFromMobManager* BuildChestDrops(GameObject* hud, game::SpawnSystemHelper* pool) {
    const art::UiSprites& s = art::Ui();
    Transform* t = &hud->transform();
    // Under the zone buttons at the top left.
    GameObject* counter = ui::Box("chestCounter", t, {0, 1}, {20, -196}, {150, 64});
    ui::Sliced(counter, s.panel)->SetRaycastTarget(false);
    GameObject* icon = ui::Box("chestIcon", &counter->transform(), {0, 0.5f}, {6, 2}, {62, 54});
    ui::Picture(icon, Sprites().uiChest)->SetRaycastTarget(false);
    GameObject* number = ui::Box("chestText", &counter->transform(), {1, 0.5f}, {-10, 0}, {74, 50});
    engine::ui::Text* text = ui::Label(&number->transform(), "0/3", 28, TextAnchor::MiddleCenter);

    auto* manager = GameObject::Create("ChestFromMobManager")->AddComponent<game::ChestFromMobManager>();
    manager->chestsPerLevel = kChestsPerLevel;
    manager->chest = ChestTemplate();
    manager->chestParent = t;
    manager->chestUIText = text;
    manager->chestIcon = icon->GetComponent<engine::ui::RectTransform>();
    // Prefab and copy count go into two parallel lists, so these two pushes belong together.
    // Adding to one list alone would shift the counts of all later entries.
    pool->objectsToPreload.push_back(manager->chest);
    pool->objectsToPreloadTimes.push_back(kChestCopies);
    // The hook is a static, so it can outlive this scene's manager. It therefore looks the
    // instance up at each request instead of capturing the pointer, and a request without a
    // manager does nothing. Building again simply replaces the hook.
    game::DropChestWhenDie::requestChestSpawn = [](engine::Vector3 at) {
        if (game::ChestFromMobManager* m = game::ChestFromMobManager::Instance.get()) m->RequestChestSpawn(at);
    };
    return manager;
}

game::MobChestRewardPanel* BuildMobChestRewardPanel(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = nullptr;
    // ModalPanel hands back two objects: the panel for the contents, and through the last argument
    // the root around it. The component goes on the root, which is also what gets hidden at the
    // end.
    GameObject* panel = ui::ModalPanel("MobRewardPanel", canvas, {640, 460}, &root);
    Transform* p = &panel->transform();
    auto* reward = root->AddComponent<game::MobChestRewardPanel>();
    // Under everything else on the panel: a tap anywhere skips the reveal.
    GameObject* quick = ui::Fill("quick", p);
    // Fully transparent, but needed: the button on this object has no other graphic to be tapped
    // through.
    ui::Picture(quick, nullptr, Color(0, 0, 0, 0));
    reward->_panelQuickButton = quick->AddComponent<engine::ui::Button>();
    ui::Ribbon(p, "CHEST", s.buttonPrimary, 300);

    // Centred on the same point as the double card and made before it, so it shines out from
    // behind: 330 wide against the card's 250 leaves 40 visible on either side.
    GameObject* eclipse = ui::Box("eclipse", p, {0.5f, 0.5f}, {150, -30}, {330, 330});
    ui::Picture(eclipse, Sprites().glow, art::ui::kCoin.WithAlpha(0.8f))->SetRaycastTarget(false);
    reward->_eclipse = eclipse;
    // Centred at -150 and 150 with a width of 250, the cards span -275 to -25 and 25 to 275, which
    // leaves 50 between them and 45 to the edges of the 640 wide panel.
    reward->_simplePanel = RewardCard(p, "simple", {-150, -30}, "TAKE", s.buttonSecondary);
    reward->_doublePanel = RewardCard(p, "double", {150, -30}, "TAKE x2", s.buttonPrimary);
    ui::RewardedAdvert(reward->_doublePanel->_confirmButton.get());

    // The flying icons wait behind the closed chest.
    for (engine::Ref<engine::ui::Image>* slot : {&reward->_animatedSlot_1, &reward->_animatedSlot_2}) {
        GameObject* icon = ui::Box("animatedSlot", p, {0.5f, 0.5f}, {0, 30}, {96, 96});
        *slot = ui::Picture(icon, s.star);
        (*slot)->SetRaycastTarget(false);
    }
    // Covers the icons made just before: they span 96 by 96 around y 30, well inside these 220 by
    // 192 around y 40. Creating the chest earlier would put the icons in front of it.
    GameObject* chest = ui::Box("chest", p, {0.5f, 0.5f}, {0, 40}, {220, 192});
    Glow(&chest->transform(), {330, 330}, art::ui::kCoin.WithAlpha(0.8f));
    GameObject* chestFace = ui::Fill("face", &chest->transform());
    ui::Picture(chestFace, Sprites().uiChest)->SetRaycastTarget(false);
    // The visible chest is the child "face", drawn after its sibling glow. This clear image on
    // their parent gives the panel one object to move or scale with both children following, but a
    // colour set on it does not tint the face.
    reward->_chestImage = chest->AddComponent<engine::ui::Image>(nullptr);
    reward->_chestImage->SetColor(Color(0, 0, 0, 0));
    reward->_chestImage->SetRaycastTarget(false);
    // Reaches up to 102 above the panel's bottom, while the cards begin at 70, so the button and
    // the cards overlap and cannot usefully be shown together.
    reward->_openButton = ui::Button(p, "open", {0.5f, 0}, {0, 30}, {240, 72}, s.buttonPrimary, "OPEN", nullptr, 32);

    reward->_coinSprite = s.coin;
    reward->_gemSprite = s.gem;
    reward->_coinColor = art::ui::kCoin;
    reward->_gemColor = art::ui::kGem;
    reward->_chestOpenSound = audio::Library().soundPurchased;
    root->SetActive(false);
    return reward;
}

void BuildVictoryChestRow(const VictoryUi& victory) {
    const art::UiSprites& s = art::Ui();
    GameObject* row = ui::Box("chests", &victory.panel->transform(), {0.5f, 0.5f}, {218, -32}, {150, 58});
    ui::Sliced(row, s.panel)->SetRaycastTarget(false);
    for (int i = 0; i < 3; ++i) {
        // The slots start at 6, 53 and 100: 44 wide with gaps of 3, the last ending at 144, which
        // leaves the same 6 on the right of the 150 wide row.
        GameObject* slot = ui::Box("chestSlot", &row->transform(), {0, 0.5f}, {6 + 47.f * static_cast<float>(i), 0}, {44, 40});
        // The same chest tinted black at 0.45 alpha serves as the empty slot's silhouette. The
        // full chest lies exactly over it, so hiding that one reveals the silhouette.
        ui::Picture(slot, Sprites().uiChest, Color(0, 0, 0, 0.45f))->SetRaycastTarget(false);
        GameObject* full = ui::Fill("chest", &slot->transform());
        ui::Picture(full, Sprites().uiChest)->SetRaycastTarget(false);
        // Slot and full chest are appended in the same pass, so index i means the same chest in
        // both lists. Calling this twice for one screen would append three more to each.
        victory.screen->_chestSlots.emplace_back(slot);
        victory.screen->_fullChests.emplace_back(full);
    }
}

game::ChestsPanel* BuildVillageChests(const Village& village, game::MobChestRewardPanel* rewardPanel) {
    const ChestSprites& art = Sprites();
    // The panel goes on the parent of the first slot, so the village needs at least one slot and
    // that slot needs a parent.
    GameObject* row = &village.chestSlots.front()->transform().parent()->gameObject();
    auto* panel = row->AddComponent<game::ChestsPanel>();
    panel->buildingName = kChestSlotsBuilding;
    panel->rewardPanel = rewardPanel;
    int id = 1;
    for (GameObject* slot : village.chestSlots) {
        // A slot may name the exact spot with a child called "Place"; without one the chest stands
        // at the slot's own origin.
        Transform* place = slot->transform().Find("Place");
        GameObject* chest = GameObject::Create("Chest", place ? place : &slot->transform());
        chest->transform().SetLocalScale({0.9f, 0.9f, 1});
        auto* widget = chest->AddComponent<game::MobChestUI>();
        // Ids count from 1 in the order of village.chestSlots, so the widget with Id 1 is
        // panel->slots[0]. Reordering the village's slots changes which place an Id belongs to.
        widget->Id = id++;
        widget->_chestImage = chest->AddComponent<engine::SpriteRenderer>(art.worldChest);
        widget->_chestImage->SetSortingOrder(2);
        widget->_chestFull = art.worldChest;
        widget->_chestLocked = art.worldLocked;
        GameObject* attention = GameObject::Create("Attention", &chest->transform());
        // Measured inside the chest, which is scaled by 0.9: the badge ends up 0.405 to the right
        // and 0.855 above the place. Its sorting order of 3 keeps it in front of the chest's 2.
        attention->transform().SetLocalPosition({0.45f, 0.95f, 0});
        attention->AddComponent<engine::SpriteRenderer>(art.attention)->SetSortingOrder(3);
        widget->_attentionIcon = attention;
        panel->slots.emplace_back(widget);
    }
    return panel;
}

}  // namespace content
