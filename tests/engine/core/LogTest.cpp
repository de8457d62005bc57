/*
 * Checks the engine's log file by writing lines through engine::Debug and reading the file back
 * from a temporary directory. LogFile points the log at that directory and switches it away again
 * at scope end. Plain debug lines can stay buffered until a warning comes, so a test that wants
 * them on disk switches the file away before reading.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LogFile {
    // dir stands before path because path is built from it. The destructor body switches the log
    // away before dir itself is destroyed.
    testing_support::TempDir dir;
    fs::path path = dir / "fortline.log";
    LogFile() { engine::Log::SetFile(path.string()); }
    ~LogFile() { engine::Log::SetFile(""); }
};

TEST(Log, TheGamesStepLinesAreDebugLinesAndKeptInTheFile) {
    engine::LogCapture capture;
    LogFile file;
    engine::Debug::Log("Levels: loaded {} levels", 3);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Debug);
    engine::Log::SetFile("");
    EXPECT_NE(ReadAll(file.path).find("debug Levels: loaded 3 levels"), std::string::npos);
}

TEST(Log, TheFileIsWrittenOutOnAWarningNotOnEveryLine) {
    LogFile file;
    engine::Debug::Log("step one");
    EXPECT_EQ(ReadAll(file.path).find("step one"), std::string::npos);
    engine::Debug::LogWarning("something went wrong");
    const std::string text = ReadAll(file.path);
    EXPECT_NE(text.find("step one"), std::string::npos);
    EXPECT_NE(text.find("something went wrong"), std::string::npos);
}

TEST(Log, TheFileRotatesInAFewFilesOfAboutOneMegabyte) {
    LogFile file;
    const std::string line(1000, 'x');
    // The text alone comes to about kRotatedFiles + 2 full files, one more than may remain, so the
    // oldest must have been dropped.
    for (size_t i = 0; i < (engine::Log::kRotatedFiles + 2) * engine::Log::kFileBytes / line.size(); ++i)
        engine::Debug::Log(line);
    engine::Log::SetFile("");
    size_t files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.dir.path())) {
        ++files;
        EXPECT_LE(entry.file_size(), engine::Log::kFileBytes) << entry.path();
    }
    EXPECT_EQ(files, engine::Log::kRotatedFiles + 1);
    EXPECT_TRUE(fs::exists(file.dir / "fortline.1.log"));
}

}  // namespace
