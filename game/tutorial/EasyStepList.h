#pragma once
// The tutorial's steps as data: assets/tutorial/EasySteps.json holds the last level with steps
// and the steps in priority order. Each step names its type, level and game state, its message
// and flags, and the scene object it points at ("Target") unless the game assigns the target at
// run time.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/tutorial/EasyStep.h"

namespace game {

struct EasyStepList {
    static constexpr const char* File = "EasySteps.json";
    /// Messages must fit the largest message box, in one line.
    static constexpr size_t MaxMessageLength = 54;

    int lastTutLevel = 0;
    std::vector<EasyStep> steps;

    /// Reads a list; returns the problems found (a list with problems keeps no steps).
    std::vector<std::string> Parse(std::string_view text, std::string_view where);
    std::vector<std::string> LoadFile(const std::filesystem::path& path);
    /// The list shipped with the game, read once (problems are logged as errors).
    static const EasyStepList& Shared();
};

}  // namespace game
