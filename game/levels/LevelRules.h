#pragma once
// What a level must hold for the wave spawner to play it, and the record that locates a problem
// in a level. The level file reader applies these rules to every level it reads and the level
// catalogue to every level it is given, so the game refuses exactly the files the level checker
// reports.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameLevel.h"

namespace game {

/// The most enemies one wave may send. Every enemy of a level is made before its battle, so a
/// larger count is a typo that would fill the memory; the shipped levels send at most 15 a wave.
inline constexpr int kMaxNumberSpawn = 1000;

/// One thing wrong with a level or its file, located as closely as it can be. Levels and waves
/// are numbered from 1, as everywhere in the game (the level file's key "k" holds level k + 1).
struct LevelFileProblem {
    std::string file;  // empty for a level that came from no file
    std::optional<int> level;
    std::optional<int> wave;
    std::optional<std::string> member;
    std::string message;

    /// `file: level 3, wave 1, "Rate": expected a number, found string`
    std::string Describe() const;
};

/// Adds a problem for each rule the level breaks: a wait or a rate that is negative or not a
/// number, a wave sending fewer than 0 or more than kMaxNumberSpawn enemies, a level sending
/// more enemies in all than the spawner can count.
void CheckLevelRules(const GameLevel& level, int levelNumber, std::string_view file,
                     std::vector<LevelFileProblem>& problems);

}  // namespace game
