#pragma once
// Replays: a battle's inputs written to a file while it is played (in a window or by the
// simulator), and played again headless to the same end. A record holds what the battle starts
// from (the save record, the generator's state, the engine's clock, the screen size, the wall
// clock, the biome of the preference store, the settings overrides) and, frame by frame, the frame's length and the pointer and
// key changes (and the simulator's direct calls). It also holds the game's version and a digest
// of the data files that steer a battle, so that a replay on other files says so instead of
// drifting, and the result and hash of the battle's state at its end.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"

namespace engine {
class Engine;
}

namespace app {

/// One change of input in a frame: a pointer button pressed or released, the pointer moved, a
/// key pressed or released, or one of the simulator's calls ("StartGame").
struct ReplayInput {
    enum class Kind { PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Call };
    int frame = 0;  // 1 is the first frame after the recording began
    Kind kind = Kind::PointerMove;
    int code = 0;   // the button or the key
    float x = 0, y = 0;
    std::string call;
};

struct ReplayRecord {
    static constexpr int kFormat = 1;
    std::string version;
    std::string digest;
    std::array<uint64_t, 4> random{};
    // The engine's clock when the recording began.
    double time = 0, unscaledTime = 0, realtime = 0, fixedAccumulator = 0;
    float timeScale = 1;
    int frameCount = 0;
    int screenWidth = 1280, screenHeight = 720;
    int64_t wallClockSeconds = 0;
    /// The preference store's biome, which the main scene is built for.
    int biome = 0;
    std::vector<std::string> settings;
    bool developer = false;
    /// The save record at the start, as the save file holds it.
    std::string save;
    /// The real length of each frame (index 0 is frame 1).
    std::vector<float> frameSeconds;
    std::vector<ReplayInput> inputs;
    /// "victory", "defeat" or "unfinished", and the hash at the end.
    std::string result;
    std::string hash;
};

/// The record as JSON text.
std::string ReplayToJson(const ReplayRecord& record);
/// Reads a record from outside: every field is checked; the error names the first bad one.
platform::Result<ReplayRecord> ParseReplay(std::string_view text);
/// Reads and parses a replay file (a regular file of a sane size).
platform::Result<ReplayRecord> ReadReplay(const std::filesystem::path& file);
/// Writes the record atomically.
platform::Status WriteReplay(const std::filesystem::path& file, const ReplayRecord& record);

/// A digest of the data files that steer a battle (every JSON file under the assets folder).
std::string ContentDigest(const std::filesystem::path& assets);
/// A hash of the battle's state: every live unit's position and health, the fortress's health,
/// the coins and gems, the game state and the random generator's state. 16 hex digits.
std::string BattleHash(engine::Engine& engine);
/// "victory", "defeat", or "unfinished" while no battle has ended.
std::string BattleResultNow();

/// Records into `file` from the next build of the main scene until a battle there ends (or the
/// game quits). `settings` are the run's overrides. The recorder lives on a persistent object;
/// it must be made before the loading scene loads. For the simulator, NoteCall records a direct
/// call made between frames; `maxFrames` (0: no limit) ends the record early.
class BattleRecorder {
public:
    static void Start(engine::Engine& engine, std::filesystem::path file, std::string digest,
                      std::vector<std::string> settings, bool developer, int maxFrames = 0);
    static void NoteCall(const std::string& call);
    /// Writes what was recorded so far (the game is quitting) unless it is written already.
    static void Stop();
    /// True once the record is written.
    static bool Finished();
};

struct ReplayOutcome {
    std::string result, hash;
    int frames = 0;
    std::string error;  // set when the replay could not be played
};

/// Plays the record headless in `engine` (the app's services must exist, with the record's
/// settings); writes every `every`th frame as a PNG into `framesTo` when it is not empty.
ReplayOutcome PlayReplay(engine::Engine& engine, const ReplayRecord& record, const std::filesystem::path& framesTo = {},
                         int every = 30);

}  // namespace app
