/*
 * Parses, loads and saves JSON documents. Parsing limits the nesting and can report repeated
 * member names by their place in the document. Loading goes from the file itself to its numbered
 * backups, after moving a corrupt file aside, and tells the caller which source the value came
 * from. Saving turns the document into text and hands it to the atomic replacement of files.
 */
#include "platform/JsonFile.h"

#include <set>
#include <string>

#include "engine/Log.h"

#include <fmt/format.h>

namespace platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Thrown out of the parser's call-back: the parser offers no other way to stop early.
struct NestedTooDeep {};
/// Follows the parser through the document to know where each member name stands.
class RepeatedMemberFinder {
public:
    explicit RepeatedMemberFinder(std::vector<json::json_pointer>& repeated) : _repeated(repeated) {}

    // The open containers form a stack that mirrors the parser's position. In
    // {"a":[1,{"b":2,"b":3}]} the value 1 moves the array's index to 1, and the second "b" fails
    // to insert into the inner object's names, so /a/1/b is reported.
    bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
        using Event = json::parse_event_t;
        switch (event) {
            case Event::object_start: _open.push_back({true}); break;
            case Event::array_start: _open.push_back({false}); break;
            case Event::key: {
                Container& object = _open.back();
                object.key = parsed.get<std::string>();
                if (!object.names.insert(object.key).second) _repeated.push_back(Here());
                break;
            }
            case Event::object_end:
            case Event::array_end:
                // Pop first: the container just closed is itself an element of the one around it,
                // whose index must move on.
                _open.pop_back();
                ElementDone();
                break;
            case Event::value: ElementDone(); break;
        }
        return true;  // keep everything: this only looks
    }

private:
    struct Container {
        bool isObject;
        std::set<std::string> names{};
        std::string key{};  // the member being read
        size_t index = 0;   // the element being read
    };

    // Only arrays count elements; in an object the next key event replaces the name instead.
    void ElementDone() {
        if (!_open.empty() && !_open.back().isObject) ++_open.back().index;
    }

    json::json_pointer Here() const {
        json::json_pointer where;
        for (const Container& c : _open) where = c.isObject ? where / c.key : where / c.index;
        return where;
    }

    std::vector<json::json_pointer>& _repeated;
    std::vector<Container> _open;
};

}  // namespace

// For callers that accept repeated names; the parser then keeps the last value given.
Result<json> ParseJson(std::string_view text) {
    std::vector<json::json_pointer> repeated;
    return ParseJson(text, repeated);
}

// When parsing fails, the list may still hold the repeats found before the error.
Result<json> ParseJson(std::string_view text, std::vector<json::json_pointer>& repeated) {
    repeated.clear();
    RepeatedMemberFinder finder(repeated);
    // `depth` counts the arrays and objects around the one starting.
    auto read = [&finder](int depth, json::parse_event_t event, json& parsed) {
        bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        // The outermost container starts at depth 0, so a limit of 3 would accept three levels and
        // refuse the fourth.
        if (opens && depth >= kMaxJsonDepth) throw NestedTooDeep{};
        return finder(depth, event, parsed);
    };
    try {
        // The parser works on a copy of the call-back, which is why that holds the finder by
        // reference: the state stays in one place.
        return json::parse(text, read);
    } catch (const NestedTooDeep&) {
        return Error{fmt::format("arrays and objects nested more than {} deep", kMaxJsonDepth)};
    } catch (const json::exception& e) {
        return Error{e.what()};
    }
}

namespace {

// A document of the wrong shape fails just as a syntax error does, so the loader treats both as
// corrupt. A null accept takes any valid JSON.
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

    // Moving the file away keeps its contents for inspection, and also keeps the next save from
    // rotating the corrupt copy into the backups. If the move fails, loading still goes on to the
    // backups.
    Result<fs::path> aside = MoveAside(path);
    if (aside)
        engine::Debug::LogWarning("The {} file {} is corrupt ({}); moved it to {}", what, path.string(), doc.error(),
                                  aside.value().string());
    else
        engine::Debug::LogWarning("The {} file {} is corrupt ({}); {}", what, path.string(), doc.error(),
                                  aside.error());
    // The lowest number is the newest copy, so the first one that parses and is accepted wins.
    // Gaps and unreadable or corrupt backups are passed over.
    for (int n = 1; n <= 9; ++n) {
        fs::path backup = BackupPath(path, n);
        if (!fs::exists(backup, ec)) continue;
        Result<std::string> backupText = ReadFile(backup);
        if (!backupText) continue;
        Result<json> restored = ParseDocument(backupText.value(), accept);
        if (!restored) continue;
        engine::Debug::LogWarning("The {} were restored from the backup {}", what, backup.string());
        // The restored value is not written to the main file here; the source tells the caller
        // that it may want to do so.
        return {std::move(restored).value(), JsonSource::Backup};
    }
    return {};
}

namespace {

std::string DocumentText(const json& document) {
    // Invalid UTF-8 becomes the replacement character; with the default handler, dump would throw
    // instead.
    std::string text = document.dump(2, ' ', false, json::error_handler_t::replace);
    text += '\n';
    return text;
}

}  // namespace

Status SaveJsonDocument(const fs::path& path, const json& document, ReplaceOptions options) {
    return WriteFileAtomically(path, DocumentText(document), options);
}

// Goes through ReplacedFile, which skips the write when the same text is already in place and the
// file is untouched since.
Status SaveJsonDocument(ReplacedFile& file, const json& document, ReplaceOptions options) {
    return file.Write(DocumentText(document), options);
}

}  // namespace platform
