#pragma once
// Runs the fortline command line in the test's process and keeps what it printed (app tests only).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Cli.h"

namespace testing_support {

struct FortlineRun {
    int status;
    std::string out;
    std::string err;
};

inline FortlineRun Fortline(std::vector<std::string> args) {
    args.insert(args.begin(), "/some/build/folder/app/fortline");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = app::RunCommandLine(static_cast<int>(argv.size()), argv.data());
    std::string out = testing::internal::GetCapturedStdout();
    return {status, out, testing::internal::GetCapturedStderr()};
}

}  // namespace testing_support
