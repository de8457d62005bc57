// fortline loot --draws A-B [--json]
// fortline loot --simulate N [--seed S] [--json]
//
// The loot draws of the heroes' altar. --draws prints, for each number of draws made c in A..B,
// the chances of the next draw and the odds panel's texts. --simulate makes N single draws on a
// fresh save holding enough keys, through the game's own single reward panel, and reports what
// came, whether the cycle held (gems on every 20th draw, a hero on every 30th that is not a 20th,
// nothing the tables forbid), and the hero levels reached.
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <array>
#include <charconv>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <system_error>

#include "app/AppServices.h"
#include "app/Cli.h"
#include "content/ui/LootUi.h"
#include "content/ui/UiKit.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "game/core/SaveManager.h"
#include "game/economy/LootRewardsSO.h"
#include "game/economy/LootboxHandler.h"
#include "game/economy/ProbabilityHandler.h"
#include "game/economy/ProbabilityPanel.h"
#include "game/economy/RewardHandler.h"

namespace app {

namespace {

// Filled by the parser. Which mode was asked for is read from the options' counts, not from these
// defaults.
struct LootOptions {
    std::string draws;
    int simulate = 0;
    uint64_t seed = 1;
    bool json = false;
};

/// A float as its shortest decimal, so 0.1f prints "0.1" in JSON too.
double Shortest(float value) {
    // Writes the shortest text that reads back as the same float, then parses that text as a
    // double. Widening 0.1f directly would print 0.10000000149011612. A failed conversion gives 0.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    double out = 0;
    if (ec == std::errc()) std::from_chars(text, end, out);
    return out;
}

/// "A-B" or "A", whole numbers from 0.
bool ParseDrawRange(std::string_view text, int& first, int& last) {
    const size_t dash = text.find('-');
    // Without a dash both ends are the same text, so "7" means 7 to 7. With one, "3-" leaves b
    // empty and "-3" leaves a empty, and number refuses both.
    const std::string_view a = text.substr(0, dash), b = dash == std::string_view::npos ? a : text.substr(dash + 1);
    // The whole text must be digits: from_chars stops at the first other character, and the end
    // check then refuses "5x". A number too big for int fails through ec.
    const auto number = [](std::string_view s, int& out) {
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && ec == std::errc() && end == s.data() + s.size() && out >= 0;
    };
    // Refuses a backward range such as "20-5". On false, first and last may already have been
    // changed, so callers must not use them.
    return number(a, first) && number(b, last) && first <= last;
}

// Text rows are printed as they are made, while JSON rows are gathered and printed as one array.
// Here c counts draws already made, so row 19 shows the chances of the 20th draw.
int PrintDraws(int first, int last, bool json) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    if (!json) std::cout << fmt::format("{:>6}  {:>10}  {:>11}  {:>8} {:>8} {:>8} {:>6} {:>6}\n", "draws", "gemChance",
                                        "heroChance", "Spearman", "Swordsman", "Wizard", "gems", "gold");
    for (int c = first; c <= last; ++c) {
        const float gems = game::ProbabilityHandler::GemChance(c), heroes = game::ProbabilityHandler::HeroChance(c);
        const std::array<std::string, 5> odds = game::ProbabilityPanel::OddsTexts(c);
        if (json) {
            rows.push_back({{"draws", c}, {"gemChance", Shortest(gems)}, {"heroChance", Shortest(heroes)}, {"odds", odds}});
            continue;
        }
        std::cout << fmt::format("{:>6}  {:>10}  {:>11}  {:>8} {:>8} {:>8} {:>6} {:>6}\n", c, gems, heroes, odds[0], odds[1],
                                 odds[2], odds[3], odds[4]);
    }
    if (json) std::cout << rows.dump(2) << '\n';
    return 0;
}

/// Could the tables give `type` after `drawsMade` draws, for some roll of the die?
bool Possible(int drawsMade, game::ChestRewardType type) {
    // Asks the tables about each of the 100 die values, so the answer depends on neither the
    // random state nor the roll that was really made.
    for (int roll = 1; roll <= 100; ++roll)
        if (game::ProbabilityHandler::RewardTypeFor(drawsMade, roll) == type) return true;
    return false;
}

// Plays the draws through the real panel and tallies each one against the cycle and the tables.
// Returns 1 when the services do not start, when a draw is not made, or when the cycle did not
// hold.
int Simulate(const LootOptions& options, const GlobalOptions& global) {
    std::string error;
    // Declared before the engine, so it is destroyed after the engine and the objects in it.
    std::unique_ptr<AppServices> services = AppServices::StartIsolated(global, "loot", error);
    if (!services) {
        std::cerr << "fortline loot: " << error << '\n';
        return 1;
    }
    engine::Engine engine;
    game::SaveManager* save = engine::GameObject::Create("SaveManager")->AddComponent<game::SaveManager>();
    save->MyData = game::SaveData();
    // Sets the save up with one key for each draw asked for.
    save->MyData.Keys = options.simulate;
    // Seeded after the engine is up and before the first draw, so the rolls start from the state
    // the seed names.
    engine::Random::InitState(options.seed);
    engine::GameObject* canvas = content::ui::Canvas("LootCanvas", 0);
    const content::RewardPanelsUi panels = content::BuildRewardPanels(&canvas->transform());
    // The handler keeps these pointers beyond the call; they are taken back at the end of the run.
    game::RewardHandler::AssingSO(&game::LootRewardsSO::Shared(), &content::RewardSprites());
    game::RewardPanel* panel = panels.single;
    panel->gameObject().SetActive(true);

    // Counts by reward name. The map sorts its keys, so the report lists them alphabetically and
    // not in the order they came.
    std::map<std::string, int> came;
    int every20th = 0, every20thGems = 0, every30th = 0, every30thHero = 0, forbidden = 0;
    // The starting amounts are subtracted at the end, so the report holds what the draws paid even
    // if a default save begins with some coins or gems.
    const int coinsBefore = save->MyData.Coins, gemsBefore = save->MyData.Gems;
    for (int i = 0; i < options.simulate; ++i) {
        // Read before the draw, as the chances depend on how many draws came earlier. The same
        // number later shows whether the draw was counted.
        const int drawsMade = save->MyData.LootRewardCount;
        if (i == 0) {
            // The panel's first draw is paid by the altar's draw button, the rest by its draw again.
            if (!game::LootboxHandler::PayKeysForDraw(game::RewardPanel::KeysForDraw)) break;
            panel->GetReward(false);
        } else {
            panel->DrawAnotherReward();
        }
        // Runs one frame of a sixtieth of a second after each draw, before its card is read.
        engine.Tick(1.f / 60.f);
        const game::RewardView* card = panel->currentReward();
        // A draw counts as made only if a card is shown and the save's counter rose by exactly
        // one. Otherwise the tallies below would judge an old card or the wrong place in the
        // cycle.
        if (!card || save->MyData.LootRewardCount != drawsMade + 1) {
            std::cerr << "fortline loot: draw " << i + 1 << " was not made\n";
            return 1;
        }
        const game::ChestRewardType type = card->RewardInfo.Type;
        // Boost rewards are heroes and are counted under the hero's name; other kinds go under the
        // kind's own name.
        came[type == game::ChestRewardType::Boost ? card->Name() : std::string(game::ToString(type))]++;
        const int n = drawsMade + 1;
        // The number n is this draw's place, from 1. Multiples of both 20 and 30 belong to the
        // first case, so 60 must give gems, not a hero. In 120 draws that makes six 20ths (20 to
        // 120) and two 30ths (30 and 90).
        if (n % 20 == 0) {
            ++every20th;
            every20thGems += type == game::ChestRewardType::Gems ? 1 : 0;
        } else if (n % 30 == 0) {
            ++every30th;
            every30thHero += type == game::ChestRewardType::Boost ? 1 : 0;
        }
        // Takes the count before the draw, the one the chances were worked out from; passing n
        // would test against the next draw's chances.
        if (!Possible(drawsMade, type)) ++forbidden;
    }
    const int coins = save->MyData.Coins - coinsBefore, gems = save->MyData.Gems - gemsBefore;
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    // Goes through HeroNames, so heroes never drawn are listed too and the order stays fixed.
    for (std::string_view hero : game::LootboxHandler::HeroNames)
        levels[std::string(hero)] = {{"draws", game::LootboxHandler::GetDrawCountByHero(hero)},
                                     {"level", game::LootboxHandler::GetHeroUpgradeLvl(hero)}};
    if (options.json) {
        nlohmann::ordered_json report = {{"draws", options.simulate},
                                         {"seed", options.seed},
                                         {"came", came},
                                         {"coins", coins},
                                         {"gems", gems},
                                         {"every20thGems", fmt::format("{}/{}", every20thGems, every20th)},
                                         {"every30thHero", fmt::format("{}/{}", every30thHero, every30th)},
                                         {"forbidden", forbidden},
                                         {"heroes", levels}};
        std::cout << report.dump(2) << '\n';
    } else {
        std::cout << fmt::format("{} single draws, seed {}\n", options.simulate, options.seed);
        for (const auto& [name, count] : came) std::cout << fmt::format("  {:<10} {:>6}\n", name, count);
        std::cout << fmt::format("coins {} (the extra gold of gem and hero draws included)  gems {}\n", coins, gems);
        std::cout << fmt::format("every 20th draw gave gems: {}/{}\n", every20thGems, every20th);
        std::cout << fmt::format("every 30th draw that is not a 20th gave a hero: {}/{}\n", every30thHero, every30th);
        std::cout << fmt::format("draws the tables forbid: {}\n", forbidden);
        for (std::string_view hero : game::LootboxHandler::HeroNames)
            std::cout << fmt::format("{:<10} drawn {:>4}  level {}\n", hero, game::LootboxHandler::GetDrawCountByHero(hero),
                                     game::LootboxHandler::GetHeroUpgradeLvl(hero));
    }
    // Clears the handler's pointers while the engine and services still exist; both end when this
    // function returns.
    game::RewardHandler::AssingSO(nullptr, nullptr);
    // With fewer than 20 draws both pairs are 0 of 0, which counts as held, so a short run is
    // judged by the forbidden draws alone.
    const bool held = every20thGems == every20th && every30thHero == every30th && forbidden == 0;
    return held ? 0 : 1;
}

}  // namespace

void AddLootCommand(CLI::App& root, const GlobalOptions& global, int& exitStatus) {
    CLI::App* cmd = root.add_subcommand("loot", "Show the loot draws' chances, or simulate draws at the altar");
    auto options = std::make_shared<LootOptions>();
    // The option pointers are kept so the callback can ask whether each was given, which the
    // stored values alone do not tell.
    CLI::Option* draws =
        cmd->add_option("--draws", options->draws, "For each number of draws made in A..B, the chances and odds texts")
            ->type_name("A-B");
    // The parser refuses 0, negative numbers and anything above a million, so Simulate gets at
    // least one draw to make.
    CLI::Option* simulate = cmd->add_option("--simulate", options->simulate, "Make N single draws on a fresh save")
                                ->type_name("N")
                                ->check(CLI::Range(1, 1'000'000));
    // Giving both modes is refused by the parser; giving neither is caught in the callback.
    draws->excludes(simulate);
    // A seed without --simulate is refused, since the chances --draws prints use no random
    // numbers.
    cmd->add_option("--seed", options->seed, "The random seed of --simulate (default 1)")->needs(simulate);
    cmd->add_flag("--json", options->json, "Print JSON");
    cmd->footer(
        "--draws: columns draws (c, draws made so far), gemChance and heroChance (per cent, single precision), then "
        "the odds panel's texts for each hero, gems and gold. JSON: an array of {\"draws\": c, \"gemChance\": g, "
        "\"heroChance\": h, \"odds\": [hero0, hero1, hero2, gems, gold]}.\n"
        "--simulate reports: draws (single draws made) and seed; came (the rewards by kind: Gold, Gems, and each hero "
        "by name); coins (the extra gold of gem and hero draws included) and gems paid; every20thGems and "
        "every30thHero (how many of the cycle's certain draws gave gems, and a hero, out of how many); forbidden "
        "(draws whose reward the tables forbid); heroes (each hero's draws and level). Exit status 1 when the cycle "
        "did not hold.\n");
    // Runs during parsing, after this function has returned, so it shares ownership of the
    // options. The global options and exit status are references and must still exist then.
    cmd->callback([options, draws, simulate, &global, &exitStatus] {
        if (draws->count() == 0 && simulate->count() == 0) {
            exitStatus = UsageError("fortline loot", "give --draws A-B or --simulate N", "fortline loot --help");
            return;
        }
        if (simulate->count() > 0) {
            QuietUnlessVerbose(global);
            exitStatus = Simulate(*options, global);
            return;
        }
        int first = 0, last = 0;
        // The range is checked here and not by the parser, so a bad one gets the command's own
        // usage message and nothing is printed before it.
        if (!ParseDrawRange(options->draws, first, last)) {
            exitStatus = UsageError("fortline loot", "--draws: " + options->draws + " is not A-B or A, whole numbers from 0",
                                    "fortline loot --help");
            return;
        }
        exitStatus = PrintDraws(first, last, options->json);
    });
}

}  // namespace app
