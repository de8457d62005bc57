/*
 * Reads a level file, joins its lines, has LevelFileReader parse and check the result, and passes
 * levels without problems on to the catalogue. The catalogue is reached last, so an earlier
 * failure cannot alter it.
 */
#include "game/levels/ConverterJSONLevels.h"

#include <filesystem>

#include "engine/Log.h"
#include "game/core/JoinLines.h"
#include "platform/Files.h"

namespace game {

platform::Status ConverterJSONLevels::LoadLevels(const std::string& levelDataFile, int newBalanceVersion) {
    // Set before the checks, so it names the file asked for even when the load fails;
    // CloudLevelLoader compares it with its own path.
    DataFile = levelDataFile;
    textAsset.clear();
    if (levelDataFile.empty()) {
        engine::Debug::LogError("Level data file is not assigned!");
        _lastReport = {};
        return platform::Error{"Level data file is not assigned!"};
    }
    std::error_code ec;
    if (std::filesystem::is_regular_file(levelDataFile, ec)) {
        platform::Result<std::string> text = platform::ReadFile(levelDataFile);
        if (text) {
            textAsset = JoinLines(text.value());
            if (textAsset.empty()) engine::Debug::Log("Load NOT COMPLETE / JSON file IsNullOrEmpty");
            _lastReport = LevelFileReader::Parse(textAsset, levelDataFile);
        } else {
            // The text could not be read, so LevelFileReader tries the path itself and supplies
            // the report used below.
            _lastReport = LevelFileReader::ReadFile(levelDataFile);
        }
    } else {
        _lastReport = LevelFileReader::ReadFile(levelDataFile);
    }

    if (!_lastReport.ok()) {
        for (const LevelFileProblem& p : _lastReport.problems) engine::Debug::LogError("Levels: {}", p.Describe());
        engine::Debug::LogError("Levels: {} was not loaded; the catalogue keeps its levels", levelDataFile);
        return platform::Error{_lastReport.Summary()};
    }
    if (!_gameLevelSO) {
        engine::Debug::LogError("Levels: no level catalogue to load {} into", levelDataFile);
        return platform::Error{"no level catalogue"};
    }
    // AddLevels tests keys and rules for itself, and its refusal becomes an error here.
    if (!_gameLevelSO->AddLevels(*_lastReport.data, newBalanceVersion))
        return platform::Error{levelDataFile + ": the levels could not be added"};
    return {};
}

}  // namespace game
