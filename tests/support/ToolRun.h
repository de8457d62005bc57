#pragma once
// Runs one fortline tool the way the command line does, with the source tree's assets and a data
// folder of the test's own, and captures what it prints. For the tests of app/ only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Cli.h"
#include "support/TempDir.h"

namespace testing_support {

struct ToolRun {
    int status;
    std::string out;
};

inline ToolRun RunTool(const TempDir& data, const std::string& tool, std::vector<std::string> args) {
    std::vector<std::string> words = {"fortline", "--data-dir", data.str(), "--set",
                                      std::string("assetsDir=") + FORTLINE_SOURCE_DIR + "/assets", tool};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    testing::internal::CaptureStdout();
    int status = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    return {status, testing::internal::GetCapturedStdout()};
}

}  // namespace testing_support
