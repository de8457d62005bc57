/*
 * Sends each message to the console, to an optional rotating file and to the registered LogCapture
 * objects, under one mutex held in a state built on first use. Captures register on construction
 * and unregister on destruction, and each keeps its own lines behind its own mutex. A write takes
 * the state lock first and then the capture's, an order that new code must keep to avoid a
 * deadlock.
 */
#include "engine/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> console;
    std::shared_ptr<spdlog::logger> file;
    std::vector<LogCapture*> captures;

    LogState() {
        console = spdlog::stderr_color_mt("fortline");
        console->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        console->set_level(spdlog::level::info);
    }
};

LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: break;
    }
    return spdlog::level::info;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console->log(ToSpd(level), message);
    if (s.file) s.file->log(ToSpd(level), message);
    // Captures get the message whatever its level, since level filtering happens inside the spdlog
    // loggers. The held lock also makes a capture's destructor wait until this loop is done with
    // its pointer.
    for (LogCapture* c : s.captures) c->Append(level, message);
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        s.file->flush();
        // spdlog's registry holds its own reference and refuses a duplicate name, so without the
        // drop the next rotating_logger_mt would throw.
        spdlog::drop("fortline-file");
        s.file.reset();
    }
    // An empty path only closes the current file.
    if (path.empty()) return;
    try {
        s.file = spdlog::rotating_logger_mt("fortline-file", path, Log::kFileBytes, Log::kRotatedFiles);
        s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
        s.file->set_level(spdlog::level::debug);
        // A warning is worth the disk write; what led up to it is written with it.
        s.file->flush_on(spdlog::level::warn);
    } catch (const spdlog::spdlog_ex& e) {
        // When the file cannot be opened, file stays null and messages still reach the console and
        // the captures.
        s.console->error("cannot write the log file {}: {}", path, e.what());
    }
}

void Log::SetConsoleLevel(LogLevel level) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.console->set_level(ToSpd(level));
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Append(LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    _lines.push_back({level, std::string(text)});
}

// Returns a copy, so the caller can walk it while other threads go on logging.
std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard lock(_mutex);
    return _lines;
}

std::vector<std::string> LogCapture::texts() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> out;
    out.reserve(_lines.size());
    for (const auto& l : _lines) out.push_back(l.text);
    return out;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// Compares whole texts, not parts: with one line "unit lost", asking for "unit" gives 0.
size_t LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(_mutex);
    return static_cast<size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& l) { return l.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

}  // namespace engine
