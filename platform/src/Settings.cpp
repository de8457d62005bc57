/*
 * Keeps the game's settings, each described by a fixed table of keys with type, default and range.
 * The constructor fills in the defaults; files, environment variables and command-line overrides
 * then go through Assign, which checks a value and records its origin. Origins are not ranked
 * here: the last valid write wins, so callers must merge from lowest to highest priority. The
 * secret is kept outside the value map, and one bad entry does not stop the rest of its layer.
 */
#include "platform/Settings.h"

#include "platform/Address.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <charconv>

namespace platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Picks the checks in Assign: Number values are range-checked, Text values must be strings, and
// Secret values are limited by origin and kept out of _values.
enum class Kind { Text, Number, Secret };

// One row of the settings table. defaultText counts for Text; defaultNumber, min and max count for
// Number; the fields a kind does not use hold fillers. Describe prints meaning next to the value.
struct SettingDef {
    const char* key;
    Kind kind;
    const char* defaultText;
    double defaultNumber;
    double min;
    double max;
    const char* meaning;
};

// Links are placeholders on the documentation domain until the real pages exist.
constexpr std::array kKeys = {
    SettingDef{"remoteConfigUrl", Kind::Text, "RemoteConfig.json", 0, 0, 0, "remote-configuration document"},
    SettingDef{"cloudBucketUrl", Kind::Text, "", 0, 0, 0, "cloud storage bucket"},
    SettingDef{"analyticsCollectorUrl", Kind::Text, "", 0, 0, 0, "analytics collector (empty: local logs only)"},
    SettingDef{"adsFillRate", Kind::Number, "", 1.0, 0.0, 1.0, "share of advert loads that fill"},
    SettingDef{"adsLatencySeconds", Kind::Number, "", 1.0, 0.0, 60.0, "seconds an advert takes to load"},
    SettingDef{"adsShowSeconds", Kind::Number, "", 5.0, 0.5, 120.0, "seconds a house advert stays up"},
    SettingDef{"storePageUrl", Kind::Text, "https://example.com/fortline/store", 0, 0, 0, "store page"},
    SettingDef{"privacyPolicyUrl", Kind::Text, "https://example.com/fortline/privacy", 0, 0, 0, "privacy policy"},
    SettingDef{"userAgreementUrl", Kind::Text, "https://example.com/fortline/terms", 0, 0, 0, "user agreement"},
    SettingDef{"chatServerUrl", Kind::Text, "https://example.com/fortline/chat", 0, 0, 0, "chat-server invitation"},
    SettingDef{"pushEndpoint", Kind::Text, "", 0, 0, 0, "push service send endpoint"},
    SettingDef{"pushSenderId", Kind::Text, "", 0, 0, 0, "push sender id"},
    SettingDef{"pushServerKey", Kind::Secret, "", 0, 0, 0, "push server key (secret)"},
    SettingDef{"assetsDir", Kind::Text, "", 0, 0, 0, "installed game data folder (empty: beside the executable)"},
    SettingDef{"networkOverride", Kind::Text, "", 0, 0, 0, "\"online\" or \"offline\" instead of asking the system"},
    SettingDef{"httpTimeoutSeconds", Kind::Number, "", 15.0, 0.1, 600.0, "longest wait for one HTTP request"},
};

// Null means an unknown key; matching is case-sensitive. The pointer refers to the static table,
// so it stays valid for the whole run.
const SettingDef* FindKey(std::string_view key) {
    for (const SettingDef& def : kKeys)
        if (key == def.key) return &def;
    return nullptr;
}

const char* OriginName(SettingsOrigin origin) {
    switch (origin) {
        case SettingsOrigin::Default: return "built-in default";
        case SettingsOrigin::ShippedFile: return "shipped settings";
        case SettingsOrigin::UserFile: return "user settings";
        case SettingsOrigin::Environment: return "environment";
        case SettingsOrigin::CommandLine: return "command line";
    }
    return "settings";
}

// The whole text must be a number: "5" parses, while "5s" and empty text give nullopt. "nan" does
// parse here and is turned away by the range test in Assign.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Joins messages with line breaks so that one Status can carry several: two bad keys give two
// lines.
void AddProblem(std::string& problems, const Status& s) {
    if (s) return;
    if (!problems.empty()) problems += '\n';
    problems += s.error();
}

// Empty text means nothing went wrong and becomes a success.
Status Collected(std::string problems) {
    if (problems.empty()) return {};
    return Error{std::move(problems)};
}

}  // namespace

// Gives every Number and Text key a value of the right JSON type, which the getters rely on. The
// secret gets no entry in _values.
Settings::Settings() {
    for (const SettingDef& def : kKeys) {
        if (def.kind == Kind::Number)
            _values[def.key] = {def.defaultNumber, SettingsOrigin::Default};
        else if (def.kind == Kind::Text)
            _values[def.key] = {def.defaultText, SettingsOrigin::Default};
    }
}

// The checks come before the write, so a rejected value leaves the earlier value and its origin in
// place. where names the source in the error text.
Status Settings::Assign(std::string_view key, json value, SettingsOrigin origin, std::string_view where) {
    const SettingDef* def = FindKey(key);
    if (!def) return Error{fmt::format("{}: unknown setting \"{}\"", where, key)};
    if (def->kind == Kind::Secret) {
        // A secret in a shipped file would be in the repository and every copy of the game; on a
        // command line it is visible to every user of the machine.
        if (origin != SettingsOrigin::UserFile && origin != SettingsOrigin::Environment)
            return Error{fmt::format("{}: \"{}\" is a secret and is read only from {} or the user settings file; "
                                     "ignored here",
                                     where, key, EnvironmentName(key))};
        // Unlike the messages for the other kinds, this one leaves the value out, so that the
        // secret does not end up in a log.
        if (!value.is_string()) return Error{fmt::format("{}: \"{}\" must be text", where, key)};
        _pushServerKey = Secret(value.get<std::string>());
        _pushServerKeyOrigin = origin;
        return {};
    }
    if (def->kind == Kind::Number) {
        if (!value.is_number())
            return Error{fmt::format("{}: \"{}\" must be a number, not {}", where, key, value.dump())};
        double number = value.get<double>();
        // Written as a negated test so that NaN, which fails every comparison, is rejected too.
        // For adsFillRate, 0 and 1 pass and 1.5 fails.
        if (!(number >= def->min && number <= def->max))
            return Error{fmt::format("{}: \"{}\" = {} is outside {}..{}", where, key, number, def->min, def->max)};
        _values[def->key] = {number, origin};
        return {};
    }
    if (!value.is_string()) return Error{fmt::format("{}: \"{}\" must be text, not {}", where, key, value.dump())};
    std::string text = value.get<std::string>();
    if (key == "networkOverride" && !(text.empty() || text == "online" || text == "offline"))
        return Error{fmt::format("{}: \"networkOverride\" must be \"online\", \"offline\" or empty, not \"{}\"",
                                 where, text)};
    _values[def->key] = {std::move(text), origin};
    return {};
}

// Takes values as text, the form the environment and command line deliver. Assign wants a JSON
// number for Number keys, so those are converted first; an unknown key falls through and Assign
// reports it.
Status Settings::Set(std::string_view key, std::string_view value, SettingsOrigin origin) {
    std::string where = OriginName(origin);
    const SettingDef* def = FindKey(key);
    if (def && def->kind == Kind::Number) {
        std::optional<double> number = ParseNumber(value);
        if (!number) return Error{fmt::format("{}: \"{}\" must be a number, not \"{}\"", where, key, value)};
        return Assign(key, *number, origin, where);
    }
    return Assign(key, std::string(value), origin, where);
}

// A missing file counts as success and changes nothing. A file that is unreadable or not an object
// also changes nothing but returns an Error. Otherwise the good keys are applied and the bad ones
// come back together. Numbers must be JSON numbers here: 15 is accepted, "15" is not.
Status Settings::MergeFile(const fs::path& file, SettingsOrigin origin) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return {};
    Result<std::string> text = ReadFile(file);
    if (!text) return Error{text.error()};
    Result<json> doc = ParseJson(text.value());
    if (!doc) return Error{fmt::format("{}: not valid JSON: {}", file.string(), doc.error())};
    if (!doc.value().is_object()) return Error{fmt::format("{}: must hold one JSON object", file.string())};
    std::string problems;
    for (const auto& [key, value] : doc.value().items()) AddProblem(problems, Assign(key, value, origin, file.string()));
    return Collected(std::move(problems));
}

Status Settings::MergeEnvironment(const EnvLookup& env) {
    std::string problems;
    // Looks up the names of known settings only, so a misspelled variable is ignored without a
    // message.
    for (const SettingDef& def : kKeys) {
        std::string name = EnvironmentName(def.key);
        std::optional<std::string> value = env(name);
        if (!value) continue;
        Status s = Set(def.key, *value, SettingsOrigin::Environment);
        if (!s) AddProblem(problems, Error{fmt::format("{} ({})", s.error(), name)});
    }
    return Collected(std::move(problems));
}

Status Settings::ApplyOverride(std::string_view assignment) {
    size_t eq = assignment.find('=');
    // The first '=' splits the text: "a=b=c" gives key "a" and value "b=c", "a=" gives an empty
    // value, and "=b" is rejected.
    if (eq == std::string_view::npos || eq == 0)
        return Error{fmt::format("command line: \"{}\" is not of the form key=value", assignment)};
    return Set(assignment.substr(0, eq), assignment.substr(eq + 1), SettingsOrigin::CommandLine);
}

// Applied in order, so a repeated key ends with its last valid value. Good entries stay applied
// even when an Error is returned.
Status Settings::ApplyOverrides(const std::vector<std::string>& assignments) {
    std::string problems;
    for (const std::string& a : assignments) AddProblem(problems, ApplyOverride(a));
    return Collected(std::move(problems));
}

Status Settings::ApplyOverrides(const std::map<std::string, std::string>& overrides) {
    std::string problems;
    for (const auto& [key, value] : overrides) AddProblem(problems, Set(key, value, SettingsOrigin::CommandLine));
    return Collected(std::move(problems));
}

// Unknown keys, Number keys and the secret all give empty text, so a mistyped key is not reported.
std::string Settings::GetString(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->second.value.is_string()) return {};
    return it->second.value.get<std::string>();
}

// 0 is returned for an unknown or Text key as well as for a real 0.
double Settings::GetNumber(std::string_view key) const {
    auto it = _values.find(key);
    if (it == _values.end() || !it->second.value.is_number()) return 0;
    return it->second.value.get<double>();
}

SettingsOrigin Settings::OriginOf(std::string_view key) const {
    // The secret has no entry in _values, so without this line it would read as Default whatever
    // its source.
    if (key == "pushServerKey") return _pushServerKeyOrigin;
    auto it = _values.find(key);
    return it == _values.end() ? SettingsOrigin::Default : it->second.origin;
}

std::vector<std::pair<std::string, std::string>> Settings::Describe() const {
    std::vector<std::pair<std::string, std::string>> out;
    // Follows the table's order. Text is dumped as JSON so that an empty value still shows as a
    // pair of quotes, and the secret appears in masked form.
    for (const SettingDef& def : kKeys) {
        std::string shown;
        if (def.kind == Kind::Secret)
            shown = _pushServerKey.masked();
        else if (def.kind == Kind::Number)
            shown = fmt::format("{}", GetNumber(def.key));
        else
            shown = json(GetString(def.key)).dump();
        out.emplace_back(def.key, fmt::format("{}  [{}; {}]", shown, OriginName(OriginOf(def.key)), def.meaning));
    }
    return out;
}

std::vector<std::string> Settings::Keys() {
    std::vector<std::string> keys;
    for (const SettingDef& def : kKeys) keys.emplace_back(def.key);
    return keys;
}

// Puts an underscore before each capital and uppercases every letter: adsFillRate becomes
// FORTLINE_ADS_FILL_RATE. Renaming a key therefore renames its variable.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "FORTLINE_";
    for (char c : key) {
        if (std::isupper(static_cast<unsigned char>(c))) name += '_';
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// Gives addresses one form, a URL. Empty stays empty, and text containing "://" passes unchanged.
// With assetsDir /opt/game, RemoteConfig.json becomes the file URL of /opt/game/RemoteConfig.json,
// while an absolute path ignores assetsDir.
std::string ResolveAddress(const std::string& address, const fs::path& assetsDir) {
    if (address.empty()) return {};
    if (address.find("://") != std::string::npos) return address;
    fs::path path(address);
    if (path.is_relative()) path = assetsDir / path;
    return FileUrlFromPath(path.lexically_normal());
}

}  // namespace platform
