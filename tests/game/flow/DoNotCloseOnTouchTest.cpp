// A pop-up closing itself when the player touches outside its card, and letting the opening
// press pass.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/DoNotCloseOnTouch.h"

namespace {

using engine::GameObject;

class DoNotCloseOnTouchTest : public ::testing::Test {
protected:
    // The screen and the pop-up are both 1280 by 720, so box and touch coordinates agree. The card
    // covers x 400 to 880 and y 200 to 520, and the button x 420 to 520 and y 220 to 280. A touch
    // at (450, 240) is therefore on both, while (100, 100) is on the pop-up alone.
    DoNotCloseOnTouchTest() {
        engine::Screen::SetSize(1280, 720);
        canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::CanvasScaler>();
        popup = Box(canvas, {0, 0, 1280, 720}, "popup");  // the dimmed screen
        card = Box(popup, {400, 200, 480, 320}, "card");
        Box(card, {420, 220, 100, 60}, "button");
        closer = popup->AddComponent<game::DoNotCloseOnTouch>();
        closer->_content = card;
        engine.Step(1);
    }
    GameObject* Box(GameObject* parent, engine::Rect r, const char* name) {
        GameObject* o = engine::ui::CreateUIObject(name, &parent->transform());
        o->GetComponent<engine::ui::RectTransform>()->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
        // The image gives the box a graphic, so a touch has something to land on.
        o->AddComponent<engine::ui::Image>();
        return o;
    }
    // Queues press and release together, then runs two frames so that the input is processed and
    // the pop-up can react before the test looks.
    void Press(engine::Vector2 at) {
        auto& in = engine.System<engine::InputSystem>();
        in.InjectPointer(engine::PointerPhase::Down, at);
        in.InjectPointer(engine::PointerPhase::Up, at);
        engine.Step(2);
    }
    engine::Engine engine;
    GameObject *canvas = nullptr, *popup = nullptr, *card = nullptr;
    game::DoNotCloseOnTouch* closer = nullptr;
};

TEST_F(DoNotCloseOnTouchTest, ATouchOnTheCardOrItsButtonsKeepsItOpenAndOneOutsideClosesIt) {
    Press({640, 360});  // the card
    Press({450, 240});  // a button on it
    EXPECT_TRUE(popup->activeSelf());
    Press({100, 100});  // the dim around it
    EXPECT_FALSE(popup->activeSelf());
}

// The flag lets exactly one press through: the first touch outside the card uses it up, and the
// same touch again closes the pop-up.
TEST_F(DoNotCloseOnTouchTest, ThePressThatOpenedItPasses) {
    closer->thisObjJustEnabled = true;
    Press({100, 100});
    EXPECT_TRUE(popup->activeSelf());
    Press({100, 100});
    EXPECT_FALSE(popup->activeSelf());
}

}  // namespace
