#pragma once
// The log façade: console and a file in the state folder, with a capture sink for tests.
//   Debug::Log("Levels: loaded {} levels", n);        the game's step-by-step lines (debug level)
//   Debug::LogWarning("Value is too big!");
// The file keeps every line, in a few files of about 1 MB that rotate, and is written out on
// each warning or error and when it is closed, not on every line.
#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

namespace Log {
/// Writes one line. Safe from any thread.
void Write(LogLevel level, std::string_view message);
/// The rotation of the log file: when it reaches kFileBytes it becomes NAME.1.log (NAME.1 becomes
/// NAME.2, ...), keeping kRotatedFiles old files.
inline constexpr size_t kFileBytes = 1024 * 1024;
inline constexpr size_t kRotatedFiles = 3;
/// Starts writing a copy of every line to this file (appending, rotating). Empty path flushes and stops it.
void SetFile(const std::string& path);
/// Lowest level printed on the console (the file and captures get every line).
void SetConsoleLevel(LogLevel level);
}  // namespace Log

/// The log calls the game uses, named as the engines name them.
struct Debug {
    static void Log(std::string_view message) { engine::Log::Write(LogLevel::Debug, message); }
    static void LogWarning(std::string_view message) { engine::Log::Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { engine::Log::Write(LogLevel::Error, message); }
    template <class... A>
    static void Log(fmt::format_string<A...> f, A&&... a) {
        engine::Log::Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogWarning(fmt::format_string<A...> f, A&&... a) {
        engine::Log::Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void LogError(fmt::format_string<A...> f, A&&... a) {
        engine::Log::Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
};

/// Collects every line logged while it lives (tests assert exact lines with it).
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    std::vector<std::string> texts() const;
    bool Contains(std::string_view text) const;
    size_t Count(std::string_view text) const;
    void Clear();

    void Append(LogLevel level, std::string_view text);

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
};

}  // namespace engine
