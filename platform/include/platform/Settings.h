#pragma once
// The platform settings: service addresses, the ads stand-in's behaviour and the game's links.
//
// Layers, lowest first; each later one overrides the earlier:
//   1. built-in defaults
//   2. the shipped file, assets/settings.json
//   3. the user's file, <config folder>/settings.json (the only file that may hold secrets)
//   4. environment variables: FORTLINE_ followed by the key in upper snake case
//      (remoteConfigUrl -> FORTLINE_REMOTE_CONFIG_URL, pushServerKey -> FORTLINE_PUSH_SERVER_KEY)
//   5. command-line overrides, "key=value" (the app's `--set key=value`); never secrets, because
//      a command line is visible to every user of the machine
//
// An address with no scheme is a path; a relative one is taken inside the assets folder, so the
// shipped default "RemoteConfig.json" means the document installed with the game.
#include "platform/Environment.h"
#include "platform/Result.h"
#include "platform/Secret.h"

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

enum class SettingsOrigin { Default, ShippedFile, UserFile, Environment, CommandLine };

class Settings {
public:
    /// The built-in defaults.
    Settings();

    // Merging layers. Each problem (unreadable file, bad JSON, unknown key, wrong type, value out
    // of range, secret in the wrong place) is reported in the returned status, one line each,
    // naming the file or variable and the key; the affected keys keep their earlier values.
    Status MergeFile(const std::filesystem::path& file, SettingsOrigin origin);
    Status MergeEnvironment(const EnvLookup& env);
    /// One "key=value" assignment (without the leading --set).
    Status ApplyOverride(std::string_view assignment);
    /// Several assignments; a map of flag overrides works the same way.
    Status ApplyOverrides(const std::vector<std::string>& assignments);
    Status ApplyOverrides(const std::map<std::string, std::string>& overrides);
    /// Sets one key from text, as the given layer would.
    Status Set(std::string_view key, std::string_view value, SettingsOrigin origin);

    // Typed values.
    std::string GetString(std::string_view key) const;
    double GetNumber(std::string_view key) const;
    SettingsOrigin OriginOf(std::string_view key) const;

    // The settings the platform services use.
    std::string remoteConfigUrl() const { return GetString("remoteConfigUrl"); }
    std::string cloudBucketUrl() const { return GetString("cloudBucketUrl"); }
    std::string analyticsCollectorUrl() const { return GetString("analyticsCollectorUrl"); }
    double adsFillRate() const { return GetNumber("adsFillRate"); }
    double adsLatencySeconds() const { return GetNumber("adsLatencySeconds"); }
    double adsShowSeconds() const { return GetNumber("adsShowSeconds"); }
    std::string storePageUrl() const { return GetString("storePageUrl"); }
    std::string privacyPolicyUrl() const { return GetString("privacyPolicyUrl"); }
    std::string userAgreementUrl() const { return GetString("userAgreementUrl"); }
    std::string chatServerUrl() const { return GetString("chatServerUrl"); }
    std::string pushEndpoint() const { return GetString("pushEndpoint"); }
    std::string pushSenderId() const { return GetString("pushSenderId"); }
    Secret pushServerKey() const { return _pushServerKey; }
    std::string assetsDir() const { return GetString("assetsDir"); }
    /// "" (ask the system), "online" or "offline".
    std::string networkOverride() const { return GetString("networkOverride"); }
    double httpTimeoutSeconds() const { return GetNumber("httpTimeoutSeconds"); }

    /// Every setting as key and shown value, secrets masked (for a "settings" tool or a log).
    std::vector<std::pair<std::string, std::string>> Describe() const;

    /// The keys known, in their documented order.
    static std::vector<std::string> Keys();
    /// The environment variable that overrides a key.
    static std::string EnvironmentName(std::string_view key);

private:
    struct Entry {
        nlohmann::json value;
        SettingsOrigin origin = SettingsOrigin::Default;
    };
    Status Assign(std::string_view key, nlohmann::json value, SettingsOrigin origin,
                  std::string_view where);
    std::map<std::string, Entry, std::less<>> _values;
    Secret _pushServerKey;
    SettingsOrigin _pushServerKeyOrigin = SettingsOrigin::Default;
};

/// Turns a setting's address into a URL: http(s):// and file:// stay as they are, an empty one
/// stays empty, a path becomes file:// (a relative path taken inside `assetsDir`).
std::string ResolveAddress(const std::string& address, const std::filesystem::path& assetsDir);

}  // namespace platform
