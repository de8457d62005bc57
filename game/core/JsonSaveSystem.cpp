#include "game/core/JsonSaveSystem.h"

#include <fmt/format.h>

#include <charconv>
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
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

std::optional<int> WholeNumber(const json& v) {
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
        double d = v.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
            return static_cast<int>(d);
    }
    return std::nullopt;
}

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

    const json* Member(const char* name) const {
        auto it = in.find(name);
        return it == in.end() ? nullptr : &*it;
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

/// The record in a file, or why it cannot be used. Empty text is "no record" (empty optional).
platform::Result<std::optional<SaveData>> ReadRecord(const fs::path& path, std::vector<std::string>& warnings) {
    platform::Result<std::string> text = platform::ReadFile(path);
    if (!text) return platform::Error{text.error()};
    std::string joined = JoinLines(text.value());
    if (joined.empty()) return std::optional<SaveData>();
    platform::Result<SaveData> data = JsonSaveSystem::FromJson(joined, &warnings);
    if (!data) return platform::Error{data.error()};
    return std::optional<SaveData>(std::move(data).value());
}

void LogWarnings(const fs::path& path, const std::vector<std::string>& warnings) {
    for (const std::string& w : warnings) engine::Debug::LogWarning("Save file {}: {}", path.string(), w);
}

}  // namespace

JsonSaveSystem::JsonSaveSystem(const fs::path& folder) {
    if (!folder.empty()) _filePath = folder / "Save.json";
}

std::string JsonSaveSystem::ToJson(const SaveData& data) {
    json out = json::object();
    SaveData::VisitSavedFields(data, Writer{out});
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

platform::Result<SaveData> JsonSaveSystem::FromJson(std::string_view text, std::vector<std::string>* warnings) {
    platform::Result<json> doc = platform::ParseJson(text);
    if (!doc) return platform::Error{doc.error()};
    if (!doc.value().is_object())
        return platform::Error{fmt::format("expected a JSON object, found {}", doc.value().type_name())};
    SaveData data;
    std::vector<std::string> problems;
    SaveData::VisitSavedFields(data, Reader{doc.value(), problems});
    data.ResetEnemyCategoryValues();
    if (warnings) *warnings = std::move(problems);
    return data;
}

platform::Status JsonSaveSystem::Save(const SaveData& data) {
    if (_filePath.empty()) return {};  // no folder: the record lives in memory only
    return platform::WriteFileAtomically(_filePath, ToJson(data) + "\n", {kBackups});
}

SaveData JsonSaveSystem::Load() { return LoadWithSource().data; }

JsonSaveSystem::Loaded JsonSaveSystem::LoadWithSource() {
    if (_filePath.empty()) return {};
    std::error_code ec;
    if (!fs::exists(_filePath, ec)) {
        if (platform::Status s = platform::WriteFileAtomically(_filePath, "\n", {0}); !s)
            engine::Debug::LogError("The save file could not be created: {}", s.error());
        return {};
    }
    std::vector<std::string> warnings;
    auto record = ReadRecord(_filePath, warnings);
    if (record) {
        LogWarnings(_filePath, warnings);
        if (!record.value()) return {SaveData(), SaveSource::Empty};
        return {std::move(*record.value()), SaveSource::File};
    }

    // Never overwrite a bad file silently: keep it aside for whoever wants to look at it.
    platform::Result<fs::path> aside = platform::MoveAside(_filePath);
    if (aside)
        engine::Debug::LogError("The save file {} does not parse ({}); moved it to {}", _filePath.string(),
                                record.error(), aside.value().string());
    else
        engine::Debug::LogError("The save file {} does not parse ({}) and could not be moved aside: {}",
                                _filePath.string(), record.error(), aside.error());
    for (int n = 1; n <= kBackups; ++n) {
        fs::path backup = platform::BackupPath(_filePath, n);
        if (!fs::exists(backup, ec)) continue;
        warnings.clear();
        auto copy = ReadRecord(backup, warnings);
        if (!copy || !copy.value()) continue;
        LogWarnings(backup, warnings);
        engine::Debug::LogWarning("The save record was restored from the backup {}", backup.string());
        return {std::move(*copy.value()), SaveSource::Backup};
    }
    engine::Debug::LogWarning("No good copy of the save file {} is left; the game goes on from a new record",
                              _filePath.string());
    return {SaveData(), SaveSource::Unusable};
}

}  // namespace game
