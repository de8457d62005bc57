/*
 * Assembles the game objects behind the boosts and the affect zones: it paints their sprites pixel
 * by pixel, adds colliders and UI boxes, and fills in the fields of the game components by hand.
 * Damage, freezing and poison reach those components as callbacks that look up an Enemy and call
 * it. The painted sprites and the blast prefab are function statics, made on first use and shared
 * by later calls. Boost buttons and kinds are built apart and paired by position in Link, so the
 * kinds must exist before that call.
 */
#include "content/boosts/Boosts.h"

#include <algorithm>
#include <cmath>

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/ui/UiKit.h"
#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/boosts/AffectZoneButton.h"
#include "game/boosts/BoostBlast.h"
#include "game/boosts/BoostBlastWave.h"
#include "game/boosts/BoostEnergyShield.h"
#include "game/boosts/BoostSpawnHelp.h"
#include "game/boosts/BoostUniversal.h"
#include "game/combat/enemies/Enemy.h"

namespace content::boosts {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::ui::TextAnchor;

// The blast line: three heights (ground units, tall units, fliers) just inside the view's right edge.
constexpr float kBlastX = kBattleView.RightEdge() - 0.6f;
constexpr float kBlastHeights[] = {kGroundY + 1.f, kGroundY + 3.f, kGroundY + 5.f};
constexpr int kBlastFrames = 3;
constexpr int kBlastPixels = 64;
constexpr int kBlastSortingOrder = 40;
constexpr Color kShadow{0, 0, 0, 0.62f};

/// Paints every pixel inside the ellipse filling the bitmap; `paint` gets the distance from the
/// centre (0 to 1).
template <class Paint>
engine::Bitmap Ellipse(int width, int height, Paint paint) {
    engine::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The half pixel samples each pixel at its centre, which keeps the shape symmetrical:
            // with a width of 4, x = 0 gives -0.75 and x = 3 gives 0.75.
            const float dx = (static_cast<float>(x) + 0.5f) / (static_cast<float>(width) * 0.5f) - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / (static_cast<float>(height) * 0.5f) - 1.f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the ellipse are not written. ZoneArea counts on them keeping zero
            // alpha when it lays its ring over the curtain.
            if (d < 1) b.SetPixel(x, y, paint(d));
        }
    return b;
}

/// A soft flame ellipse, wide along x (the blast turns it upright); frame f is fuller and hotter.
engine::SpritePtr BlastFrame(int frame) {
    // Runs 1/3, 2/3, 1 over the frames, so even the first frame has some heat.
    const float heat = static_cast<float>(frame + 1) / kBlastFrames;
    engine::Bitmap b = Ellipse(kBlastPixels * 2, kBlastPixels, [heat](float d) {
        // The bright core is 1 at the centre and reaches 0 at d = 0.45 + 0.2 * heat: about 0.52
        // for the first frame and 0.65 for the last.
        const float core = std::clamp(1 - d / (0.45f + 0.2f * heat), 0.f, 1.f);
        // The alpha stays full until d is about 0.55, where (1 - d) * 2.2 drops below 1, then
        // fades to nothing at the rim.
        return Color{1, 0.55f + 0.45f * core, 0.15f + 0.7f * core * heat, std::min(1.f, (1 - d) * 2.2f)};
    });
    // The bitmap is 128 by 64 pixels at 64 pixels per unit, so the flame covers 2 by 1 units,
    // close to the size of the trigger box in BlastPrefab.
    return engine::Sprite::Create("blast", std::move(b), kBlastPixels);
}

const std::vector<engine::SpritePtr>& BlastFrames() {
    static const std::vector<engine::SpritePtr> frames = [] {
        std::vector<engine::SpritePtr> f;
        for (int i = 0; i < kBlastFrames; ++i) f.push_back(BlastFrame(i));
        return f;
    }();
    return frames;
}

void HitEnemy(GameObject& enemy, float damage) {
    // The collider that was hit may sit on a child of the enemy, so the search goes up through the
    // parents. Objects without an Enemy above them are ignored.
    game::Enemy* unit = enemy.GetComponentInParent<game::Enemy>();
    if (!unit) return;
    // A default effect that lives on the stack, so the pointer handed to TakeDamage is good only
    // during that call.
    const game::WeaponEffect none;
    const engine::Vector3 at = unit->transform().position();
    unit->TakeDamage(damage, {0, 0}, {at.x, at.y}, &unit->gameObject(), game::BODYPART::NONE, 0.5f, &none,
                     game::WEAPON_EFFECT::NONE);
}

engine::ui::Text* Caption(engine::Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, int textSize) {
    GameObject* box = ui::Box(name, parent, anchor, at, size);
    engine::ui::Text* t = ui::Label(&box->transform(), "", textSize, TextAnchor::MiddleCenter);
    // Captions sit on or near buttons; with raycasts off, a press on the text is not caught by it
    // and can reach the button underneath.
    t->SetRaycastTarget(false);
    return t;
}

/// A gem and the price beside it in a small dark pill; returns the price text.
engine::ui::Text* GemPrice(GameObject* pill) {
    ui::Sliced(pill, art::Ui().panel)->SetRaycastTarget(false);
    GameObject* gem = ui::Box("gem", &pill->transform(), {0, 0.5f}, {4, 0}, {26, 26});
    ui::Picture(gem, art::Ui().gem)->SetRaycastTarget(false);
    return Caption(&pill->transform(), "price", {1, 0.5f}, {-4, 0}, {44, 28}, 20);
}

// The zone areas: four over the field between the wall and the enemies' entry.
constexpr float kZoneXs[] = {-3.5f, -0.5f, 2.5f, 5.5f};
// Narrower than the 3 units between zone centres, which leaves a 0.2 gap: the first zone ends at x
// = -2.1 and the second starts at -1.9, so one spot never lies in two zones.
constexpr Vector2 kZoneSize{2.8f, 4.6f};
constexpr int kZoneSortingOrder = 3;
constexpr int kZonePixels = 96;

/// The area's light, white (tinted by the zone's colour): a ring on the ground and a curtain
/// that fades upwards over the height the area reaches, so it reads above the HUD's buttons.
engine::SpritePtr ZoneArea() {
    static const engine::SpritePtr sprite = [] {
        // The height follows the zone's proportions so that pixels stay square: 96 * 4.6 / 2.8
        // truncates to 157.
        constexpr int w = kZonePixels, h = static_cast<int>(kZonePixels * kZoneSize.y / kZoneSize.x);
        constexpr int ringHeight = kZonePixels / 3;
        engine::Bitmap b(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float across = std::abs((static_cast<float>(x) + 0.5f) / (w * 0.5f) - 1.f);
                const float up = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);  // rows run top down
                // Strongest at the ground, about 0.45, and down to about 0.15 at half height. The
                // clamp keeps full strength over the inner three quarters of the width and fades
                // the outer quarter to zero at the sides.
                const float curtain = 0.45f * std::pow(1 - up, 1.6f) * std::clamp((1 - across) * 4, 0.f, 1.f);
                b.SetPixel(x, y, Color{1, 1, 1, curtain});
            }
        // The outer fifth of the ellipse is opaque and the inside half transparent, which makes it
        // read as a ring.
        engine::Bitmap ring = Ellipse(w, ringHeight, [](float d) { return Color{1, 1, 1, d > 0.8f ? 1.f : 0.5f}; });
        // The ring replaces the curtain's pixels in the bottom 32 rows instead of blending with
        // them, so it has to come after the curtain. Its transparent corners are skipped to leave
        // the curtain showing there. The pivot at the ring's centre is then 16 pixels above the
        // bottom edge, about 0.1 of the height.
        for (int y = 0; y < ringHeight; ++y)
            for (int x = 0; x < w; ++x)
                if (ring.GetPixel(x, y).a > 0) b.SetPixel(x, h - ringHeight + y, ring.GetPixel(x, y));
        // The pivot is the ring's centre, on the ground.
        return engine::Sprite::Create("zoneArea", std::move(b), static_cast<float>(w) / kZoneSize.x,
                                      {0.5f, 0.5f * ringHeight / static_cast<float>(h)});
    }();
    return sprite;
}

// Looks on the object itself only, which is enough for objects that come from enemyOf, since that
// returns the one carrying the Enemy.
game::Enemy* EnemyOn(GameObject& o) { return o.GetComponent<game::Enemy>(); }

game::ZoneSpells EnemySpells() {
    game::ZoneSpells spells;
    // Maps a touched collider to its enemy's object. Dead enemies give null just as non-enemies
    // do, so the zone's spells have no target in them.
    spells.enemyOf = [](engine::Collider2D& c) -> GameObject* {
        game::Enemy* unit = c.GetComponentInParent<game::Enemy>();
        return unit && !unit->IsDead() ? &unit->gameObject() : nullptr;
    };
    spells.strike = [](GameObject& enemy, float damage, GameObject& zone, bool lightning) {
        game::Enemy* unit = EnemyOn(enemy);
        if (!unit) return;
        // The effect is a local, so its address is valid only until TakeDamage returns. A strike
        // without lightning passes null instead.
        game::WeaponEffect effect;
        effect.effectType = game::WEAPON_EFFECT::LIGHTING;
        const engine::Vector3 at = enemy.transform().position();
        unit->TakeDamage(damage, {0, 0}, {at.x, at.y}, &zone, game::BODYPART::NONE, game::AffectZone::HitEffectTime,
                         lightning ? &effect : nullptr, game::WEAPON_EFFECT::NONE);
    };
    spells.freeze = [](GameObject& enemy, float time) {
        if (game::Enemy* unit = EnemyOn(enemy)) unit->Freeze(time);
    };
    spells.poison = [](GameObject& enemy, float damage, float time, float slow) {
        if (game::Enemy* unit = EnemyOn(enemy)) unit->Poison(damage, time, slow);
    };
    return spells;
}

// Type, caption and colour of one zone button. The order of kZoneLooks is the left-to-right order
// on screen, and ZoneButtonsView takes the number of buttons from the array, so a new row there
// adds a button.
struct ZoneLook {
    game::AffectZoneType type;
    const char* label;
    Color color;
};
constexpr ZoneLook kZoneLooks[] = {{game::AffectZoneType::Lighting, "ZAP", {1, 0.86f, 0.2f, 1}},
                                   {game::AffectZoneType::Frozen, "ICE", {0.45f, 0.82f, 1, 1}},
                                   {game::AffectZoneType::Poison, "VENOM", {0.45f, 0.9f, 0.3f, 1}}};

}  // namespace

game::AffectZoneManager* BuildAffectZones() {
    GameObject* o = GameObject::Create("AffectZoneManager");
    auto* manager = o->AddComponent<game::AffectZoneManager>();
    manager->spells = EnemySpells();
    for (float x : kZoneXs) {
        GameObject* area = GameObject::Create("AffectZone", &o->transform());
        // The area's origin is on the ground. The box is shifted up by half its height to span
        // from the ground to 4.6 above it, and the sprite's pivot puts the ring's centre on the
        // same ground line.
        area->transform().SetPosition({x, kGroundY, 0});
        auto* box = area->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize(kZoneSize);
        box->SetOffset({0, kZoneSize.y / 2});
        GameObject* ground = GameObject::Create("area", &area->transform());
        auto* picture = ground->AddComponent<engine::SpriteRenderer>(ZoneArea());
        picture->SetSortingOrder(kZoneSortingOrder);
        auto* zone = area->AddComponent<game::AffectZone>();
        zone->anim = picture;
        manager->affectZoneList.emplace_back(zone);
        area->SetActive(false);
    }
    return manager;
}

void ZoneButtonsView(engine::Transform* hud, Vector2 anchor, Vector2 at) {
    const art::UiSprites& s = art::Ui();
    for (size_t i = 0; i < std::size(kZoneLooks); ++i) {
        const ZoneLook& look = kZoneLooks[i];
        // The buttons are 84 wide and 92 apart, leaving 8 between them. No click handler is given
        // here; AffectZoneButton receives the button through ownBtn below.
        engine::ui::Button* button =
            ui::Button(hud, "zone", anchor, {at.x + 92.f * static_cast<float>(i), at.y}, {84, 84}, s.buttonSecondary, nullptr);
        auto* group = button->gameObject().AddComponent<engine::ui::CanvasGroup>();
        GameObject* fillBox = ui::Fill("fill", &button->transform(), 10);
        engine::ui::Image* fill = ui::Picture(fillBox, s.circle, look.color);
        // A filled image can be drawn in part, from one end to the other, so the coloured disc can
        // serve as a level as well as a background.
        fill->SetType(engine::ui::Image::Type::Filled);
        fill->SetFillMethod(engine::ui::Image::FillMethod::Vertical);
        fill->SetRaycastTarget(false);
        engine::ui::Text* label = ui::Label(&fillBox->transform(), look.label, 18, TextAnchor::MiddleCenter);
        label->SetRaycastTarget(false);
        auto* zone = button->gameObject().AddComponent<game::AffectZoneButton>();
        zone->affectType = look.type;
        zone->ownBtn = button;
        zone->image = fill;
        zone->canvasGroup = group;
        zone->timerTxt = Caption(&button->transform(), "timer", {0.5f, 0}, {0, -28}, {60, 30}, 24);
    }
}

engine::PrefabRef BlastPrefab() {
    // Being static, the prefab is made once, and later callers get the same reference.
    static const engine::PrefabRef prefab = engine::MakePrefab("BoostBlast", [] {
        GameObject* o = GameObject::Create("BoostBlast");
        // A moving trigger: a kinematic body carries it.
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* area = o->AddComponent<engine::BoxCollider2D>();
        area->SetIsTrigger(true);
        area->SetSize({2.0f, 0.9f});  // turned upright with the blast
        GameObject* flash = GameObject::Create("flash", &o->transform());
        auto* renderer = flash->AddComponent<engine::SpriteRenderer>(BlastFrames().front());
        renderer->SetSortingOrder(kBlastSortingOrder);
        auto* blast = o->AddComponent<game::BoostBlast>();
        // The picture is a child object apart from the body and trigger, so the flash can be
        // changed without touching the collider. Both fields below refer to that same child.
        blast->_blastObj = flash;
        blast->_renderer = renderer;
        blast->_sprites = BlastFrames();
        blast->_targetLayer = engine::LayerMask::GetMask({"Enemy"});
        blast->_rangeMin = 0.9f;
        blast->_rangeMax = 1.2f;
        blast->hitEnemy = HitEnemy;
        return o;
    });
    return prefab;
}

BoostKinds BuildBoostKinds(const knights::KnightPointsParts& knights) {
    GameObject* o = GameObject::Create("Boosts");
    BoostKinds k;
    auto* shield = o->AddComponent<game::BoostEnergyShield>();
    shield->nameBoost = "EnergyShield";
    shield->description = "A shield over the fortress";
    auto* help = o->AddComponent<game::BoostSpawnHelp>();
    help->nameBoost = "SpawnHelp";
    help->description = "Extra knights join the fight";
    for (game::KnightSpawnPoint* point : knights.points) {
        // The callback outlives this loop, so it keeps a Ref by value and checks it on each call;
        // a spawn point that no longer exists is passed over.
        engine::Ref<game::KnightSpawnPoint> ref = point;
        help->_spawnPoints.emplace_back([ref] {
            if (game::KnightSpawnPoint* p = ref.get()) p->FreeSpawnKnight();
        });
    }
    auto* wave = o->AddComponent<game::BoostBlastWave>();
    wave->nameBoost = "BlastWave";
    wave->description = "A blast sweeps the field";
    wave->_blastObj = BlastPrefab();
    // One start point per height, at the same x, so the blasts of the line begin level with each
    // other.
    for (float y : kBlastHeights) wave->_spawnLinePoints.push_back({kBlastX, y, 0});
    auto* universal = o->AddComponent<game::BoostUniversal>();
    universal->nameBoost = "Universal";
    universal->description = "Faster, harder hitting units";
    // This order is shared: BoostIcon lists its icons the same way, Link pairs by index, and
    // BoostTimerView takes the last index for the universal boost. Change them together.
    k.kinds = {shield, help, wave, universal};
    return k;
}

engine::SpritePtr BoostIcon(int index) {
    const art::UiSprites& s = art::Ui();
    const engine::SpritePtr icons[kBoostKinds] = {s.shieldNormal, art::Units().knight, s.star, s.speed};
    // An index outside the row takes the nearest icon instead of reading past the array: -1 gives
    // the shield and 7 the speed icon.
    return icons[std::clamp(index, 0, kBoostKinds - 1)];
}

game::BoostButton* BoostButtonView(engine::Transform* parent, Vector2 anchor, Vector2 at, int index) {
    const art::UiSprites& s = art::Ui();
    engine::ui::Button* main = ui::Button(parent, "boost", anchor, at, {88, 88}, s.buttonSecondary, nullptr, BoostIcon(index));
    engine::Transform* t = &main->transform();
    auto* view = main->gameObject().AddComponent<game::BoostButton>();
    view->_button = main;
    // The same index picks the icon above, so it should match the button's place in the row that
    // Link walks.
    view->ButtonIndex = index;

    // The stock on the top right corner, outlined so it reads over the button and the field.
    view->_numberText = Caption(t, "stock", {1, 1}, {6, 8}, {40, 32}, 28);

    // In a battle, the price under the button while the stock is empty.
    GameObject* union_ = ui::Box("priceUnion", t, {0.5f, 0}, {0, -16}, {80, 32});
    view->_priceTextInBattle = GemPrice(union_);
    view->_priceUnion = union_;

    // Before a battle, the price tag above the button: a gold button that buys one.
    engine::ui::Button* tag = ui::Button(t, "priceTag", {0.5f, 1}, {0, 48}, {92, 44}, s.buttonPrimary, nullptr);
    // The gem and the coin below share one place and size, so the price keeps its position
    // whichever currency icon is shown.
    GameObject* gem = ui::Box("gem", &tag->transform(), {0, 0.5f}, {8, 0}, {28, 28});
    ui::Picture(gem, s.gem)->SetRaycastTarget(false);
    view->_gemIcon = gem;
    GameObject* coin = ui::Box("coin", &tag->transform(), {0, 0.5f}, {8, 0}, {28, 28});
    ui::Picture(coin, s.coin)->SetRaycastTarget(false);
    view->_coinIcon = coin;
    view->_priceText = Caption(&tag->transform(), "price", {1, 0.5f}, {-8, 0}, {50, 32}, 24);
    view->_tagButton = tag;

    // The cooldown's dark cover with the seconds left.
    GameObject* shadow = ui::Fill("shadow", t, 4);
    // The cover lies over the button but takes no raycasts, so it does not itself block presses.
    ui::Sliced(shadow, s.panel, kShadow)->SetRaycastTarget(false);
    view->_timerText = Caption(&shadow->transform(), "timer", {0.5f, 0.5f}, {0, 0}, {80, 60}, 34);
    // The countdown text is a child of the cover, so showing or hiding the cover takes the seconds
    // with it.
    view->_shadowObj = shadow;
    ui::Hidden(shadow);
    ui::Hidden(&tag->gameObject());
    return view;
}

game::UIBoostEffectTimer* BoostTimerView(engine::Transform* hud, Vector2 anchor, Vector2 at) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = ui::Box("UIBoostEffectTimer", hud, anchor, at, {168, 46});
    // The component sits on the root while only the child group gets hidden at the end, so the
    // timer object itself stays active and can show the group again.
    auto* timer = root->AddComponent<game::UIBoostEffectTimer>();
    GameObject* group = ui::Fill("UI", &root->transform());
    ui::Sliced(group, s.panel)->SetRaycastTarget(false);
    GameObject* icon = ui::Box("mainImage", &group->transform(), {0, 0.5f}, {6, 0}, {36, 36});
    timer->mainImage = ui::Picture(icon, BoostIcon(kBoostKinds - 1));
    timer->mainImage->SetRaycastTarget(false);
    timer->timer = Caption(&group->transform(), "timer", {1, 0.5f}, {-8, 0}, {116, 36}, 24);
    timer->UI = group;
    ui::Hidden(group);
    return timer;
}

// Pairs buttons and kinds by position up to the shorter of the two: a row of three gets the
// shield, the knights and the blast wave. Empty references in the row are skipped but still use up
// their index.
void Link(const std::vector<engine::Ref<game::BoostButton>>& row, const BoostKinds& kinds) {
    for (size_t i = 0; i < row.size() && i < kinds.kinds.size(); ++i)
        if (game::BoostButton* b = row[i].get()) b->_boostPlayer = kinds.kinds[i];
}

}  // namespace content::boosts
