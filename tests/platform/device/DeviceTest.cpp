/*
 * Tests the desktop platform layer: opening links, starting programs, network reachability,
 * application lifecycle events and the assembly of all local services. Most parts take what they
 * depend on as an argument, so the tests pass in a recording launcher, a counting probe or a fixed
 * set of environment variables and check what comes out. Two tests go further: one starts a real
 * program and waits for its effect, and one builds the services in a temporary folder from the
 * shipped assets.
 */
#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/Services.h"

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <thread>

namespace fs = std::filesystem;

namespace {

TEST(Browser, OpensOnlyWebLinksAndWithoutAShell) {
    std::vector<std::vector<std::string>> launched;
    // The launcher records the arguments and reports success, so no browser is opened.
    platform::DesktopBrowser browser([&](const std::vector<std::string>& argv) -> platform::Status {
        launched.push_back(argv);
        return {};
    });
    EXPECT_TRUE(browser.OpenUrl("https://example.com/fortline/store?ref=rate&x=1").ok());
    ASSERT_EQ(launched.size(), 1u);
    // The address stays one whole argument, so its ? and & have no special meaning on the way to
    // the program.
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.com/fortline/store?ref=rate&x=1"}));

    // Refused are other schemes, addresses without a host, addresses with a space or line break,
    // and text that the program could take for an option.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "https://example.com/a b",
                            "http://", "HTTPS:///nohost", "mailto:x@example.com", "https://x\n--y"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(browser.OpenUrl(bad).ok());
    }
    // Still the one launch from above, so the refused addresses were stopped before the launcher
    // was called.
    EXPECT_EQ(launched.size(), 1u);
}

TEST(ProcessLauncher, PassesArgumentsVerbatimAndReportsMissingPrograms) {
    testing_support::TempDir dir;
    // A shell would split this name at the space and the semicolon and run the part in $(). Passed
    // verbatim it names a single file.
    fs::path odd = dir / "a b;$(echo x)|'q'";
    ASSERT_TRUE(platform::LaunchDetached({"touch", odd.string()}).ok());
    // The program runs detached, so a successful launch does not mean that the file exists yet.
    // The loop polls for up to ten seconds.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(odd) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(fs::exists(odd));
    EXPECT_FALSE(fs::exists(dir / "a b"));

    // A program that cannot be found is reported by the launch call itself, with its name in the
    // error.
    platform::Status missing = platform::LaunchDetached({"fortline-no-such-program"});
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("fortline-no-such-program"), std::string::npos);
    EXPECT_FALSE(platform::LaunchDetached({}).ok());
}

TEST(Reachability, OverrideWinsOverTheProbe) {
    int probes = 0;
    platform::InterfaceReachability net([&] {
        ++probes;
        return false;
    });
    EXPECT_FALSE(net.IsReachable());
    net.SetOverride(true);
    EXPECT_TRUE(net.IsReachable());
    net.SetOverride(std::nullopt);
    EXPECT_FALSE(net.IsReachable());
    // Three questions but two probes: while the override is set, the probe is not asked. Setting
    // nullopt hands the decision back to it.
    EXPECT_EQ(probes, 2);
    (void)platform::HasUsableNetworkInterface();  // answers on this machine without failing
}

// The lifecycle starts focused. Repeating the present state raises nothing, so seven notifications
// and one Quit call end in four events.
TEST(AppLifecycle, EventsFireOnChangesOnly) {
    platform::AppLifecycle app("1.2.3");
    EXPECT_EQ(app.version(), "1.2.3");
    EXPECT_FALSE(platform::AppVersion().empty());
    std::vector<std::string> events;
    engine::Connection f = app.onFocusChanged.Connect([&](bool v) { events.push_back(v ? "focus" : "blur"); });
    engine::Connection p = app.onPauseChanged.Connect([&](bool v) { events.push_back(v ? "pause" : "resume"); });
    engine::Connection q = app.onQuit.Connect([&] { events.push_back("quit"); });
    app.NotifyFocus(true);  // already focused
    app.NotifyFocus(false);
    app.NotifyFocus(false);
    app.NotifyPause(true);
    app.NotifyFocus(true);
    app.Quit();
    EXPECT_TRUE(app.quitRequested());
    app.NotifyQuit();
    // The quit event is raised once in total, however many notifications follow.
    app.NotifyQuit();
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "pause", "focus", "quit"}));
}

TEST(Services, BuiltUnderTheDataDirFromTheShippedAssets) {
    testing_support::TempDir dir;
    platform::LaunchOptions options;
    // The folder does not exist yet, so creating the services has to make it along with its data
    // folder.
    options.dataDir = dir / "root";
    options.settingOverrides = {"adsLatencySeconds=0", "networkOverride=offline"};
    options.notificationIntent = "notifExit";
    // No HOME or XDG variables: nothing may fall back on a real user folder.
    auto env = platform::FixedEnvironment(
        {{"FORTLINE_ASSETS_DIR", std::string(FORTLINE_SOURCE_DIR) + "/assets"}, {"FORTLINE_PUSH_SERVER_KEY", "secret"}});
    auto made = platform::CreateLocalServices(options, env);
    ASSERT_TRUE(made.ok()) << made.error();
    // A reference into the result, which must therefore stay alive for the rest of the test.
    platform::LocalServices& s = *made.value();
    EXPECT_TRUE(fs::is_directory(dir / "root/data"));
    EXPECT_EQ(s.paths.assets(), fs::path(FORTLINE_SOURCE_DIR) / "assets");
    EXPECT_DOUBLE_EQ(s.settings.adsLatencySeconds(), 0.0);
    EXPECT_FALSE(s.network->IsReachable());
    EXPECT_EQ(s.notifications->launchIntent(), "notifExit");
    EXPECT_EQ(s.settings.pushServerKey().reveal(), "secret");

    std::optional<platform::Status> fetched;
    // The result is read after the main-thread queue has been drained, since the callback may be
    // waiting there.
    s.remoteConfig->Fetch(std::chrono::seconds(0), [&](platform::Status st) { fetched = st; });
    engine::MainThread::Drain();
    ASSERT_TRUE(fetched.has_value());
    EXPECT_TRUE(fetched->ok()) << fetched->error();  // the shipped document works offline
    EXPECT_FALSE(s.cloudStorage->Initialise().ok());  // no bucket by default

    s.preferences->SetInt("BiomIndex", 2);
    EXPECT_TRUE(s.preferences->Save().ok());
    EXPECT_TRUE(fs::exists(dir / "root/data/preferences.json"));

    // One override outside its range makes the whole creation fail, so a bad setting is neither
    // clamped nor ignored.
    auto badFlag = platform::CreateLocalServices({.dataDir = dir / "root", .settingOverrides = {"adsFillRate=2"}}, env);
    EXPECT_FALSE(badFlag.ok());
}

}  // namespace
