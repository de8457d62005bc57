// The five-star rating prompt: offered once per install as the battle of its level starts; a
// touch on star k fills the first k, and 1.2 s later the prompt closes, opening the store page
// for four or five stars only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Selectable.h"
#include "game/balance/BalanceFixture.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/flow/FeedbackPopUp.h"
#include "game/flow/FeedbackStar.h"
#include "platform/Device.h"

using namespace game;

namespace {

// The store checks compare with this exact address, which the fixture hands to GameServices.
constexpr const char* kStore = "https://example.com/fortline/store";

class RatingPromptTest : public balance_test::BalanceTest {
protected:
    void SetUp() override {
        BalanceTest::SetUp();
        GameServices::SetBrowser(&browser);
        GameServices::SetStorePageUrl(kStore);
        engine::GameObject* holder = engine::GameObject::Create("FeedbackPopUp");
        prompt = holder->AddComponent<FeedbackPopUp>();
        prompt->panel = engine::GameObject::Create("panel");
        for (int i = 1; i <= 5; ++i) {
            engine::GameObject* slot = engine::GameObject::Create("star");
            buttons.push_back(slot->AddComponent<engine::ui::Button>());
            auto* star = slot->AddComponent<FeedbackStar>();
            // The wiring goes both ways: the star tells the prompt about a touch, and the prompt
            // fills the stars in its list. Indexes start at 1, so an index equals the rating it
            // gives.
            star->_popUp = prompt;
            star->_fullStar = engine::GameObject::Create("full");
            star->_index = i;
            prompt->stars.emplace_back(star);
        }
        // One frame, so that the prompt has started before a test looks at it.
        engine.Tick(1.f / 60);
    }

    void RunFor(float seconds) {
        // Whole frames of 1/60 s, so the time run is rounded up and never falls short by more than
        // float rounding.
        for (float t = 0; t < seconds; t += 1.f / 60) engine.Tick(1.f / 60);
    }
    bool Open() const { return prompt->panel->activeSelf(); }
    int Filled() const {
        int n = 0;
        for (const auto& star : prompt->stars) n += star->_fullStar->activeSelf() ? 1 : 0;
        return n;
    }

    std::vector<std::vector<std::string>> launched;
    // Stands in for launching a real browser: the command line is kept in launched, and a default
    // status is returned.
    platform::DesktopBrowser browser{[this](const std::vector<std::string>& argv) -> platform::Status {
        launched.push_back(argv);
        return {};
    }};
    FeedbackPopUp* prompt = nullptr;
    std::vector<engine::ui::Button*> buttons;
};

TEST_F(RatingPromptTest, ItOpensOnceAsTheBattleOfItsLevelStartsAndRemembersIt) {
    EXPECT_FALSE(Open());
    GameManager::onStartGame.Invoke(FeedbackPopUp::kPromptLevel - 1);
    EXPECT_FALSE(Open());
    GameManager::onStartGame.Invoke(FeedbackPopUp::kPromptLevel);
    EXPECT_TRUE(Open());
    EXPECT_EQ(Filled(), 0);
    // The mark is saved when the prompt opens and not when it is answered, so quitting with it
    // open still uses up the one offer.
    EXPECT_TRUE(SavedJson()["IsFeedbackShown"].get<bool>());

    prompt->Close();
    GameManager::onStartGame.Invoke(FeedbackPopUp::kPromptLevel);
    EXPECT_FALSE(Open());
}

TEST_F(RatingPromptTest, ATouchedStarFillsItsRowAndOnlyAHighRatingOpensTheStorePage) {
    for (int rating = 1; rating <= 5; ++rating) {
        SCOPED_TRACE(rating);
        launched.clear();
        // Opens the panel directly, as the battle event would offer it just once.
        prompt->ShowPanel();
        // Ratings count from 1 and the buttons from 0, so a rating of 4 presses buttons[3].
        buttons[static_cast<size_t>(rating - 1)]->onClick.Invoke();
        EXPECT_EQ(Filled(), rating);
        RunFor(1.1f);
        EXPECT_TRUE(Open());
        EXPECT_TRUE(launched.empty());
        // Brings the wait to 1.3 s, past the 1.2 s after which the prompt closes.
        RunFor(0.2f);
        EXPECT_FALSE(Open());
        ASSERT_EQ(launched.size(), rating >= 4 ? 1u : 0u);
        if (!launched.empty()) {
            // The address is the last argument, after whatever the platform needs to start a
            // browser.
            EXPECT_EQ(launched[0].back(), kStore);
        }
    }
}

}  // namespace
