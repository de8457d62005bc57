/*
 * Checks how the battle camera moves between two x positions, by instant jumps and by glides that
 * block buttons while they run. The fixture places the camera at x 40, away from both positions,
 * so that a test can tell that start-up moved it. The tests then start a move, step an exact
 * number of frames and read the position, the button and the gliding flag. They use the battle
 * fixture for its game and engine but build no Rig.
 */
#include "BattleRig.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "game/flow/CameraController.h"

using namespace game;
using namespace flow_test;

namespace {

constexpr float kBattle = 2, kVillage = -27;

class CameraControllerTest : public BattleFixture {
protected:
    // The positions and the button list are filled in after AddComponent but while the scope is
    // still open. The first test relies on this: it finds the camera at kBattle without stepping a
    // frame.
    CameraControllerTest() {
        engine::BuildScope scope;
        engine::GameObject* o = engine::GameObject::Create("Main Camera");
        o->transform().SetPosition({40, 3.5f, -10});
        button = engine::GameObject::Create("button")->AddComponent<engine::ui::Button>();
        camera = o->AddComponent<CameraController>();
        camera->cameraSpawnPosX = kBattle;
        camera->villageSpawnPosX = kVillage;
        camera->_buttonsToBlock = {button};
    }
    float X() const { return camera->transform().position().x; }

    CameraController* camera = nullptr;
    engine::ui::Button* button = nullptr;
};

TEST_F(CameraControllerTest, TheCameraStartsOnTheBattlefieldAtItsOwnHeightAndDepth) {
    EXPECT_EQ(camera->transform().position(), (engine::Vector3{kBattle, 3.5f, -10}));
    camera->ToVillage();
    EXPECT_EQ(X(), kVillage);
    camera->ToBattle();
    EXPECT_EQ(X(), kBattle);
}

TEST_F(CameraControllerTest, AGlideTakesTwentyOneFramesWithItsButtonsBlocked) {
    camera->GoToVillageGently();
    EXPECT_FALSE(button->interactable());
    engine.Step(10);
    // Ten of twenty moving steps are done: 2 + (-27 - 2) * 0.5 = -12.5.
    EXPECT_NEAR(X(), kBattle + (kVillage - kBattle) * 0.5f, 1e-4);
    engine.Step(10);
    EXPECT_FALSE(button->interactable());
    EXPECT_NEAR(X(), kVillage, 1e-4);  // the last step lands on the target
    // The camera has landed after frame 20, but the buttons are given back one frame later, in
    // frame 21.
    engine.Step(1);
    EXPECT_TRUE(button->interactable());
    EXPECT_FALSE(camera->gliding());
    EXPECT_EQ(camera->transform().position(), (engine::Vector3{kVillage, 3.5f, -10}));
}

// Twenty frames of 1/144 s are only about 0.14 s, and the time scale is raised too, yet the glide
// still needs its 21st frame to end.
TEST_F(CameraControllerTest, TheGlideCountsFramesNotTime) {
    engine::Time::SetTimeScale(2.15f);
    camera->GoToVillageGently();
    engine.Step(20, 1.f / 144.f);
    EXPECT_FALSE(button->interactable());
    engine.Step(1, 1.f / 144.f);
    EXPECT_TRUE(button->interactable());
}

TEST_F(CameraControllerTest, ASecondGlideStopsTheFirstAndStartsFromWhereTheCameraIs) {
    camera->GoToVillageGently();
    engine.Step(10);
    const float halfway = X();
    camera->GoToStartPositionGently();
    EXPECT_FALSE(button->interactable());
    engine.Step(10);
    // The new glide takes the full number of steps although its way is shorter: from -12.5, ten
    // steps lead to -12.5 + 14.5 * 0.5 = -5.25.
    EXPECT_NEAR(X(), halfway + (kBattle - halfway) * 0.5f, 1e-4);
    engine.Step(11);
    EXPECT_EQ(X(), kBattle);
    EXPECT_TRUE(button->interactable());
}

// A glide over no distance is not cut short, so the buttons stay blocked for the same 21 frames.
// Raising onStartGame starts such a glide too.
TEST_F(CameraControllerTest, AGlideToWhereTheCameraStandsAndTheBattleStartStillBlockTheButtons) {
    camera->GoToStartPositionGently();
    engine.Step(20);
    EXPECT_FALSE(button->interactable());
    engine.Step(1);
    EXPECT_TRUE(button->interactable());
    GameManager::onStartGame(1);
    EXPECT_TRUE(camera->gliding());
    EXPECT_FALSE(button->interactable());
    engine.Step(21);
    EXPECT_EQ(X(), kBattle);
    EXPECT_TRUE(button->interactable());
}

TEST_F(CameraControllerTest, TheInstantReturnJumpsResetsTheTimeScaleAndGivesTheButtonsBack) {
    camera->GoToStartPositionGently();
    engine.Step(5);
    engine::Time::SetTimeScale(2.15f);
    camera->GoToVillage_Instant();
    EXPECT_EQ(X(), kVillage);
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_TRUE(button->interactable());  // the stopped glide never reached its end
    // Thirty frames are more than the stopped glide had left, so it would have pulled the camera
    // back to kBattle by now if it were still running.
    engine.Step(30);
    EXPECT_EQ(X(), kVillage);
}

// Switching the object on again does not restore the subscription, so the battle start after the
// off and on cycle begins no glide.
TEST_F(CameraControllerTest, ADisabledControllerNoLongerFollowsTheBattleStart) {
    camera->gameObject().SetActive(false);
    camera->gameObject().SetActive(true);
    GameManager::onStartGame(1);
    EXPECT_FALSE(camera->gliding());
}

}  // namespace
