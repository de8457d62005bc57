/*
 * Fetches the remote values once and serves them through typed getters. OnServiceFound starts the
 * fetch, FetchComplete activates a successful one, and the activation callback sets _isReady, the
 * flag that Value checks before it reads a key. The Wait routines sit on top: they wait for the
 * same flag and then call the matching getter.
 */
#include "game/services/RemoteConfigManager.h"

#include <chrono>
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameServices.h"

namespace game {

namespace {
std::string_view StatusName(platform::FetchStatus status) {
    switch (status) {
        case platform::FetchStatus::Success: return "Success";
        case platform::FetchStatus::Failure: return "Failure";
        case platform::FetchStatus::Pending: return "Pending";
    }
    // Reached only by a value outside the three enumerators; it keeps the function returning a
    // usable name.
    return "Failure";
}
}  // namespace

void RemoteConfigManager::OnServiceFound() {
    // Set before the service check, so consumers find an object here even without a service; its
    // getters then give no value.
    IRemoteValues::Active = this;
    if (!service()) {
        engine::Debug::LogError("No remote configuration service; built-in values are used");
        return;
    }
    // The callback may run after the manager is destroyed. It therefore holds a Ref, which is
    // tested on arrival, instead of a bare this.
    engine::Ref<RemoteConfigManager> self = this;
    service()->Fetch(std::chrono::seconds(0), [self](platform::Status status) {
        if (RemoteConfigManager* manager = self.get()) manager->FetchComplete(status);
    });
}

void RemoteConfigManager::FetchComplete(const platform::Status& status) {
    platform::FetchStatus last = service()->lastFetchStatus();
    // The service may still report Success although this call failed. Such a fetch is counted as
    // Failure, so it is logged and its values are not activated.
    if (!status.ok() && last == platform::FetchStatus::Success) last = platform::FetchStatus::Failure;
    if (last != platform::FetchStatus::Success) {
        engine::Debug::LogError("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus", StatusName(last));
        // The status alone does not say what to mend (the address, the network, the server).
        if (!status.ok()) engine::Debug::LogError("Remote configuration fetch failed: {}", status.error());
        return;
    }
    engine::Ref<RemoteConfigManager> self = this;
    // The bool is ignored: the manager becomes ready once activation has answered, whichever value
    // it gives.
    service()->Activate([self](bool) {
        // The release store pairs with the acquire load in IsReady, so a worker thread that sees
        // true also sees what this thread wrote before it.
        if (RemoteConfigManager* manager = self.get()) manager->_isReady.store(true, std::memory_order_release);
    });
}

std::optional<platform::RemoteValue> RemoteConfigManager::Value(std::string_view key) const {
    if (!IsReady() || !service()) return std::nullopt;
    return service()->GetValue(key);
}

std::optional<int> RemoteConfigManager::GetRemoteInt(std::string_view key) const {
    auto value = Value(key);
    if (!value) return std::nullopt;
    std::optional<int64_t> whole = value->asInt64();
    if (!whole) return std::nullopt;
    // The shift is done in 64 bits because 2^31 does not fit a 32-bit int. 2147483647 and
    // -2147483648 pass, while 2147483648 and -2147483649 are refused.
    constexpr int64_t limit = int64_t{1} << 31;
    // The lower bound guards the conversion the same way; such values are as unusable.
    if (*whole >= limit || *whole < -limit) {
        engine::Debug::LogWarning("Value is too big!");
        return std::nullopt;
    }
    return static_cast<int>(*whole);
}

std::optional<double> RemoteConfigManager::GetRemoteDouble(std::string_view key) const {
    auto value = Value(key);
    return value ? value->asDouble() : std::nullopt;
}

std::optional<bool> RemoteConfigManager::GetRemoteBool(std::string_view key) const {
    auto value = Value(key);
    return value ? value->asBool() : std::nullopt;
}

std::optional<std::string> RemoteConfigManager::GetRemoteString(std::string_view key) const {
    auto value = Value(key);
    if (!value) return std::nullopt;
    return value->asString();
}

// Static, with its arguments taken by value, so the suspended routine keeps its own key, callback
// and Ref and does not depend on a this pointer that could dangle during the wait.
template <class T, class Getter>
engine::Routine RemoteConfigManager::WaitThenGet(engine::Ref<RemoteConfigManager> self, std::string key, Getter get,
                                                 std::function<void(std::optional<T>)> result) {
    // A manager destroyed meanwhile is never ready again: the routine then waits for ever and
    // ends with its owner.
    co_await engine::WaitUntil([self] { return self && self->IsReady(); });
    // The getter can still give no value, for instance for an absent key; the callback is then
    // called with an empty optional, so the caller learns that the wait is over.
    std::optional<T> value = (self.get()->*get)(key);
    if (result) result(value);
}

engine::Routine RemoteConfigManager::WaitRemoteInt(std::string key, std::function<void(std::optional<int>)> result) {
    return WaitThenGet<int>(this, std::move(key), &RemoteConfigManager::GetRemoteInt, std::move(result));
}

engine::Routine RemoteConfigManager::WaitRemoteDouble(std::string key,
                                                      std::function<void(std::optional<double>)> result) {
    return WaitThenGet<double>(this, std::move(key), &RemoteConfigManager::GetRemoteDouble, std::move(result));
}

engine::Routine RemoteConfigManager::WaitRemoteBool(std::string key, std::function<void(std::optional<bool>)> result) {
    return WaitThenGet<bool>(this, std::move(key), &RemoteConfigManager::GetRemoteBool, std::move(result));
}

}  // namespace game
