/*
 * Turns level-file text into a report holding either the parsed levels or the problems found.
 * ReadFile loads the text and passes it to Parse, which joins the lines, parses the JSON and hands
 * the document to a Checker; that descends from the file to its levels, waves and members.
 * Problems go into one shared list instead of stopping the walk, so a single pass can report many,
 * and the levels are released only if the list is still empty at the end. A Checker serves one
 * report, because finishing moves its list out.
 */
#include "game/levels/LevelFileReader.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "game/core/JoinLines.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

namespace game {
using nlohmann::json;

namespace {

// Folds only the ASCII letters A to Z, independent of locale; other bytes must match exactly.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

/// The level number a key of "GameLevels" stands for ("k" holds level k + 1), if it is one.
std::optional<int> NumberFromKey(std::string_view key) {
    int k = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), k);
    // The round trip through to_string admits only the canonical spelling: "4" gives level 5,
    // while "04" and "-0" parse but are refused. The largest int is refused because k + 1 would
    // overflow.
    if (error != std::errc() || end != key.data() + key.size() || k < 0 || k == std::numeric_limits<int>::max() ||
        std::to_string(k) != key)
        return std::nullopt;
    return k + 1;
}

constexpr std::string_view kGivenTwice = "given more than once; the game would read only one of them";

std::string Found(const json& value) { return fmt::format("found {}", value.type_name()); }

/// Collects the problems of one file, each with its location.
class Checker {
public:
    explicit Checker(std::string file) : _file(std::move(file)) {}

    void Problem(std::string message, std::optional<int> level = {}, std::optional<int> wave = {},
                 std::optional<std::string> member = {}) {
        _problems.push_back({_file, level, wave, std::move(member), std::move(message)});
    }

    /// The member whose name matches without regard to case; a second one is a problem.
    const json* Member(const json& object, std::string_view name, std::optional<int> level, std::optional<int> wave) {
        const json* found = nullptr;
        std::string_view foundName;
        // A full scan, since the object's own lookup is case-sensitive. The first match in the
        // object's order is returned and later ones are only reported, for example "Rate" and
        // "rate". Names repeated in identical spelling cannot show up here, because the parsed
        // object holds one entry per key; RepeatedMember handles those.
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (!SameNameIgnoringCase(it.key(), name)) continue;
            if (found)
                Problem(fmt::format("{} (as \"{}\" and \"{}\")", kGivenTwice, foundName, it.key()), level, wave,
                        std::string(name));
            found = &it.value();
            foundName = it.key();
        }
        return found;
    }

    /// Where the parser met a member name a second time in one object.
    void RepeatedMember(const json::json_pointer& where) {
        std::vector<std::string> path;
        // Walks from the leaf up to the root, inserting at the front so that the path reads from
        // the top down. The pointer must not be empty, as path.back() is taken next. For
        // /GameLevels/4/Waves/0/Rate the problem is placed at level 5, wave 1, member "Rate".
        for (json::json_pointer p = where; !p.empty(); p = p.parent_pointer()) path.insert(path.begin(), p.back());
        std::optional<int> level, wave;
        std::optional<std::string> member = path.back();
        if (path.size() >= 2 && SameNameIgnoringCase(path[0], "GameLevels")) {
            level = NumberFromKey(path[1]);
            if (level && path.size() == 2) member.reset();  // the level's own key is repeated
        }
        // Five parts are needed because the fourth is an array index; a repeated name inside a
        // wave comes after it.
        if (level && path.size() >= 5 && SameNameIgnoringCase(path[2], "Waves")) wave = NumberFromKey(path[3]);
        Problem(std::string(kGivenTwice), level, wave, std::move(member));
    }

    /// A number member read as a float: missing gives 0.
    float Number(const json& object, std::string_view name, std::optional<int> level, std::optional<int> wave) {
        const json* v = Member(object, name, level, wave);
        if (!v) return 0;
        if (!v->is_number()) {
            Problem(fmt::format("expected a number, {}", Found(*v)), level, wave, std::string(name));
            // The 0 is a placeholder: the recorded problem makes the caller discard the whole wave
            // or level.
            return 0;
        }
        double d = v->get<double>();
        // Checked before narrowing, since converting a double beyond float's range is undefined. A
        // value such as 1e39 is a finite double but is refused here.
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            Problem("the number is out of range", level, wave, std::string(name));
            return 0;
        }
        return static_cast<float>(d);
    }

    /// A whole-number member read as an int: missing gives 0; 3.0 is taken, 3.5 is not.
    int Whole(const json& object, std::string_view name, int level, int wave) {
        const json* v = Member(object, name, level, wave);
        if (!v) return 0;
        constexpr double lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
        // Unsigned comes first because is_number_integer is true for unsigned values as well, and
        // reading a huge one as int64_t would wrap it to a negative number.
        if (v->is_number_unsigned()) {
            if (v->get<uint64_t>() <= static_cast<uint64_t>(highest)) return static_cast<int>(v->get<uint64_t>());
        } else if (v->is_number_integer()) {
            auto n = v->get<int64_t>();
            if (n >= static_cast<int64_t>(lowest) && n <= static_cast<int64_t>(highest)) return static_cast<int>(n);
        } else if (v->is_number_float()) {
            double d = v->get<double>();
            // 3.0 is returned as 3 and 3.5 is reported just below, while 3000000000.0 is whole but
            // too large and drops through to the range problem at the end.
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

    std::optional<GameLevelWave> Wave(const json& value, int level, int wave) {
        if (!value.is_object()) {
            Problem(fmt::format("a wave must be an object, {}", Found(value)), level, wave);
            return std::nullopt;
        }
        // Missing numbers read as 0, so without this test an empty object would pass as a wave of
        // zeros.
        if (value.empty()) {
            Problem("the wave has no members, so it names no enemy and sends none", level, wave);
            return std::nullopt;
        }
        // The list only grows while members are read, so comparing its size afterwards shows
        // whether this wave added a problem. The six members are read before the test, so their
        // faults are reported together.
        size_t before = _problems.size();
        float wait = Number(value, "Wait", level, wave);
        int enemyID = Whole(value, "EnemyID", level, wave);
        int numberSpawn = Whole(value, "NumberSpawn", level, wave);
        int levelEnemy = Whole(value, "LevelEnemy", level, wave);
        float rate = Number(value, "Rate", level, wave);
        int isBoss = Whole(value, "IsBoss", level, wave);
        if (_problems.size() != before) return std::nullopt;
        return GameLevelWave(wait, enemyID, numberSpawn, levelEnemy, rate, isBoss);
    }

    std::optional<GameLevel> Level(const json& value, int level) {
        if (!value.is_object()) {
            Problem(fmt::format("a level must be an object, {}", Found(value)), level);
            return std::nullopt;
        }
        size_t before = _problems.size();
        float startWait = Number(value, "StartWait", level, std::nullopt);
        std::vector<GameLevelWave> waves;
        const json* list = Member(value, "Waves", level, std::nullopt);
        if (!list) {
            Problem("missing: a level must have \"Waves\"", level, std::nullopt, std::string("Waves"));
        } else if (!list->is_array()) {
            Problem(fmt::format("expected an array of waves, {}", Found(*list)), level, std::nullopt,
                    std::string("Waves"));
        } else {
            waves.reserve(list->size());
            for (const json& w : *list) {
                // An unreadable wave keeps its place, so the rules number the others rightly.
                waves.push_back(Wave(w, level, static_cast<int>(waves.size()) + 1).value_or(GameLevelWave()));
            }
        }
        GameLevel read(startWait, std::move(waves));
        // The rules add to the same list and run even if a member could not be read, so format and
        // rule problems of a level appear in one report. The size test below covers both.
        CheckLevelRules(read, level, _file, _problems);
        if (_problems.size() != before) return std::nullopt;
        return read;
    }

    LevelFileReport Check(const json& doc) {
        LevelFileReport report;
        report.file = _file;
        // Member is called only for an object, because asking an iterator for its key throws on
        // other JSON types.
        const json* levels = doc.is_object() ? Member(doc, "GameLevels", std::nullopt, std::nullopt) : nullptr;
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
            // Looks for the keys "0" to count - 1 instead of iterating over those present, which
            // is how gaps come to light. With the keys "0", "1" and "3" the count is 3, so "2" is
            // reported missing and "3" is never read.
            for (size_t a = 0; a < count; ++a) {
                std::string key = std::to_string(a);
                auto it = levels->find(key);
                const int number = static_cast<int>(a) + 1;
                if (it == levels->end()) {
                    Problem(fmt::format("missing: no key \"{}\"; the keys must run from \"0\" to \"{}\" without gaps",
                                        key, count - 1),
                            number);
                    continue;
                }
                if (auto level = Level(*it, number)) data.GameLevels.emplace(key, std::move(*level));
            }
            // The list also holds the repeated names that Parse recorded beforehand, so one
            // problem anywhere withholds all the levels.
            if (_problems.empty()) report.data = std::move(data);
        }
        report.problems = std::move(_problems);
        return report;
    }

    // For files that never get as far as Check: data stays empty, so ok() is false, and levelsSeen
    // stays 0.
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

std::string LevelFileReport::Summary() const {
    if (problems.empty()) return file + ": no problem";
    std::string text = problems.front().Describe();
    // With three problems the text is the first one followed by "(and 2 more problems)".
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
    // Repeats have to be collected during parsing, because the finished document keeps a single
    // value for each name.
    std::vector<json::json_pointer> repeated;
    platform::Result<json> doc = platform::ParseJson(joined, repeated);
    if (!doc) {
        checker.Problem(fmt::format("not valid JSON: {}", doc.error()));
        return checker.Fail();
    }
    // Recorded before Check, which decides from the problem list whether to hand out the levels.
    for (const json::json_pointer& where : repeated) checker.RepeatedMember(where);
    return checker.Check(doc.value());
}

LevelFileReport LevelFileReader::ReadFile(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overloads report a failed lookup as false instead of throwing, so an
    // inaccessible path also ends in a report. A directory gives "not a regular file".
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
