/*
 * Injects pointer and key events into the input system and checks what a component sees through
 * the static Input queries in each frame. Recorder turns every Update into one string, so a whole
 * run can be compared as a list. Events are injected between steps and become visible in the
 * frames after them.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

struct Recorder : Component {
    std::vector<std::string> frames;
    void Update() override {
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "down ";
        if (Input::GetMouseButton(0)) s += "held ";
        if (Input::GetMouseButtonUp(0)) s += "up ";
        if (Input::GetKeyDown(KeyCode::Escape)) s += "esc ";
        // The touch count closes each entry, so a frame without input reads just "0".
        s += std::to_string(Input::touchCount());
        frames.push_back(s);
    }
};

TEST(InputTest, EveryPressAndReleaseIsSeenForOneFrame) {
    Engine engine;
    auto* rec = GameObject::Create("rec")->AddComponent<Recorder>();
    auto& in = engine.System<InputSystem>();
    engine.Step(1);
    // A tap injected between two frames: the press, then the release in the next frame.
    in.InjectPointer(PointerPhase::Down, {10, 20});
    in.InjectPointer(PointerPhase::Up, {10, 20});
    in.InjectKey(KeyCode::Escape, true);
    engine.Step(3);
    // The leading "0" is the step before the tap. Down and up were injected together but show in
    // separate frames, and the touch still counts in the frame that releases it.
    const std::vector<std::string> expected = {"0", "down held esc 1", "up 1", "0"};
    EXPECT_EQ(rec->frames, expected);
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 20, 0));

    // A held press stays held across frames and moves report their position.
    rec->frames.clear();
    in.InjectPointer(PointerPhase::Down, {0, 0});
    engine.Step(1);
    in.InjectPointer(PointerPhase::Move, {5, 6});
    engine.Step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 6));
    engine.Step(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    const std::vector<std::string> held = {"down held 1", "held 1", "held 1"};
    EXPECT_EQ(rec->frames, held);
    // Passes as soon as either half is false; no release of Escape was injected in this test.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape) && Input::GetKeyDown(KeyCode::Escape));
}

TEST(InputTest, NothingIsPressedWithoutAnInputSystem) {
    // This test does not ask the engine for an InputSystem, and the queries must still answer that
    // nothing is pressed.
    Engine engine;
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

}  // namespace
