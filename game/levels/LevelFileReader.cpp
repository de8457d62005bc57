#include "game/levels/LevelFileReader.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/JoinLines.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

namespace game {
using nlohmann::json;

namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

/// The member whose name matches without regard to case (the last one, when several do).
const json* FindMember(const json& object, std::string_view name) {
    const json* found = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (SameNameIgnoringCase(it.key(), name)) found = &it.value();
    return found;
}

std::string Found(const json& value) { return fmt::format("found {}", value.type_name()); }

/// Collects the problems of one file, each with its location.
class Checker {
public:
    explicit Checker(std::string file) : _file(std::move(file)) {}

    void Problem(std::string message, std::optional<std::string> level = {}, std::optional<int> wave = {},
                 std::optional<std::string> member = {}) {
        _problems.push_back({_file, std::move(level), wave, std::move(member), std::move(message)});
    }

    /// A number member read as a float: missing gives 0.
    float Number(const json& object, std::string_view name, const std::string& level, std::optional<int> wave) {
        const json* v = FindMember(object, name);
        if (!v) return 0;
        if (!v->is_number()) {
            Problem(fmt::format("expected a number, {}", Found(*v)), level, wave, std::string(name));
            return 0;
        }
        double d = v->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            Problem("the number is out of range", level, wave, std::string(name));
            return 0;
        }
        return static_cast<float>(d);
    }

    /// A whole-number member read as an int: missing gives 0; 3.0 is taken, 3.5 is not.
    int Whole(const json& object, std::string_view name, const std::string& level, int wave) {
        const json* v = FindMember(object, name);
        if (!v) return 0;
        constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
        if (v->is_number_unsigned()) {
            if (v->get<uint64_t>() <= static_cast<uint64_t>(highest)) return static_cast<int>(v->get<uint64_t>());
        } else if (v->is_number_integer()) {
            auto n = v->get<int64_t>();
            if (n >= static_cast<int64_t>(lowest) && n <= static_cast<int64_t>(highest)) return static_cast<int>(n);
        } else if (v->is_number_float()) {
            double d = v->get<double>();
            if (std::isfinite(d) && std::trunc(d) == d && d >= lowest && d <= highest) return static_cast<int>(d);
            if (std::isfinite(d) && std::trunc(d) != d) {
                Problem(fmt::format("expected a whole number, found {}", d), level, wave, std::string(name));
                return 0;
            }
        } else {
            Problem(fmt::format("expected a whole number, {}", Found(*v)), level, wave, std::string(name));
            return 0;
        }
        Problem("the number does not fit in a 32-bit integer", level, wave, std::string(name));
        return 0;
    }

    std::optional<GameLevelWave> Wave(const json& value, const std::string& level, int index) {
        if (!value.is_object()) {
            Problem(fmt::format("a wave must be an object, {}", Found(value)), level, index);
            return std::nullopt;
        }
        size_t before = _problems.size();
        float wait = Number(value, "Wait", level, index);
        int enemyID = Whole(value, "EnemyID", level, index);
        int numberSpawn = Whole(value, "NumberSpawn", level, index);
        int levelEnemy = Whole(value, "LevelEnemy", level, index);
        float rate = Number(value, "Rate", level, index);
        int isBoss = Whole(value, "IsBoss", level, index);
        if (_problems.size() != before) return std::nullopt;
        return GameLevelWave(wait, enemyID, numberSpawn, levelEnemy, rate, isBoss);
    }

    std::optional<GameLevel> Level(const json& value, const std::string& key) {
        if (!value.is_object()) {
            Problem(fmt::format("a level must be an object, {}", Found(value)), key);
            return std::nullopt;
        }
        size_t before = _problems.size();
        float startWait = Number(value, "StartWait", key, std::nullopt);
        std::vector<GameLevelWave> waves;
        const json* list = FindMember(value, "Waves");
        if (!list) {
            Problem("missing: a level must have \"Waves\"", key, std::nullopt, std::string("Waves"));
        } else if (!list->is_array()) {
            Problem(fmt::format("expected an array of waves, {}", Found(*list)), key, std::nullopt,
                    std::string("Waves"));
        } else {
            waves.reserve(list->size());
            int index = 0;
            for (const json& w : *list) {
                if (auto wave = Wave(w, key, index)) waves.push_back(*wave);
                ++index;
            }
        }
        if (_problems.size() != before) return std::nullopt;
        return GameLevel(startWait, std::move(waves));
    }

    LevelFileReport Check(const json& doc) {
        LevelFileReport report;
        report.file = _file;
        const json* levels = doc.is_object() ? FindMember(doc, "GameLevels") : nullptr;
        if (!doc.is_object()) {
            Problem(fmt::format("expected a JSON object at the top, {}", Found(doc)));
        } else if (!levels) {
            Problem("no \"GameLevels\" member", std::nullopt, std::nullopt, std::string("GameLevels"));
        } else if (!levels->is_object()) {
            Problem(fmt::format("\"GameLevels\" must be an object, {}", Found(*levels)), std::nullopt, std::nullopt,
                    std::string("GameLevels"));
        } else {
            LevelData data;
            const size_t count = levels->size();
            report.levelsSeen = count;
            for (size_t a = 0; a < count; ++a) {
                std::string key = std::to_string(a);
                auto it = levels->find(key);
                if (it == levels->end()) {
                    Problem(fmt::format("missing level \"{}\": the keys must run from \"0\" to \"{}\" without gaps",
                                        key, count - 1),
                            key);
                    continue;
                }
                if (auto level = Level(*it, key)) data.GameLevels.emplace(key, std::move(*level));
            }
            if (_problems.empty()) report.data = std::move(data);
        }
        report.problems = std::move(_problems);
        return report;
    }

    LevelFileReport Fail() {
        LevelFileReport report;
        report.file = _file;
        report.problems = std::move(_problems);
        return report;
    }

private:
    std::string _file;
    std::vector<LevelFileProblem> _problems;
};

}  // namespace

std::string LevelFileProblem::Describe() const {
    std::string where = file;
    if (level) where += fmt::format(": level \"{}\"", *level);
    if (wave) where += fmt::format("{} wave {}", level ? "," : ":", *wave);
    if (member) where += fmt::format("{} \"{}\"", (level || wave) ? "," : ":", *member);
    return fmt::format("{}: {}", where, message);
}

std::string LevelFileReport::Summary() const {
    if (problems.empty()) return file + ": no problem";
    std::string text = problems.front().Describe();
    if (problems.size() > 1) text += fmt::format(" (and {} more problems)", problems.size() - 1);
    return text;
}

LevelFileReport LevelFileReader::Parse(std::string_view text, std::string_view file) {
    Checker checker{std::string(file)};
    std::string joined = JoinLines(text);
    if (joined.empty()) {
        checker.Problem("the file is empty");
        return checker.Fail();
    }
    platform::Result<json> doc = platform::ParseJson(joined);
    if (!doc) {
        checker.Problem(fmt::format("not valid JSON: {}", doc.error()));
        return checker.Fail();
    }
    return checker.Check(doc.value());
}

LevelFileReport LevelFileReader::ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Checker checker{path.string()};
        checker.Problem(std::filesystem::exists(path, ec) ? "not a regular file" : "no such file");
        return checker.Fail();
    }
    platform::Result<std::string> text = platform::ReadFile(path);
    if (!text) {
        Checker checker{path.string()};
        checker.Problem(fmt::format("cannot be read: {}", text.error()));
        return checker.Fail();
    }
    return Parse(text.value(), path.string());
}

}  // namespace game
