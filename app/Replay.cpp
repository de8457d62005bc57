/*
 * Records a battle as its starting state, frame lengths and inputs, and plays it back to a result
 * and hash that can be compared with the recorded ones. Both sides hook the next building of the
 * main scene: recording captures the random state, times, save and biome there, and playback puts
 * them back at the same point. After that, one component logs each frame in LateUpdate, while
 * playback injects a frame's inputs and ticks with its recorded length. Records are stored as
 * JSON, and reading checks each field before the game uses it.
 */
#include "app/Replay.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <bit>
#include <chrono>
#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/Scenes.h"
#include "content/scenes/GameScenes.h"
#include "content/scenes/MenuScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/fortress/TheFortrest.h"
#include "game/core/Biomes.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/JsonSaveSystem.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/flow/MenuManager.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/JsonFile.h"

namespace app {

namespace {

using nlohmann::json;
using Kind = ReplayInput::Kind;

// Read in both directions, by KindNamed for parsing and NameOf for writing. A kind without a row
// here would be written as "?", which ParseReplay refuses.
constexpr std::pair<Kind, const char*> kKindNames[] = {
    {Kind::PointerDown, "down"}, {Kind::PointerUp, "up"},     {Kind::PointerMove, "move"},
    {Kind::KeyDown, "keyDown"},  {Kind::KeyUp, "keyUp"},       {Kind::Call, "call"},
};
/// The keys a battle reads: Escape pauses, F3 opens the developer overlay.
constexpr engine::KeyCode kRecordedKeys[] = {engine::KeyCode::Escape, engine::KeyCode::F3};
/// The direct calls a record may hold (the simulator's start button).
constexpr const char* kStartGameCall = "StartGame";
/// A replay longer than this (an hour at 60 frames a second) is not a battle.
constexpr size_t kMaxFrames = 60 * 60 * 60;
// Also bounds pointer positions, which may lie some way outside the window.
constexpr int kMaxScreenSide = 8192;
// The highest biome index a record may hold. A biome added after LavaMountains is refused until
// this follows it.
constexpr int kLastBiome = static_cast<int>(game::Biomes::LavaMountains);

// ---- the hash ----

class Fnv {
public:
    // FNV-1a in 64 bits: xor first, then multiply, wrapping as unsigned arithmetic does. The order
    // of the bytes changes the result, so callers must add values in a fixed order.
    void Add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) _h = (_h ^ bytes[i]) * 0x100000001b3ull;
    }
    template <class T>
    void Add(T value) {
        // Hashes the value's bytes as they lie in memory. A type with padding would bring in
        // undefined bytes, so pass plain numbers; changing a number's width changes the hash.
        Add(&value, sizeof value);
    }
    void AddText(std::string_view text) { Add(text.data(), text.size()); }
    uint64_t value() const { return _h; }
    // Padded to 16 digits, so equal hashes are equal texts even with leading zeros.
    std::string hex() const { return fmt::format("{:016x}", _h); }

private:
    // The standard FNV starting value; another one would change the digests and hashes already
    // stored in records.
    uint64_t _h = 0xcbf29ce484222325ull;
};

// ---- reading a record: every field checked ----

struct Reader {
    // The first error sticks: once it is set, later reads return zero or empty values and leave
    // the message alone. A caller can thus read many fields in a row and test error once. The
    // document is held by reference and must outlive the reader.
    const json& doc;
    std::string error;

    static bool Matches(const json& j, json::value_t type) {
        switch (type) {
            // Stands for any number, so a time written as 5 is accepted as well as 5.0. Integer
            // fields are stricter and refuse 5.0.
            case json::value_t::number_float: return j.is_number();
            case json::value_t::number_integer: return j.is_number_integer();
            case json::value_t::string: return j.is_string();
            case json::value_t::boolean: return j.is_boolean();
            case json::value_t::array: return j.is_array();
            default: return false;
        }
    }
    // Returns a pointer into the document, or null when the field is missing, has the wrong type,
    // or an earlier read failed.
    const json* Field(const char* name, json::value_t type) {
        if (!error.empty()) return nullptr;
        auto it = doc.find(name);
        if (it == doc.end()) error = fmt::format("\"{}\" is missing", name);
        else if (!Matches(*it, type)) error = fmt::format("\"{}\" has the wrong type", name);
        return error.empty() ? &*it : nullptr;
    }
    std::string Text(const char* name) {
        const json* j = Field(name, json::value_t::string);
        return j ? j->get<std::string>() : std::string();
    }
    double Number(const char* name) {
        const json* j = Field(name, json::value_t::number_float);
        if (j && !std::isfinite(j->get<double>())) error = fmt::format("\"{}\" is not a finite number", name);
        return j && error.empty() ? j->get<double>() : 0;
    }
    /// A number the game can hold as a float: within [low, high].
    float Bounded(const char* name, double low, double high) {
        const double v = Number(name);
        // Tests the error first, because Number returns 0 on failure and a range message would
        // then replace the real cause.
        if (error.empty() && (v < low || v > high)) error = fmt::format("\"{}\" is out of range ({} to {})", name, low, high);
        return error.empty() ? static_cast<float>(v) : 0.f;
    }
    int64_t Integer(const char* name, int64_t low, int64_t high) {
        const json* j = Field(name, json::value_t::number_integer);
        if (!j) return 0;
        // JSON integers may exceed int64_t. Read as signed, 18446744073709551615 would turn into
        // -1, so large unsigned values are compared before the conversion. The cast of high
        // requires that it is not negative.
        if (j->is_number_unsigned() && j->get<uint64_t>() > static_cast<uint64_t>(high)) {
            error = fmt::format("\"{}\" is out of range", name);
            return 0;
        }
        const int64_t v = j->get<int64_t>();
        if (v < low || v > high) error = fmt::format("\"{}\" is out of range ({} to {})", name, low, high);
        return error.empty() ? v : 0;
    }
    bool Flag(const char* name) {
        const json* j = Field(name, json::value_t::boolean);
        return j && j->get<bool>();
    }
};

std::optional<Kind> KindNamed(std::string_view name) {
    for (const auto& [kind, text] : kKindNames)
        if (name == text) return kind;
    return std::nullopt;
}

const char* NameOf(Kind kind) {
    for (const auto& [k, text] : kKindNames)
        if (k == kind) return text;
    return "?";
}

// ---- the state a recording starts from ----

void Capture(engine::Engine& engine, ReplayRecord& r) {
    // Taken before the main scene is built, so the rolls made while building it are repeated in
    // the replay.
    r.random = engine::Random::State();
    const engine::Engine::TimeState& t = engine.time();
    r.time = t.time;
    r.unscaledTime = t.unscaledTime;
    r.realtime = t.realtime;
    r.fixedAccumulator = t.fixedAccumulator;
    r.timeScale = t.timeScale;
    r.frameCount = t.frameCount;
    r.screenWidth = t.screenWidth;
    r.screenHeight = t.screenHeight;
    // The whole save is kept as text inside the record, so the replay does not depend on the save
    // on disk.
    r.save = game::JsonSaveSystem::ToJson(game::GlobalValue::Record());
    // Apply does not set the clock. If a replay is to see the recorded time, its caller has to
    // arrange that from this value; the same goes for settings and developer mode.
    r.wallClockSeconds = game::GameServices::clock().LocalNow().time_since_epoch().count();
    r.biome = game::GlobalValue::BiomIndex();
}

// Puts back what Capture took, except the wall clock. On failure it returns false with error set,
// leaving the random state and times untouched.
bool Apply(engine::Engine& engine, const ReplayRecord& r, std::string& error) {
    auto save = game::JsonSaveSystem::FromJson(r.save);
    if (!save) {
        error = "the record's save cannot be read: " + save.error();
        return false;
    }
    // Needs the save manager to exist already, which is why this runs after the loading scene.
    if (game::SaveManager* manager = game::SaveManager::Instance.get()) manager->MyData = std::move(save).value();
    else {
        error = "the loading scene made no save manager";
        return false;
    }
    engine::Random::SetState(r.random);
    game::GlobalValue::SetBiomIndex(r.biome);
    engine::Engine::TimeState& t = engine.time();
    t.time = r.time;
    t.unscaledTime = r.unscaledTime;
    t.realtime = r.realtime;
    t.fixedAccumulator = r.fixedAccumulator;
    t.timeScale = r.timeScale;
    t.frameCount = r.frameCount;
    // Pointer positions were recorded in this screen's pixels, so the size has to match for clicks
    // to land on the same things.
    engine::Screen::SetSize(r.screenWidth, r.screenHeight);
    return true;
}

/// Runs `atBuild` once, as the main scene is next built and before it reads anything.
void BeforeNextMainScene(engine::Engine& engine, std::function<void()> atBuild) {
    // A std::function may be copied, so the callback sits behind a shared pointer: all copies of
    // the builder see the same one, and it is spent for all of them together.
    auto once = std::make_shared<std::function<void()>>(std::move(atBuild));
    engine.AddScene(content::kMenuScene, [once](engine::Scene& scene) {
        // Emptied before it is called, so a later building of the scene, even one set off from
        // within the callback, does not run it again.
        if (*once) std::exchange(*once, nullptr)();
        content::BuildMenuScene(scene);
    });
}

// ---- the recorder ----

class RecorderComponent final : public engine::Component {
public:
    // How NoteCall, Stop and Finished reach the recorder; each of them accepts that it may be
    // null.
    static inline engine::Ref<RecorderComponent> instance;
    ReplayRecord record;
    std::filesystem::path file;
    int maxFrames = 0;
    // The recorder waits until recording is set with the starting state, logs frames, and stops
    // for good once finished is set.
    bool recording = false, finished = false;

    void LateUpdate() override {
        if (!recording || finished) return;
        // Frames are numbered from 1, so with 40 lengths stored this is frame 41.
        const int frame = static_cast<int>(record.frameSeconds.size()) + 1;
        // The unscaled length is stored because playback hands it to Tick as real frame time; the
        // time scale is restored separately.
        record.frameSeconds.push_back(engine::Time::unscaledDeltaTime());
        PollInput(frame);
        // Renewed each frame, since it is not known beforehand which frame will be the last.
        // Playback takes its own hash in LateUpdate too, so both see the same point of a frame.
        record.hash = BattleHash(engine::Engine::Current());
        record.result = BattleResultNow();
        // Stops on the frame that decides the battle, or at the frame limit; a limit of 0 means
        // none.
        if (record.result != "unfinished" || (maxFrames > 0 && frame >= maxFrames)) Finish();
    }

    // May be called more than once and before recording began; in both cases nothing is written.
    void Finish() {
        if (finished || !recording) return;
        // Set before the write, so a failed write is reported once and not tried again by Stop.
        finished = true;
        if (platform::Status s = WriteReplay(file, record); !s)
            engine::Debug::LogError("Replay: cannot write {}: {}", file.string(), s.error());
        else
            engine::Debug::Log("Replay: wrote {} ({} frames, {}, hash {})", file.string(), record.frameSeconds.size(),
                               record.result, record.hash);
    }

private:
    void PollInput(int frame) {
        const engine::Vector3 p = engine::Input::mousePosition();
        // Movement is noted only when the position changed, and before the buttons, so that in
        // playback a press finds the pointer already in place.
        if (p.x != _pointer.x || p.y != _pointer.y) record.inputs.push_back({frame, Kind::PointerMove, 0, p.x, p.y, {}});
        _pointer = {p.x, p.y};
        for (int b = 0; b < engine::InputSystem::kButtons; ++b) {
            // Down comes before up, so a click that starts and ends within one frame is replayed
            // in that order.
            if (engine::Input::GetMouseButtonDown(b)) record.inputs.push_back({frame, Kind::PointerDown, b, p.x, p.y, {}});
            if (engine::Input::GetMouseButtonUp(b)) record.inputs.push_back({frame, Kind::PointerUp, b, p.x, p.y, {}});
        }
        // Only the listed keys are stored. If a battle comes to read another key, it must join
        // kRecordedKeys or replays will drift apart.
        for (engine::KeyCode key : kRecordedKeys) {
            if (engine::Input::GetKeyDown(key)) record.inputs.push_back({frame, Kind::KeyDown, static_cast<int>(key), 0, 0, {}});
            if (engine::Input::GetKeyUp(key)) record.inputs.push_back({frame, Kind::KeyUp, static_cast<int>(key), 0, 0, {}});
        }
    }
    // Outside the screen, so the first recorded frame normally stores where the pointer is.
    engine::Vector2 _pointer{-1.f, -1.f};
};

/// In a replay: the hash in the LateUpdate of the last frame, as the recorder took it.
class ReplayEndComponent final : public engine::Component {
public:
    bool hashNow = false;
    std::string hash;
    void LateUpdate() override {
        // PlayReplay raises the flag just before the last tick. It is lowered here, so the hash is
        // taken once.
        if (!hashNow) return;
        hashNow = false;
        hash = BattleHash(engine::Engine::Current());
    }
};

// The meaning of code depends on the kind: a button for presses and releases, a key for key
// events, unused for moves.
void Inject(engine::InputSystem& input, const ReplayInput& in) {
    switch (in.kind) {
        case Kind::PointerDown: input.InjectPointer(engine::PointerPhase::Down, {in.x, in.y}, in.code); break;
        case Kind::PointerUp: input.InjectPointer(engine::PointerPhase::Up, {in.x, in.y}, in.code); break;
        case Kind::PointerMove: input.InjectPointer(engine::PointerPhase::Move, {in.x, in.y}); break;
        case Kind::KeyDown: input.InjectKey(static_cast<engine::KeyCode>(in.code), true); break;
        case Kind::KeyUp: input.InjectKey(static_cast<engine::KeyCode>(in.code), false); break;
        case Kind::Call:
            // Takes effect at once, between two ticks, as the original call did. Without a menu
            // manager it does nothing.
            if (in.call == kStartGameCall) {
                if (game::MenuManager* menu = game::MenuManager::Instance.get()) menu->StartGame();
            }
            break;
    }
}

}  // namespace

// ---- the file ----

std::string ReplayToJson(const ReplayRecord& r) {
    json inputs = json::array();
    for (const ReplayInput& in : r.inputs) {
        json e = {{"frame", in.frame}, {"kind", NameOf(in.kind)}};
        // Calls carry their name and other kinds a code; positions follow for pointer kinds only.
        // ParseReplay expects just these members, so the two must change together.
        if (in.kind == Kind::Call) e["call"] = in.call;
        else e["code"] = in.code;
        if (in.kind == Kind::PointerDown || in.kind == Kind::PointerUp || in.kind == Kind::PointerMove) {
            e["x"] = in.x;
            e["y"] = in.y;
        }
        inputs.push_back(std::move(e));
    }
    // Floating-point numbers are written with enough digits to read back as the same value.
    // Playback needs this, as a slightly different frame length could change the battle.
    json doc = {{"format", ReplayRecord::kFormat},
                {"version", r.version},
                {"digest", r.digest},
                {"random", {r.random[0], r.random[1], r.random[2], r.random[3]}},
                {"time", r.time},
                {"unscaledTime", r.unscaledTime},
                {"realtime", r.realtime},
                {"fixedAccumulator", r.fixedAccumulator},
                {"timeScale", r.timeScale},
                {"frameCount", r.frameCount},
                {"screenWidth", r.screenWidth},
                {"screenHeight", r.screenHeight},
                {"wallClockSeconds", r.wallClockSeconds},
                {"biome", r.biome},
                {"settings", r.settings},
                {"developer", r.developer},
                {"save", r.save},
                {"frameSeconds", r.frameSeconds},
                {"inputs", std::move(inputs)},
                {"result", r.result},
                {"hash", r.hash}};
    return doc.dump(1);
}

// Faults in the structure return at once, while plain fields go through one Reader whose first
// error is returned near the end. After such an error the arrays are skipped as well, since Field
// then gives null.
platform::Result<ReplayRecord> ParseReplay(std::string_view text) {
    auto parsed = platform::ParseJson(text);
    if (!parsed) return platform::Error{"not JSON: " + parsed.error()};
    const json& doc = parsed.value();
    if (!doc.is_object()) return platform::Error{"not a JSON object"};
    Reader read{doc, {}};
    ReplayRecord r;
    // Read first, so a record in another format is reported as such and not as one with a missing
    // field.
    const int64_t format = read.Integer("format", 1, std::numeric_limits<int>::max());
    if (read.error.empty() && format != ReplayRecord::kFormat)
        return platform::Error{fmt::format("format {} is not the format {} this game reads", format, ReplayRecord::kFormat)};
    r.version = read.Text("version");
    r.digest = read.Text("digest");
    if (const json* random = read.Field("random", json::value_t::array)) {
        if (random->size() != 4) return platform::Error{"\"random\" must hold 4 numbers"};
        for (size_t i = 0; i < 4; ++i) {
            // Negative numbers and fractions fail here; the state consists of full 64-bit words,
            // which a signed type could not hold.
            if (!(*random)[i].is_number_unsigned()) return platform::Error{"\"random\" must hold 4 whole numbers from 0"};
            r.random[i] = (*random)[i].get<uint64_t>();
        }
        if (r.random == std::array<uint64_t, 4>{}) return platform::Error{"\"random\" cannot be all zero"};
    }
    r.time = read.Number("time");
    r.unscaledTime = read.Number("unscaledTime");
    r.realtime = read.Number("realtime");
    r.fixedAccumulator = read.Number("fixedAccumulator");
    r.timeScale = read.Bounded("timeScale", 0, 100);
    // Half of the int range leaves room for counting on: even with the 216000 frames a replay may
    // add, the counter cannot overflow.
    r.frameCount = static_cast<int>(read.Integer("frameCount", 0, std::numeric_limits<int>::max() / 2));
    r.screenWidth = static_cast<int>(read.Integer("screenWidth", 16, kMaxScreenSide));
    r.screenHeight = static_cast<int>(read.Integer("screenHeight", 16, kMaxScreenSide));
    r.wallClockSeconds = read.Integer("wallClockSeconds", 0, int64_t{1} << 40);
    r.biome = static_cast<int>(read.Integer("biome", 0, kLastBiome));
    if (const json* settings = read.Field("settings", json::value_t::array))
        for (const json& s : *settings) {
            if (!s.is_string()) return platform::Error{"\"settings\" must hold texts KEY=VALUE"};
            r.settings.push_back(s.get<std::string>());
        }
    r.developer = read.Flag("developer");
    r.save = read.Text("save");
    // Must come before the inputs, whose frame numbers are checked against the number of frames
    // read here.
    if (const json* frames = read.Field("frameSeconds", json::value_t::array)) {
        if (frames->size() > kMaxFrames) return platform::Error{"\"frameSeconds\" holds more frames than a battle lasts"};
        for (const json& f : *frames) {
            // The type is tested first, because get throws on a value that is not a number.
            if (!f.is_number() || !std::isfinite(f.get<double>()) || f.get<double>() < 0 || f.get<double>() > 10)
                return platform::Error{"\"frameSeconds\" must hold frame lengths from 0 to 10 seconds"};
            r.frameSeconds.push_back(f.get<float>());
        }
    }
    if (const json* inputs = read.Field("inputs", json::value_t::array))
        for (const json& e : *inputs) {
            if (!e.is_object()) return platform::Error{"each of \"inputs\" must be an object"};
            // Each input gets its own reader, so its error can be returned together with the
            // input's number.
            Reader in{e, {}};
            ReplayInput input;
            input.frame = static_cast<int>(in.Integer("frame", 1, static_cast<int64_t>(r.frameSeconds.size())));
            const std::optional<Kind> kind = KindNamed(in.Text("kind"));
            // After a failed read Text gives an empty name, which matches no kind; testing the
            // error first keeps the earlier message.
            if (in.error.empty() && !kind) in.error = "\"kind\" is not one of down, up, move, keyDown, keyUp, call";
            if (in.error.empty()) input.kind = *kind;
            if (in.error.empty() && input.kind == Kind::Call) {
                input.call = in.Text("call");
                if (in.error.empty() && input.call != kStartGameCall) in.error = "\"call\" names no call a replay makes";
            } else if (in.error.empty()) {
                const bool key = input.kind == Kind::KeyDown || input.kind == Kind::KeyUp;
                // Codes become enum values or button numbers in Inject, so they are bounded here:
                // keys up to 512, buttons below kButtons.
                input.code = static_cast<int>(in.Integer("code", 0, key ? 512 : engine::InputSystem::kButtons - 1));
                if (!key) {
                    // Allows -8192 to 16384, as a pointer can be dragged beyond the window's edge.
                    input.x = in.Bounded("x", -kMaxScreenSide, 2 * kMaxScreenSide);
                    input.y = in.Bounded("y", -kMaxScreenSide, 2 * kMaxScreenSide);
                }
            }
            // PlayReplay walks the list with one index and stops at an entry for another frame.
            // With frames 5 then 3, the entry for 3 would never match again and would hold back
            // all inputs after it. Equal frames are fine.
            if (in.error.empty() && !r.inputs.empty() && input.frame < r.inputs.back().frame)
                in.error = "\"frame\" goes back in time";
            if (!in.error.empty()) return platform::Error{fmt::format("input {}: {}", r.inputs.size() + 1, in.error)};
            r.inputs.push_back(std::move(input));
        }
    r.result = read.Text("result");
    if (read.error.empty() && r.result != "victory" && r.result != "defeat" && r.result != "unfinished")
        read.error = "\"result\" is not victory, defeat or unfinished";
    r.hash = read.Text("hash");
    if (!read.error.empty()) return platform::Error{read.error};
    // The hash is taken on the last frame, so a record needs at least one.
    if (r.frameSeconds.empty()) return platform::Error{"\"frameSeconds\" holds no frame"};
    return r;
}

platform::Result<ReplayRecord> ReadReplay(const std::filesystem::path& file) {
    auto text = platform::ReadFile(file);
    if (!text) return platform::Error{file.string() + ": " + text.error()};
    auto record = ParseReplay(text.value());
    if (!record) return platform::Error{file.string() + ": " + record.error()};
    return record;
}

platform::Status WriteReplay(const std::filesystem::path& file, const ReplayRecord& record) {
    // The atomic write keeps a broken-off save from leaving half a record under this name.
    return platform::WriteFileAtomically(file, ReplayToJson(record) + "\n");
}

// A hash over the names and contents of the JSON files below the folder, so that two sets of game
// data can be told apart. Other file types do not count.
std::string ContentDigest(const std::filesystem::path& assets) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(assets, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") files.push_back(it->path());
    // Directories are listed in no set order, and the hash depends on order, so the paths are
    // sorted first.
    std::sort(files.begin(), files.end());
    Fnv h;
    for (const std::filesystem::path& f : files) {
        // The relative path with forward slashes keeps the digest independent of where the assets
        // lie and of the platform's separator.
        h.AddText(std::filesystem::relative(f, assets, ec).generic_string());
        auto text = platform::ReadFile(f);
        // A file that cannot be read still counts, through a fixed text in place of its contents.
        h.AddText(text ? text.value() : std::string("unreadable"));
    }
    return h.hex();
}

// Also "unfinished" when there is no game manager, as before the main scene exists.
std::string BattleResultNow() {
    game::GameManager* manager = game::GameManager::Instance.get();
    if (manager && manager->State() == game::GameState::Success) return "victory";
    if (manager && manager->State() == game::GameState::GameOver) return "defeat";
    return "unfinished";
}

// Condenses what decides a battle into one text: random state, game state, coins, gems, and the
// position and health of living units and the fortress. Adding or reordering anything here makes
// older records' hashes differ.
std::string BattleHash(engine::Engine& engine) {
    Fnv h;
    // Includes the random state, so one roll more or less shows up even while the units still look
    // the same.
    for (uint64_t word : engine::Random::State()) h.Add(word);
    if (game::GameManager* manager = game::GameManager::Instance.get()) h.Add(static_cast<int>(manager->State()));
    const game::SaveData& record = game::GlobalValue::Record();
    h.Add(record.Coins);
    h.Add(record.Gems);
    // Objects are taken in the engine's own order, so the same units held in another order give
    // another hash.
    for (const std::unique_ptr<engine::GameObject>& o : engine.objects()) {
        // Objects that are inactive or waiting to be destroyed no longer take part in the battle
        // and are left out.
        if (o->destroyPending() || !o->activeInHierarchy()) continue;
        if (const auto* unit = o->GetComponent<game::Enemy>()) {
            const engine::Vector3 p = o->transform().position();
            // The bits of the float are hashed, without rounding, so even the smallest drift in
            // position is noticed.
            h.Add(std::bit_cast<uint32_t>(p.x));
            h.Add(std::bit_cast<uint32_t>(p.y));
            h.Add(unit->currentHealth);
        }
        if (const auto* fortress = o->GetComponent<game::TheFortrest>())
            h.Add(std::bit_cast<uint32_t>(fortress->CurrentHealth()));
    }
    return h.hex();
}

void BattleRecorder::Start(engine::Engine& engine, std::filesystem::path file, std::string digest,
                           std::vector<std::string> settings, bool developer, int maxFrames) {
    // Only prepares the recorder. Nothing is logged until the main scene is next built, so time
    // spent in earlier scenes is not part of the record.
    engine::GameObject* holder = engine::GameObject::Create("BattleRecorder");
    engine::DontDestroyOnLoad(holder);
    auto* recorder = holder->AddComponent<RecorderComponent>();
    RecorderComponent::instance = recorder;
    recorder->file = std::move(file);
    recorder->maxFrames = maxFrames;
    recorder->record.version = FORTLINE_VERSION;
    recorder->record.digest = std::move(digest);
    recorder->record.settings = std::move(settings);
    recorder->record.developer = developer;
    // A Ref and not a plain pointer, because the component may be gone by the time the scene is
    // built; the callback then does nothing.
    engine::Ref<RecorderComponent> ref = recorder;
    engine::Engine* e = &engine;
    BeforeNextMainScene(engine, [ref, e] {
        RecorderComponent* r = ref.get();
        if (!r) return;
        Capture(*e, r->record);
        // Set after the capture, so the first frame that ends after this becomes frame 1 of the
        // record.
        r->recording = true;
    });
}

void BattleRecorder::NoteCall(const std::string& call) {
    RecorderComponent* r = RecorderComponent::instance.get();
    if (!r || !r->recording || r->finished) return;
    // Made between frames: it belongs before the next one.
    r->record.inputs.push_back({static_cast<int>(r->record.frameSeconds.size()) + 1, Kind::Call, 0, 0, 0, call});
}

void BattleRecorder::Stop() {
    if (RecorderComponent* r = RecorderComponent::instance.get()) r->Finish();
}

bool BattleRecorder::Finished() {
    RecorderComponent* r = RecorderComponent::instance.get();
    // Tells that the recording has ended, not that the file was written: a failed write also
    // leaves this true.
    return r && r->finished;
}

// Restores the recorded start, feeds in the inputs and frame lengths, and returns the result and
// hash for the caller to compare. If framesTo is not empty, it also writes images there, and every
// must then be above 0 because the frame number is divided by it.
ReplayOutcome PlayReplay(engine::Engine& engine, const ReplayRecord& record, const std::filesystem::path& framesTo,
                         int every) {
    ReplayOutcome out;
    engine::GameObject* holder = engine::GameObject::Create("ReplayEnd");
    engine::DontDestroyOnLoad(holder);
    engine::Ref<ReplayEndComponent> end = holder->AddComponent<ReplayEndComponent>();
    bool applied = false;
    // The callback refers to this function's local variables, so it has to run inside
    // EnterMainScene below.
    BeforeNextMainScene(engine, [&] { applied = Apply(engine, record, out.error); });
    auto& render = engine.System<engine::RenderSystem>();
    if (!framesTo.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(framesTo, ec);
        // Attached at the recorded size before the scenes are entered, so the images have the
        // shape of the recorded screen.
        render.AttachOffscreen(record.screenWidth, record.screenHeight);
        if (ec || !render.target()) {
            out.error = "cannot write frames into " + framesTo.string();
            return out;
        }
    }
    if (!EnterMainScene(engine) || !applied) {
        // A message from Apply is more exact and is kept; this one covers the case where the main
        // scene was not reached.
        if (out.error.empty()) out.error = "the loading scene did not lead to the main scene";
        return out;
    }
    auto& input = engine.System<engine::InputSystem>();
    size_t next = 0;
    const int frames = static_cast<int>(record.frameSeconds.size());
    for (int frame = 1; frame <= frames; ++frame) {
        // Injects all inputs of this frame, in recorded order, before the tick that reads them.
        for (; next < record.inputs.size() && record.inputs[next].frame == frame; ++next) Inject(input, record.inputs[next]);
        // Must be set before the tick, as the hash is taken in that tick's LateUpdate.
        end->hashNow = frame == frames;
        // Uses the recorded length and not the time that really passed, so the speed of the
        // machine does not affect the battle.
        engine.Tick(record.frameSeconds[static_cast<size_t>(frame - 1)]);
        // The last frame is written as well: with every at 10 and 25 frames, images come from
        // frames 10, 20 and 25.
        if (!framesTo.empty() && (frame % every == 0 || frame == frames))
            if (!render.CaptureFrame().WritePng((framesTo / fmt::format("frame{:06d}.png", frame)).string())) {
                out.error = "cannot write frames into " + framesTo.string();
                return out;
            }
    }
    out.frames = frames;
    out.result = BattleResultNow();
    out.hash = end->hash;
    return out;
}

}  // namespace app
