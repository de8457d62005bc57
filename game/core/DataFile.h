#pragma once
// The game's own data files (tables, the tutorial's steps): a type with
// `std::vector<std::string> Parse(std::string_view text, std::string_view file)` that returns the
// problems it found is read from a file by `ParseDataFile`, and the game's shared copy of it is
// read once from the data folder by `LoadSharedDataFile`.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "game/core/GameServices.h"
#include "platform/Files.h"

namespace game {

/// The problems `table` found in the file at `path`, or the one error of reading it.
template <class T>
std::vector<std::string> ParseDataFile(T& table, const std::filesystem::path& path) {
    platform::Result<std::string> text = platform::ReadFile(path);
    if (!text) return {text.error()};
    return table.Parse(text.value(), path.string());
}

/// `T` read from `relative` under the game's data folder; each problem is logged as an error
/// under `what`, and what could be read stands.
template <class T>
T LoadSharedDataFile(const std::filesystem::path& relative, std::string_view what) {
    T loaded;
    for (const std::string& problem : ParseDataFile(loaded, GameServices::dataPath() / relative))
        engine::Debug::LogError("{}: {}", what, problem);
    return loaded;
}

}  // namespace game
