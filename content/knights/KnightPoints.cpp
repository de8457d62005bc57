/*
 * Builds the knights' templates and the three tents that send them out. BuildKnightPoints is the
 * entry for the scene: it refills the shared knight table with one template per tier, queues the
 * basic knight for preloading, then builds the points and hands them to a CharacterManager.
 * BuildPoint wires a point's icons, prices and timer, whose labels live on a separate canvas and
 * follow objects in the field. KnightPrefab caches the templates, so the table, the pool and the
 * points all hold the same one for tier 1.
 */
#include "content/knights/KnightPoints.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/fortress/FieldObjects.h"
#include "content/fortress/FortressArt.h"
#include "content/fortress/FortressBuilder.h"
#include "content/knights/KnightArt.h"
#include "content/knights/KnightRig.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/ui/UiKit.h"
#include "content/units/EnemyKinds.h"
#include "engine/Layers.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"

namespace content::knights {

namespace {

using namespace engine;
using fortress::FollowingLabel;
using fortress::Label;
using fortress::Point;
using fortress::SpriteObject;

// The knight's body, reach and sight, in the enemy kinds' terms (its look is its own).
constexpr EnemyKind kKnight{.EnemyID = -1, .name = "knight", .prefabName = "Knight",
                            .attackType = game::ATTACKTYPE::MELEE, .strikeTime = kKnightStrike,
                            .bodySize = {0.5f, 1.3f}, .walkSpeed = 1.79f, .attackPoint = {-0.55f, 0.6f},
                            .reach = 0.5f, .sight = 3, .healthBarHeight = 1.85f, .shadowWidth = 0.75f};

// On the walking line, right of the menu's start button, the first point nearest the fortress.
constexpr std::array<float, kKnightPoints> kPointX{2.6f, 3.9f, 5.2f};
// In the order of kPointX: index 0, "UpSpawner", is the one nearest the fortress.
// BuildKnightPoints gives the manager its three named spawners by these same indices.
constexpr const char* kPointNames[kKnightPoints] = {"UpSpawner", "MiddleSpawner", "BottomSpawner"};
constexpr float kTentScale = 0.75f;
constexpr float kIconScale = 0.5f;
constexpr Vector2 kAddIconAt{0, 1.45f};
constexpr Vector2 kUpgradeIconAt{0, 1.7f};
// Neighbouring points stand close: the middle one's icons ride higher so the labels never touch.
constexpr float kStaggerY = 0.75f;
constexpr int kTentOrder = 3;
// Above the fortress shield, so the icons stay visible over it; the knight's head on the upgrade
// icon goes one higher still.
constexpr int kIconOrder = fortress::kShieldSortingOrder + 1;

// Each tier is the same walking unit in different gear. The gear is read from the first level of
// the tier's block of ten: tier 1 uses level 1, tier 3 level 21 and tier 5 level 41.
GameObject* BuildKnight(int tier) {
    GameObject* root = BuildWalkingUnit(kKnight, KnightSkeleton(), KnightController(), UnitSide::Player);
    root->SetName("Knight_" + std::to_string(tier));
    const game::UnitGearSet gear = game::BalanceTables::Knights().GetSkinSetting(1 + (tier - 1) * 10);
    if (auto* skeleton = root->GetComponentInChildren<SkeletonAnimation>(true))
        for (int part = 0; part < kGearPartCount; ++part)
            skeleton->skeleton().SetGear(static_cast<GearPart>(part), gear.Get(static_cast<GearPart>(part)));
    return root;
}

// Builds one tent with its touch area, hidden model, icons and labels. What must start out of
// sight is switched off here, so the point's own logic decides when to show it.
game::KnightSpawnPoint* BuildPoint(Transform* parent, Transform* canvas, int index) {
    const fortress::FortressSprites& badges = fortress::Sprites();
    const KnightSprites& art = Sprites();
    GameObject* root = GameObject::Create(kPointNames[index], parent);
    root->transform().SetPosition({kPointX[static_cast<size_t>(index)], kGroundY, 0});
    root->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto* touch = root->AddComponent<BoxCollider2D>();
    touch->SetIsTrigger(true);
    // The points stand 1.3 apart and the boxes are 1.1 wide, which leaves 0.2 between neighbours,
    // so a touch belongs to one tent.
    touch->SetSize({1.1f, 2.4f});
    touch->SetOffset({0, 1.2f});
    SpriteObject("Tent", &root->transform(), art.tent, {0, 0, 0}, kTentOrder, kTentScale);

    auto* point = root->AddComponent<game::KnightSpawnPoint>();
    point->knightIndexPlace = index;
    // Matches the five tiers of ten levels that BuildKnight assumes when it picks gear.
    point->maxLevelUpgrade = 50;
    point->startDelaySpawn = 2;
    point->delaySpawn = 10;
    point->defaultKnightTemplate = KnightPrefab(1);
    // Thirty units below the point, far under the walking line.
    point->hidePosisitionKnight = Point("HidePosition", &root->transform(), {0, -30, 0});
    point->normalPosisitionKnight = Point("NormalPosition", &root->transform(), {0, 0, 0});
    GameObject* model = Instantiate(point->defaultKnightTemplate, &root->transform());
    model->SetName("ModelKnight");
    model->SetActive(false);  // it only holds the level's stats and skin
    point->knightView = model;

    // Raises both icons of the middle point, the upgrade icon from 1.7 to 2.45. The labels follow
    // the icons, so they rise too without offsets of their own.
    const Vector2 lift{0, index == 1 ? kStaggerY : 0.f};
    point->addIcon = SpriteObject("AddIcon", &root->transform(), badges.addIcon, kAddIconAt + lift, kIconOrder, kIconScale);
    GameObject* upgrade = SpriteObject("UpgradeIcon", &root->transform(), badges.upgradeIcons[0], kUpgradeIconAt + lift,
                                       kIconOrder, kIconScale);
    upgrade->SetActive(false);  // shown by the point's price checks
    point->upgradeIcon = upgrade;
    // A child of the upgrade icon, so it is hidden and shown along with it.
    GameObject* head = SpriteObject("Head", &upgrade->transform(), art.headIcons[0], {-0.5f, -0.3f, 0}, kIconOrder + 1, 0.7f);
    point->upgradeIconHead = head->GetComponent<SpriteRenderer>();
    point->upgradeIconSprites.assign(badges.upgradeIcons.begin(), badges.upgradeIcons.end());
    // Keyed by sprite name, "knight_icon_1" to "knight_icon_5", so the point can find a head by
    // the id in the knight table.
    for (const SpritePtr& icon : art.headIcons) point->headIcons[icon->name()] = icon;

    const art::UiSprites& uiArt = art::Ui();
    const std::string name = kPointNames[index];
    // The add icon's price: placing is free.
    FollowingLabel(canvas, (name + "AddPrice").c_str(), &point->addIcon->transform(), {0, -0.42f}, nullptr, "FREE", 18,
                   art::ui::kCoin, true);
    Label level = FollowingLabel(canvas, (name + "Level").c_str(), &upgrade->transform(), {0, 0.4f}, nullptr, "", 17,
                                 Color::white(), true);
    point->currentLevelText = level.text;
    // The coin and gem prices share one spot under the icon. Both are switched off below, and
    // showing the two at once would draw them over each other.
    Label coin = FollowingLabel(canvas, (name + "CoinPrice").c_str(), &upgrade->transform(), {0.08f, -0.42f}, uiArt.coin,
                                "", 20, art::ui::kCoin, false);
    point->priceCoinGameobj = coin.content;
    point->priceCoin = coin.text;
    Label gem = FollowingLabel(canvas, (name + "GemPrice").c_str(), &upgrade->transform(), {0.08f, -0.42f}, uiArt.gem,
                               "", 20, art::ui::kGem, false);
    point->priceGemGameobj = gem.content;
    point->priceGem = gem.text;
    coin.content->SetActive(false);
    gem.content->SetActive(false);
    // The countdown over the tent's door.
    Transform* timerAt = Point("TimerPoint", &root->transform(), {0, 1.45f, 0});
    Label timer = FollowingLabel(canvas, (name + "Timer").c_str(), timerAt, {0, 0}, nullptr, "", 30, Color::white(), false);
    point->timerGameobj = timer.content;
    point->valueTimerText = timer.text;
    timer.content->SetActive(false);
    return point;
}

}  // namespace

// Tiers outside 1 to 5 are pulled to the nearest end, so 0 gives tier 1 and 9 gives tier 5. The
// builder captures the clamped value, which keeps the gear in step with the cached name.
engine::PrefabRef KnightPrefab(int tier) {
    static std::array<engine::PrefabRef, 5> cache;
    const int t = std::clamp(tier, 1, 5);
    engine::PrefabRef& slot = cache[static_cast<size_t>(t - 1)];
    if (!slot) slot = engine::MakePrefab("Knight_" + std::to_string(t), [t] { return BuildKnight(t); });
    return slot;
}

KnightPointsParts BuildKnightPoints(engine::Scene& scene, game::SpawnSystemHelper* pool) {
    (void)scene;
    // A reference to the shared table, not a copy: the list is emptied first because a second
    // build would otherwise append the tiers again and leave ten entries instead of five.
    game::KnightUpgradeLevelSO& table = game::BalanceTables::Knights();
    // The tier templates the knight-help boost sends out.
    table.knightUpgradeLevelPrebaf.clear();
    for (int tier = 1; tier <= game::BaseClassUpgradeLevelSO::TierCount; ++tier)
        table.knightUpgradeLevelPrebaf.push_back(KnightPrefab(tier));
    // The pool is optional. The two lists run in parallel, template and number of copies, so they
    // must grow together.
    if (pool) {
        pool->objectsToPreload.push_back(KnightPrefab(1));
        pool->objectsToPreloadTimes.push_back(kKnightCopies);
    }

    KnightPointsParts parts;
    GameObject* labels = ui::Canvas("KnightLabels", -4);
    GameObject* root = GameObject::Create("CharacterManager");
    for (int i = 0; i < kKnightPoints; ++i) parts.points.push_back(BuildPoint(&root->transform(), &labels->transform(), i));
    parts.manager = root->AddComponent<game::CharacterManager>();
    // These fixed indices need kKnightPoints to be at least 3.
    parts.manager->upSpawner = parts.points[0];
    parts.manager->middleSpawner = parts.points[1];
    parts.manager->bottomSpawner = parts.points[2];
    for (game::KnightSpawnPoint* point : parts.points) parts.manager->spawnPoints.emplace_back(point);
    return parts;
}

}  // namespace content::knights
