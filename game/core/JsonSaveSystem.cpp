/*
 * Turns the save record into one line of JSON and back, and picks which copy on disk to use when
 * loading. Writer and Reader are visitors that SaveData::VisitSavedFields calls once per saved
 * field, so both directions share one list of names. Loading runs ReadRecord, Decode and Reader on
 * the main file and, when that yields no record, on the backups in turn. Saving and loading share
 * _file, whose empty path turns disk access off in both; the time of the last backup is kept only
 * by Save.
 */
#include "game/core/JsonSaveSystem.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/Log.h"
#include "game/core/JoinLines.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

namespace game {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kBackups = 3;

/// A float as the shortest decimal that reads back as the same float (1.1f is written 1.1).
json FloatJson(float value) {
    // A plain cast of 1.1f to double is about 1.10000002384. Printing the float as 1.1 and parsing
    // that gives the double 1.1, which the JSON dump prints short, and Reader's cast to float then
    // restores the same 1.1f. If to_chars fails, the plain cast is used.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

std::optional<int> WholeNumber(const json& v) {
    // Unsigned comes first because is_number_integer is also true for unsigned values, and a huge
    // one read as int64_t could turn negative: 2^64 - 1 would become -1 and pass the range check.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max()))
            return static_cast<int>(v.get<uint64_t>());
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        auto n = v.get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        // A float counts when it has no fraction: 3.0 gives 3, 3.5 gives nothing. The range is
        // checked before the cast, since converting a double outside int's range is undefined.
        double d = v.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return std::nullopt;
}

// The overload for the field's type decides the JSON form; a new kind of saved field needs one
// here and one in Reader.
struct Writer {
    json& out;
    void operator()(const char* name, int v) const { out[name] = v; }
    void operator()(const char* name, float v) const { out[name] = FloatJson(v); }
    void operator()(const char* name, bool v) const { out[name] = v; }
    void operator()(const char* name, const std::string& v) const { out[name] = v; }
    void operator()(const char* name, Biomes v) const { out[name] = static_cast<int>(v); }
    void operator()(const char* name, const std::vector<int>& v) const { out[name] = v; }
};

/// Takes each member that is present and of the field's type; reports the others.
struct Reader {
    const json& in;
    std::vector<std::string>& problems;
    int& membersFound;

    const json* Member(const char* name) const {
        auto it = in.find(name);
        if (it == in.end()) return nullptr;
        // Counted before the type is checked, so a file whose only known member has the wrong type
        // still counts as holding a record.
        ++membersFound;
        return &*it;
    }
    void Wrong(const char* name, const json& v, std::string_view wanted) const {
        problems.push_back(fmt::format("member \"{}\" should be {} but is {}; it keeps its initial value", name,
                                       wanted, v.type_name()));
    }
    void operator()(const char* name, int& field) const {
        if (const json* v = Member(name)) {
            if (auto n = WholeNumber(*v)) field = *n;
            else Wrong(name, *v, "a 32-bit whole number");
        }
    }
    void operator()(const char* name, float& field) const {
        if (const json* v = Member(name)) {
            // A value that is no number becomes NaN, so one test refuses both it and numbers too
            // large for a float, such as 1e39.
            double d = v->is_number() ? v->get<double>() : std::nan("");
            if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max()))
                field = static_cast<float>(d);
            else Wrong(name, *v, "a number");
        }
    }
    void operator()(const char* name, bool& field) const {
        if (const json* v = Member(name)) {
            if (v->is_boolean()) field = v->get<bool>();
            else Wrong(name, *v, "true or false");
        }
    }
    void operator()(const char* name, std::string& field) const {
        if (const json* v = Member(name)) {
            if (v->is_string()) field = v->get<std::string>();
            else Wrong(name, *v, "a string");
        }
    }
    void operator()(const char* name, Biomes& field) const {
        if (const json* v = Member(name)) {
            auto n = WholeNumber(*v);
            if (n && *n >= 0 && *n <= static_cast<int>(Biomes::LavaMountains)) field = static_cast<Biomes>(*n);
            else Wrong(name, *v, "a biome number from 0 to 4");
        }
    }
    void operator()(const char* name, std::vector<int>& field) const {
        const json* v = Member(name);
        if (!v) return;
        // Filled apart from the field, so that one bad element leaves the whole initial array in
        // place: [1, 2.5] changes nothing, while [1, 2.0] is read as 1 and 2.
        std::vector<int> values;
        bool good = v->is_array();
        if (good) {
            values.reserve(v->size());
            for (const json& e : *v) {
                auto n = WholeNumber(e);
                if (!n) {
                    good = false;
                    break;
                }
                values.push_back(*n);
            }
        }
        if (good) field = std::move(values);
        else Wrong(name, *v, "an array of whole numbers");
    }
};

/// A record read from a JSON document, and how many of its members the document held.
struct Decoded {
    SaveData data;
    int membersFound = 0;
};

platform::Result<Decoded> Decode(std::string_view text, std::vector<std::string>& warnings) {
    platform::Result<json> doc = platform::ParseJson(text);
    if (!doc) return platform::Error{doc.error()};
    if (!doc.value().is_object())
        return platform::Error{fmt::format("expected a JSON object, found {}", doc.value().type_name())};
    Decoded decoded;
    // Reader holds references into doc and decoded, so both must outlive the visit; fields it
    // refuses or does not find keep the values of SaveData's constructor.
    SaveData::VisitSavedFields(decoded.data, Reader{doc.value(), warnings, decoded.membersFound});
    decoded.data.ResetEnemyCategoryValues();
    return decoded;
}

/// The record in a file, or why it cannot be used. A file with no text, or an object without
/// a single member of the record (such as "{}"), holds no record (empty optional).
platform::Result<std::optional<SaveData>> ReadRecord(const fs::path& path, std::vector<std::string>& warnings) {
    platform::Result<std::string> text = platform::ReadFile(path);
    if (!text) return platform::Error{text.error()};
    std::string joined = JoinLines(text.value());
    // The single line break LoadWithSource writes for a new player joins to nothing and ends here,
    // as there is no JSON object in it for Decode to find.
    if (joined.empty()) return std::optional<SaveData>();
    platform::Result<Decoded> decoded = Decode(joined, warnings);
    if (!decoded) return platform::Error{decoded.error()};
    if (decoded.value().membersFound == 0) return std::optional<SaveData>();
    return std::optional<SaveData>(std::move(decoded.value().data));
}

void LogWarnings(const fs::path& path, const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) engine::Debug::LogWarning("Save file {}: {}", path.string(), w);
}

/// The newest backup that holds a record, and where it was.
struct GoodBackup {
    SaveData data;
    fs::path path;
};

// Number 1 is tried first and the first copy holding a record wins; copies that cannot be read or
// hold no record are passed over.
std::optional<GoodBackup> NewestGoodBackup(const fs::path& file) {
    std::error_code ec;
    for (int n = 1; n <= kBackups; ++n) {
        fs::path backup = platform::BackupPath(file, n);
        if (!fs::exists(backup, ec)) continue;
        // Fresh for each candidate, so only the chosen copy's warnings are logged.
        std::vector<std::string> warnings;
        auto copy = ReadRecord(backup, warnings);
        if (!copy || !copy.value()) continue;
        LogWarnings(backup, warnings);
        return GoodBackup{std::move(*copy.value()), std::move(backup)};
    }
    return std::nullopt;
}

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

JsonSaveSystem::JsonSaveSystem(const fs::path& folder, std::function<double()> clock)
    : _file(folder.empty() ? fs::path() : folder / "Save.json"), _clock(clock ? std::move(clock) : SteadySeconds) {}

std::string JsonSaveSystem::ToJson(const SaveData& data) {
    json out = json::object();
    SaveData::VisitSavedFields(data, Writer{out});
    // A string with invalid UTF-8 gets replacement characters here; by default dump would throw
    // and nothing would be saved.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

platform::Result<SaveData> JsonSaveSystem::FromJson(std::string_view text, std::vector<std::string>* warnings) {
    std::vector<std::string> problems;
    platform::Result<Decoded> decoded = Decode(text, problems);
    if (!decoded) return platform::Error{decoded.error()};
    if (warnings) *warnings = std::move(problems);
    return std::move(decoded.value().data);
}

platform::Status JsonSaveSystem::Save(const SaveData& data) {
    if (_file.path().empty()) return {};  // no folder: the record lives in memory only
    // Backups are history, not the last few seconds: the copy on disk is kept once per run
    // (at the first write that replaces one) and again after each hour.
    const double now = _clock();
    // With a backup kept at 100 s, a save at 3699 s asks for none and one at 3700 s does.
    const bool rotate = !_lastRotation || now - *_lastRotation >= kBackupIntervalSeconds;
    std::error_code ec;
    // Asked before the write, because a successful write leaves a file there in any case.
    const bool replacesACopy = rotate && fs::exists(_file.path(), ec);
    platform::Status s = _file.Write(ToJson(data) + "\n", {rotate ? kBackups : 0});
    // The hour starts only when a copy was really replaced; after a failed or skipped write, or a
    // first write with no file there, the next save asks for backups again.
    if (s && replacesACopy && !_file.lastWriteSkipped()) _lastRotation = now;
    return s;
}

SaveData JsonSaveSystem::Load() { return LoadWithSource().data; }

JsonSaveSystem::Loaded JsonSaveSystem::LoadWithSource() {
    if (_file.path().empty()) return {};
    std::error_code ec;
    if (!fs::exists(_file.path(), ec)) {
        // This path writes nothing: the restored record reaches the disk with the next Save.
        if (std::optional<GoodBackup> backup = NewestGoodBackup(_file.path())) {
            engine::Debug::LogWarning("The save file {} is missing; the save record was restored from the backup {}",
                                      _file.path().string(), backup->path.string());
            return {std::move(backup->data), SaveSource::Backup};
        }
        // Until the first Save, a later load finds this file and reports Empty instead of Missing.
        if (platform::Status s = _file.Write("\n", {0}); !s)
            engine::Debug::LogError("The save file could not be created: {}", s.error());
        return {};
    }
    std::vector<std::string> warnings;
    // Three outcomes: an error (unreadable or not a JSON object), an empty optional (no record in
    // it), or a record.
    auto record = ReadRecord(_file.path(), warnings);
    if (record && record.value()) {
        LogWarnings(_file.path(), warnings);
        // The values that did not fit are lost from the record: keep the original file before
        // anything is written over it.
        if (!warnings.empty()) KeepAside(platform::CopyAside(_file.path()), "has members of the wrong type", "copied");
        return {std::move(*record.value()), SaveSource::File};
    }
    std::optional<GoodBackup> backup = NewestGoodBackup(_file.path());
    // An empty file with nothing better beside it is a new player's (a missing file is created
    // empty): start afresh.
    if (record && !backup) return {SaveData(), SaveSource::Empty};

    // Never overwrite a bad file silently: keep it aside for whoever wants to look at it.
    const std::string problem = record ? std::string("holds no save record") : "does not parse (" + record.error() + ")";
    // A successful move also means that the next Save does not find the bad file and so cannot
    // keep it as a backup.
    KeepAside(platform::MoveAside(_file.path()), problem, "moved");
    if (backup) {
        engine::Debug::LogWarning("The save record was restored from the backup {}", backup->path.string());
        return {std::move(backup->data), SaveSource::Backup};
    }
    engine::Debug::LogWarning("No good copy of the save file {} is left; the game goes on from a new record",
                              _file.path().string());
    return {SaveData(), SaveSource::Unusable};
}

// Only logs: the caller has already tried to move or copy the file when this runs, and loading
// goes on whether or not that worked.
void JsonSaveSystem::KeepAside(const platform::Result<fs::path>& aside, std::string_view problem,
                               std::string_view how) const {
    if (aside)
        engine::Debug::LogError("The save file {} {}; {} it to {}", _file.path().string(), problem, how,
                                aside.value().string());
    else
        engine::Debug::LogError("The save file {} {} and could not be kept aside: {}", _file.path().string(), problem,
                                aside.error());
}

}  // namespace game
