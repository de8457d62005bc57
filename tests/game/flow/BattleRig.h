/*
 * Builds the object tree of a battle scene in code and hands a test plain pointers to its parts.
 * BuildRig creates the objects and links them inside one build scope; StartedRig then steps one
 * frame so that the components have started before the test acts. Adverts, level catalogue and
 * tasks are not part of the rig, so a test that needs them calls AddAds, AddCatalogue or AddTasks.
 * The victory screen reads `health` from the fixture through a callback, and the fixture's
 * destructor clears the static pointers that would otherwise carry over into the next test.
 */
#pragma once
// A battle scene's screens wired to a battle flow controller, as a scene builder wires them,
// over the economy fixture's game. The fortress's health is `health` (1 = full).
#include <memory>
#include <utility>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameManager.h"
#include "game/economy/EconomyTestFixture.h"
#include "game/economy/NewTaskSystem.h"
#include "game/flow/FailScreen.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/MenuManager.h"
#include "game/flow/NewVictoryScreen.h"
#include "game/flow/PrestartPanel.h"
#include "game/services/AdsController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RecordingAnalytics.h"
#include "platform/Ads.h"

namespace flow_test {

// Owns nothing, so it can be returned and copied by value. The pointers are null until BuildRig
// fills them, and one goes stale once its object is destroyed.
struct Rig {
    game::GameManager* game = nullptr;
    game::MenuManager* menu = nullptr;
    game::PrestartPanel* prestart = nullptr;
    engine::GameObject *startUI = nullptr, *hud = nullptr, *pauseUI = nullptr, *loadingUI = nullptr;
    game::NewVictoryScreen* victory = nullptr;
    game::FailScreen* fail = nullptr;
    engine::ui::Image* loadingBar = nullptr;
    engine::ui::Text* loadingText = nullptr;
    engine::ui::Text* coins = nullptr;
    engine::ui::Text* reward = nullptr;
    engine::ui::Button* rewardButton = nullptr;
    engine::ui::Button* toFortress = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* allLevelsDone = nullptr;
};

class BattleFixture : public economy_test::GameFixture {
protected:
    // The body runs before the member houseAds is destroyed, so GameServices lets go of its raw
    // pointer while the object behind it still exists.
    ~BattleFixture() override {
        game::MenuManager::Instance = nullptr;
        game::GameLevelSetup::Instance = nullptr;
        game::GameServices::SetAds(nullptr);  // the stand-in goes with the fixture
    }

    // Switches the object off before anything is attached, so components and children added by the
    // caller join an inactive object.
    static engine::GameObject* Hidden(const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetActive(false);
        return o;
    }

    // The screens come before the menu because the menu's fields take pointers to them. The scope
    // stays open until the function returns, so every link is assigned while it is still in force.
    Rig BuildRig() {
        engine::BuildScope scope;
        Rig r;
        r.game = engine::GameObject::Create("GameManager")->AddComponent<game::GameManager>();
        r.startUI = Hidden("StartUI");
        r.hud = Hidden("UI");
        r.pauseUI = Hidden("PauseUI");
        r.loadingUI = Hidden("LoadingUI");
        r.loadingBar = engine::GameObject::Create("bar", &r.loadingUI->transform())->AddComponent<engine::ui::Image>();
        r.loadingText = engine::GameObject::Create("percent", &r.loadingUI->transform())->AddComponent<engine::ui::Text>();
        r.prestart = engine::GameObject::Create("Prestart")->AddComponent<game::PrestartPanel>();
        r.prestart->_allLevelsDoneMessage = engine::GameObject::Create("allLevelsDone", &r.prestart->transform());

        engine::GameObject* victoryObject = Hidden("Victory");
        r.victory = victoryObject->AddComponent<game::NewVictoryScreen>();
        r.panel = engine::GameObject::Create("panel", &victoryObject->transform());
        // The coins text hangs under this inactive counter, so showing the panel alone does not
        // make the coins visible; the counter has to be switched on as well.
        engine::GameObject* counter = engine::GameObject::Create("counter", &r.panel->transform());
        counter->SetActive(false);
        r.coins = engine::GameObject::Create("coins", &counter->transform())->AddComponent<engine::ui::Text>();
        r.reward = engine::GameObject::Create("reward", &r.panel->transform())->AddComponent<engine::ui::Text>();
        r.rewardButton = engine::GameObject::Create("more", &r.panel->transform())->AddComponent<engine::ui::Button>();
        r.toFortress = engine::GameObject::Create("toFortress", &r.panel->transform())->AddComponent<engine::ui::Button>();
        r.victory->victoryPanel = r.panel;
        r.victory->coinsWon = r.coins;
        r.victory->_rewardValueText = r.reward;
        r.victory->_doubleRewardButton = r.rewardButton;
        r.victory->_toFortressButton = r.toFortress;
        // This list takes the button's game object, while _toFortressButton above takes its Button
        // component. The reward button is not in the list.
        r.victory->UnanimatedButtons = {&r.toFortress->gameObject()};
        // A second object with this name. The one under Prestart is reached through the prestart
        // panel's own field; the Rig entry refers to this one.
        r.allLevelsDone = engine::GameObject::Create("allLevelsDone", &r.panel->transform());
        r.victory->_allLevelsDoneMessage = r.allLevelsDone;
        // Captures the fixture and not the number, so a test may change `health` after building
        // the rig and the next call returns the new value. The callback is valid only as long as
        // the fixture lives.
        r.victory->fortress = [this] { return health; };

        r.fail = Hidden("Fail")->AddComponent<game::FailScreen>();

        r.menu = engine::GameObject::Create("MenuManager")->AddComponent<game::MenuManager>();
        r.menu->StartUI = r.startUI;
        r.menu->UI = r.hud;
        r.menu->PauseUI = r.pauseUI;
        r.menu->LoadingUI = r.loadingUI;
        r.menu->VictotyUI = r.victory;
        r.menu->SetFailUI(r.fail);
        r.menu->PrestartUI = r.prestart;
        r.menu->_loadingSlider = r.loadingBar;
        r.menu->_loadingText = r.loadingText;
        return r;
    }

    /// A built rig whose components have started.
    Rig StartedRig() {
        Rig r = BuildRig();
        engine::Engine::Current().Step(1);
        return r;
    }

    /// Steps frames of 1/60 s of real time until `seconds` of real time have passed.
    void RunFor(float seconds) { engine::Engine::Current().Step(static_cast<int>(seconds * 60.f + 0.5f)); }

    /// An ads controller over a local stand-in whose adverts fill at once.
    void AddAds(bool interstitial, bool rewarded) {
        houseAds = std::make_unique<platform::HouseAds>(platform::HouseAdsConfig{1.0, 0.0, 5.0});
        // The order matters: the load requests follow the tick after initialisation, and the
        // second tick lets them fill before the controller exists. An advert kind that was not
        // requested is left unloaded.
        houseAds->Initialise({});
        houseAds->Tick(0.01);
        if (interstitial) houseAds->LoadInterstitial();
        if (rewarded) houseAds->LoadRewarded();
        houseAds->Tick(0.01);
        // Registered before AdsController is created, so the service is in place whenever the
        // controller looks for it.
        game::GameServices::SetAds(houseAds.get());
        engine::GameObject::Create("Ads")->AddComponent<game::AdsController>();
    }

    /// The level catalogue of the loading scene, with `levels` levels.
    game::GameLevelSetup* AddCatalogue(int levels) {
        auto* setup = engine::GameObject::Create("GameLevelSetup")->AddComponent<game::GameLevelSetup>();
        // The levels are default-constructed, so only their number carries information: 3 gives
        // three identical entries. The count must not be negative, because the cast would turn -1
        // into a huge size.
        std::vector<game::GameLevel> catalogue(static_cast<size_t>(levels));
        setup->gameLevelSO = std::make_shared<game::GameLevelSO>(std::move(catalogue), true);
        return setup;
    }

    // Adds a task system whose advert variant is already decided. The variant goes in before the
    // settled flag, so the flag is raised on the chosen value.
    game::NewTaskSystem* AddTasks(int variant) {
        auto* tasks = engine::GameObject::Create("Tasks")->AddComponent<game::NewTaskSystem>();
        tasks->SetAdsFrequencyType(variant);
        tasks->SetAdsTypeSettled(true);
        return tasks;
    }

    float health = 1;
    // Keeps alive what GameServices only points to; null until AddAds is called.
    std::unique_ptr<platform::HouseAds> houseAds;
};

}  // namespace flow_test
