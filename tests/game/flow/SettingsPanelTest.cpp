// The settings panel: the sound and music switches mute the mixer at once and are kept for the
// next run; the progress reset needs its three buttons in turn, the last one shown for two
// seconds of real time; the exit button is there only while a battle runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/balance/BalanceFixture.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ResetEvent.h"
#include "game/flow/RemoveExitIfNotBattle.h"
#include "game/services/SoundManager.h"

using namespace game;

namespace {

// Counts resets for as long as it lives; its destructor takes it off the bus.
struct ResetCounter : IEventSubscriber<ResetEvent> {
    ResetCounter() { EventBus::RegisterTo<ResetEvent>(this); }
    ~ResetCounter() override { EventBus::UnregisterFrom<ResetEvent>(this); }
    void OnEvent(ResetEvent) override { ++resets; }
    int resets = 0;
};

class SettingsPanelTest : public balance_test::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        // An empty scene under the name the reset loads, so that the load has somewhere to go.
        engine::SceneManager::AddScene("Logo", [](engine::Scene&) {});
        // Notes the name of every scene loaded, in order. The connection is a member, so it lasts
        // as long as the fixture.
        loads = engine::SceneManager::sceneLoaded().Connect([this](engine::Scene& s) { loaded.push_back(s.name()); });
        sound = engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        BuildPanel();
    }

    /// A panel as the scene builds it: hidden, then opened.
    void BuildPanel() {
        engine::GameObject* root = engine::GameObject::Create("SettingsUI");
        // Hidden before the component is added, so the panel is first enabled by the activation
        // below, when all its references are in place.
        root->SetActive(false);
        panel = root->AddComponent<RemoveExitIfNotBattle>();
        // One picture serves both switches when off. The pictures for on are not handed to the
        // panel; they are what the two images start with.
        panel->toggleOff = offSprite;
        panel->soundImage = Switch("sound", soundOn);
        panel->musicImage = Switch("music", musicOn);
        panel->exitButton = engine::GameObject::Create("exit");
        panel->exitButton->AddComponent<engine::ui::Button>();
        panel->_firstButton = engine::GameObject::Create("one")->AddComponent<engine::ui::Button>();
        panel->_secondButton = engine::GameObject::Create("two")->AddComponent<engine::ui::Button>();
        panel->_thirdButton = engine::GameObject::Create("three")->AddComponent<engine::ui::Button>();
        panel->_versionText = engine::GameObject::Create("version")->AddComponent<engine::ui::Text>();
        root->SetActive(true);
        engine.Tick(1.f / 60);
    }
    // Puts the picture and the button on the same object, which is what lets Press find the button
    // from the image.
    static engine::ui::Image* Switch(const char* name, engine::SpritePtr on) {
        engine::GameObject* o = engine::GameObject::Create(name);
        auto* image = o->AddComponent<engine::ui::Image>(std::move(on));
        o->AddComponent<engine::ui::Button>();
        return image;
    }
    static void Press(engine::ui::Button* button) { button->onClick.Invoke(); }
    static void Press(engine::ui::Image* image) { Press(image->GetComponent<engine::ui::Button>()); }
    bool ThirdShown() const { return panel->_thirdButton->gameObject().activeSelf(); }
    void RunFor(float seconds) {
        for (float t = 0; t < seconds; t += 1.f / 60) engine.Tick(1.f / 60);
    }

    engine::SpritePtr soundOn = engine::Sprite::Create("soundOn", engine::Bitmap(2, 2));
    engine::SpritePtr musicOn = engine::Sprite::Create("musicOn", engine::Bitmap(2, 2));
    engine::SpritePtr offSprite = engine::Sprite::Create("off", engine::Bitmap(2, 2));
    SoundManager* sound = nullptr;
    RemoveExitIfNotBattle* panel = nullptr;
    std::vector<std::string> loaded;
    engine::Connection loads;
};

TEST_F(SettingsPanelTest, EachSwitchMutesItsSourceAtOnceAndRestoresItsVolume) {
    // The getters are held as function pointers, so that one loop body checks both switches.
    struct Case {
        const char* what;
        engine::ui::Image* image;
        engine::SpritePtr on;
        bool (*value)();
        float (*volume)();
        float onVolume;
    };
    // Sound comes back to full volume, but music comes back to the level the SoundManager keeps
    // for it, so that value is read from there.
    for (const Case& c : {Case{"sound", panel->soundImage.get(), soundOn, &GlobalValue::HasSound, &SoundManager::SoundVolume, 1.f},
                          Case{"music", panel->musicImage.get(), musicOn, &GlobalValue::HasMusic, &SoundManager::MusicVolume,
                               sound->musicsGameVolume}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.image->sprite(), c.on);
        // No frame is run between a press and its checks, so picture, setting and volume must all
        // change within the press.
        Press(c.image);
        EXPECT_FALSE(c.value());
        EXPECT_EQ(c.image->sprite(), offSprite);
        EXPECT_EQ(c.volume(), 0.f);
        Press(c.image);
        EXPECT_TRUE(c.value());
        EXPECT_EQ(c.image->sprite(), c.on);
        EXPECT_FLOAT_EQ(c.volume(), c.onVolume);
    }
}

TEST_F(SettingsPanelTest, SwitchesTurnedOffAreStillOffAfterARestart) {
    Press(panel->soundImage.get());
    Press(panel->musicImage.get());
    // Quitting is the last event before the record is read back, so the settings must be in the
    // file by the time it returns.
    engine.SendApplicationQuit();
    record() = save->saveSystem()->Load();  // the next run's record, from the file
    EXPECT_FALSE(GlobalValue::HasSound());
    EXPECT_FALSE(GlobalValue::HasMusic());
    // A second panel, whose images start with their pictures for on. Finding the off picture shows
    // that opening the panel applies the stored settings.
    BuildPanel();
    EXPECT_EQ(panel->soundImage->sprite(), offSprite);
    EXPECT_EQ(panel->musicImage->sprite(), offSprite);
}

TEST_F(SettingsPanelTest, TheThirdButtonShowsForTwoSecondsAfterTheFirstTwoInTurn) {
    EXPECT_FALSE(ThirdShown());
    Press(panel->_secondButton.get());  // without the first: nothing
    EXPECT_FALSE(ThirdShown());
    // The count is the number of buttons pressed in the right order so far, and a press out of
    // turn does not raise it.
    EXPECT_EQ(panel->hiddenCount(), 0);

    Press(panel->_firstButton.get());
    Press(panel->_secondButton.get());
    EXPECT_TRUE(ThirdShown());
    EXPECT_EQ(panel->hiddenCount(), 2);
    // Real time, whatever the game speed.
    engine::Time::SetTimeScale(0);
    // With the time scale at 0, game time stands still, so a delay measured in it would not end.
    // The checks fall at 1.9 s and 2.1 s.
    RunFor(1.9f);
    EXPECT_TRUE(ThirdShown());
    RunFor(0.2f);
    EXPECT_FALSE(ThirdShown());
    // When the time runs out the whole sequence is forgotten, and the first button has to be
    // pressed again.
    EXPECT_EQ(panel->hiddenCount(), 0);
    engine::Time::SetTimeScale(1);

    // Closing the panel forgets the steps taken.
    Press(panel->_firstButton.get());
    Press(panel->_secondButton.get());
    // Closed and reopened without a frame in between, so it is the closing and not the two-second
    // limit that clears the steps.
    panel->gameObject().SetActive(false);
    panel->gameObject().SetActive(true);
    EXPECT_FALSE(ThirdShown());
    EXPECT_EQ(panel->hiddenCount(), 0);
}

TEST_F(SettingsPanelTest, TheThreeButtonsInTurnResetTheProgressAndStartOverFromTheLoadingScene) {
    ResetCounter counter;
    // An amount chosen to stand apart from a new record, so that the comparison below shows the
    // coins were reset.
    record().Coins = 5000;
    Press(panel->_firstButton.get());
    Press(panel->_secondButton.get());
    Press(panel->_thirdButton.get());
    EXPECT_EQ(panel->hiddenCount(), 3);
    EXPECT_FALSE(ThirdShown());
    EXPECT_EQ(counter.resets, 1);
    // Compared with a newly made SaveData and not with a fixed number, so the check still holds if
    // the starting coins change.
    EXPECT_EQ(record().Coins, SaveData().Coins);
    // The scene change takes effect on the next frame. The exact list also shows that it was
    // loaded once and that no other scene was.
    engine.Tick(1.f / 60);
    EXPECT_EQ(loaded, std::vector<std::string>{"Logo"});
}

TEST_F(SettingsPanelTest, TheExitButtonIsThereOnlyWhileABattleRuns) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    engine.Tick(1.f / 60);
    struct Case {
        GameState state;
        bool exitShown;
    };
    // A paused battle still counts as running, so the exit button stays available there.
    for (const Case& c : {Case{GameState::Village, false}, Case{GameState::Playing, true}, Case{GameState::Pause, true},
                          Case{GameState::Menu, false}}) {
        SCOPED_TRACE(std::string(ToString(c.state)));
        manager->SetState(c.state);
        // The button is decided when the panel opens, so each state needs the panel closed and
        // opened again.
        panel->gameObject().SetActive(false);
        panel->gameObject().SetActive(true);
        EXPECT_EQ(panel->exitButton->activeSelf(), c.exitShown);
    }
}

}  // namespace
