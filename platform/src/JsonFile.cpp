#include "platform/JsonFile.h"

#include "engine/Log.h"

#include <fmt/format.h>

namespace platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Thrown out of the parser's call-back: the parser offers no other way to stop early.
struct NestedTooDeep {};

}  // namespace

Result<json> ParseJson(std::string_view text) {
    // `depth` counts the arrays and objects around the one starting.
    auto capDepth = [](int depth, json::parse_event_t event, json&) {
        bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) throw NestedTooDeep{};
        return true;
    };
    try {
        return json::parse(text, capDepth);
    } catch (const NestedTooDeep&) {
        return Error{fmt::format("arrays and objects nested more than {} deep", kMaxJsonDepth)};
    } catch (const json::exception& e) {
        return Error{e.what()};
    }
}

namespace {

Result<json> ParseDocument(const std::string& text, bool (*accept)(const json&)) {
    Result<json> parsed = ParseJson(text);
    if (!parsed) return Error{parsed.error()};
    if (accept && !accept(parsed.value())) return Error{"not the expected kind of document"};
    return parsed;
}

}  // namespace

LoadedJson LoadJsonDocument(const fs::path& path, std::string_view what, bool (*accept)(const json&)) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return {};  // never written (or removed on purpose): start afresh
    Result<std::string> text = ReadFile(path);
    if (!text) {
        // Unreadable is not corrupt: leave the file alone for the person who can fix it.
        engine::Debug::LogWarning("The {} file cannot be read: {}", what, text.error());
        return {};
    }
    Result<json> doc = ParseDocument(text.value(), accept);
    if (doc) return {std::move(doc).value(), JsonSource::File};

    Result<fs::path> aside = MoveAside(path);
    if (aside)
        engine::Debug::LogWarning("The {} file {} is corrupt ({}); moved it to {}", what, path.string(), doc.error(),
                                  aside.value().string());
    else
        engine::Debug::LogWarning("The {} file {} is corrupt ({}); {}", what, path.string(), doc.error(),
                                  aside.error());
    for (int n = 1; n <= 9; ++n) {
        fs::path backup = BackupPath(path, n);
        if (!fs::exists(backup, ec)) continue;
        Result<std::string> backupText = ReadFile(backup);
        if (!backupText) continue;
        Result<json> restored = ParseDocument(backupText.value(), accept);
        if (!restored) continue;
        engine::Debug::LogWarning("The {} were restored from the backup {}", what, backup.string());
        return {std::move(restored).value(), JsonSource::Backup};
    }
    return {};
}

Status SaveJsonDocument(const fs::path& path, const json& document, ReplaceOptions options) {
    std::string text = document.dump(2, ' ', false, json::error_handler_t::replace);
    text += '\n';
    return WriteFileAtomically(path, text, options);
}

}  // namespace platform
