// A simulator in a process that has already run one plays the same battles as the first: the
// game's values that outlive an engine in statics must not carry one session into the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Simulator.h"
#include "support/TempDir.h"

namespace {

/// The battles of levels 1 to `last`, one try each, by a greedy simulator on a save of its own,
/// with the services `fortline sim` starts; as JSON without the wall-clock time.
std::vector<std::string> PlayFreshCampaign(int last) {
    testing_support::TempDir data;
    app::GlobalOptions options;
    options.dataDir = data.str();
    options.settings.push_back("assetsDir=" FORTLINE_SOURCE_DIR "/assets");
    std::string error;
    std::unique_ptr<app::AppServices> services = app::AppServices::StartIsolated(options, "test", error);
    EXPECT_TRUE(services) << error;
    if (!services) return {};
    app::Simulator sim(1, app::BotKind::Greedy, 1);
    std::vector<std::string> battles;
    for (int level = 1; level <= last; ++level) {
        app::BattleResult result = sim.PlayLevel(level);
        EXPECT_EQ(result.error, "") << "level " << level;
        result.wallSeconds = 0;
        battles.push_back(result.ToJson());
    }
    return battles;
}

TEST(SecondSimulatorTest, PlaysTheBattlesTheFirstPlayed) {
    // The first level is the tutorial's, which counted the archers placed in the process.
    const std::vector<std::string> first = PlayFreshCampaign(1);
    const std::vector<std::string> second = PlayFreshCampaign(1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(second, first);
}

}  // namespace
