#include "platform/Files.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace fs = std::filesystem;

namespace {

std::mutex g_hookMutex;
std::function<bool(ReplaceStage, const fs::path&)> g_faultHook;

bool FaultAt(ReplaceStage stage, const fs::path& target) {
    std::lock_guard lock(g_hookMutex);
    return g_faultHook && g_faultHook(stage, target);
}

std::string SystemError(int error) { return std::strerror(error); }  // NOLINT(concurrency-mt-unsafe)

Error FileError(std::string_view action, const fs::path& path, int error) {
    return Error{fmt::format("cannot {} {}: {}", action, path.string(), SystemError(error))};
}

Status WriteAll(int fd, std::string_view data, const fs::path& path) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return FileError("write", path, errno);
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return {};
}

Status SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return FileError("open the folder", folder, errno);
    int rc = ::fsync(fd);
    int error = errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename itself has happened.
    if (rc != 0 && error != EINVAL && error != EROFS) return FileError("sync the folder", folder, error);
    return {};
}

Status EnsureFolder(const fs::path& folder) {
    if (folder.empty()) return {};
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Error{fmt::format("cannot create the folder {}: {}", folder.string(), ec.message())};
    return {};
}

// Puts the temporary file in the target's place in one step. Keeping the old copy, the two names
// are exchanged; without a target yet, or on a file system that cannot exchange, it is a rename.
bool SwapIn(const fs::path& temporary, const fs::path& target, bool keepOldCopy) {
    if (keepOldCopy && ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0)
        return true;
    return ::rename(temporary.c_str(), target.c_str()) == 0;
}

// Keeps the copy about to be replaced as NAME.bak1, shifting older copies up to NAME.bakN.
// The current file stays in place throughout (it is hard-linked, not moved), so a crash here
// leaves the target untouched.
Status RotateBackups(const fs::path& target, int backups) {
    if (backups <= 0) return {};
    std::error_code ec;
    if (!fs::exists(target, ec)) return {};
    for (int n = backups; n > 1; --n) {
        fs::path older = BackupPath(target, n - 1);
        if (fs::exists(older, ec)) {
            fs::rename(older, BackupPath(target, n), ec);
            if (ec) return Error{fmt::format("cannot keep the backup {}: {}", older.string(), ec.message())};
        }
    }
    fs::path newest = BackupPath(target, 1);
    fs::remove(newest, ec);
    if (::link(target.c_str(), newest.c_str()) != 0) {
        // No hard links on this file system: copy instead.
        fs::copy_file(target, newest, fs::copy_options::overwrite_existing, ec);
        if (ec) return Error{fmt::format("cannot keep the backup {}: {}", newest.string(), ec.message())};
    }
    return {};
}

const char* KindOfFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a plain file";
}

// Asked before a file is opened (opening a device can have effects of its own) and again of the
// opened file, which may have been swapped in between.
Status CheckReadable(const struct stat& info, const fs::path& path) {
    if (!S_ISREG(info.st_mode))
        return Error{fmt::format("cannot read {}: not a regular file ({})", path.string(), KindOfFile(info.st_mode))};
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxReadFileBytes)
        return Error{fmt::format("cannot read {}: {} bytes is more than the {} a file read here may hold", path.string(),
                                 info.st_size, kMaxReadFileBytes)};
    return {};
}

}  // namespace

Result<std::string> ReadFile(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return FileError("read", path, errno);
    if (Status s = CheckReadable(info, path); !s) return Error{s.error()};
    // Non-blocking, so that a named pipe put in the file's place meanwhile cannot hold the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return FileError("read", path, errno);
    if (::fstat(fd, &info) != 0) {
        int error = errno;
        ::close(fd);
        return FileError("read", path, error);
    }
    if (Status s = CheckReadable(info, path); !s) {
        ::close(fd);
        return Error{s.error()};
    }
    std::string contents;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(fd);
            return FileError("read", path, error);
        }
        if (n == 0) break;
        contents.append(buffer, static_cast<size_t>(n));
        if (contents.size() > kMaxReadFileBytes) {  // grew while being read
            ::close(fd);
            return Error{fmt::format("cannot read {}: more than the {} bytes a file read here may hold", path.string(),
                                     kMaxReadFileBytes)};
        }
    }
    ::close(fd);
    return contents;
}

fs::path BackupPath(const fs::path& path, int n) {
    return fs::path(path.string() + ".bak" + std::to_string(n));
}

Status WriteFileAtomically(const fs::path& path, std::string_view contents, ReplaceOptions options) {
    AtomicFileWriter writer;
    if (Status s = writer.Open(path, options); !s) return s;
    if (Status s = writer.Write(contents); !s) return s;
    return writer.Commit();
}

std::optional<ReplacedFile::Identity> ReplacedFile::IdentityOf(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    return Identity{info.st_dev,          info.st_ino,           info.st_size,          info.st_mtim.tv_sec,
                    info.st_mtim.tv_nsec, info.st_ctim.tv_sec, info.st_ctim.tv_nsec};
}

Status ReplacedFile::Write(std::string_view contents, ReplaceOptions options) {
    // Bytes that a successful replacement synced, in a file nobody has touched since, are on the
    // disk already: another replacement would only wait for the same bytes again.
    _lastWriteSkipped = _inPlace && *_inPlace == contents && IdentityOf(_path) == _identity;
    if (_lastWriteSkipped) return {};
    _inPlace.reset();
    options.keepOldCopyAsNextTemporary = true;
    Status s = WriteFileAtomically(_path, contents, options);
    if (!s) return s;
    if (std::optional<Identity> written = IdentityOf(_path)) {
        _inPlace.emplace(contents);
        _identity = *written;
    }
    return s;
}

Status AppendLine(const fs::path& path, std::string_view line) {
    if (Status s = EnsureFolder(path.parent_path()); !s) return s;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return FileError("open", path, errno);
    std::string text(line);
    text += '\n';
    // One write call, so lines of concurrent writers never interleave.
    Status s = WriteAll(fd, text, path);
    ::close(fd);
    return s;
}

namespace {

// NAME.corrupt-YYYYMMDD-HHMMSS, with a counter when that exists already.
fs::path FreeAsidePath(const fs::path& path) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::error_code ec;
    fs::path aside = path.string() + ".corrupt-" + stamp;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = path.string() + ".corrupt-" + stamp + "-" + std::to_string(n);
    return aside;
}

}  // namespace

Result<fs::path> MoveAside(const fs::path& path) {
    fs::path aside = FreeAsidePath(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) return Error{fmt::format("cannot move {} aside: {}", path.string(), ec.message())};
    return aside;
}

Result<fs::path> CopyAside(const fs::path& path) {
    fs::path aside = FreeAsidePath(path);
    std::error_code ec;
    fs::copy_file(path, aside, fs::copy_options::none, ec);
    if (ec) return Error{fmt::format("cannot copy {} aside: {}", path.string(), ec.message())};
    return aside;
}

namespace {

// The old copy a replacement swapped out, opened to be written over in place; -1 when there is
// none to take: anything but a plain file of a single name (a backup's hard link must keep its
// contents, a link must not lead the write elsewhere) is removed, and a fresh file made instead.
int OpenToWriteOver(const fs::path& temporary) {
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1) return fd;
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return -1;
}

}  // namespace

AtomicFileWriter::~AtomicFileWriter() { Abort(); }

Status AtomicFileWriter::Open(const fs::path& target, ReplaceOptions options) {
    Abort();
    if (target.filename().empty()) return Error{fmt::format("cannot write {}: not a file name", target.string())};
    if (Status s = EnsureFolder(target.parent_path()); !s) return s;
    _target = target;
    _options = options;
    _written = 0;
    // A fixed name beside the target: a temporary file left by a crash is simply reused.
    _temporary = fs::path(target.string() + ".tmp");
    _fd = options.keepOldCopyAsNextTemporary ? OpenToWriteOver(_temporary) : -1;
    if (_fd < 0) _fd = ::open(_temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (_fd < 0) return FileError("create", _temporary, errno);
    return {};
}

Status AtomicFileWriter::Write(std::string_view data) {
    if (_fd < 0) return Error{fmt::format("cannot write {}: not open", _target.string())};
    Status s = WriteAll(_fd, data, _temporary);
    if (s) _written += data.size();
    return s;
}

Status AtomicFileWriter::Commit() {
    if (_fd < 0) return Error{fmt::format("cannot write {}: not open", _target.string())};
    // An old copy written over may have been longer. Its data and size are what the swap needs
    // on the disk; the times that fdatasync leaves out are not.
    const bool overOldCopy = _options.keepOldCopyAsNextTemporary;
    if ((overOldCopy && ::ftruncate(_fd, static_cast<off_t>(_written)) != 0) ||
        (overOldCopy ? ::fdatasync(_fd) : ::fsync(_fd)) != 0) {
        Status s = FileError("sync", _temporary, errno);
        Abort();
        return s;
    }
    int rc = ::close(_fd);
    _fd = -1;
    if (rc != 0) {
        Status s = FileError("write", _temporary, errno);
        Abort();
        return s;
    }
    if (FaultAt(ReplaceStage::TemporaryWritten, _target)) {
        _temporary.clear();  // as after a crash, the temporary file stays where it is
        return Error{fmt::format("cannot replace {}: interrupted (simulated crash)", _target.string())};
    }
    if (Status s = RotateBackups(_target, _options.backups); !s) {
        Abort();
        return s;
    }
    if (FaultAt(ReplaceStage::BackupsRotated, _target)) {
        _temporary.clear();
        return Error{fmt::format("cannot replace {}: interrupted (simulated crash)", _target.string())};
    }
    if (!SwapIn(_temporary, _target, _options.keepOldCopyAsNextTemporary)) {
        Status s = FileError("replace", _target, errno);
        Abort();
        return s;
    }
    _temporary.clear();
    return SyncFolder(_target.parent_path());
}

void AtomicFileWriter::Abort() {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
    if (!_temporary.empty()) {
        ::unlink(_temporary.c_str());
        _temporary.clear();
    }
}

namespace testing_hooks {
void SetReplaceFault(std::function<bool(ReplaceStage, const fs::path&)> hook) {
    std::lock_guard lock(g_hookMutex);
    g_faultHook = std::move(hook);
}
}  // namespace testing_hooks

}  // namespace platform
