/*
 * Builds the developer overlay: a statistics line and a panel of cheat buttons, laid out row by
 * row from the top. Buttons either call the DeveloperCheats functions directly or go through the
 * DeveloperOverlay component, which keeps the chosen level and gets the text lines to fill.
 * SetDeveloperMode stores the mode and resets visibility, so it has to run before the overlay is
 * built. BuildDeveloperOverlay does not check the mode itself; that is up to its caller.
 */
#include "content/ui/DeveloperOverlayUi.h"

#include <functional>

#include "content/art/Sprites.h"
#include "content/ui/UiKit.h"
#include "game/devtools/DeveloperCheats.h"
#include "game/devtools/DeveloperOverlay.h"

namespace content {

namespace {

bool g_developerMode = false;

/// Above every game canvas, the lost-connection screen included.
constexpr int kOverlaySortingOrder = 40;
constexpr float kPanelWidth = 300;
// The distance from one row to the next. Contents are 8 lower than that, so a button is 40 high
// with a gap of 8 below it.
constexpr float kRow = 48;
/// Below the resource bar's star counter and the pause button.
constexpr float kPanelTop = -92;
constexpr int kButtonLabelSize = 17;
constexpr float kInset = 12;

/// The overlay's amounts: large enough to try anything at once.
constexpr int kCoins = 1000, kGems = 100, kKeys = 10, kBoosts = 5, kHeroCards = 1;
constexpr const char* kHeroes[] = {"Spearman", "Swordsman", "Wizard"};

/// Lays the panel's rows from the top: each row is split into equal buttons.
class Rows {
public:
    explicit Rows(engine::Transform* panel) : _panel(panel) {}

    // Splits the inner width of 276 evenly: two buttons get (276 - 8) / 2 = 134 each, four get
    // (276 - 24) / 4 = 63. The list must not be empty, since the width is divided by its size and
    // size() - 1 is unsigned.
    void Buttons(std::initializer_list<std::pair<const char*, std::function<void()>>> buttons, bool danger = false) {
        const float inner = kPanelWidth - 2 * kInset;
        const float gap = 8;
        const float width = (inner - gap * static_cast<float>(buttons.size() - 1)) / static_cast<float>(buttons.size());
        float x = kInset;
        const art::UiSprites& s = art::Ui();
        for (const auto& [label, action] : buttons) {
            // _y counts downwards from the panel's top, while the canvas has y up, hence the minus
            // sign.
            engine::ui::Button* b = ui::Button(_panel, label, {0, 1}, {x, -_y}, {width, kRow - 8},
                                               danger ? s.buttonDanger : s.buttonSecondary, label, nullptr, kButtonLabelSize);
            ui::OnRelease(b, action);
            x += width + gap;
        }
        _y += kRow;
    }

    // Adds an empty text row and returns its label, for the caller to fill now or to hand to the
    // overlay for later.
    engine::ui::Text* Line(const char* name) {
        engine::GameObject* box = ui::Box(name, _panel, {0, 1}, {kInset, -_y}, {kPanelWidth - 2 * kInset, kRow - 8});
        _y += kRow;
        return ui::Label(&box->transform(), "", 20, engine::ui::TextAnchor::MiddleCenter);
    }

    // The height used so far plus the bottom margin; it is final only after the last row has been
    // added.
    float height() const { return _y + kInset; }

private:
    engine::Transform* _panel;
    float _y = kInset;
};

}  // namespace

void SetDeveloperMode(bool on) {
    g_developerMode = on;
    game::DeveloperOverlay::shown = false;  // every run starts with it hidden, a replayed one too
}
bool DeveloperMode() { return g_developerMode; }

void BuildDeveloperOverlay() {
    using game::DeveloperCheats;
    using game::ResourcesType;
    engine::GameObject* canvas = ui::Canvas("DeveloperCanvas", kOverlaySortingOrder);
    // The component sits on the canvas and not on the root that gets hidden, so it stays active
    // and can show the root again.
    auto* overlay = canvas->AddComponent<game::DeveloperOverlay>();
    engine::GameObject* root = ui::Fill("DeveloperOverlay", &canvas->transform());
    overlay->root = root;

    // In the top bar's free stretch between the key counter and the level's stars.
    engine::GameObject* statsBox = ui::Box("stats", &root->transform(), {0, 1}, {584, -24}, {432, 40});
    ui::Sliced(statsBox, art::Ui().panel);
    overlay->statsText = ui::Label(&statsBox->transform(), "measuring...", 15, engine::ui::TextAnchor::MiddleCenter);

    // The height of 600 is provisional, since the rows are not known yet; the Place call at the
    // end corrects it.
    engine::GameObject* panel = ui::Box("cheats", &root->transform(), {1, 1}, {-12, kPanelTop}, {kPanelWidth, 600});
    ui::Sliced(panel, art::Ui().panel);
    Rows rows(&panel->transform());
    engine::Ref<game::DeveloperOverlay> self = overlay;
    // Turns a member function and a step into a button handler: onOverlay(&ChooseLevel, -10)
    // yields a call of o->ChooseLevel(-10) at the tap. Everything is captured by value because the
    // handler outlives this function, and nothing happens once the overlay is gone.
    const auto onOverlay = [self](void (game::DeveloperOverlay::*f)(int), int by) {
        return [self, f, by] {
            if (game::DeveloperOverlay* o = self.get()) (o->*f)(by);
        };
    };
    rows.Line("title")->SetText("DEVELOPER  (F3)");
    rows.Buttons({{"+1000 COINS", [] { DeveloperCheats::AddCurrency(ResourcesType::Coin, kCoins); }},
                  {"+100 GEMS", [] { DeveloperCheats::AddCurrency(ResourcesType::Gem, kGems); }}});
    rows.Buttons({{"+10 KEYS", [] { DeveloperCheats::AddCurrency(ResourcesType::Key, kKeys); }},
                  {"+5 BOOSTS", [] { DeveloperCheats::AddBoosts(kBoosts); }}});
    rows.Buttons({{"+1 CARD OF EACH HERO", [] {
                       for (const char* hero : kHeroes) DeveloperCheats::AddHeroCards(hero, kHeroCards);
                   }}});
    rows.Buttons({{"WIN", [] { DeveloperCheats::ForceVictory(); }}, {"LOSE", [] { DeveloperCheats::ForceDefeat(); }}});
    overlay->levelText = rows.Line("level");
    rows.Buttons({{"-10", onOverlay(&game::DeveloperOverlay::ChooseLevel, -10)},
                  {"-1", onOverlay(&game::DeveloperOverlay::ChooseLevel, -1)},
                  {"+1", onOverlay(&game::DeveloperOverlay::ChooseLevel, 1)},
                  {"+10", onOverlay(&game::DeveloperOverlay::ChooseLevel, 10)}});
    // chosenLevel is read at the tap and not while building, so the jump goes to whatever the step
    // buttons above have chosen by then.
    rows.Buttons({{"JUMP TO LEVEL", [self] {
                       if (game::DeveloperOverlay* o = self.get()) DeveloperCheats::JumpToLevel(o->chosenLevel);
                   }}});
    overlay->tutorialText = rows.Line("tutorial");
    rows.Buttons({{"STEP -1", onOverlay(&game::DeveloperOverlay::StepTutorial, -1)},
                  {"STEP +1", onOverlay(&game::DeveloperOverlay::StepTutorial, 1)}});
    rows.Buttons({{"FULL RESET", [] { DeveloperCheats::FullReset(); }}}, true);
    // Same corner and offset as before, now with the real height: 11 rows of 48 plus two insets of
    // 12 make 552. Added rows are accounted for by themselves.
    panel->GetComponent<engine::ui::RectTransform>()->Place({1, 1}, {-12, kPanelTop}, {kPanelWidth, rows.height()});
    // The flag is static and survives scene loads, so a rebuilt overlay comes back as it was last
    // left.
    root->SetActive(game::DeveloperOverlay::shown);
}

}  // namespace content
