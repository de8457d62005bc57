/*
 * Turns the tutorial's JSON text into EasyStep records and gathers readable problems instead of
 * stopping at the first bad field. Parse does the work on a local list and replaces the members
 * only when nothing was wrong; LoadFile and Shared obtain the list through the common data-file
 * helpers.
 */
#include "game/tutorial/EasyStepList.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "game/core/DataFile.h"
#include "game/tutorial/StepTypeNames.h"
#include "platform/JsonFile.h"

namespace game {
namespace {

using nlohmann::json;

std::optional<GameState> StateNamed(std::string_view name) {
    // States are tried by number from 0 up to and including Overlays, so a state numbered after
    // Overlays would not be recognised here.
    for (int s = 0; s <= static_cast<int>(GameState::Overlays); ++s)
        if (ToString(static_cast<GameState>(s)) == name) return static_cast<GameState>(s);
    return std::nullopt;
}

// A missing key and a value that is not a boolean both read as false, without a problem being
// reported.
bool Flag(const json& entry, const char* name) {
    const auto it = entry.find(name);
    return it != entry.end() && it->is_boolean() && it->get<bool>();
}

std::string Text(const json& entry, const char* name) {
    const auto it = entry.find(name);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::vector<std::string> EasyStepList::Parse(std::string_view text, std::string_view where) {
    std::vector<std::string> problems;
    auto problem = [&](std::string_view at, std::string_view what) { problems.push_back(fmt::format("{}: {}: {}", where, at, what)); };
    platform::Result<json> parsed = platform::ParseJson(text);
    if (!parsed) return {fmt::format("{}: {}", where, parsed.error())};
    const json& doc = parsed.value();
    // Each contains test must come before its lookup: operator[] on a const json with a missing
    // key is undefined behaviour.
    if (!doc.is_object() || !doc.contains("lastTutLevel") || !doc["lastTutLevel"].is_number_integer() ||
        !doc.contains("steps") || !doc["steps"].is_array())
        return {fmt::format("{}: needs \"lastTutLevel\" (a number) and \"steps\" (a list)", where)};

    std::vector<EasyStep> read;
    for (size_t i = 0; i < doc["steps"].size(); ++i) {
        const json& entry = doc["steps"][i];
        const std::string at = fmt::format("steps[{}]", i);
        if (!entry.is_object()) {
            problem(at, "is not an object");
            continue;
        }
        EasyStep step;
        const std::optional<StepType> type = StepTypeNamed(Text(entry, "StepType"));
        // "None" is in the name table and so is found, but a step must have a real type, hence the
        // second test.
        if (!type || *type == StepType::None) problem(at + ".StepType", "names no step type");
        else step.StepType = *type;
        const std::optional<GameState> state = StateNamed(Text(entry, "RequiredState"));
        if (!state) problem(at + ".RequiredState", "names no game state");
        else step.RequiredState = *state;
        if (!entry.contains("StartAtLvl") || !entry["StartAtLvl"].is_number_integer()) problem(at + ".StartAtLvl", "needs a level");
        else step.StartAtLvl = entry["StartAtLvl"].get<int>();
        step.Target = Text(entry, "Target");
        step.Message = Text(entry, "Message");
        // size() counts bytes, so a UTF-8 letter of two bytes uses up two. A message of 54 bytes
        // passes and one of 55 is reported.
        if (step.Message.size() > MaxMessageLength)
            problem(at + ".Message", fmt::format("is longer than {} characters", MaxMessageLength));
        step.EventName = Text(entry, "EventName");
        step.IsUI = Flag(entry, "IsUI");
        step.NoVisuals = Flag(entry, "NoVisuals");
        step.SkipPointer = Flag(entry, "SkipPointer");
        step.ShouldFreeze = Flag(entry, "ShouldFreeze");
        // A faulty entry is added too, and checking goes on so that one run lists every problem;
        // the return below then discards the whole local list.
        read.push_back(std::move(step));
    }
    if (!problems.empty()) return problems;
    lastTutLevel = doc["lastTutLevel"].get<int>();
    steps = std::move(read);
    return problems;
}

std::vector<std::string> EasyStepList::LoadFile(const std::filesystem::path& path) { return ParseDataFile(*this, path); }

const EasyStepList& EasyStepList::Shared() {
    static const EasyStepList list = LoadSharedDataFile<EasyStepList>(std::filesystem::path("tutorial") / File, "Tutorial steps");
    return list;
}

}  // namespace game
