#pragma once
// The save record as one JSON object and a line break in "Save.json" in the persistent data
// folder. Members are named exactly as the record's fields; the enemy category maps are never
// written; members missing on reading keep the values of a new record.
//
// The file is replaced atomically. Backups keep history: the copy being replaced is kept at the
// first write of a run and then at most once an hour, so a stream of saves within one battle
// cannot push every older copy out. A record that this run wrote last, to a file still as that
// write left it, is not written again (the disk holds it already; no backup is kept for it). A
// file that cannot be used (it does not parse, holds no text, or holds none of the record's
// members, as "{}") is moved aside (logged, naming both paths) and the newest backup holding a
// record is used instead; a missing file next to such a backup is restored from it too. With no
// good backup an empty or missing file is a new player's (a new record), a broken one gives a new
// record with an error. A member of the wrong type keeps its initial value, with a warning, and
// the original file is copied aside. Without a folder (none configured) nothing is written or
// read.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/ISaveSystem.h"
#include "platform/Files.h"

namespace game {

/// Where a loaded record came from.
enum class SaveSource {
    Missing,   // no file (one was created with an empty line), or no folder configured
    Empty,     // the file holds no text
    File,      // the file parsed
    Backup,    // the file was missing or could not be used; a backup could
    Unusable,  // neither the file nor any backup could be used
};

class JsonSaveSystem final : public ISaveSystem {
public:
    /// Seconds between two keepings of a backup within one run.
    static constexpr double kBackupIntervalSeconds = 3600;

    /// `folder` is the persistent data folder; empty means "keep nothing on disk". `clock` gives
    /// seconds on a steady clock (tests pass their own) for spacing backups.
    explicit JsonSaveSystem(const std::filesystem::path& folder, std::function<double()> clock = {});

    platform::Status Save(const SaveData& data) override;
    SaveData Load() override;

    struct Loaded {
        SaveData data;
        SaveSource source = SaveSource::Missing;
    };
    Loaded LoadWithSource();

    const std::filesystem::path& filePath() const { return _file.path(); }

    /// The record as one line of JSON (no line break).
    static std::string ToJson(const SaveData& data);
    /// Reads a record from JSON text (lines already joined). Fails when the text is not a JSON
    /// object; members of the wrong type are listed in `warnings` and keep their initial values.
    static platform::Result<SaveData> FromJson(std::string_view text, std::vector<std::string>* warnings = nullptr);

private:
    /// Logs what was done with a file that could not be used as it is.
    void KeepAside(const platform::Result<std::filesystem::path>& aside, std::string_view problem,
                   std::string_view how) const;

    platform::ReplacedFile _file;
    std::function<double()> _clock;
    std::optional<double> _lastRotation;  // when backups were last kept in this run
};

}  // namespace game
