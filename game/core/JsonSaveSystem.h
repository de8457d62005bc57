#pragma once
// The save record as one JSON object and a line break in "Save.json" in the persistent data
// folder. Members are named exactly as the record's fields; the enemy category maps are never
// written; members missing on reading keep the values of a new record.
//
// The file is replaced atomically and the copies it replaces are kept as backups. A file that
// does not parse is moved aside (logged, naming both paths) and the newest backup that parses is
// used instead, else a new record. A member of the wrong type keeps its initial value, with a
// warning. Without a folder (none configured) nothing is written or read.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ISaveSystem.h"

namespace game {

/// Where a loaded record came from.
enum class SaveSource {
    Missing,   // no file (one was created with an empty line), or no folder configured
    Empty,     // the file holds no text
    File,      // the file parsed
    Backup,    // the file did not parse; a backup did
    Unusable,  // neither the file nor any backup could be used
};

class JsonSaveSystem final : public ISaveSystem {
public:
    /// `folder` is the persistent data folder; empty means "keep nothing on disk".
    explicit JsonSaveSystem(const std::filesystem::path& folder);

    platform::Status Save(const SaveData& data) override;
    SaveData Load() override;

    struct Loaded {
        SaveData data;
        SaveSource source = SaveSource::Missing;
    };
    Loaded LoadWithSource();

    const std::filesystem::path& filePath() const { return _filePath; }

    /// The record as one line of JSON (no line break).
    static std::string ToJson(const SaveData& data);
    /// Reads a record from JSON text (lines already joined). Fails when the text is not a JSON
    /// object; members of the wrong type are listed in `warnings` and keep their initial values.
    static platform::Result<SaveData> FromJson(std::string_view text, std::vector<std::string>* warnings = nullptr);

private:
    std::filesystem::path _filePath;
};

}  // namespace game
