/*
 * Draws painted sprites through the on-disk picture cache and counts the painter's calls, which
 * tells a picture read from its file from one painted afresh. Each test points the static cache at
 * a folder of its own in SetUp, and TearDown turns the cache off before deleting that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "engine/render/PictureCache.h"
#include "engine/render/Sprite.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

/// A cache folder of the test's own, dropped with it.
class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test runs side by side out of each other's folder. The path is
        // only named here, not created.
        folder = fs::temp_directory_path() / ("fortline-picture-cache-" + std::to_string(std::random_device{}()));
        PictureCache::Use(folder, "1.2.3");
    }
    void TearDown() override {
        PictureCache::Use({}, {});
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    /// A 4 x 2 sprite keyed "sky", counting its paintings; its pixels are read at once.
    Color Draw(Color colour) {
        // A new sprite on each call holds no pixels from an earlier one, so the kept file alone
        // decides whether the painter runs.
        auto sprite = Sprite::CreatePainted("sky", 4, 2, [&] {
            ++paintings;
            return Bitmap(4, 2, colour);
        });
        // Must come before pixels(), the first use that triggers the painting.
        sprite->SetCacheKey("sky painted by abc");
        return sprite->pixels()->GetPixel(1, 1);
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    fs::path folder;
    int paintings = 0;
};

TEST_F(PictureCacheTest, AKeptPictureIsReadBackAndABadFileIsPaintedAgain) {
    EXPECT_EQ(Draw(Color::red()), Color::red());
    EXPECT_EQ(paintings, 1);
    const fs::path file = PictureCache::FileOf("sky painted by abc");
    ASSERT_TRUE(fs::exists(file));
    const std::string whole = Read(file);
    // Read back, the next run paints nothing: the colour it would paint now is not used.
    EXPECT_EQ(Draw(Color::blue()), Color::red());
    EXPECT_EQ(paintings, 1);

    struct Case {
        const char* file;
        std::function<std::string(std::string)> spoil;
    };
    // The changed pixel, version and painting leave the file's length as it was, so a size check
    // alone would miss them.
    const Case cases[] = {
        {"cut short", [](std::string t) { return t.substr(0, t.size() - 5); }},
        {"a pixel changed", [](std::string t) { t[t.size() - 3] ^= 0x40; return t; }},
        {"one byte too many", [](std::string t) { return t + "x"; }},
        {"empty", [](std::string) { return std::string(); }},
        {"not a picture", [](std::string) { return std::string("hello\n"); }},
        {"of another version", [](std::string t) { return t.replace(t.find("1.2.3"), 5, "1.2.4"); }},
        {"of another painting", [](std::string t) { return t.replace(t.find("abc"), 3, "abd"); }},
    };
    for (const Case& c : cases) {
        // Spoils the first red copy, not the green file the previous round left, so each case has
        // just one defect.
        Write(file, c.spoil(whole));
        const int before = paintings;
        EXPECT_EQ(Draw(Color::green()), Color::green()) << c.file;
        EXPECT_EQ(paintings, before + 1) << c.file;
        EXPECT_EQ(Draw(Color::blue()), Color::green()) << c.file << ": the new picture replaced the file";
    }
    // Another version of the game keeps its pictures apart.
    PictureCache::Use(folder, "2.0.0");
    // The folder still holds the green picture written under 1.2.3; getting blue shows it was not
    // used.
    EXPECT_EQ(Draw(Color::blue()), Color::blue());
}

TEST_F(PictureCacheTest, WithoutAFolderNothingIsKept) {
    PictureCache::Use({}, {});
    Draw(Color::red());
    Draw(Color::red());
    // Both draws are red, so only the count can show that the second was painted again.
    EXPECT_EQ(paintings, 2);
    EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
