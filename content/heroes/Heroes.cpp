/*
 * Builds the three heroes in code: their templates, missiles and portraits, the two points where
 * they are placed and the hidden panel that calls them. BuildHeroes drives it: it makes the points
 * and the panel, fills a name-to-template map through HeroPrefab, hands map and points to one
 * shared HeroesController and assigns that to the panel. HeroPrefab wraps BuildHero, which joins a
 * look from kLooks with the catalogue record of the same name, so both must spell it alike. Hero,
 * button and blast templates and the pictures sit in function-local statics, made on first request
 * and reused afterwards.
 */
#include "content/heroes/Heroes.h"

#include <array>
#include <map>

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/fortress/FieldObjects.h"
#include "content/heroes/HeroRigs.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/ui/UiKit.h"
#include "content/units/EnemyKinds.h"
#include "content/units/SkeletonRenderer.h"
#include "content/units/UnitHealthBar.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/heroes/CharacterSpawnPoint.h"
#include "game/heroes/HeroAbilities.h"
#include "game/heroes/HeroAbilitySpawnObj.h"
#include "game/heroes/HeroButton.h"
#include "game/heroes/HeroInfoSO.h"
#include "game/heroes/HeroView.h"
#include "game/heroes/HeroesController.h"

namespace content::heroes {

namespace {

using namespace engine;
using art::Painter;
using art::Paint;

// Everything is laid out facing the enemies (+x); only the picture is turned, as the knights'.
constexpr Vector2 kBody{0.5f, 1.3f};
// Applied to the Skeleton child alone, so the root's colliders and the sight box keep their
// unscaled sizes.
constexpr float kHeroScale = 1.15f;
constexpr float kHealthBarHeight = 2.0f;
constexpr float kSightHeight = 2.6f;
// The spear takes this radius as it is; the fireball takes 1.4 times it, 0.49.
constexpr float kShotRadius = 0.35f;
constexpr int kProjectileOrder = 30;
// The missiles are painted small and shown large, so they read at battle scale.
constexpr float kMissilePixelsPerUnit = 55;
// The manual spawn points on the walking line, between the fortress and the knights' tents; an
// auto-placed hero stands just behind the second.
constexpr std::array<float, 2> kSpawnPointX{-1.2f, 1.0f};
// The waiting hero's icon floats above the pre-battle panel's level strip.
constexpr float kMarkerHeight = 4.2f;

// The name ties everything together: it picks the skeleton, the controller, the catalogue record,
// the portrait and the ability branch in BuildHero.
struct HeroLook {
    const char* name;
    const char* colour;  // the portrait's backdrop
    float sight;         // how far ahead enemies stop it
};
constexpr std::array<HeroLook, 3> kLooks{{{"Spearman", "#3f7fd9", 7.0f},
                                          {"Swordsman", "#d94f3f", 1.2f},
                                          {"Wizard", "#8a4fd9", 8.0f}}};

// Hands out a pointer into the constant kLooks array, which stays valid for the whole run;
// HeroPrefab's builder relies on that when it keeps the pointer.
const HeroLook* LookOf(const std::string& name) {
    for (const HeroLook& look : kLooks)
        if (name == look.name) return &look;
    return nullptr;
}

// The portrait: the hero's weapon over its colour, big for buttons and small for field markers.
SpritePtr Portrait(const HeroLook& look, int size, const std::string& id) {
    // All shapes are fractions of the side, so one drawing serves both sizes; outline widths are
    // fixed pixels and look heavier on the small one. The y axis grows upward.
    Bitmap b(size, size);
    Painter p(b);
    const float s = static_cast<float>(size);
    const Color base = Color::Hex(look.colour);
    p.FillOutlined(art::Circle({s / 2, s / 2}, s / 2 - 3), Paint::Linear(base, art::Shade(base, -0.3f), {0, s}, {0, 0}),
                   art::kOutline, 3);
    // The last branch has no test of its own: a look added to kLooks without a branch here would
    // be drawn with the wizard's hat.
    const std::string name = look.name;
    if (name == "Spearman") {
        p.FillOutlined(art::Capsule({s * 0.25f, s * 0.22f}, {s * 0.7f, s * 0.72f}, s * 0.035f), Color::Hex("#a0703f"),
                       art::kOutline, 2);
        p.FillOutlined(art::Polygon({{s * 0.64f, s * 0.66f}, {s * 0.8f, s * 0.82f}, {s * 0.72f, s * 0.6f}}),
                       Color::Hex("#c9d2dc"), art::kOutline, 2);
    } else if (name == "Swordsman") {
        p.FillOutlined(art::Polygon({{s * 0.3f, s * 0.72f}, {s * 0.7f, s * 0.72f}, {s * 0.66f, s * 0.4f},
                                     {s * 0.5f, s * 0.2f}, {s * 0.34f, s * 0.4f}}),
                       Color::Hex("#c9d2dc"), art::kOutline, 3);
        p.Fill(art::RoundedRect({s * 0.46f, s * 0.3f, s * 0.08f, s * 0.36f}, 2), Color::Hex("#e8b13a"));
    } else {
        p.FillOutlined(art::Polygon({{s * 0.26f, s * 0.3f}, {s * 0.74f, s * 0.3f}, {s * 0.52f, s * 0.82f}}),
                       Color::Hex("#3a2f7a"), art::kOutline, 3);
        p.Fill(art::Star({s * 0.5f, s * 0.45f}, s * 0.1f, s * 0.045f, 5), Color::Hex("#ffd34d"));
    }
    return Sprite::Create(id, std::move(b));
}

// At 55 * 1.4 = 77 pixels per unit the 120-pixel bitmap stands about 1.56 units long.
SpritePtr SpearPicture() {  // points up: the throw turns its up axis toward the enemies
    static SpritePtr sprite = [] {
        Bitmap b(24, 120);
        Painter p(b);
        p.FillOutlined(art::Capsule({12, 8}, {12, 94}, 3.5f), Color::Hex("#a0703f"), art::kOutline, 2);
        p.FillOutlined(art::Polygon({{3, 88}, {12, 118}, {21, 88}}), Color::Hex("#c9d2dc"), art::kOutline, 2);
        return Sprite::Create("hero_spear", std::move(b), kMissilePixelsPerUnit * 1.4f);
    }();
    return sprite;
}

// 48 pixels at 55 per unit make a picture about 0.87 units wide. The ball itself has a radius of
// about 0.27, so its 0.49 hit circle reaches out into the glow.
SpritePtr FireballPicture() {
    static SpritePtr sprite = [] {
        Bitmap b(48, 48);
        Painter p(b);
        p.Shadow(art::Circle({24, 24}, 18), 6, Color::Hex("#ff7a1a"));
        p.FillOutlined(art::Circle({24, 24}, 15), Paint::Linear(Color::Hex("#ffe066"), Color::Hex("#ff5a1a"), {24, 40}, {24, 8}),
                       Color::Hex("#8a2a0a"), 2);
        return Sprite::Create("hero_fireball", std::move(b), kMissilePixelsPerUnit);
    }();
    return sprite;
}

// The fireball's blast: a flash of flame that swells and fades where the ball hurts.
SpritePtr BlastPicture() {
    // The layers go down from back to front, glow, outer flame, inner flame, white-hot core,
    // because later shapes cover earlier ones.
    static SpritePtr sprite = [] {
        Bitmap b(96, 96);
        Painter p(b);
        p.Shadow(art::Circle({48, 48}, 34), 10, Color::Hex("#ff7a1a"));
        p.FillOutlined(art::Star({48, 48}, 44, 24, 9), Color::Hex("#ff5a1a"), Color::Hex("#8a2a0a"), 2);
        p.Fill(art::Star({48, 48}, 30, 16, 9), Color::Hex("#ffb43a"));
        p.Fill(art::Circle({48, 48}, 14), Color::Hex("#fff2b0"));
        return Sprite::Create("hero_blast", std::move(b), kMissilePixelsPerUnit);
    }();
    return sprite;
}

class Blast final : public Component {
public:
    void Update() override {
        _age += Time::deltaTime();
        // Capped at 1 so that a long frame cannot push the opacity below zero or the scale past
        // 1.5.
        const float t = std::min(_age / kBlastSeconds, 1.f);
        transform().SetLocalScale(Vector3::one() * (0.6f + 0.9f * t));
        if (auto* picture = GetComponent<SpriteRenderer>()) picture->SetColor({1, 1, 1, 1 - t * t});
        if (t >= 1) Destroy(&gameObject());
    }

private:
    static constexpr float kBlastSeconds = 0.4f;
    float _age = 0;
};

// Shared by all fireballs. The object needs no outside cleanup, since its Blast component destroys
// it after 0.4 seconds.
PrefabRef BlastPrefab() {
    static PrefabRef prefab = MakePrefab("HeroFireBallBlast", [] {
        GameObject* o = GameObject::Create("HeroFireBallBlast");
        o->AddComponent<SpriteRenderer>(BlastPicture())->SetSortingOrder(kProjectileOrder + 1);
        o->AddComponent<Blast>();
        return o;
    });
    return prefab;
}

// Makes a new template on each call, unlike the cached ones around it. The object name does double
// duty: it names the prefab and selects the flight rules below, so "FireBall" must be passed
// exactly.
PrefabRef ProjectilePrefab(const char* objectName, const SpritePtr& picture, float radius, float speed) {
    // The builder copies its captures, which keeps the sprite alive, but of the name it copies
    // just the pointer; pass a string literal or other text that outlives the prefab.
    return MakePrefab(std::string("Hero") + objectName, [=] {
        GameObject* o = GameObject::Create(std::string("Hero") + objectName);
        o->SetLayer(LayerMask::NameToLayer("Projectile"));
        o->AddComponent<SpriteRenderer>(picture)->SetSortingOrder(kProjectileOrder);
        o->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
        auto* collider = o->AddComponent<CircleCollider2D>();
        collider->SetIsTrigger(true);
        collider->SetRadius(radius);
        auto* flight = o->AddComponent<game::HeroAbilitySpawnObj>();
        flight->nameObject = objectName;
        flight->moveSpeed = speed;
        // The fireball crosses the whole field; the spear flies its level's zones.
        flight->MoveToAllZone = std::string_view(objectName) == "FireBall";
        // The spear gets no blast; its impactTemplate stays as the component sets it.
        if (flight->MoveToAllZone) flight->impactTemplate = BlastPrefab();
        return o;
    });
}

// Returns a pointer that may be null, and BuildHero copes with that by using fallback values.
const game::HeroInfo* Record(const std::string& name) {
    game::HeroInfo* info = nullptr;
    game::HeroInfoSO::Shared().TryFindByName(name, info);
    return info;
}

// Overwrites the list only when the catalogue gives at least three values. With no record, or with
// two values, the ability keeps the defaults it was built with.
void TakeLevels(std::vector<int>& perLevel, const game::HeroInfo* info, std::string_view name) {
    if (info && info->Ability(name).size() >= 3) perLevel = info->Ability(name);
}

// Puts body, animator and hero logic on the root, with the picture and the sight as children. The
// name chooses the hero class and ability in the middle; the shared HeroView fields are filled in
// afterwards through the base pointer, so each branch must set hero.
GameObject* BuildHero(const HeroLook& look) {
    const game::HeroInfo* info = Record(look.name);
    GameObject* root = GameObject::Create(std::string("Hero_") + look.name);
    root->SetLayer(LayerMask::NameToLayer("Player"));
    GameObject* view = GameObject::Create("Skeleton", &root->transform());
    // Turning the child rather than the root keeps +x as forward for the sight, the shield's box
    // and the weapon point.
    view->transform().SetLocalEulerAngles({0, 180, 0});  // the picture faces left
    // A head taller than the knights beside them, so a hero stands out in the crowd.
    view->transform().SetLocalScale({kHeroScale, kHeroScale, 1});
    view->AddComponent<SkeletonAnimation>(HeroSkeleton(look.name));
    auto* renderer = view->AddComponent<SkeletonRenderer>();
    renderer->SetSortingOrder(kUnitSortingOrder + 1);
    // Wider than the body to leave room for weapons and hats: x runs from -1.1 to 1.1 and y from
    // -0.3 to 1.9. It is symmetric about x = 0, so the half turn does not shift it.
    renderer->SetLocalBounds({-kBody.x - 0.6f, -0.3f, 2 * kBody.x + 1.2f, kBody.y + 0.9f});

    auto* box = root->AddComponent<BoxCollider2D>();
    box->SetSize(kBody);
    // Half the height up, so the box runs from 0 to 1.3 and its bottom edge is at the feet, where
    // the root is.
    box->SetOffset({0, kBody.y * 0.5f});
    auto* body = root->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    root->AddComponent<Animator>(HeroController(look.name));

    GameObject* sightObject = GameObject::Create("Sight", &root->transform());
    // Off the "Player" layer: the enemies' sight casts lines at that layer and triggers answer
    // them too, so on it they took this box for a body, stopped at its far edge and swung at
    // it, which nothing receives (BattleTest shows it).
    sightObject->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto* sight = sightObject->AddComponent<BoxCollider2D>();
    sight->SetIsTrigger(true);
    // Tall enough to see the low flyers too, which the throws can reach.
    sight->SetSize({look.sight, kSightHeight});
    // Shifted by half its length so that it starts at the root and looks forward only: the
    // spearman's covers x from 0 to 7, the swordsman's from 0 to 1.2.
    sight->SetOffset({look.sight * 0.5f, kSightHeight * 0.5f});
    auto* trigger = sightObject->AddComponent<game::HeroTrigger>();

    const std::string name = look.name;
    game::HeroView* hero = nullptr;
    if (name == "Swordsman") {
        auto* knight = root->AddComponent<game::ShieldKnight_Hero>();
        // A second box beside the body's. It spans x from -0.15 to 0.75 while the body ends at
        // 0.25, so enemies touch the shield half a unit before the body.
        auto* shove = root->AddComponent<BoxCollider2D>();  // the shield's touch
        shove->SetIsTrigger(true);
        shove->SetSize({0.9f, kBody.y});
        shove->SetOffset({0.3f, kBody.y * 0.5f});
        auto* strike = root->AddComponent<game::HeroAbilityHPBoostAndSpawn>();
        strike->maxTarget = 2;
        // This damage is a single number, so the first catalogue value is taken instead of going
        // through TakeLevels; front() on an empty list would be undefined, hence the check.
        if (info && !info->Ability("damage").empty()) strike->damage = info->Ability("damage").front();
        TakeLevels(strike->valueHealthBaffKnights, info, "valueHealthBaffKnights");
        knight->heroAbility = strike;
        hero = knight;
    } else {
        // Wizard_Hero derives from Lancer_HeroView, so both throwers share the pointer and the
        // weapon point below and differ in class and ability.
        game::Lancer_HeroView* thrower = name == "Wizard" ? root->AddComponent<game::Wizard_Hero>()
                                                          : root->AddComponent<game::Lancer_HeroView>();
        if (name == "Wizard") {
            auto* fire = root->AddComponent<game::HeroAbilityFireBall>();
            fire->fireBallTemplate = ProjectilePrefab("FireBall", FireballPicture(), kShotRadius * 1.4f, 5);
            TakeLevels(fire->damage, info, "damage");
            thrower->heroAbility = fire;
        } else {
            auto* spear = root->AddComponent<game::HeroAbilityTrowSpear>();
            spear->spearTemplate = ProjectilePrefab("Spear", SpearPicture(), kShotRadius, 6);
            TakeLevels(spear->damage, info, "damage");
            TakeLevels(spear->countZoneFlySpear, info, "countZoneFlySpear");
            thrower->heroAbility = spear;
        }
        // Height 1.2 is near the top of the 1.3 body and 0.4 is just in front of it, so a missile
        // starts outside the hero's own box.
        thrower->_weaponSpawnPoints.emplace_back(fortress::Point("WeaponPoint", &root->transform(), {0.4f, 1.2f, 0}));
        hero = thrower;
    }
    hero->_name = name;
    hero->_rb = body;
    hero->_trigger = trigger;
    hero->_heroInitialState = game::HeroState::Idle;
    hero->health = info ? info->HP : 300;
    // The offset is half of the size set on the next line, so a 1.6 by 1.4 area centred here
    // begins at the hero's feet and lies wholly ahead.
    hero->checkPoint = fortress::Point("CheckPoint", &root->transform(), {0.8f, 0.7f, 0});
    hero->size = {1.6f, 1.4f};
    hero->healthBarOffset = {0, kHealthBarHeight};
    // Comes after healthBarOffset is set, because the bar is placed with that value.
    hero->healthBar = units::AddHealthBar(*root, hero->healthBarOffset);
    return root;
}

// Paints two portraits per look when first asked: "Wizard" yields "hero_wizard" at 160 pixels and
// "hero_wizard_icon" at 64. These keys must match the catalogue's sprite ids.
std::map<std::string, SpritePtr, std::less<>>& Pictures() {
    static std::map<std::string, SpritePtr, std::less<>> pictures = [] {
        std::map<std::string, SpritePtr, std::less<>> made;
        for (const HeroLook& look : kLooks) {
            std::string lower = look.name;
            // The cast to unsigned char is required: tolower is undefined for negative values
            // other than EOF, which a plain char can hold.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            made["hero_" + lower] = Portrait(look, 160, "hero_" + lower);
            made["hero_" + lower + "_icon"] = Portrait(look, 64, "hero_" + lower + "_icon");
        }
        return made;
    }();
    return pictures;
}

// Lays out one hero card with empty texts and no portrait; the HeroButton fields wired here are
// what its logic fills in later.
PrefabRef ButtonPrefab() {
    static PrefabRef prefab = MakePrefab("HeroButton", [] {
        const art::UiSprites& s = art::Ui();
        GameObject* root = ui::Box("HeroButton", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 250});
        auto* hero = root->AddComponent<game::HeroButton>();
        // Made before the face so that it lies behind it; being 16 larger each way, it shows as a
        // rim of 8 around the card.
        GameObject* glow = ui::Box("glow", &root->transform(), {0.5f, 0.5f}, {0, 0}, {216, 266});
        ui::Sliced(glow, s.buttonPrimary);
        hero->_glowImage = glow;
        hero->_heroButton = ui::Button(&root->transform(), "face", {0.5f, 0.5f}, {0, 0}, {200, 250}, s.panelLight, nullptr);
        GameObject* picture = ui::Box("portrait", &hero->_heroButton->transform(), {0.5f, 1}, {0, -14}, {140, 140});
        hero->_heroImage = ui::Picture(picture, nullptr);
        GameObject* name = ui::Box("name", &root->transform(), {0.5f, 0}, {0, 62}, {190, 30});
        hero->_heroNameText = ui::Label(&name->transform(), "", 22, engine::ui::TextAnchor::MiddleCenter);
        GameObject* level = ui::Box("level", &root->transform(), {0, 1}, {8, -8}, {58, 30});
        ui::Sliced(level, s.buttonSecondary);
        hero->_heroUpgradeLvlText = ui::Label(&level->transform(), "", 18, engine::ui::TextAnchor::MiddleCenter);
        GameObject* count = ui::Box("cards", &root->transform(), {1, 1}, {-8, -8}, {58, 30});
        ui::Sliced(count, s.panel);
        hero->_heroCountText = ui::Label(&count->transform(), "", 18, engine::ui::TextAnchor::MiddleCenter);
        hero->_heroPriceText = ui::Counter(&root->transform(), "price", {0.5f, 0}, {0, 14}, 110, s.gem, "");
        // Climbs two parents from the text to reach the whole price pill. It depends on how
        // ui::Counter nests its objects, so a change there must be matched here.
        hero->_priceObject = &hero->_heroPriceText->transform().parent()->parent()->gameObject();  // the counter's pill
        return root;
    });
    return prefab;
}

// The index is zero-based and must be within kSpawnPointX; names add one, so index 0 becomes
// "HeroSpawnPoint1" at x = -1.2.
game::CharacterSpawnPoint* BuildSpawnPoint(Transform* parent, Transform* labels, int index) {
    GameObject* root = GameObject::Create("HeroSpawnPoint" + std::to_string(index + 1), parent);
    root->transform().SetPosition({kSpawnPointX[static_cast<size_t>(index)], kGroundY, 0});
    root->SetLayer(LayerMask::NameToLayer("Ignore Raycast"));
    auto* touch = root->AddComponent<BoxCollider2D>();
    touch->SetIsTrigger(true);
    // Rises from the ground to 5, which takes in the marker at 4.2. The points are 2.2 apart and
    // the boxes 1.4 wide, so a tap cannot hit both.
    touch->SetSize({1.4f, 5.0f});
    touch->SetOffset({0, 2.5f});
    auto* point = root->AddComponent<game::CharacterSpawnPoint>();
    point->SpawnPoint = fortress::Point("SpawnPoint", &root->transform(), {0, 0, 0});
    GameObject* marker = fortress::SpriteObject("Marker", &root->transform(), nullptr, {0, kMarkerHeight, 0}, 40, 1.5f);
    point->_iconRenderer = marker->GetComponent<SpriteRenderer>();
    // Outside placement the point shows nothing (no picture, no price): it has no use of its own
    // yet. While a hero waits, the hero's icon with a caption under it (the level strip hides
    // the space above) asks for the touch.
    fortress::Label caption = fortress::FollowingLabel(labels, ("HeroPointCaption" + std::to_string(index)).c_str(),
                                                       &marker->transform(), {0, -0.75f}, nullptr, "TAP", 22,
                                                       Color::white(), false);
    point->_placingHint = caption.content;
    // Called last, once the icon renderer and the hint have been assigned.
    point->SetUpImage("", nullptr, true, game::HeroesController::SpawnPointPrice);
    return point;
}

}  // namespace

// Checks the name before touching the cache, so unknown names leave no empty entries behind.
PrefabRef HeroPrefab(const std::string& name) {
    static std::map<std::string, PrefabRef, std::less<>> cache;
    const HeroLook* look = LookOf(name);
    if (!look) return nullptr;
    PrefabRef& slot = cache[name];
    // Captures the look, not the name parameter, whose reference may be gone by the time the
    // builder runs.
    if (!slot) slot = MakePrefab(std::string("Hero_") + look->name, [look] { return BuildHero(*look); });
    return slot;
}

SpritePtr HeroSprite(const std::string& id) {
    auto found = Pictures().find(id);
    return found == Pictures().end() ? nullptr : found->second;
}

// The order matters: points and templates exist before the controller that takes them over, and
// the panel's fields are set before the controller is assigned. Both containers are moved into the
// controller and must not be used afterwards.
HeroesParts BuildHeroes(Transform* canvas) {
    HeroesParts parts;
    GameObject* labels = ui::Canvas("HeroPointLabels", -4);
    GameObject* field = GameObject::Create("HeroSpawnPoints");
    std::vector<Ref<game::CharacterSpawnPoint>> points;
    for (int i = 0; i < static_cast<int>(kSpawnPointX.size()); ++i)
        points.emplace_back(BuildSpawnPoint(&field->transform(), &labels->transform(), i));

    const art::UiSprites& s = art::Ui();
    GameObject* panel = ui::ModalPanel("HeroCallPanel", canvas, {760, 440}, &parts.panelRoot);
    ui::Ribbon(&panel->transform(), "CALL A HERO", s.buttonPrimary, 360);
    GameObject* row = ui::Box("heroes", &panel->transform(), {0.5f, 0.5f}, {0, 20}, {700, 260});
    // The panel component sits on the screen's root so that showing the screen stops the battle;
    // the screen is hidden first, so building it does not.
    ui::Hidden(parts.panelRoot);
    parts.panel = parts.panelRoot->AddComponent<game::BoostPanel>();
    // The row that holds the hero buttons; it has no children yet.
    parts.panel->_spawnPanel = &row->transform();
    parts.panel->_gemsText = ui::Counter(&panel->transform(), "gems", {0, 0}, {30, 26}, 130, s.gem, "0");
    parts.panel->_callButton = ui::Button(&panel->transform(), "call", {0.5f, 0}, {0, 22}, {220, 66}, s.buttonPrimary, "CALL");
    parts.panel->_closePanelButton =
        ui::Button(&panel->transform(), "close", {1, 1}, {-6, -6}, {60, 60}, s.buttonDanger, nullptr, s.close);

    game::HeroesController::HeroTemplates templates;
    for (const HeroLook& look : kLooks) templates[look.name] = HeroPrefab(look.name);
    auto controller = std::make_shared<game::HeroesController>(game::HeroInfoSO::Shared(), std::move(templates),
                                                                ButtonPrefab(), std::move(points));
    // Set before the controller reaches the panel, so that pictures can already be looked up when
    // the buttons are made.
    controller->spriteById = [](const std::string& id) { return HeroSprite(id); };
    parts.panel->AssignHeroController(controller);
    parts.controller = controller;
    // Three buttons side by side.
    const std::vector<Transform*> buttons = row->transform().children();
    // Runs after AssignHeroController, as the row was empty before it. The centres fall at -230, 0
    // and 230, which leaves gaps of 30 between cards 200 wide.
    for (size_t i = 0; i < buttons.size(); ++i)
        if (auto* rect = buttons[i]->gameObject().GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({-230.f + 230.f * static_cast<float>(i), 0});
    return parts;
}

}  // namespace content::heroes
