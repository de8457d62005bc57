#pragma once
// JSON documents kept in files (preferences, schedules, ids): loaded forgivingly, saved atomically;
// and the one parser every JSON text from outside the program goes through.
#include "platform/Files.h"
#include "platform/Result.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace platform {

enum class JsonSource { Missing, File, Backup };

struct LoadedJson {
    nlohmann::json value;  // null when nothing usable was found
    JsonSource source = JsonSource::Missing;
};

/// Loads a JSON document; a missing file gives null. A file that does not parse (or is not of
/// the wanted kind, tested by `accept`) is moved aside with a warning naming the file and the
/// problem, and the newest backup that parses is used instead, if any. `what` names the document
/// in log lines ("preferences").
LoadedJson LoadJsonDocument(const std::filesystem::path& path, std::string_view what,
                            bool (*accept)(const nlohmann::json&) = nullptr);

/// Writes the document atomically, followed by a line break.
Status SaveJsonDocument(const std::filesystem::path& path, const nlohmann::json& document,
                        ReplaceOptions options = {});
/// The same for a file replaced again and again (an unchanged document is not written again).
Status SaveJsonDocument(ReplacedFile& file, const nlohmann::json& document, ReplaceOptions options = {});

/// The deepest nesting of arrays and objects a parsed document may have. Our documents nest a few
/// levels; copying, comparing and writing a value recurse once per level, so a deeper one from
/// outside could exhaust the stack.
inline constexpr int kMaxJsonDepth = 64;

/// Parses text, returning the parser's message on failure. A document nested deeper than
/// kMaxJsonDepth is refused as it is read. Every parse of JSON from outside goes through here.
Result<nlohmann::json> ParseJson(std::string_view text);

/// Parses text like ParseJson and lists, in `repeated`, where a member name is given a second
/// time in the same object. The parser keeps only the last value of such a name, so without this
/// list the earlier ones would be lost without a word.
Result<nlohmann::json> ParseJson(std::string_view text, std::vector<nlohmann::json::json_pointer>& repeated);

}  // namespace platform
