#pragma once
// Loads a level file into the level catalogue. The file is read and checked completely first:
// on any problem the catalogue keeps its levels, ready flag and version, and the error names the
// file and the problem.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "game/levels/GameLevelSO.h"
#include "game/levels/LevelFileReader.h"
#include "platform/Result.h"

namespace game {

class ConverterJSONLevels : public engine::Component {
public:
    /// The catalogue it fills.
    const std::shared_ptr<game::GameLevelSO>& GameLevelSO() const { return _gameLevelSO; }
    void SetGameLevelSO(std::shared_ptr<game::GameLevelSO> catalogue) { _gameLevelSO = std::move(catalogue); }
    bool IsReady() const { return _isReady; }
    void SetIsReady(bool ready) { _isReady = ready; }

    /// Path of the last file it was asked to read.
    std::string DataFile;
    /// The last file's text, lines joined.
    std::string textAsset;

    /// Loads the file into the catalogue and records `newBalanceVersion` as its version.
    platform::Status LoadLevels(const std::string& levelDataFile, int newBalanceVersion);
    /// The outcome of the last LoadLevels, problems included.
    const LevelFileReport& lastReport() const { return _lastReport; }

private:
    std::shared_ptr<game::GameLevelSO> _gameLevelSO;
    bool _isReady = false;
    LevelFileReport _lastReport;
};

}  // namespace game
