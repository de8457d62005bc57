/*
 * Looks fonts up among those installed on the machine that runs the tests: a known family in two
 * weights, a made-up family, and a configuration that lists no fonts. The last case changes
 * FONTCONFIG_FILE for the whole process and puts it back before asserting on the result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/FontFiles.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

TEST(FontFilesTest, TheUiFamilyIsFoundInBothWeights) {
    // fonts-dejavu-core is one of the project's dependencies.
    const std::optional<FontFile> regular = FindFontFile(kUiFontFamily, false);
    const std::optional<FontFile> bold = FindFontFile(kUiFontFamily, true);
    ASSERT_TRUE(regular && bold);
    EXPECT_EQ(regular->family, kUiFontFamily);
    EXPECT_EQ(bold->family, kUiFontFamily);
    EXPECT_TRUE(std::filesystem::is_regular_file(regular->path)) << regular->path;
    EXPECT_TRUE(std::filesystem::is_regular_file(bold->path)) << bold->path;
    // Two different files, so bold is not just the regular face handed back again.
    EXPECT_NE(regular->path, bold->path);
}

TEST(FontFilesTest, AMissingFamilyGetsTheClosestInstalledOneAndNoFontsAtAllGetNothing) {
    const std::optional<FontFile> other = FindFontFile("No Such Family At All", false);
    ASSERT_TRUE(other);
    EXPECT_NE(other->family, "No Such Family At All");
    EXPECT_TRUE(std::filesystem::is_regular_file(other->path));

    // A configuration that lists no font folder: a machine without fonts.
    testing_support::TempDir dir;
    const std::string config = dir.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n").string();
    const char* before = std::getenv("FONTCONFIG_FILE");
    // Copied into a string because the setenv below may invalidate the pointer from getenv;
    // nullopt keeps an unset variable apart from an empty one.
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("FONTCONFIG_FILE", config.c_str(), 1);
    const std::optional<FontFile> none = FindFontFile(kUiFontFamily, false);
    if (saved) setenv("FONTCONFIG_FILE", saved->c_str(), 1);
    else unsetenv("FONTCONFIG_FILE");
    EXPECT_FALSE(none) << none->path;
}

}  // namespace
