#pragma once
// The game's single access point to the remote configuration. It fetches once, when it is
// created (never from a cache), becomes ready once the fetched values are active, and offers
// typed getters that give no value when it is not ready or the key is absent, so each consumer
// falls back to its built-in default. A failed fetch leaves it not ready for the process.
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "game/core/GameServices.h"
#include "game/core/IRemoteValues.h"
#include "game/services/ServiceFacade.h"
#include "platform/RemoteConfig.h"

namespace game {

class RemoteConfigManager : public ServiceFacade<RemoteConfigManager, platform::RemoteConfigService, &GameServices::remoteConfig>,
                            public IRemoteValues {
public:

    /// Safe to read from a worker thread (the cloud level loader polls it).
    bool IsReady() const override { return _isReady.load(std::memory_order_acquire); }

    /// The whole-number value, if ready, present and below 2^31 (else "Value is too big!").
    std::optional<int> GetRemoteInt(std::string_view key) const override;
    std::optional<double> GetRemoteDouble(std::string_view key) const override;
    std::optional<bool> GetRemoteBool(std::string_view key) const override;
    std::optional<std::string> GetRemoteString(std::string_view key) const override;

    // Routines for the caller's StartCoroutine: wait until ready, then hand over the value once.
    engine::Routine WaitRemoteInt(std::string key, std::function<void(std::optional<int>)> result);
    engine::Routine WaitRemoteDouble(std::string key, std::function<void(std::optional<double>)> result);
    engine::Routine WaitRemoteBool(std::string key, std::function<void(std::optional<bool>)> result);

private:
    void FetchComplete(const platform::Status& status);
    std::optional<platform::RemoteValue> Value(std::string_view key) const;
    template <class T, class Getter>
    static engine::Routine WaitThenGet(engine::Ref<RemoteConfigManager> self, std::string key, Getter get,
                                       std::function<void(std::optional<T>)> result);

    void OnServiceFound() override;

    std::atomic<bool> _isReady{false};
};

}  // namespace game
