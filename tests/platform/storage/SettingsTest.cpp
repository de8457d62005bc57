/*
 * Checks where the game's settings and folders come from and which source wins. Settings are
 * merged in layers onto built-in defaults: the shipped file, the user's file, the environment and
 * then the command line, and each value remembers the layer that set it. The path tests work out
 * the data, config, cache, state and assets folders from an environment or a given root.
 * Environments are passed in as fixed tables, so the results do not depend on the machine that
 * runs the tests.
 */
#include "platform/Paths.h"
#include "platform/Settings.h"

#include "engine/Log.h"
#include "support/TempDir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using platform::Settings;
using platform::SettingsOrigin;
using testing_support::TempDir;

namespace {

// The latency goes from 2 in the shipped file to 0.5 in the environment and 0 on the command line.
// The fill rate goes from 0.5 to 0.25 and stops there, as no later layer names it.
TEST(Settings, LaterLayersOverrideEarlierOnes) {
    TempDir dir;
    auto shipped = dir.Write("assets/settings.json",
                             R"({"remoteConfigUrl": "RemoteConfig.json", "adsFillRate": 0.5, "adsLatencySeconds": 2})");
    auto user = dir.Write("config/settings.json", R"({"adsFillRate": 0.25, "pushServerKey": "from-user-file"})");
    Settings s;
    ASSERT_TRUE(s.MergeFile(shipped, SettingsOrigin::ShippedFile).ok());
    ASSERT_TRUE(s.MergeFile(user, SettingsOrigin::UserFile).ok());
    ASSERT_TRUE(s.MergeEnvironment(platform::FixedEnvironment({{"FORTLINE_ADS_LATENCY_SECONDS", "0.5"},
                                                               {"FORTLINE_PUSH_SERVER_KEY", "from-env"}}))
                    .ok());
    ASSERT_TRUE(s.ApplyOverrides(std::vector<std::string>{"adsLatencySeconds=0", "pushEndpoint=http://127.0.0.1:1/send"})
                    .ok());

    EXPECT_DOUBLE_EQ(s.adsFillRate(), 0.25);
    EXPECT_EQ(s.OriginOf("adsFillRate"), SettingsOrigin::UserFile);
    EXPECT_DOUBLE_EQ(s.adsLatencySeconds(), 0.0);
    EXPECT_EQ(s.OriginOf("adsLatencySeconds"), SettingsOrigin::CommandLine);
    // The key has a type of its own, and its text has to be asked for explicitly with reveal().
    EXPECT_EQ(s.pushServerKey().reveal(), "from-env");
    EXPECT_EQ(s.pushEndpoint(), "http://127.0.0.1:1/send");
    EXPECT_DOUBLE_EQ(s.adsShowSeconds(), 5.0);  // untouched default
}

TEST(Settings, BadValuesAreReportedByNameAndKeepTheEarlierValue) {
    struct Case {
        const char* assignment;
        const char* mentions;
    };
    const Case cases[] = {
        {"adsFillRate=1.5", "adsFillRate"},        // out of range
        {"adsFillRate=lots", "adsFillRate"},       // not a number
        {"noSuchKey=1", "noSuchKey"},              // unknown
        {"adsFillRate", "key=value"},              // no value
        {"networkOverride=maybe", "networkOverride"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignment);
        // A new object for each case, so the fill rate compared below is the default of 1.0 and
        // not left over from another assignment.
        Settings s;
        platform::Status st = s.ApplyOverride(c.assignment);
        ASSERT_FALSE(st.ok());
        EXPECT_NE(st.error().find(c.mentions), std::string::npos) << st.error();
        EXPECT_DOUBLE_EQ(s.adsFillRate(), 1.0);
    }
}

// One bad key makes the merge report an error, but the other keys of the same file still apply.
// The caller can therefore warn and carry on.
TEST(Settings, FileProblemsNameTheFileAndSparesTheGoodKeys) {
    TempDir dir;
    auto file = dir.Write("settings.json", R"({"adsFillRate": "high", "adsShowSeconds": 3})");
    Settings s;
    platform::Status st = s.MergeFile(file, SettingsOrigin::ShippedFile);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().find(file.string()), std::string::npos);
    EXPECT_DOUBLE_EQ(s.adsShowSeconds(), 3.0);
    EXPECT_DOUBLE_EQ(s.adsFillRate(), 1.0);

    auto broken = dir.Write("broken.json", "{\"adsShowSeconds\": ");
    st = s.MergeFile(broken, SettingsOrigin::UserFile);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().find("broken.json"), std::string::npos);
    // A file that does not exist is no error, since a user need not have one.
    EXPECT_TRUE(s.MergeFile(dir / "absent.json", SettingsOrigin::UserFile).ok());

    // 200000 nested arrays must be refused while parsing; the message gives the file and the
    // reason, and the value merged earlier stays.
    auto deep = dir.Write("deep.json", "{\"adsShowSeconds\": " + std::string(200000, '[') + std::string(200000, ']') + "}");
    st = s.MergeFile(deep, SettingsOrigin::UserFile);
    ASSERT_FALSE(st.ok());
    EXPECT_NE(st.error().find(deep.string() + ": not valid JSON: arrays and objects nested more than 64 deep"),
              std::string::npos)
        << st.error();
    // Still the 3 from the first file: neither the broken file nor the deep one changed it.
    EXPECT_DOUBLE_EQ(s.adsShowSeconds(), 3.0);
}

// The shipped file and the command line are both refused as sources for the key. Their error
// messages must not contain the value, as messages tend to end up in logs.
TEST(Settings, SecretIsTakenOnlyFromTheEnvironmentOrTheUserFile) {
    TempDir dir;
    auto shipped = dir.Write("shipped.json", R"({"pushServerKey": "in-the-repository"})");
    Settings s;
    platform::Status st = s.MergeFile(shipped, SettingsOrigin::ShippedFile);
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().find("in-the-repository"), std::string::npos) << "the value must not be echoed";
    st = s.ApplyOverride("pushServerKey=on-the-command-line");
    ASSERT_FALSE(st.ok());
    EXPECT_EQ(st.error().find("on-the-command-line"), std::string::npos);
    EXPECT_TRUE(s.pushServerKey().empty());

    ASSERT_TRUE(s.MergeEnvironment(platform::FixedEnvironment({{"FORTLINE_PUSH_SERVER_KEY", "k-123"}})).ok());
    EXPECT_EQ(s.pushServerKey().reveal(), "k-123");
    // The listing of settings is meant to be shown, so the key's text must not appear in any
    // entry, whatever that entry is called.
    for (const auto& [key, shown] : s.Describe()) EXPECT_EQ(shown.find("k-123"), std::string::npos) << key;
}

// An underscore goes before each capital and the whole is put in upper case, so "assetsDir"
// becomes "ASSETS_DIR" behind the prefix.
TEST(Settings, EnvironmentNamesAndAddresses) {
    EXPECT_EQ(Settings::EnvironmentName("remoteConfigUrl"), "FORTLINE_REMOTE_CONFIG_URL");
    EXPECT_EQ(Settings::EnvironmentName("assetsDir"), "FORTLINE_ASSETS_DIR");
    for (const std::string& key : Settings::Keys()) EXPECT_TRUE(Settings::EnvironmentName(key).starts_with("FORTLINE_"));

    EXPECT_EQ(platform::ResolveAddress("RemoteConfig.json", "/opt/fortline/assets"),
              "file:///opt/fortline/assets/RemoteConfig.json");
    // An absolute path ignores the base folder, and the space becomes %20 because the result is a
    // URL.
    EXPECT_EQ(platform::ResolveAddress("/srv/my config.json", "/x"), "file:///srv/my%20config.json");
    EXPECT_EQ(platform::ResolveAddress("http://127.0.0.1:8080/rc", "/x"), "http://127.0.0.1:8080/rc");
    // An empty address stays empty and does not turn into the URL of the base folder.
    EXPECT_EQ(platform::ResolveAddress("", "/x"), "");
}

// Reads the real file from the source tree, so a mistyped key or a bad value in it fails here
// before the game is ever started.
TEST(Settings, ShippedSettingsFileIsValidAndHoldsNoSecret) {
    Settings s;
    fs::path shipped = fs::path(FORTLINE_SOURCE_DIR) / "assets/settings.json";
    ASSERT_TRUE(fs::exists(shipped));
    platform::Status st = s.MergeFile(shipped, SettingsOrigin::ShippedFile);
    EXPECT_TRUE(st.ok()) << st.error();
    EXPECT_TRUE(s.pushServerKey().empty());
    // The shipped address has to be a path relative to the assets folder; a web address there
    // would make this check fail.
    fs::path remote = fs::path(FORTLINE_SOURCE_DIR) / "assets" / s.remoteConfigUrl();
    EXPECT_TRUE(fs::exists(remote)) << remote;
}

// XDG_CONFIG_HOME is absolute and is used. XDG_CACHE_HOME is relative, which the XDG rules say to
// ignore, so the cache falls back to the default below HOME, as do the two folders that are not
// set.
TEST(Paths, XdgFoldersAndTheirDefaults) {
    auto paths = platform::Paths::FromXdg(platform::FixedEnvironment(
        {{"HOME", "/home/p"}, {"XDG_CONFIG_HOME", "/etc-like/cfg"}, {"XDG_CACHE_HOME", "relative/ignored"}}));
    ASSERT_TRUE(paths.ok()) << paths.error();
    EXPECT_EQ(paths.value().data(), "/home/p/.local/share/fortline");
    EXPECT_EQ(paths.value().config(), "/etc-like/cfg/fortline");
    EXPECT_EQ(paths.value().cache(), "/home/p/.cache/fortline");
    EXPECT_EQ(paths.value().state(), "/home/p/.local/state/fortline");

    // Without HOME there is nothing to build the defaults from, so this is an error and not a
    // guess.
    EXPECT_FALSE(platform::Paths::FromXdg(platform::FixedEnvironment({})).ok());
}

TEST(Paths, DataDirMovesEverythingBelowOneRoot) {
    TempDir dir;
    // HOME is set as well, to show that a given data folder wins over it for all four folders.
    auto paths = platform::Paths::Resolve(dir.path(), platform::FixedEnvironment({{"HOME", "/home/p"}}));
    ASSERT_TRUE(paths.ok());
    const platform::Paths& p = paths.value();
    for (const fs::path& folder : {p.data(), p.config(), p.cache(), p.state()})
        EXPECT_TRUE(folder.string().starts_with(dir.str())) << folder;
    // Resolving only works out the names; the folders are created by this separate call.
    ASSERT_TRUE(p.CreateFolders().ok());
    EXPECT_TRUE(fs::is_directory(p.state()));
    EXPECT_EQ(p.userSettingsFile(), p.config() / "settings.json");
}

TEST(Paths, AssetsFolderFromTheSettingOrBesideTheExecutable) {
    TempDir dir;
    fs::create_directories(dir / "bin/assets");
    EXPECT_EQ(platform::FindAssetsDir("", dir / "bin").value(), dir / "bin/assets");
    fs::create_directories(dir / "elsewhere");
    // The folder "bin/assets" still exists, so this shows that the setting goes before the search
    // beside the executable.
    EXPECT_EQ(platform::FindAssetsDir((dir / "elsewhere").string(), dir / "bin").value(), dir / "elsewhere");
    auto missing = platform::FindAssetsDir("", dir.path());
    ASSERT_FALSE(missing.ok());
    // The message names the variable to set, so that a player can act on it.
    EXPECT_NE(missing.error().find("FORTLINE_ASSETS_DIR"), std::string::npos);
}

// The data is found from the executable's folder, through the "share" folder next to "bin". The
// prefix is a temporary folder, so a path fixed at build time could not pass.
TEST(Paths, AnInstalledGameFindsItsDataInItsPrefixWhereverThePrefixIs) {
    TempDir prefix;
    fs::create_directories(prefix / "bin");
    fs::create_directories(prefix / "share/fortline");
    EXPECT_EQ(platform::FindAssetsDir("", prefix / "bin").value(), prefix / "share/fortline");
    // The build tree's link beside the executable comes first.
    fs::create_directories(prefix / "bin/assets");
    EXPECT_EQ(platform::FindAssetsDir("", prefix / "bin").value(), prefix / "bin/assets");
}

}  // namespace
