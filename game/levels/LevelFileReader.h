#pragma once
// Reads and checks a level file completely before anyone uses it.
//
// Format: one JSON object with a member "GameLevels", an object whose members "0", "1", ... (no
// gaps) are levels: {"StartWait": number, "Waves": [wave, ...]}, each wave
// {"Wait": number, "EnemyID": int, "NumberSpawn": int, "LevelEnemy": int, "Rate": number,
// "IsBoss": int}. Member names are matched without regard to letter case, a missing number is 0,
// other members are ignored. A level must have "Waves"; a wave must have members; no member may
// be given twice (in any letter case); every level must keep the rules of LevelRules.h. The file
// is read line by line and the lines are joined without separators before parsing.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/levels/LevelData.h"
#include "game/levels/LevelRules.h"

namespace game {

struct LevelFileReport {
    std::string file;
    /// The parsed levels; present only when there is no problem.
    std::optional<LevelData> data;
    std::vector<LevelFileProblem> problems;
    /// Entries of "GameLevels" found, whether or not they could be read.
    size_t levelsSeen = 0;

    bool ok() const { return data.has_value(); }
    /// The first problem, and how many more there are (for a log line).
    std::string Summary() const;
};

/// A check beyond the level rules (one that needs what the game's content knows, such as the
/// enemy kinds): adds a problem for each thing wrong in the levels read from `file`.
using LevelFileCheck =
    std::function<void(const LevelData& data, const std::string& file, std::vector<LevelFileProblem>& problems)>;

class LevelFileReader {
public:
    /// Reads the file at `path` and checks it.
    static LevelFileReport ReadFile(const std::filesystem::path& path);
    /// Checks level-file text; `file` names it in the problems.
    static LevelFileReport Parse(std::string_view text, std::string_view file);
};

}  // namespace game
