#pragma once
// Decides, once per app start, which level file fills the level catalogue: the copy downloaded
// earlier, a fresh download from the cloud storage, or the default copy installed with the game.
// The choice rests on the version of the file last loaded (the save record) and the version the
// cloud offers (the remote value "currentVersionBalanceGameLevels").
//
// The catalogue lives only as long as the process, so the loader fills it when it wakes: with the
// downloaded copy at its recorded version if there is one that passes the checks, else with the
// default copy. The decision about a newer file then runs in the background, and nothing in the
// start-up waits for it.
//
// A download lands in a file of its own and is checked completely (the level rules, and the
// scene's extra checks, the same as `fortline levels check`) before it replaces the copy or the
// catalogue's levels; a file that fails is kept aside as "LevelData.json.rejected" with a log line.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/levels/ConverterJSONLevels.h"
#include "game/levels/GameLevelSO.h"
#include "game/levels/LevelFileReader.h"
#include "platform/CloudStorage.h"

namespace game {

class CloudLevelLoader : public engine::Component {
public:
    std::shared_ptr<game::GameLevelSO> GameLevelSO;
    /// The level file object's address; empty: the cloud bucket's address + "/LevelData.json".
    std::string cloudStoragePath;
    /// Checks beyond the level rules that a level file must pass (the scene sets the enemy kinds').
    LevelFileCheck extraCheck;

    const std::string& FilePath() const { return filePath; }
    bool IsReady() const { return isReady; }
    bool IsReadyNewJsonBalance() const { return isReadyNewJsonBalance; }
    ConverterJSONLevels* converter() const { return converterJSONLevels.get(); }

    std::string filePath;
    std::string filePathDefaultLevelData;
    std::optional<platform::StorageReference> _storageRef;
    bool isReady = false;
    bool isReadyNewJsonBalance = false;
    int currentVerBalance = 0;
    int cloudVerBalance = 0;
    engine::Ref<ConverterJSONLevels> converterJSONLevels;

    void Awake() override;
    void Start() override;

    /// Loads the default copy into the catalogue with version 0.
    void ConvertFileDefaultBalance();
    /// Loads the checked download into the catalogue with the cloud's version.
    void ConvertFileNewBalance();

private:
    engine::Routine Run();
    struct Download {
        bool done = false;
        bool succeeded = false;
    };
    /// Downloads the cloud object beside the copy; the answer arrives on the main thread.
    std::shared_ptr<Download> DownloadFileAsync();
    /// Reads and checks a level file; on a problem logs it and returns false.
    bool Passes(const std::filesystem::path& file);
    void KeepAside(const std::filesystem::path& file);
    std::filesystem::path downloadPath() const { return filePath + ".download"; }
};

}  // namespace game
