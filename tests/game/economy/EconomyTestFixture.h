#pragma once
// A game with a save manager in a temporary folder, a fresh engine, a log capture, and a
// journal of the currency events. Shared by the economy and flow tests.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/core/events/ChangeKeysCountEvent.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/ResourcesView.h"
#include "game/economy/UiAnimations.h"
#include "platform/PreferenceStore.h"
#include "support/TempDir.h"

namespace economy_test {

/// The currency events, as "coins 100", "gems 0", "keys 3".
class CurrencyJournal : public game::IEventSubscriber<game::CoinsPlayerChangedEvent>,
                        public game::IEventSubscriber<game::GemsNumberChangedEvent>,
                        public game::IEventSubscriber<game::ChangeKeysCountEvent> {
public:
    CurrencyJournal() {
        game::EventBus::RegisterTo<game::CoinsPlayerChangedEvent>(this);
        game::EventBus::RegisterTo<game::GemsNumberChangedEvent>(this);
        game::EventBus::RegisterTo<game::ChangeKeysCountEvent>(this);
    }
    void OnEvent(game::CoinsPlayerChangedEvent e) override { _notes.push_back("coins " + std::to_string(e.ValueAddCoin)); }
    void OnEvent(game::GemsNumberChangedEvent e) override { _notes.push_back("gems " + std::to_string(e.CurrentNumber)); }
    void OnEvent(game::ChangeKeysCountEvent e) override { _notes.push_back("keys " + std::to_string(e.CurrentCountKeys)); }
    std::vector<std::string> Take() { return std::exchange(_notes, {}); }

private:
    std::vector<std::string> _notes;
};

using Notes = std::vector<std::string>;

class GameFixture : public ::testing::Test {
protected:
    GameFixture() {
        game::GameServices::SetPersistentDataPath(dir.path());
        game::GameServices::SetPreferences(&prefs);
        game::GameServices::SetAppVersion("1.0");
        game::GlobalValue::SessionStart = false;
        engine::GameObject::Create("Save")->AddComponent<game::SaveManager>();
    }
    ~GameFixture() override {
        game::ResourcesHandler::Dispose();
        game::UiAnimations::ButtonT = nullptr;
        game::UiAnimations::SetAnimationPlaying(false);
        game::ResourcesView::IsTopActive = true;
        game::GameServices::Reset();
    }

    game::SaveData& Record() { return game::SaveManager::Instance->MyData; }
    /// The record as the save file holds it now.
    /// The saved record as the next flush leaves it (changes are written at the moments that matter).
    game::SaveData SavedRecord() {
        game::SaveManager::Instance->Flush();
        return game::SaveManager::Instance->saveSystem()->Load();
    }
    static engine::ui::Text* NewText(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::ui::Text>();
    }

    testing_support::TempDir dir;
    platform::JsonPreferenceStore prefs{dir / "prefs.json"};
    engine::Engine engine;
    engine::LogCapture log;
    CurrencyJournal currencies;
};

}  // namespace economy_test
