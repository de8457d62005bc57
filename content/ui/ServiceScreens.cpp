/*
 * Builds three independent screens from the shared UI kit. Each builder creates its elements,
 * hands those that must change later to a game component where there is one, and hides the
 * screen's root as its last step. The connection and settings screens return that hidden root; the
 * rating prompt returns the active holder around it.
 */
#include "content/ui/ServiceScreens.h"

#include "content/art/Palette.h"
#include "content/art/Sprites.h"
#include "content/ui/UiKit.h"
#include "game/flow/FeedbackPopUp.h"
#include "game/flow/FeedbackStar.h"
#include "game/flow/RemoveExitIfNotBattle.h"

namespace content {
namespace {

namespace art = content::art;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::TextAnchor;

// Hangs from the top centre of the parent, so a negative y is the distance from the top edge down
// to the line's own top. Unlike ui::Label, the text is not bold by default.
engine::ui::Text* Line(Transform* parent, const char* name, Vector2 at, Vector2 size, const char* text, int fontSize,
                       TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
    GameObject* box = ui::Box(name, parent, {0.5f, 1}, at, size);
    return ui::Label(&box->transform(), text, fontSize, align, bold);
}

/// A close glyph at the panel's top right corner that hides `target`.
void CloseButton(Transform* panel, GameObject* target) {
    engine::ui::Button* close = ui::Button(panel, "close", {1, 1}, {-14, -14}, {60, 60}, art::Ui().buttonDanger, nullptr,
                                           art::Ui().close);
    ui::ShowOnRelease(close, target, false);
}

/// A named switch row: the label on the left, the switch picture (its own button) on the right.
engine::ui::Image* SwitchRow(Transform* panel, const char* name, const char* label, float y) {
    // The row is 400 wide: the label takes 240 from the left and the switch 120 from the right,
    // which leaves 40 between them.
    GameObject* row = ui::Box(name, panel, {0.5f, 1}, {0, y}, {400, 64});
    GameObject* text = ui::Box("label", &row->transform(), {0, 0.5f}, {0, 0}, {240, 64});
    ui::Label(&text->transform(), label, 32, TextAnchor::MiddleLeft);
    GameObject* knob = ui::Box("switch", &row->transform(), {1, 0.5f}, {0, 0}, {120, 60});
    // The switch starts with the "on" picture. The image is returned so that the settings
    // component can change it; the button beside it gets no action here.
    engine::ui::Image* image = ui::Picture(knob, art::Ui().toggleOn);
    knob->AddComponent<engine::ui::Button>();
    return image;
}

}  // namespace

GameObject* BuildLostConnectionScreen(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = ui::Fill("LostConnectUI", canvas);
    // Darker than the kit's default of 0.6, which is why the screen is put together here and not
    // with ModalPanel. It has no button, so the player cannot dismiss it.
    ui::Dimmer(&root->transform(), 0.8f);
    GameObject* panel = ui::Box("panel", &root->transform(), {0.5f, 0.5f}, {0, -10}, {660, 270});
    ui::Sliced(panel, s.panel);
    Transform* t = &panel->transform();
    ui::Ribbon(t, "NO CONNECTION", s.buttonDanger, 440);
    Line(t, "message", {0, -90}, {600, 44}, "The connection to the internet is lost.", 30);
    // The hint is split over two elements because the kit's labels do not wrap.
    Line(t, "hint", {0, -146}, {600, 40}, "Check your network: the game reloads", 26);
    Line(t, "hint2", {0, -186}, {600, 40}, "as soon as it is back.", 26);
    return ui::Hidden(root);
}

GameObject* BuildSettingsPanel(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    GameObject* root = nullptr;
    GameObject* panel = ui::ModalPanel("SettingsUI", canvas, {560, 540}, &root);
    Transform* t = &panel->transform();
    ui::Ribbon(t, "SETTINGS", s.buttonSecondary, 360);
    // Hiding the root and not just the panel takes the dimmer away too; left active, it would go
    // on catching the pointer.
    CloseButton(t, root);

    auto* settings = root->AddComponent<game::RemoveExitIfNotBattle>();
    settings->_body = t;
    settings->toggleOff = s.toggleOff;
    // Rows are 64 high and placed 76 apart: sound covers 90 to 154 below the panel's top and music
    // starts at 166, a gap of 12.
    settings->soundImage = SwitchRow(t, "sound", "SOUND", -90);
    settings->musicImage = SwitchRow(t, "music", "MUSIC", -166);
    // The reset: three buttons in turn, the last shown for a moment only.
    Line(t, "resetTitle", {0, -252}, {500, 36}, "Reset all progress", 26);
    // The three reset buttons get no action here; the component receives them through its fields.
    // At 150 wide and 160 apart they stand side by side with gaps of 10.
    settings->_firstButton = ui::Button(t, "resetOne", {0.5f, 1}, {-160, -300}, {150, 64}, s.buttonSecondary, "RESET", nullptr, 24);
    settings->_secondButton = ui::Button(t, "resetTwo", {0.5f, 1}, {0, -300}, {150, 64}, s.buttonSecondary, "SURE?", nullptr, 24);
    settings->_thirdButton = ui::Button(t, "resetThree", {0.5f, 1}, {160, -300}, {150, 64}, s.buttonDanger, "ERASE!", nullptr, 24);

    // Last, so that the village (no battle to leave) sees no gap between the rows.
    engine::ui::Button* exit = ui::Button(t, "exit", {0.5f, 1}, {0, -380}, {400, 72}, s.buttonDanger, "LEAVE BATTLE", nullptr, 30);
    settings->exitButton = &exit->gameObject();

    GameObject* version = ui::Box("version", t, {0.5f, 0}, {0, 22}, {500, 32});
    settings->_versionText = ui::Label(&version->transform(), "Version:", 22, TextAnchor::MiddleCenter, false,
                                       art::Shade(engine::Color::white(), -0.2f));
    return ui::Hidden(root);
}

GameObject* BuildRatingPrompt(Transform* canvas) {
    const art::UiSprites& s = art::Ui();
    // The prompt's component stays awake on an always-shown holder, listening for its battle.
    GameObject* holder = ui::Fill("FeedbackPopUp", canvas);
    auto* prompt = holder->AddComponent<game::FeedbackPopUp>();
    GameObject* root = nullptr;
    GameObject* panel = ui::ModalPanel("res_Feedback", &holder->transform(), {640, 330}, &root);
    Transform* t = &panel->transform();
    ui::Ribbon(t, "RATE THE GAME", s.buttonPrimary, 420);
    // Closes the inner screen and leaves the holder active, so the prompt's component is not
    // switched off with it.
    CloseButton(t, root);
    Line(t, "ask", {0, -100}, {560, 44}, "Enjoying the battles? Tap a star", 30);
    for (int i = 0; i < 5; ++i) {
        // The five slots are centred on the panel: x runs -220, -110, 0, 110, 220, and a width of
        // 100 leaves gaps of 10.
        GameObject* slot = ui::Box("star", t, {0.5f, 0}, {-220.f + 110.f * static_cast<float>(i), 40}, {100, 100});
        ui::Picture(slot, s.starEmpty);
        GameObject* full = ui::Fill("full", &slot->transform());
        // The full star covers the empty one, so it must let the pointer through to the slot that
        // carries the button.
        ui::Picture(full, s.star)->SetRaycastTarget(false);
        slot->AddComponent<engine::ui::Button>();
        auto* star = slot->AddComponent<game::FeedbackStar>();
        star->_popUp = prompt;
        star->_fullStar = full;
        // Counted from 1, so the index equals the number of stars given: the leftmost is 1, the
        // rightmost 5.
        star->_index = i + 1;
        prompt->stars.emplace_back(star);
    }
    prompt->panel = ui::Hidden(root);
    return holder;
}

}  // namespace content
