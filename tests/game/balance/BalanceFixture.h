#pragma once
// A save manager over a temporary folder and, on demand, a ready remote configuration whose
// values a test can change afterwards (an in-memory service).
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/services/RemoteConfigManager.h"
#include "platform/RemoteConfig.h"
#include "support/TempDir.h"

namespace balance_test {

class InMemoryRemoteConfig final : public platform::RemoteConfigService {
public:
    std::map<std::string, platform::RemoteValue, std::less<>> values;

    void Set(const nlohmann::json& object) {
        for (const auto& [key, value] : object.items()) values[key] = platform::RemoteValue(value);
    }
    void Fetch(std::chrono::seconds, std::function<void(platform::Status)> done) override { done(platform::Status()); }
    platform::FetchStatus lastFetchStatus() const override { return platform::FetchStatus::Success; }
    void Activate(std::function<void(bool)> done) override { done(true); }
    std::vector<std::string> allKeys() const override {
        std::vector<std::string> keys;
        for (const auto& entry : values) keys.push_back(entry.first);
        return keys;
    }
    std::optional<platform::RemoteValue> GetValue(std::string_view key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
};

class BalanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameServices::SetPersistentDataPath(dir.path());
        game::GameServices::SetAppVersion("1.0.0");
        engine::GameObject* o = engine::GameObject::Create("SaveManager");
        save = o->AddComponent<game::SaveManager>();
        ASSERT_EQ(game::SaveManager::Instance.get(), save);
    }
    void TearDown() override { game::GameServices::Reset(); }

    /// A remote configuration that is ready at once and holds `values`.
    void StartRemote(const nlohmann::json& values) {
        remote.Set(values);
        game::GameServices::SetRemoteConfig(&remote);
        engine::GameObject* o = engine::GameObject::Create("RemoteConfig");
        game::RemoteConfigManager* manager = o->AddComponent<game::RemoteConfigManager>();
        ASSERT_TRUE(engine.StepUntil([&] { return manager->IsReady(); }, 10));
    }
    game::SaveData& record() { return save->MyData; }
    /// The save file as the next flush leaves it (changes are written at the moments that matter).
    nlohmann::json SavedJson() const {
        save->Flush();
        return nlohmann::json::parse(dir.Read("Save.json"));
    }

    testing_support::TempDir dir;
    InMemoryRemoteConfig remote;
    engine::Engine engine;
    engine::LogCapture log;
    game::SaveManager* save = nullptr;
};

}  // namespace balance_test
