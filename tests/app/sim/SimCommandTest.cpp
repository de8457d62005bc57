#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "support/TempDir.h"

namespace {

struct Outcome {
    int status;
    std::string out;
};

Outcome Fortline(std::vector<std::string> args) {
    args.insert(args.begin(), "fortline");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    int status = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    return {status, testing::internal::GetCapturedStdout()};
}

class SimCommandTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("FORTLINE_ASSETS_DIR", FORTLINE_SOURCE_DIR "/assets", 1); }
    testing_support::TempDir data;
};

TEST_F(SimCommandTest, ACampaignOfTheFirstLevelsIsWonOnOneSaveAndReportedAsJsonLines) {
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--campaign", "1-2", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    std::istringstream lines(o.out);
    std::vector<nlohmann::json> battles;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) battles.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(battles.size(), 2u) << o.out;
    for (size_t i = 0; i < battles.size(); ++i) {
        const auto& b = battles[i];
        EXPECT_EQ(b["level"], static_cast<int>(i) + 1);
        EXPECT_EQ(b["result"], "victory") << b.dump();
        EXPECT_GE(b["stars"].get<int>(), 1);
        EXPECT_GT(b["coinsGot"].get<int>(), 0);
        EXPECT_EQ(b["enemiesSent"], b["totalEnemy"]);
        EXPECT_GT(b["fortressHealth"].get<double>(), 0);
        EXPECT_GT(b["gameSeconds"].get<double>(), 5);
    }
    // The run played on its own folder: the save record is there.
    EXPECT_FALSE(data.Read("data/Save.json").empty());
}

TEST_F(SimCommandTest, BadArgumentsAreRefusedWithoutPlaying) {
    EXPECT_EQ(Fortline({"--data-dir", data.str(), "sim", "--campaign", "5-2"}).status, 2);
    EXPECT_EQ(Fortline({"--data-dir", data.str(), "sim"}).status, 2);
}

TEST_F(SimCommandTest, AnEmptyDataFolderIsAnErrorNotTheUsersFolders) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    const Case cases[] = {
        {{"--data-dir", "", "sim", "--level", "1"}, "--data-dir: must name a folder, not be empty"},
        {{"--data-dir="}, "--data-dir: 1 required DIR missing"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        Outcome o = Fortline(c.args);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(o.status, 0);
        EXPECT_EQ(o.out, "");
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

TEST_F(SimCommandTest, ANamedPipeInTheSavesPlaceIsMovedAsideAndTheRunGoesOn) {
    std::filesystem::create_directories(data / "data");
    ASSERT_EQ(::mkfifo((data / "data/Save.json").c_str(), 0600), 0);
    Outcome o = Fortline({"--data-dir", data.str(), "sim", "--level", "1", "--bot", "greedy", "--json"});
    ASSERT_EQ(o.status, 0) << o.out;
    EXPECT_EQ(nlohmann::json::parse(o.out)["result"], "victory") << o.out;
    EXPECT_TRUE(std::filesystem::is_regular_file(data / "data/Save.json"));
}

}  // namespace
