/*
 * Checks which thing one press of Escape acts on. BackKey goes through its panels from the first
 * entry down, and the first open one decides: it is hidden, or it keeps the key and nothing
 * happens. With no panel open the press toggles the pause menu, if the game state allows it. The
 * first test sends a real key through the input system, the second calls BackOut directly.
 */
#include "BattleRig.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "game/flow/BackKey.h"

using namespace game;
using namespace flow_test;

namespace {

// The battle rig with a back key over two closable panels (a dialog above a side panel) and the
// victory screen, which Escape may not close.
class BackKeyTest : public BattleFixture {
protected:
    struct KeyRig {
        Rig r;
        BackKey* key = nullptr;
        engine::GameObject *dialog = nullptr, *side = nullptr;
    };

    KeyRig StartedKeyRig() {
        KeyRig k;
        k.r = BuildRig();
        k.dialog = Hidden("dialog");
        k.side = Hidden("side");
        k.key = engine::GameObject::Create("BackKey")->AddComponent<BackKey>();
        k.key->menu = k.r.menu;
        // The list order is the priority. Victory stands between the two closable panels, so it
        // blocks the side panel but not the dialog.
        k.key->panels = {BackKey::HideOnBack("dialog", k.dialog), BackKey::KeepOnBack("victory", &k.r.victory->gameObject()),
                         BackKey::HideOnBack("side", k.side)};
        engine::Engine::Current().Step(1);
        return k;
    }

    // Press and release are both queued before stepping, so this is one short tap.
    void PressEscape() {
        auto& input = engine::Engine::Current().System<engine::InputSystem>();
        input.InjectKey(engine::KeyCode::Escape, true);
        input.InjectKey(engine::KeyCode::Escape, false);
        engine::Engine::Current().Step(2);
    }
};

TEST_F(BackKeyTest, EscapeInABattlePausesThenResumesAtTheSpeedInForce) {
    KeyRig k = StartedKeyRig();
    k.r.game->SetState(GameState::Playing);
    // An unusual speed, so that resuming has to bring back the stored 2.15 and not simply 1.
    engine::Time::SetTimeScale(2.15f);
    PressEscape();
    EXPECT_TRUE(k.r.menu->paused);
    EXPECT_TRUE(k.r.pauseUI->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    PressEscape();
    EXPECT_FALSE(k.r.menu->paused);
    EXPECT_FALSE(k.r.pauseUI->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.15f);
}

TEST_F(BackKeyTest, OnePressActsOnTheTopmostOpenPanelOrElseOnThePause) {
    struct Case {
        const char* name;
        GameState state;
        bool dialog, victory, side;
        // After one press:
        bool dialogAfter, victoryAfter, sideAfter, paused;
    };
    // Covers the rules in turn: one press closes a single panel, an open victory screen leaves the
    // side panel below it alone, and GameOver does not pause even with nothing open.
    const std::vector<Case> cases = {
        {"the dialog closes, the side panel stays", GameState::Menu, true, false, true, false, false, true, false},
        {"the side panel closes", GameState::Menu, false, false, true, false, false, false, false},
        {"the victory screen keeps the key", GameState::Success, false, true, true, false, true, true, false},
        {"a dialog above the victory screen closes", GameState::Success, true, true, false, false, true, false, false},
        {"the village opens the pause menu", GameState::Village, false, false, false, false, false, false, true},
        {"the pre-battle panel opens the pause menu", GameState::Menu, false, false, false, false, false, false, true},
        {"no pause while the result screen is due", GameState::GameOver, false, false, false, false, false, false, false},
    };
    // All cases share one rig, so each sets the state and all three panels itself.
    KeyRig k = StartedKeyRig();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        k.r.game->SetState(c.state);
        k.dialog->SetActive(c.dialog);
        k.r.victory->gameObject().SetActive(c.victory);
        k.side->SetActive(c.side);
        k.key->BackOut();
        EXPECT_EQ(k.dialog->activeSelf(), c.dialogAfter);
        EXPECT_EQ(k.r.victory->gameObject().activeSelf(), c.victoryAfter);
        EXPECT_EQ(k.side->activeSelf(), c.sideAfter);
        EXPECT_EQ(k.r.menu->paused, c.paused);
        EXPECT_EQ(k.r.pauseUI->activeSelf(), c.paused);
        if (k.r.menu->paused) {
            // Also leaves the game unpaused for the next case, which expects to start that way.
            k.key->BackOut();  // the next press resumes
            EXPECT_FALSE(k.r.menu->paused);
            EXPECT_FALSE(k.r.pauseUI->activeSelf());
        }
    }
}

}  // namespace
