#pragma once
// The log façade: console and a file in the data folder, with a capture sink for tests.
//   Debug::Log("Value is too big!");
//   Debug::Log("Levels: loaded {} levels", n);
#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
/// Writes one line. Safe from any thread.
void Write(LogLevel level, std::string_view message);
/// Starts writing a copy of every line to this file (appending). Empty path stops it.
void SetFile(const std::string& path);
/// Lowest level printed on the console (the file and captures get every line).
void SetConsoleLevel(LogLevel level);
}  // namespace Log

/// The log calls the game uses, named as the engines name them.
struct Debug {
    static void Log(std::string_view message) { engine::Log::Write(LogLevel::Info, message); }
    static void LogWarning(std::string_view message) { engine::Log::Write(LogLevel::Warning, message); }
    static void LogError(std::string_view message) { engine::Log::Write(LogLevel::Error, message); }
    template <class... A>
    static void Log(fmt::format_string<A...> f, A&&... a) {
        engine::Log::Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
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
