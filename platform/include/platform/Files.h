#pragma once
// Whole-file reads and crash-safe replacement. A replaced file is written to a temporary file in
// the same folder, flushed, synced and renamed over the old one (or exchanged with it, the old
// copy staying as the next temporary file), and the folder is synced, so a crash or power cut
// leaves either the old or the new contents, never a torn file. The copies being replaced are
// kept as rotating backups NAME.bak1 (newest) .. NAME.bakN.
#include "platform/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The largest file ReadFile takes in. What the game reads from outside (settings, saves,
/// preferences, level files, tables, remote documents, local copies of downloads) is kilobytes;
/// the cap keeps a wrong or hostile path (a disk image, a huge log) from filling the memory.
inline constexpr std::uintmax_t kMaxReadFileBytes = 16u * 1024u * 1024u;

/// Reads the whole file. Every read of a file from outside the program goes through here: only a
/// regular file of at most kMaxReadFileBytes is read; anything else (a named pipe, a device, a
/// folder, a bigger file) is refused with an error naming the file, without waiting on it.
Result<std::string> ReadFile(const std::filesystem::path& path);

struct ReplaceOptions {
    /// How many previous copies to keep (0: none).
    int backups = 3;
    /// The replaced copy is swapped out to the temporary file's name, and the next replacement
    /// writes over it in place (unless it is also a backup's hard link): the swap frees nothing
    /// and the next copy needs no new blocks, so the file's sync waits for its data alone. A
    /// temporary file holding the previous contents stays beside the target.
    bool keepOldCopyAsNextTemporary = false;
};

/// Replaces the file's contents atomically (creating the folder when needed).
Status WriteFileAtomically(const std::filesystem::path& path, std::string_view contents,
                           ReplaceOptions options = {});

/// A file that one owner replaces again and again (the save record, the preferences), each time
/// as WriteFileAtomically does, keeping the old copy as the next temporary file. It remembers what
/// its last successful replacement put there and which file that left in place: the same bytes
/// again, while that file is still there untouched, have nothing to make durable, so they are not
/// written (no temporary file, no sync, no backup kept; the call succeeds). A failed replacement
/// forgets, so the next write goes to the disk.
class ReplacedFile {
public:
    explicit ReplacedFile(std::filesystem::path path) : _path(std::move(path)) {}

    const std::filesystem::path& path() const { return _path; }
    Status Write(std::string_view contents, ReplaceOptions options = {});
    /// Whether the last Write found its bytes in place already and wrote nothing.
    bool lastWriteSkipped() const { return _lastWriteSkipped; }

private:
    /// What tells one state of a file from another without reading it.
    struct Identity {
        uint64_t device = 0, inode = 0;
        int64_t size = 0, modifiedSeconds = 0, modifiedNanoseconds = 0, changedSeconds = 0, changedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };
    static std::optional<Identity> IdentityOf(const std::filesystem::path& path);

    std::filesystem::path _path;
    std::optional<std::string> _inPlace;  // the bytes of the last successful write, while trusted
    Identity _identity;                   // the file that write left
    bool _lastWriteSkipped = false;
};

/// Appends one line (a line break is added) in a single write, creating the file and its folder.
Status AppendLine(const std::filesystem::path& path, std::string_view line);

/// The path of backup number n (1 = newest) of a file.
std::filesystem::path BackupPath(const std::filesystem::path& path, int n);

/// Moves a file that could not be used out of the way, to NAME.corrupt-YYYYMMDD-HHMMSS (with a
/// counter when that exists). Returns the new path.
Result<std::filesystem::path> MoveAside(const std::filesystem::path& path);
/// As MoveAside, but the file stays where it is too: for a file that is still read from, whose
/// original must survive the next write over it.
Result<std::filesystem::path> CopyAside(const std::filesystem::path& path);

/// Builds a file's replacement piece by piece (downloads), then puts it in place atomically.
/// Destroyed without Commit(), it removes its temporary file and leaves the target untouched.
class AtomicFileWriter {
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    Status Open(const std::filesystem::path& target, ReplaceOptions options = {});
    Status Write(std::string_view data);
    /// Flushes, syncs, keeps backups, renames over the target and syncs the folder.
    Status Commit();
    /// Drops the temporary file.
    void Abort();

    bool isOpen() const { return _fd >= 0; }
    const std::filesystem::path& temporaryPath() const { return _temporary; }
    size_t bytesWritten() const { return _written; }

private:
    std::filesystem::path _target;
    std::filesystem::path _temporary;
    ReplaceOptions _options;
    int _fd = -1;
    size_t _written = 0;
};

/// Points in an atomic replacement where a test can simulate a crash.
enum class ReplaceStage {
    TemporaryWritten,  // the new contents are synced in the temporary file; nothing renamed yet
    BackupsRotated,    // the previous copies are kept; the target is not yet replaced
};

namespace testing_hooks {
/// While set, the hook is asked at each stage; returning true stops the replacement there as a
/// crash would (the temporary file stays, the target is untouched) and the call fails.
/// Pass nullptr to remove it. Not for production code.
void SetReplaceFault(std::function<bool(ReplaceStage, const std::filesystem::path& target)> hook);
}  // namespace testing_hooks

}  // namespace platform
