/*
 * Tests replay files at two levels. The ReplayFile tests turn a small hand-made record into JSON
 * and back, and then spoil that JSON one fault at a time to see that ParseReplay refuses it with
 * the right reason. The ReplayTest tests run the whole program: they replay the golden record,
 * refuse it against changed data files, and record a new battle and replay it. In those runs
 * status 0 means that the battle ended as recorded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Replay.h"
#include "support/Fortline.h"
#include "support/TempDir.h"

namespace {

using testing_support::Fortline;

/// The golden record: level 1 of the shipped level file, a short stretch of its battle.
const std::string kGolden = FORTLINE_SOURCE_DIR "/tests/app/replay/golden.replay.json";
/// Written into every failure, so whoever changed the battle on purpose knows what to do.
const std::string kReRecord =
    "If the change of battle behaviour is intended, record the golden battle again (see README, \"Replays\"):\n"
    "  ./build/asan/app/fortline sim --level 1 --bot idle --record-frames 600 --record tests/app/replay/golden.replay.json";

// The record has to be valid as a whole, because the refusal test starts from it and adds one
// fault per case. Fields not set here, such as the screen size, keep their defaults.
app::ReplayRecord SmallRecord() {
    app::ReplayRecord r;
    r.version = "0.1.0";
    r.digest = "0123456789abcdef";
    r.random = {1, 2, 3, 4};
    r.time = 12.5;
    r.fixedAccumulator = 0.004;
    r.frameCount = 700;
    r.biome = 2;
    r.save = "{}";
    // 1/60 has no exact binary form, so it shows whether the text keeps enough digits to give back
    // the same float.
    r.frameSeconds = {1.f / 60.f, 0.021f};
    // Inputs name their frame, may share one, and must not go back in time. With two frame lengths
    // above, 2 is the last frame an input can name.
    r.inputs = {{1, app::ReplayInput::Kind::Call, 0, 0, 0, "StartGame"},
                {2, app::ReplayInput::Kind::PointerDown, 0, 640.5f, 200, {}},
                {2, app::ReplayInput::Kind::KeyDown, 27, 0, 0, {}}};
    r.result = "unfinished";
    r.hash = "00ff00ff00ff00ff";
    return r;
}

class ReplayTest : public ::testing::Test {
protected:
    // The environment outlives a test, and one test below points this variable at a changed copy
    // of the assets. Setting it again with overwrite before each test undoes that.
    void SetUp() override { setenv("FORTLINE_ASSETS_DIR", FORTLINE_SOURCE_DIR "/assets", 1); }
    testing_support::TempDir data;
};

TEST(ReplayFile, ARecordReadsBackAsItWasWritten) {
    const app::ReplayRecord r = SmallRecord();
    auto back = app::ParseReplay(app::ReplayToJson(r));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back.value().random, r.random);
    EXPECT_EQ(back.value().time, r.time);
    EXPECT_EQ(back.value().fixedAccumulator, r.fixedAccumulator);
    EXPECT_EQ(back.value().frameSeconds, r.frameSeconds);  // every bit of each frame's length
    // The size is asserted before the entries are read, as an index past the end would be
    // undefined behaviour.
    ASSERT_EQ(back.value().inputs.size(), 3u);
    EXPECT_EQ(back.value().inputs[0].call, "StartGame");
    EXPECT_EQ(back.value().inputs[1].x, 640.5f);
    EXPECT_EQ(back.value().inputs[2].code, 27);
    EXPECT_EQ(back.value().biome, 2);
    EXPECT_EQ(back.value().hash, r.hash);
}

TEST(ReplayFile, ABadFileIsRefusedWithTheReason) {
    const nlohmann::json good = nlohmann::json::parse(app::ReplayToJson(SmallRecord()));
    struct Case {
        const char* what;
        // Edits a copy of the good document in place.
        std::function<void(nlohmann::json&)> spoil;
        // Only a part of the message is given, so the rest of its wording can change freely.
        const char* reason;
    };
    // Messages count inputs from 1, so spoiling inputs[1] is reported as input 2. Frame 3 is past
    // the end because the record has two frames, and the third input goes back in time when its
    // frame becomes 1 after a 2. The case without frames empties the inputs as well, since inputs
    // left behind would name frames that no longer exist and add a second fault.
    const Case cases[] = {
        {"a missing field", [](nlohmann::json& j) { j.erase("save"); }, "\"save\" is missing"},
        {"a field of the wrong type", [](nlohmann::json& j) { j["screenWidth"] = "wide"; }, "\"screenWidth\" has the wrong type"},
        {"a screen out of range", [](nlohmann::json& j) { j["screenHeight"] = 1 << 20; }, "\"screenHeight\" is out of range"},
        {"another format", [](nlohmann::json& j) { j["format"] = 7; }, "format 7"},
        {"a generator with no state", [](nlohmann::json& j) { j["random"] = {0, 0, 0, 0}; }, "all zero"},
        {"a biome that is none", [](nlohmann::json& j) { j["biome"] = 5; }, "\"biome\" is out of range"},
        {"a negative frame length", [](nlohmann::json& j) { j["frameSeconds"][0] = -1; }, "frame lengths"},
        {"an input past the last frame", [](nlohmann::json& j) { j["inputs"][1]["frame"] = 3; }, "input 2: \"frame\" is out of range"},
        {"an unknown input", [](nlohmann::json& j) { j["inputs"][1]["kind"] = "wiggle"; }, "input 2: \"kind\""},
        {"an unknown call", [](nlohmann::json& j) { j["inputs"][0]["call"] = "system"; }, "input 1: \"call\""},
        {"a button that is not one", [](nlohmann::json& j) { j["inputs"][1]["code"] = 9; }, "input 2: \"code\" is out of range"},
        {"inputs out of order", [](nlohmann::json& j) { j["inputs"][2]["frame"] = 1; }, "goes back in time"},
        {"a pointer far off the screen", [](nlohmann::json& j) { j["inputs"][1]["x"] = 1e300; }, "input 2: \"x\" is out of range"},
        {"an unknown result", [](nlohmann::json& j) { j["result"] = "draw"; }, "\"result\""},
        {"no frames", [](nlohmann::json& j) { j["frameSeconds"] = nlohmann::json::array(); j["inputs"] = nlohmann::json::array(); }, "no frame"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the faults from piling up, so the reason found belongs
        // to this case alone.
        nlohmann::json spoiled = good;
        c.spoil(spoiled);
        auto r = app::ParseReplay(spoiled.dump());
        ASSERT_FALSE(r) << c.what;
        EXPECT_NE(r.error().find(c.reason), std::string::npos) << c.what << ": " << r.error();
    }
    // Text that is not JSON, and JSON that is not an object, must come back as a refusal and not
    // as an exception.
    EXPECT_FALSE(app::ParseReplay("[1, 2"));
    EXPECT_FALSE(app::ParseReplay("[]"));
}

TEST_F(ReplayTest, TheGoldenBattleEndsAsRecorded) {
    auto o = Fortline({"--data-dir", data.str(), "replay", kGolden, "--json"});
    ASSERT_EQ(o.status, 0) << "The golden replay no longer ends as recorded:\n" << o.out << o.err << "\n" << kReRecord;
    const nlohmann::json j = nlohmann::json::parse(o.out);
    EXPECT_TRUE(j["same"].get<bool>()) << j.dump() << "\n" << kReRecord;
}

TEST_F(ReplayTest, ARecordOfOtherDataFilesSaysSoInsteadOfDrifting) {
    testing_support::TempDir assets;
    // The whole asset tree is copied so that the change below never touches the shipped files.
    std::filesystem::copy(FORTLINE_SOURCE_DIR "/assets", assets.path(), std::filesystem::copy_options::recursive);
    // A trailing newline leaves the JSON's meaning as it was, so the refusal must come from
    // comparing the file's content and not the levels read from it. The temporary stream closes at
    // the end of the statement, before the program starts.
    std::ofstream(assets.path() / "Resources" / "LevelData.json", std::ios::app) << "\n";
    setenv("FORTLINE_ASSETS_DIR", assets.str().c_str(), 1);
    auto o = Fortline({"--data-dir", data.str(), "replay", kGolden});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("record it again"), std::string::npos) << o.err;
}

TEST_F(ReplayTest, ASimulatedBattleRecordedAndReplayedEndsTheSame) {
    // The recording and the replay get data folders of their own, "rec" and "play", so the replay
    // cannot lean on the save that the recorded run left behind.
    const std::string file = (data.path() / "short.replay.json").string();
    auto rec = Fortline({"--data-dir", (data.path() / "rec").string(), "sim", "--level", "2", "--bot", "idle",
                         "--record-frames", "120", "--record", file});
    ASSERT_EQ(rec.status, 0) << rec.err;
    auto record = app::ReadReplay(file);
    ASSERT_TRUE(record) << record.error();
    EXPECT_EQ(record.value().frameSeconds.size(), 120u);
    // A reference into the record, which must stay alive while the inputs are counted.
    const auto& inputs = record.value().inputs;
    EXPECT_EQ(std::count_if(inputs.begin(), inputs.end(), [](const app::ReplayInput& in) { return in.call == "StartGame"; }), 1)
        << "the start button's press";
    auto o = Fortline({"--data-dir", (data.path() / "play").string(), "replay", file});
    EXPECT_EQ(o.status, 0) << o.out << o.err;
}

TEST_F(ReplayTest, TheGreedyBotCannotBeRecorded) {
    // No --bot is given, and the run is still refused as a usage error that points to --bot idle:
    // leaving the option out does not select the idle bot.
    auto o = Fortline({"--data-dir", data.str(), "sim", "--level", "1", "--record", (data.path() / "x.json").string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("--bot idle"), std::string::npos) << o.err;
}

}  // namespace
