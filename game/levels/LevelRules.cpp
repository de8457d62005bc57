/*
 * Tests a level's waits, rates and enemy counts and appends a record to the caller's list for each
 * broken rule, so a level with several problems is reported in full and not just up to the first.
 * The level is only read. A record holds its location in separate fields, and Describe joins them
 * into one line of text when asked.
 */
#include "game/levels/LevelRules.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace game {

namespace {

/// A span of game time the spawner waits: a number, and not negative.
std::optional<std::string> BadSeconds(float seconds) {
    // NaN needs its own test: it compares false with everything, so the negative check below would
    // let it pass.
    if (std::isnan(seconds)) return "not a number";
    if (std::isinf(seconds)) return "infinite";
    if (seconds < 0) return fmt::format("{} s is negative; the spawner waits 0 s or more", seconds);
    return std::nullopt;
}

}  // namespace

std::string LevelFileProblem::Describe() const {
    std::string place;
    // The comma goes in only once something is there, so a missing level or wave leaves no stray
    // separator.
    auto add = [&place](const std::string& part) { place += (place.empty() ? "" : ", ") + part; };
    if (level) add(fmt::format("level {}", *level));
    if (wave) add(fmt::format("wave {}", *wave));
    if (member) add(fmt::format("\"{}\"", *member));
    std::string text = file;
    // Empty parts are skipped: with no file, level 3 and no wave or member, the text is "level 3:
    // " and the message, with no leading colon.
    for (const std::string& part : {place, message})
        if (!part.empty()) text += (text.empty() ? "" : ": ") + part;
    return text;
}

void CheckLevelRules(const GameLevel& level, int levelNumber, std::string_view file,
                     std::vector<LevelFileProblem>& problems) {
    auto problem = [&](std::optional<int> wave, const char* member, std::string message) {
        problems.push_back({std::string(file), levelNumber, wave, std::string(member), std::move(message)});
    };
    if (auto bad = BadSeconds(level.StartWait)) problem(std::nullopt, "StartWait", *bad);
    // Summed in 64 bits so that the total itself cannot wrap before it is compared with the int
    // limit below.
    int64_t enemies = 0;
    for (size_t w = 0; w < level.Waves.size(); ++w) {
        const GameLevelWave& wave = level.Waves[w];
        const int waveNumber = static_cast<int>(w) + 1;
        if (auto bad = BadSeconds(wave.Wait)) problem(waveNumber, "Wait", *bad);
        if (auto bad = BadSeconds(wave.Rate)) problem(waveNumber, "Rate", *bad);
        if (wave.NumberSpawn < 0)
            problem(waveNumber, "NumberSpawn", fmt::format("{} is negative; a wave sends 0 enemies or more", wave.NumberSpawn));
        else if (wave.NumberSpawn > kMaxNumberSpawn)
            problem(waveNumber, "NumberSpawn",
                    fmt::format("{} is more than the {} enemies a wave may send", wave.NumberSpawn, kMaxNumberSpawn));
        else
            enemies += wave.NumberSpawn;
    }
    // Only counts within the limits were added, so a wave already reported does not also distort
    // the total. At 1000 a wave, it takes 2,147,484 waves to get here.
    if (enemies > std::numeric_limits<int>::max())
        problem(std::nullopt, "NumberSpawn",
                fmt::format("the waves send {} enemies in all, more than the spawner can count ({})", enemies,
                            std::numeric_limits<int>::max()));
}

}  // namespace game
