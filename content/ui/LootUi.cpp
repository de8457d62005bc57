/*
 * Builds the heroes' altar: the draw panel, the hero levels, the odds and the two reward panels,
 * with the painted art they use. BuildAltarScreen() creates them all under one screen object and
 * stores their pointers in its LootboxCanvas, and BuildAltarTouch() then ties the village altar to
 * that finished screen. The builders lay out and wire objects, while two small components here
 * re-place cards in LateUpdate according to which ones are active. The art, the sprite table and
 * the summary card template are made on first use and shared from then on, so the panels can keep
 * pointers to them.
 */
#include "content/ui/LootUi.h"

#include <string>
#include <vector>

#include "content/art/Painter.h"
#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/audio/Sounds.h"
#include "content/heroes/Heroes.h"
#include "content/ui/UiKit.h"
#include "content/village/Village.h"
#include "engine/Prefab.h"
#include "engine/tween/Tween.h"
#include "game/economy/LootRewardsSO.h"
#include "game/economy/LootboxHandler.h"
#include "game/flow/DoNotCloseOnTouch.h"
#include "game/heroes/AltarButton.h"
#include "game/heroes/HeroInfoSO.h"
#include "game/heroes/LootboxCanvas.h"
#include "game/tutorial/EasyClosePopup.h"

namespace content {

namespace {

using art::Circle;
using art::kOutline;
using art::Painter;
using art::Shade;
using engine::Bitmap;
using engine::Color;
using engine::GameObject;
using engine::Sprite;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;
using engine::ui::TextAnchor;

/// A heap of gold coins, 200 x 200.
Bitmap PaintGold() {
    Bitmap b(200, 200);
    Painter p(b);
    p.Shadow(art::Ellipse({100, 30}, {80, 12}), 6, art::kShadow);
    const Vector2 coins[] = {{50, 50}, {100, 44}, {150, 50}, {75, 86}, {125, 86}, {100, 124}};
    // Coins are painted in list order, the bottom row first, so each higher row overlaps the one
    // under it. The gradient runs from light at a coin's top to dark at its bottom, and the small
    // white ellipse sits up and to the left to match.
    for (Vector2 c : coins) {
        p.FillOutlined(Circle(c, 34), art::Paint::Linear(Shade(art::ui::kCoin, 0.2f), Shade(art::ui::kCoin, -0.25f),
                                                          {c.x, c.y + 34}, {c.x, c.y - 34}),
                       kOutline, 3);
        p.Stroke(Circle(c, 22), 3, Shade(art::ui::kCoin, -0.3f));
        p.Fill(art::Ellipse({c.x - 10, c.y + 14}, {9, 4}), Color::white().WithAlpha(0.5f));
    }
    return b;
}

// A five-sided gem around `c`: a flat top edge half as wide as the stone, its widest points at
// 0.35 r above the centre, and a single tip at the bottom. With r = 40 it spans 80 units both
// ways.
art::Shape Gem(Vector2 c, float r) {
    return art::Polygon({{c.x - r, c.y + r * 0.35f}, {c.x - r * 0.5f, c.y + r}, {c.x + r * 0.5f, c.y + r},
                         {c.x + r, c.y + r * 0.35f}, {c.x, c.y - r}});
}

/// Three cut gems, 200 x 200.
Bitmap PaintGems() {
    Bitmap b(200, 200);
    Painter p(b);
    p.Shadow(art::Ellipse({100, 26}, {76, 11}), 6, art::kShadow);
    // The large gem comes last so that it lies over the two small ones. The highlight is scaled by
    // the same r, so it stays within the top left of a gem of any size.
    for (auto [c, r] : {std::pair{Vector2{58, 70}, 40.f}, {Vector2{142, 70}, 40.f}, {Vector2{100, 110}, 58.f}}) {
        p.FillOutlined(Gem(c, r), art::Paint::Linear(Shade(art::ui::kGem, 0.3f), Shade(art::ui::kGem, -0.3f),
                                                      {c.x, c.y + r}, {c.x, c.y - r}),
                       kOutline, 3);
        p.Fill(art::Polygon({{c.x - r * 0.5f, c.y + r * 0.9f}, {c.x, c.y + r * 0.9f}, {c.x - r * 0.3f, c.y + r * 0.4f}}),
               Color::white().WithAlpha(0.55f));
    }
    return b;
}

/// The back of a summary card before it turns: the altar's violet with a gold star.
Bitmap PaintCardBack() {
    Bitmap b(160, 160);
    Painter p(b);
    p.FillOutlined(art::RoundedRect({10, 10, 140, 140}, 18), art::Paint::Linear(Color::Hex("#7a5cc8"), Color::Hex("#4a3590"),
                                                                                  {80, 150}, {80, 10}),
                   kOutline, 4);
    p.FillOutlined(art::Star({80, 80}, 44, 20, 5), art::ui::kCoin, kOutline, 3);
    return b;
}

struct LootArt {
    SpritePtr gold, gems, back, glow;
};

// Everything is made together at the first call and the same sprites are handed out afterwards, so
// the callers share one copy of each picture.
const LootArt& Art() {
    static const LootArt a = [] {
        LootArt made;
        // Painted when first drawn.
        made.gold = Sprite::CreatePainted("lootGold", 200, 200, PaintGold);
        made.gems = Sprite::CreatePainted("lootGems", 200, 200, PaintGems);
        made.back = Sprite::CreatePainted("lootCardBack", 160, 160, PaintCardBack);
        made.glow = Sprite::CreatePainted("lootGlow", 160, 160, [] {
            Bitmap glow(160, 160);
            Painter p(glow);
            // Eight discs shrink from radius 78 to 15, and each adds a faint white layer. The rim
            // gets one layer at 10% and the centre all eight, about 57% with ordinary alpha
            // blending, which gives a soft falloff without a gradient.
            for (int ring = 0; ring < 8; ++ring)
                p.Fill(Circle({80, 80}, 78.f - 9.f * static_cast<float>(ring)), Color::white().WithAlpha(0.1f));
            return glow;
        });
        return made;
    }();
    return a;
}

// Turns a hero's name into the lower-case form used in sprite ids. The cast to unsigned char
// matters because tolower() is undefined for negative char values.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// A reward card: its picture high on the card, the amount with its icon below. A gold or gems
/// card's picture starts `drop` above where its landing jump leaves it.
game::RewardView* Card(Transform* parent, const std::string& name, Vector2 at, Vector2 size, float pictureSize, float drop,
                       int textSize) {
    GameObject* root = ui::Box(name.c_str(), parent, {0.5f, 0.5f}, at, size);
    auto* card = root->AddComponent<game::RewardView>();
    // The prepared cards are named "Gold", "Gems" or after a hero, the same strings that head the
    // entries in RewardSprites(). Keep the two in step when renaming a reward.
    card->_name = name;
    GameObject* picture = ui::Box("picture", &root->transform(), {0.5f, 1}, {0, -8 + drop}, {pictureSize, pictureSize});
    card->_image = ui::Picture(picture, nullptr);
    card->_image->SetRaycastTarget(false);
    const float row = static_cast<float>(textSize) + 14;
    // The amount and its icon side by side, centred under the picture.
    const float textWidth = size.x * 0.5f;
    // Both offsets come from the row height, so the pair stays together at any text size. For a
    // 260-wide card with text size 34 the row is 48 and the text box 130 wide: its centre is at 53
    // and its left edge at -12, while the icon is centred at -40 with its right edge at -16, a gap
    // of 4.
    GameObject* amount = ui::Box("amount", &root->transform(), {0.5f, 0}, {textWidth * 0.5f - row * 0.25f, 4}, {textWidth, row});
    card->_value = ui::Label(&amount->transform(), "", textSize, TextAnchor::MiddleLeft);
    GameObject* icon = ui::Box("icon", &root->transform(), {0.5f, 0}, {-row * 0.75f - 4, 4}, {row, row});
    card->_rewardIconImage = ui::Picture(icon, nullptr);
    card->_rewardIconImage->SetRaycastTarget(false);
    return card;
}

/// The summary's small card.
engine::PrefabRef SummaryCardTemplate() {
    // The template is made once, without a parent, and its picture starts with no drop because
    // summary cards do not use the landing offset.
    static const engine::PrefabRef prefab = engine::MakePrefab("MultiReward", [] {
        game::RewardView* card = Card(nullptr, "MultiReward", {0, 0}, {140, 170}, 110, 0, 22);
        GameObject* back = ui::Box("back", &card->transform(), {0.5f, 0.5f}, {0, 0}, {140, 170});
        ui::Sliced(back, art::Ui().panelLight)->SetRaycastTarget(false);
        // The plate is created after the picture and the amount, so it has to be moved to the
        // front of the child list to be drawn behind them.
        back->transform().SetSiblingIndex(0);
        return &card->gameObject();
    });
    return prefab;
}

/// Lays the shown children out in centred rows of five (the summary cards, the altar's heroes).
class CardRows : public engine::Component {
public:
    // The distance between neighbouring card centres, not the card's size. The default leaves 16
    // units between the 140 x 170 summary cards.
    Vector2 cell{156, 186};
    void LateUpdate() override {
        // The list is rebuilt on every pass, so showing, hiding or adding a card needs no call to
        // this component. Hidden children take up no place and the rest close the gap.
        std::vector<engine::ui::RectTransform*> shown;
        for (Transform* child : transform().children())
            if (child->gameObject().activeSelf())
                if (auto* rect = child->gameObject().GetComponent<engine::ui::RectTransform>()) shown.push_back(rect);
        const int perRow = 5;
        const int count = static_cast<int>(shown.size());
        // Rounds up, so a part-filled row still counts. Seven cards give (7 + 4) / 5 = 2 rows, and
        // no cards give 0 rows and an idle loop.
        const int rows = (count + perRow - 1) / perRow;
        for (int i = 0; i < count; ++i) {
            const int row = i / perRow;
            // The last row is centred on its own count. With seven cards and the default cell, the
            // first row runs from x = -312 to 312 at y = 93, and the two left over stand at -78
            // and 78 at y = -93.
            const int inRow = std::min(perRow, count - row * perRow);
            const float x = (static_cast<float>(i % perRow) - static_cast<float>(inRow - 1) * 0.5f) * cell.x;
            const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cell.y;
            shown[static_cast<size_t>(i)]->SetAnchoredPosition({x, y});
        }
    }
};

// A tinted halo that swells to 1.12 and back without end, 0.7 seconds each way. The tween is given
// the halo as its target, which ties the endless loop to that object.
GameObject* Glow(Transform* parent, Vector2 at, float size, Color tint) {
    GameObject* glow = ui::Box("eclipse", parent, {0.5f, 0.5f}, at, {size, size});
    ui::Picture(glow, Art().glow, tint)->SetRaycastTarget(false);
    engine::Tweens::Scale(&glow->transform(), 1.12f, 0.7f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetTarget(glow).SetUpdate(true);
    return glow;
}

// How far above its resting place a gold or gems picture starts: its offset is -8 + 130 = 122
// instead of -8. The landing jump has to cover this same distance.
constexpr float kCardDrop = 130;
// With cards 260 wide, centres at -150 and 150 leave 40 units between the two. Both use the same
// height, so moving to the middle changes only x.
constexpr Vector2 kMainCardAt{150, 20}, kGoldCardAt{-150, 20};

/// A gem or hero draw stands beside its extra gold; gold drawn alone stands in the middle with
/// the main glow.
class RewardCardsPlace : public engine::Component {
public:
    // `gold` and `glow` are the objects that move; the cards in `beside` are only watched and keep
    // their own place.
    engine::Ref<engine::ui::RectTransform> gold, glow;
    std::vector<engine::Ref<GameObject>> beside;
    void LateUpdate() override {
        bool paired = false;
        // One active card in the list is enough to make a pair, and empty references are skipped.
        // The result comes from the active flags alone, so the code that shows a reward does not
        // have to report what was drawn.
        for (const auto& card : beside) paired = paired || (card && card->activeSelf());
        if (auto* g = gold.get()) g->SetAnchoredPosition(paired ? kGoldCardAt : Vector2{0, kGoldCardAt.y});
        if (auto* e = glow.get()) e->SetAnchoredPosition(paired ? kMainCardAt : Vector2{0, kMainCardAt.y});
    }
};

/// The shared body of both panels: the glows and the prepared cards.
template <class Panel>
Panel* RewardPanelBody(Transform* canvas, const char* name, const char* title, Vector2 size, GameObject** panelOut) {
    // Works for any Panel that has the same glow, card and sound fields. The component goes on the
    // modal's root, while `panelOut` returns the inner card, which is where the callers put their
    // buttons.
    const art::UiSprites& s = art::Ui();
    GameObject* root = nullptr;
    GameObject* panel = ui::ModalPanel(name, canvas, size, &root);
    Transform* p = &panel->transform();
    ui::Ribbon(p, title, s.buttonPrimary, 360);
    auto* reward = root->AddComponent<Panel>();
    reward->_eclipse = Glow(p, kMainCardAt, 340, art::ui::kCoin.WithAlpha(0.7f));
    reward->_eclipse2 = Glow(p, kGoldCardAt, 300, Color::white().WithAlpha(0.6f));
    // Gold must stay first in this list: the placing component below takes entry 0 as the card
    // that moves and treats all later entries as cards it may stand beside.
    reward->_preparedRewards.emplace_back(Card(p, "Gold", kGoldCardAt, {260, 280}, 200, kCardDrop, 34));
    reward->_preparedRewards.emplace_back(Card(p, "Gems", kMainCardAt, {260, 280}, 200, kCardDrop, 34));
    for (std::string_view hero : game::LootboxHandler::HeroNames) {
        game::RewardView* card = Card(p, std::string(hero), kMainCardAt, {260, 280}, 200, 0, 34);
        // A hero card shows no amount; its name stands there.
        std::string upper(hero);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        GameObject* heroName = ui::Box("name", &card->transform(), {0.5f, 0}, {0, 8}, {260, 44});
        ui::Label(&heroName->transform(), upper, 30, TextAnchor::MiddleCenter);
        reward->_preparedRewards.emplace_back(card);
    }
    auto* place = root->AddComponent<RewardCardsPlace>();
    // The `template` keyword is required here because the type of `reward` depends on Panel;
    // without it the compiler would read the angle bracket as a comparison.
    place->gold = reward->_preparedRewards[0]->gameObject().template GetComponent<engine::ui::RectTransform>();
    place->glow = reward->_eclipse->template GetComponent<engine::ui::RectTransform>();
    for (size_t i = 1; i < reward->_preparedRewards.size(); ++i) place->beside.emplace_back(&reward->_preparedRewards[i]->gameObject());
    reward->_simpleReward = audio::Library().soundPurchased;
    reward->_heroReward = audio::Library().soundUpgrade;
    *panelOut = panel;
    return reward;
}

}  // namespace

// Maps a reward's name to its small icon and its pictures. The plain entry has one picture, while
// the "Multi" entry lists the card back first and the face second, for summary cards that turn
// over. The table is static because the altar screen stores its address.
const game::RewardSpritesSO& RewardSprites() {
    static const game::RewardSpritesSO table = [] {
        const art::UiSprites& s = art::Ui();
        game::RewardSpritesSO made;
        made.Rewards.push_back({"Gold", s.coin, {Art().gold}});
        made.Rewards.push_back({"GoldMulti", s.coin, {Art().back, Art().gold}});
        made.Rewards.push_back({"Gems", s.gem, {Art().gems}});
        made.Rewards.push_back({"GemsMulti", s.gem, {Art().back, Art().gems}});
        for (std::string_view hero : game::LootboxHandler::HeroNames) {
            // Hero sprites are found by id: a hero named "Abc" would use "hero_abc" for the
            // picture and "hero_abc_icon" for the icon.
            const std::string id = "hero_" + Lower(std::string(hero));
            const SpritePtr picture = heroes::HeroSprite(id), icon = heroes::HeroSprite(id + "_icon");
            made.Rewards.push_back({std::string(hero), icon, {picture}});
            made.Rewards.push_back({std::string(hero) + "Multi", icon, {Art().back, picture}});
        }
        return made;
    }();
    return table;
}

// Builds the single and the multi-draw panel and leaves both hidden. `panel` is reused, so the
// single panel's buttons must be added before the second body is built, or they would end up on
// the wrong card.
RewardPanelsUi BuildRewardPanels(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    const game::LootRewardsSO& table = game::LootRewardsSO::Shared();
    RewardPanelsUi made;
    GameObject* panel = nullptr;

    made.single = RewardPanelBody<game::RewardPanel>(canvas, "RewardPanel", "REWARD", {900, 560}, &panel);
    made.single->_confirmButton =
        ui::Button(&panel->transform(), "confirm", {0.5f, 0}, {-140, 26}, {240, 70}, s.buttonSecondary, "TAKE");
    made.single->_drawAgainButton =
        ui::Button(&panel->transform(), "again", {0.5f, 0}, {140, 26}, {240, 70}, s.buttonPrimary, "AGAIN  1", s.key);
    made.single->gameObject().SetActive(false);

    made.multi = RewardPanelBody<game::MultiRewardPanel>(canvas, "MultiRewardPanel", "REWARDS", {900, 560}, &panel);
    Transform* p = &panel->transform();
    // The draw size and its price come from the shared rewards table, as does the number on the
    // button, so the label and the rule cannot drift apart.
    made.multi->_numberOfSlots = table.RewardsInMultiDraw;
    made.multi->_keysForDraw = table.KeysForMultiDraw;
    // Five columns of 156 take 764 units from the first card's edge to the last, and two rows take
    // 356, so ten summary cards fit this 820 x 400 area.
    GameObject* grid = ui::Box("summary", p, {0.5f, 0.5f}, {0, 20}, {820, 400});
    grid->AddComponent<CardRows>();
    made.multi->_spawnT = &grid->transform();
    made.multi->_multiRewardTemplate = SummaryCardTemplate();
    const std::string again = "AGAIN  " + std::to_string(table.KeysForMultiDraw);
    // Four buttons share two places: NEXT and AGAIN on the right, SHOW ALL and TAKE on the left.
    // Only one of each pair can be visible at a time without overlapping the other.
    made.multi->_nextButton = ui::Button(p, "next", {0.5f, 0}, {140, 26}, {240, 70}, s.buttonPrimary, "NEXT");
    made.multi->_skipAllButton = ui::Button(p, "skipAll", {0.5f, 0}, {-140, 26}, {240, 70}, s.buttonSecondary, "SHOW ALL");
    made.multi->_confirmButton = ui::Button(p, "confirm", {0.5f, 0}, {-140, 26}, {240, 70}, s.buttonSecondary, "TAKE");
    made.multi->_drawAgainButton = ui::Button(p, "again", {0.5f, 0}, {140, 26}, {240, 70}, s.buttonPrimary, again.c_str(), s.key);
    made.multi->gameObject().SetActive(false);
    return made;
}

namespace {

/// The upgrade panel: the hero's icon and draw count, three level badges, the description.
game::HeroUpgradePanel* BuildUpgradePanel(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = nullptr;
    GameObject* panel = ui::ModalPanel("HeroUpgradePanel", canvas, {900, 560}, &root);
    Transform* p = &panel->transform();
    ui::Ribbon(p, "HERO LEVELS", s.buttonPrimary, 360);
    auto* upgrades = root->AddComponent<game::HeroUpgradePanel>();
    // The panel receives a function for finding sprites, so the game code needs no knowledge of
    // where the content keeps them. Each badge below gets a copy of it.
    upgrades->spriteById = [](const std::string& id) { return heroes::HeroSprite(id); };
    upgrades->_openColor = art::ui::kCoin;
    GameObject* count = ui::Box("draws", p, {0, 1}, {30, -30}, {170, 64});
    ui::Sliced(count, s.panelLight)->SetRaycastTarget(false);
    GameObject* icon = ui::Box("icon", &count->transform(), {0, 0.5f}, {6, 0}, {54, 54});
    upgrades->_mainCountImage = ui::Picture(icon, nullptr);
    GameObject* number = ui::Box("count", &count->transform(), {1, 0.5f}, {-8, 0}, {100, 54});
    upgrades->_mainCountText = ui::Label(&number->transform(), "0", 30, TextAnchor::MiddleCenter);
    for (int level = 1; level <= game::HeroInfoSO::LevelCount; ++level) {
        // Levels 1, 2 and 3 stand at -250, 0 and 250. The row is centred for three levels only, so
        // a different LevelCount needs new numbers here.
        const float x = -250.f + 250.f * static_cast<float>(level - 1);
        GameObject* badgeRoot = ui::Box("badge", p, {0.5f, 0.5f}, {x, 30}, {220, 250});
        auto* badge = badgeRoot->AddComponent<game::HeroUpgradeButton>();
        badge->_upgradeLevel = level;
        badge->spriteById = upgrades->spriteById;
        GameObject* tint = ui::Fill("tint", &badgeRoot->transform());
        badge->_lvlColorImage = ui::Sliced(tint, s.panelLight, Color::Hex("#8a90a0"));
        GameObject* picture = ui::Box("picture", &badgeRoot->transform(), {0.5f, 1}, {0, -10}, {150, 150});
        badge->_backgroundImage = ui::Picture(picture, nullptr);
        GameObject* need = ui::Box("need", &badgeRoot->transform(), {0, 1}, {6, -6}, {44, 44});
        badge->_needImage = ui::Picture(need, nullptr);
        GameObject* name = ui::Box("name", &badgeRoot->transform(), {0.5f, 0}, {0, 44}, {210, 30});
        badge->_name = ui::Label(&name->transform(), "", 22, TextAnchor::MiddleCenter);
        GameObject* levelText = ui::Box("level", &badgeRoot->transform(), {0.5f, 0}, {0, 8}, {120, 32});
        ui::Sliced(levelText, s.buttonSecondary)->SetRaycastTarget(false);
        ui::Label(&levelText->transform(), "LEVEL " + std::to_string(level), 20, TextAnchor::MiddleCenter);
        // The shade is made last to cover the rest of the badge, and the lock is its child, so
        // switching this one object on or off changes both.
        GameObject* shade = ui::Fill("shade", &badgeRoot->transform());
        ui::Sliced(shade, s.panel, Color(0, 0, 0, 0.6f))->SetRaycastTarget(false);
        GameObject* lock = ui::Box("lock", &shade->transform(), {0.5f, 0.5f}, {0, 10}, {64, 64});
        ui::Picture(lock, s.lockIcon)->SetRaycastTarget(false);
        badge->_shadePanel = shade;
        upgrades->buttonList.emplace_back(badge);
    }
    GameObject* description = ui::Box("description", p, {0.5f, 0}, {0, 40}, {820, 70});
    upgrades->_descriptionText = ui::Label(&description->transform(), "", 24, TextAnchor::MiddleCenter);
    upgrades->_descriptionText->SetWrap(true);
    upgrades->_closeButton = ui::Button(p, "close", {1, 1}, {-6, -6}, {60, 60}, s.buttonDanger, nullptr, s.close);
    root->SetActive(false);
    // Added while hidden: the pop-up behaviour starts at the first opening, not at the build.
    auto* popup = root->AddComponent<game::EasyClosePopup>();
    // These fields are filled while the panel is still hidden, so they are in place before the
    // behaviour starts. The close button is the same one the upgrade panel holds.
    popup->_delaySeconds = 0.5f;
    popup->_closeButton = upgrades->_closeButton;
    return upgrades;
}

/// The odds panel: one row per hero, gems and gold.
game::ProbabilityPanel* BuildOddsPanel(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = nullptr;
    GameObject* panel = ui::ModalPanel("OddsPanel", canvas, {520, 400}, &root);
    Transform* p = &panel->transform();
    ui::Ribbon(p, "ODDS", s.buttonPrimary, 240);
    auto* odds = root->AddComponent<game::ProbabilityPanel>();
    struct Row {
        std::string label;
        SpritePtr icon;
    };
    // This order is also the order of the value labels in `_texts`: the heroes as listed in
    // HeroNames, then gems, then gold. Whatever fills in the odds has to follow it.
    std::vector<Row> rows;
    for (std::string_view hero : game::LootboxHandler::HeroNames) {
        std::string upper(hero);
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        rows.push_back({upper, heroes::HeroSprite("hero_" + Lower(std::string(hero)) + "_icon")});
    }
    rows.push_back({"GEMS", s.gem});
    rows.push_back({"GOLD", s.coin});
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are 56 high and 64 apart, which leaves 8 between them. The fifth is placed at -312;
        // a sixth, at -376, would run past the bottom of the 400-high panel.
        GameObject* row = ui::Box("row", p, {0.5f, 1}, {0, -56 - 64.f * static_cast<float>(i)}, {440, 56});
        ui::Sliced(row, s.panelLight)->SetRaycastTarget(false);
        GameObject* icon = ui::Box("icon", &row->transform(), {0, 0.5f}, {8, 0}, {44, 44});
        ui::Picture(icon, rows[i].icon)->SetRaycastTarget(false);
        GameObject* label = ui::Box("label", &row->transform(), {0, 0.5f}, {62, 0}, {220, 44});
        ui::Label(&label->transform(), rows[i].label, 22, TextAnchor::MiddleLeft);
        GameObject* value = ui::Box("value", &row->transform(), {1, 0.5f}, {-12, 0}, {150, 44});
        odds->_texts.emplace_back(ui::Label(&value->transform(), "", 24, TextAnchor::MiddleRight));
    }
    odds->_closeButton = ui::Button(p, "close", {1, 1}, {-6, -6}, {60, 60}, s.buttonDanger, nullptr, s.close);
    // A touch on the dim around the card closes it too.
    root->AddComponent<game::DoNotCloseOnTouch>()->_content = panel;
    root->SetActive(false);
    return odds;
}

}  // namespace

// Creates the draw panel first and the other panels after it, all under one screen object. The
// levels, reward and odds panels come back hidden, and the draw panel is left active. The
// controller is shared with the caller, and the tables are passed by address because they outlive
// the screen.
game::LootboxCanvas* BuildAltarScreen(Transform* canvas, std::shared_ptr<game::HeroesController> controller) {
    const art::UiSprites& s = art::Ui();
    const game::LootRewardsSO& table = game::LootRewardsSO::Shared();
    GameObject* screen = GameObject::Create("LootboxCanvas", canvas);
    screen->AddComponent<engine::ui::RectTransform>();
    GameObject* lootRoot = nullptr;
    GameObject* panel = ui::ModalPanel("LootPanel", &screen->transform(), {900, 560}, &lootRoot);
    Transform* p = &panel->transform();
    ui::Ribbon(p, "HEROES' ALTAR", s.buttonPrimary, 360);
    auto* loot = lootRoot->AddComponent<game::LootPanel>();
    GameObject* row = ui::Box("heroes", p, {0.5f, 0.5f}, {0, 50}, {780, 260});
    // A zero row height keeps all heroes on one line, 240 apart: three would stand at -240, 0 and
    // 240. A sixth hero would start a second row at the same height and cover the third.
    row->AddComponent<CardRows>()->cell = {240, 0};
    loot->_lootSpawnT = &row->transform();
    loot->_keysFoMultiDraw = table.KeysForMultiDraw;
    const std::string multiLabel = "DRAW " + std::to_string(table.RewardsInMultiDraw);
    loot->_simpleDraw = ui::Button(p, "draw", {0.5f, 0}, {-150, 26}, {240, 70}, s.buttonSecondary, "DRAW 1");
    loot->_multiDraw = ui::Button(p, "multiDraw", {0.5f, 0}, {150, 26}, {240, 70}, s.buttonPrimary, multiLabel.c_str());
    // Each draw's price in keys, on a pill above its button.
    ui::Counter(p, "price", {0.5f, 0}, {-150, 104}, 100, s.key, "1");
    ui::Counter(p, "multiPrice", {0.5f, 0}, {150, 104}, 100, s.key, std::to_string(table.KeysForMultiDraw).c_str());
    // The dot is a child of the multi-draw button, so it follows the button and hides with it. It
    // ignores touches so that it does not block the corner it covers.
    GameObject* attention = ui::Box("attention", &loot->_multiDraw->transform(), {1, 1}, {10, 10}, {30, 30});
    ui::Picture(attention, s.circle, art::ui::kDanger)->SetRaycastTarget(false);
    loot->_attentionDraw = attention;
    loot->_oddsButton = ui::Button(p, "odds", {0, 0}, {24, 30}, {110, 60}, s.panelLight, "ODDS", nullptr, 22);

    auto* altar = screen->AddComponent<game::LootboxCanvas>();
    altar->_heroInfo = &game::HeroInfoSO::Shared();
    altar->_rewardSO = &table;
    altar->_spriteSO = &RewardSprites();
    altar->_heroesController = std::move(controller);
    altar->_lootPanel = loot;
    altar->_oddsButton = loot->_oddsButton;
    altar->_closeButton = ui::Button(p, "close", {1, 1}, {-6, -6}, {60, 60}, s.buttonDanger, nullptr, s.close);
    engine::ui::Text* keys = ui::Counter(p, "keys", {0, 1}, {24, -30}, 130, s.key, "0");
    altar->_keysText = keys;
    // The counter's text sits in its pill.
    altar->_generalElements = {&altar->_closeButton->gameObject(), &keys->transform().parent()->gameObject()};
    altar->_heroUpgradePanel = BuildUpgradePanel(&screen->transform());
    const RewardPanelsUi rewards = BuildRewardPanels(&screen->transform());
    altar->_rewardPanel = rewards.single;
    altar->_multiRewardPanel = rewards.multi;
    altar->_probabilityPanel = BuildOddsPanel(&screen->transform());
    return altar;
}

// Call this after BuildAltarScreen(), since the altar's button stores the screen pointer it is
// given. The village's altar object must already exist.
void BuildAltarTouch(const Village& village, game::LootboxCanvas* screen) {
    village.altar->AddComponent<game::AltarButton>()->_lootboxCanvas = screen;
}

}  // namespace content
