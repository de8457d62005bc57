/*
 * Saves window options to a JSON record and reads them back, then checks that a missing or
 * unusable record leaves a new window's options at their defaults.
 */
#include <gtest/gtest.h>

#include "app/WindowMemory.h"
#include "support/TempDir.h"

namespace {

TEST(WindowMemory, TheNextGameOpensAsTheLastOneWasLeft) {
    testing_support::TempDir config;
    engine::WindowOptions left;
    left.width = 900;
    left.height = 1000;
    left.fullscreen = true;
    app::RememberWindow(config / "window.json", left);
    engine::WindowOptions next;
    app::RecallWindow(config / "window.json", next);
    EXPECT_EQ(next.width, 900);
    EXPECT_EQ(next.height, 1000);
    EXPECT_TRUE(next.fullscreen);
}

TEST(WindowMemory, AMissingOrUnusableRecordLeavesTheDefaults) {
    testing_support::TempDir config;
    for (const char* text : {"", "[]", R"({"size": "0x0", "fullscreen": "yes"})", R"({"size": 12})"}) {
        SCOPED_TRACE(text);
        // The empty text writes no file, so that round covers the missing record.
        if (*text) config.Write("window.json", text);
        engine::WindowOptions window;
        app::RecallWindow(config / "window.json", window);
        // Compared with a fresh WindowOptions, so changing the defaults does not break the test.
        EXPECT_EQ(window.width, engine::WindowOptions{}.width);
        EXPECT_EQ(window.height, engine::WindowOptions{}.height);
        EXPECT_FALSE(window.fullscreen);
    }
}

}  // namespace
