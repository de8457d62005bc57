#pragma once
// The remote values as the code below the services reads them (the game manager's start coins):
// typed getters that give no value until the configuration is ready or when the key is absent.
// RemoteConfigManager, the remote configuration's façade, implements it and registers itself.
#include <optional>
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace game {

class IRemoteValues {
public:
    /// The registered source; empty until the remote configuration's façade exists.
    static inline engine::Ref<IRemoteValues> Active;

    virtual ~IRemoteValues() = default;
    virtual bool IsReady() const = 0;
    virtual std::optional<int> GetRemoteInt(std::string_view key) const = 0;
    virtual std::optional<double> GetRemoteDouble(std::string_view key) const = 0;
    virtual std::optional<bool> GetRemoteBool(std::string_view key) const = 0;
    virtual std::optional<std::string> GetRemoteString(std::string_view key) const = 0;
};

}  // namespace game
