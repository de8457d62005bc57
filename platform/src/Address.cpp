#include "platform/Address.h"

#include <fmt/format.h>

#include <cctype>

namespace platform {

namespace {

// The prefix must be given in lower case, as only text is lowered before the comparison.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Scheme SchemeOf(std::string_view address) {
    if (StartsWithNoCase(address, "https://")) return Scheme::Https;
    if (StartsWithNoCase(address, "http://")) return Scheme::Http;
    if (StartsWithNoCase(address, "file://")) return Scheme::File;
    if (address.find("://") != std::string_view::npos) return Scheme::Other;
    return Scheme::None;
}

// Turns "%41" into "A" (4 * 16 + 1 = 65) and leaves a plus sign as it is. An escape that is cut
// short, has a non-hex digit or is %00 fails the whole text, so a decoded string gains no zero
// byte that would end a C path early.
Result<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '%') {
            decoded += c;
            continue;
        }
        int hi = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
        int lo = hi >= 0 ? HexValue(text[i + 2]) : -1;
        if (lo < 0 || (hi == 0 && lo == 0)) return Error{fmt::format("\"{}\" has a bad %-escape", text)};
        decoded += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return decoded;
}

Result<std::filesystem::path> PathFromFileUrl(std::string_view url) {
    if (SchemeOf(url) != Scheme::File) return Error{fmt::format("\"{}\" is not a file:// address", url)};
    std::string_view rest = url.substr(7);
    // Drops nine of the ten matched characters: the slash stays as the start of the absolute path.
    if (StartsWithNoCase(rest, "localhost/")) rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/')
        return Error{fmt::format("\"{}\" does not name a local absolute path", url)};
    // Cut before decoding, so an encoded "%3F" remains a question mark in the file name.
    rest = rest.substr(0, rest.find_first_of("?#"));
    Result<std::string> path = PercentDecode(rest);
    if (!path) return Error{fmt::format("\"{}\" has a bad %-escape", url)};
    return std::filesystem::path(std::move(path).value());
}

// A percent sign becomes %25 and a space %20, so PathFromFileUrl gives an absolute path back
// unchanged.
std::string FileUrlFromPath(const std::filesystem::path& path) {
    std::string url = "file://";
    for (char c : path.string()) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~')
            url += c;
        else
            url += fmt::format("%{:02X}", u);
    }
    return url;
}

Status CheckWebLink(std::string_view url) {
    Scheme scheme = SchemeOf(url);
    if (scheme != Scheme::Http && scheme != Scheme::Https)
        return Error{fmt::format("refused to open \"{}\": only http and https links are opened", url)};
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return Error{"refused to open a link with white space or control characters"};
    }
    std::string_view rest = url.substr(scheme == Scheme::Https ? 8 : 7);
    if (rest.empty() || rest.front() == '/')
        return Error{fmt::format("refused to open \"{}\": the link has no host", url)};
    return {};
}

}  // namespace platform
