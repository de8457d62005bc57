/*
 * Assembles the fortress as a tree of game objects and wires the game components to the pictures,
 * points and labels they drive. BuildFortress makes the label canvas first, then the body, then
 * the slots, because a slot hangs its labels on that canvas. A slot takes its place, works out how
 * far its archer may see and hands that to BuildArcher. The archers and the pool take one arrow
 * template from ArrowPrefab, so the copies preloaded are the ones shot.
 */
#include "content/fortress/FortressBuilder.h"

#include <string>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/audio/Sounds.h"
#include "content/fortress/ArcherRig.h"
#include "content/fortress/FieldObjects.h"
#include "content/fortress/FortressArt.h"
#include "content/fortress/WorldLabel.h"
#include "content/ui/UiKit.h"
#include "content/units/SkeletonRenderer.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "game/combat/CheckTargetHelper.h"
#include "game/combat/GetTouchListener.h"
#include "game/combat/projectiles/ArrowProjectile.h"

namespace content::fortress {

namespace {

using namespace engine;

// Archers wait for their place low behind the wall, where even the ruin hides them.
constexpr float kHideY = 0.05f;
constexpr float kArcherHeight = 1.25f;
constexpr Vector2 kUpgradeIconAt{0, 1.75f};
// Neighbouring places stand closer than a label is wide: every other upgrade icon rides a whole
// label group (level over the icon, price under it) higher, so no label touches a neighbour's.
constexpr float kStaggerY = 1.3f;
constexpr Vector2 kAddIconAt{0, 0.6f};
// The add icons on the wall stagger too, for their price labels: every other one rides an icon
// and its label higher, starting from the back so the last one stays clear of the tower's,
// which stands higher already.
constexpr float kAddStaggerY = 0.9f;
constexpr float kIconScale = 0.56f;

game::TheFortrest* BuildBody(GameObject* root) {
    const FortressSprites& art = Sprites();
    auto* renderer = root->AddComponent<SpriteRenderer>(art.states[0][0]);
    renderer->SetSortingOrder(kFortressSortingOrder);
    root->SetLayer(LayerMask::NameToLayer("Player"));
    auto* body = root->AddComponent<BoxCollider2D>();
    body->SetIsTrigger(true);
    body->SetSize({FortressLayout::body.width, FortressLayout::body.height});
    // The collider is placed by its centre while the layout gives a corner and a size: corner
    // (-2.6, 0) with 5.2 x 3.3 gives the offset (0, 1.65).
    body->SetOffset(FortressLayout::body.center());

    auto* fortress = root->AddComponent<game::TheFortrest>();
    fortress->fortrestSprite = renderer;
    for (const auto& tier : art.states) {
        game::FortrestLevel level;
        level.stateFortrestSprites.assign(tier.begin(), tier.end());
        fortress->fortrestLevels.push_back(std::move(level));
    }
    fortress->shield = SpriteObject("Shield", &root->transform(), art.shield, {0.1f, -0.25f, 0}, kShieldSortingOrder);
    fortress->RightSide = SpriteObject("RightSide", &root->transform(), art.warBanner, {2.95f, 0, 0}, kFortressSortingOrder + 1);
    fortress->shakeX = true;
    fortress->shakeY = false;
    fortress->amount = 0.06f;  // a shudder, not a jump: the archers stand on it
    return fortress;
}

// Builds one archer place. Archer and icons hang in the world under `fortress` (the ArcherSlots
// object), while the labels live on `canvas` and follow the icons. `index` must be 0 to 4, as it
// picks an archer place without a check.
game::AddAndUpgradePlayer* BuildSlot(Transform* fortress, Transform* canvas, int index,
                                     const std::optional<float>& sightEndX) {
    const FortressSprites& art = Sprites();
    const Vector2 place = FortressLayout::archerPlaces[static_cast<size_t>(index)];
    GameObject* root = GameObject::Create("ArcherSlot" + std::to_string(index), fortress);
    root->transform().SetLocalPosition(place);
    root->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto* touch = root->AddComponent<BoxCollider2D>();
    touch->SetIsTrigger(true);
    // The archer and the icons over it.
    touch->SetSize({0.72f, 3.1f});
    // Covers y -0.15 to 2.95 from the archer's feet. The width of 0.72 stays under the 0.75
    // between places on the wall, so neighbouring touch areas do not overlap.
    touch->SetOffset({0, 1.4f});

    auto* slot = root->AddComponent<game::AddAndUpgradePlayer>();
    slot->_index = slot->archerIndexPlace = index;
    slot->maxLevelUpgrade = 50;
    slot->priceZeroLevel = 25;
    slot->normalPosisitionArcher = Point("NormalPosition", &root->transform(), {0, 0, 0});
    // Taking off the place's own height brings the hide points to one level above the anchor:
    // -2.45 from the wall walk and -3.25 from the tower both end at 0.05.
    slot->hidePosisitionArcher = Point("HidePosition", &root->transform(), {0, kHideY - place.y, 0});

    GameObject* archerObject = GameObject::Create("Archer", &root->transform());
    // The sight end is a world x and the reach a distance, so the slot must already stand in its
    // place here. With the end at 8, a slot at x -3 sees 11 ahead and one at -2.25 sees 10.25. The
    // end has to lie to the right of the slots, or the box would have no positive width.
    const float reach = sightEndX ? *sightEndX - root->transform().position().x : kArcherReach;
    slot->archer = BuildArcher(&archerObject->transform(), reach);
    slot->archerObj = SpriteObject("Pennant", &root->transform(), art.slotBanner, {0, kHideY - place.y, 0}, kArcherSortingOrder - 1);

    // True for places 0 and 2; place 4 is even too, but stands on the tower and fails the height
    // test. The add icons end up 4.0, 3.1, 4.0, 3.1 and, on the tower, 3.9 above the anchor.
    const bool addRaised = index % 2 == 0 && place.y == FortressLayout::wallWalkY;
    slot->addIcon = SpriteObject("AddIcon", &root->transform(), art.addIcon, kAddIconAt + Vector2{0, addRaised ? kAddStaggerY : 0.f},
                                 kShieldSortingOrder + 1, kIconScale);
    const Vector2 iconAt = kUpgradeIconAt + Vector2{0, index % 2 == 1 ? kStaggerY : 0.f};
    GameObject* upgrade = SpriteObject("UpgradeIcon", &root->transform(), art.upgradeIcons[0], iconAt,
                                       kShieldSortingOrder + 1, kIconScale);
    slot->upgradeIcon = upgrade;
    upgrade->SetActive(false);  // shown by the slot's price checks
    GameObject* head = SpriteObject("Head", &upgrade->transform(), art.headIcons[0], {-0.5f, -0.3f, 0}, kShieldSortingOrder + 2, 0.7f);
    slot->upgradeIconHead = head->GetComponent<SpriteRenderer>();
    slot->upgradeIconSprites.assign(art.upgradeIcons.begin(), art.upgradeIcons.end());
    // Keyed by picture name, so the head pictures' names have to differ: two alike would leave one
    // entry, holding the later tier.
    for (size_t tier = 0; tier < art.headIcons.size(); ++tier)
        slot->headIcons[art.headIcons[tier]->name()] = art.headIcons[tier];

    // Labels: the add icon's own price, the level over the upgrade icon, the next price under it.
    const art::UiSprites& uiArt = art::Ui();
    const std::string name = "Slot" + std::to_string(index);
    FollowingLabel(canvas, (name + "AddPrice").c_str(), &slot->addIcon->transform(), {0.02f, -0.42f}, uiArt.coin,
                   std::to_string(slot->priceZeroLevel).c_str(), 22, art::ui::kCoin, true);
    Label level = FollowingLabel(canvas, (name + "Level").c_str(), &upgrade->transform(), {0, 0.4f}, nullptr, "", 17,
                                 Color::white(), true);
    slot->currentLevelText = level.text;
    // The coin and gem prices share one spot, so only one group should show at a time. Both start
    // hidden, and the false leaves showing them to the slot instead of tying them to the icon.
    Label coin = FollowingLabel(canvas, (name + "CoinPrice").c_str(), &upgrade->transform(), {0.08f, -0.42f}, uiArt.coin,
                                "", 20, art::ui::kCoin, false);
    slot->priceCoinGameobj = coin.content;
    slot->priceCoin = coin.text;
    Label gem = FollowingLabel(canvas, (name + "GemPrice").c_str(), &upgrade->transform(), {0.08f, -0.42f}, uiArt.gem,
                               "", 20, art::ui::kGem, false);
    slot->priceGemGameobj = gem.content;
    slot->priceGem = gem.text;
    coin.content->SetActive(false);
    gem.content->SetActive(false);
    return slot;
}

}  // namespace

// Turns `parent` itself into the archer: layer, turn, collider and components go on that object,
// and only the skeleton and the two points become children. Give it an object of its own, as
// BuildSlot does.
game::Player_Archer* BuildArcher(Transform* parent, float reach) {
    GameObject* root = &parent->gameObject();
    root->SetLayer(LayerMask::NameToLayer("Player"));
    root->transform().SetLocalEulerAngles({0, 180, 0});  // the picture faces left: turn it to the field

    GameObject* view = GameObject::Create("Skeleton", &root->transform());
    view->AddComponent<SkeletonAnimation>(ArcherSkeleton());
    auto* renderer = view->AddComponent<SkeletonRenderer>();
    renderer->SetSortingOrder(kArcherSortingOrder);
    renderer->SetLocalBounds({-0.8f, -0.1f, 1.4f, kArcherHeight + 0.6f});

    auto* body = root->AddComponent<BoxCollider2D>();
    body->SetSize({0.45f, kArcherHeight});
    body->SetOffset({0, kArcherHeight / 2});
    auto* sensor = root->AddComponent<game::CheckTargetHelper>();
    sensor->targetLayer = LayerMask::GetMask({"Enemy"});
    sensor->checkPoint = Point("SightPoint", &root->transform(), {0, 0.8f, 0});
    // The whole field ahead, from the foot of the wall (enemies striking it stand right below
    // the archers) up to the fliers: a box, since a fan of sight lines would pass over the wall's
    // foot.
    sensor->checkTargetType = game::CheckTargetHelper::CheckTargetType::Box;
    sensor->size = {reach, 8};
    // The box is placed by its centre, so half the reach puts its near edge at the start and its
    // far edge at the full reach: 15 gives 7.5 and spans 0 to 15. A height of 8 centred at -1 runs
    // from 5 below to 3 above.
    sensor->boxOffset = {reach / 2, -1.f};

    auto* archer = root->AddComponent<game::Player_Archer>();
    archer->anim = root->AddComponent<Animator>(ArcherController());
    archer->checkTarget = archer->checkTargetHelper = sensor;
    archer->startBehavior = game::STARTBEHAVIOR::NONE;
    // Nothing solid is built on the wall walk, the fortress body being a trigger, so gravity would
    // have nothing to rest the archer on.
    archer->useGravity = false;
    archer->health = archer->currentHealth = 120;
    archer->healthBarOffset = {0, kArcherHeight + 0.3f};
    archer->arrow = ArrowPrefab();
    // The half turn above mirrors local x, so -0.42 lies 0.42 in front of the archer, towards the
    // field.
    archer->firePostion = Point("FirePoint", &root->transform(), {-0.42f, 0.8f, 0});
    archer->soundShoot = {audio::Library().arrowShot};
    archer->soundHit = {audio::Library().hit};
    archer->soundDie = {audio::Library().death};
    return archer;
}

// The static is set on the first call, so BuildArcher and BuildFortress get the same template; a
// fresh one per call would not match the pool's entry.
engine::PrefabRef ArrowPrefab() {
    static const engine::PrefabRef prefab = MakePrefab("ArcherArrow", [] {
        GameObject* o = GameObject::Create("ArcherArrow");
        o->SetLayer(LayerMask::NameToLayer("Projectile"));
        auto* body = o->AddComponent<Rigidbody2D>();
        body->SetFreezeRotation(true);
        auto* arrow = o->AddComponent<game::ArrowProjectile>();
        arrow->LayerCollision = LayerMask::GetMask({"Enemy", "Ground"});
        arrow->soundHitEnemy = audio::Library().hit;
        SpriteObject("Picture", &o->transform(), art::Units().arrow, {-0.05f, 0, 0}, 20, 0.75f);
        Point("head", &o->transform(), {0.3f, 0, 0});
        return o;
    });
    return prefab;
}

GameObject* AddTouchListener() {
    GameObject* o = GameObject::Create("TouchListener");
    o->AddComponent<game::GetTouchListener>();
    return o;
}

FortressParts BuildFortress(Scene&, Transform* anchor, const FortressOptions& options) {
    FortressParts parts;
    parts.labels = ui::Canvas("FortressLabels", -5);
    parts.root = GameObject::Create("Fortress", anchor);
    parts.fortress = BuildBody(parts.root);
    parts.archerSlots = GameObject::Create("ArcherSlots", &parts.root->transform());
    for (int i = 0; i < kArcherSlots; ++i)
        parts.slots.push_back(BuildSlot(&parts.archerSlots->transform(), &parts.labels->transform(), i, options.archerSightEndX));

    game::SpawnSystemHelper* pool = options.pool;
    // A pool made here stands outside the fortress's tree and is not among the returned parts, so
    // removing the fortress leaves it behind.
    if (!pool) pool = GameObject::Create("FortressPool")->AddComponent<game::SpawnSystemHelper>();
    pool->objectsToPreload.push_back(ArrowPrefab());
    // The two lists go by position, so a template and its count are pushed together. A second
    // fortress on the same pool adds another arrow entry.
    pool->objectsToPreloadTimes.push_back(options.arrowCopies);
    return parts;
}

}  // namespace content::fortress
