#pragma once
// Small helpers for the addresses of online services and local copies.
#include "platform/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

enum class Scheme { None, Http, Https, File, Other };

/// The scheme of an address, case-insensitively.
Scheme SchemeOf(std::string_view address);
inline bool IsHttpAddress(std::string_view address) {
    Scheme s = SchemeOf(address);
    return s == Scheme::Http || s == Scheme::Https;
}

/// Decodes %-escapes ("%2e" to "."); a malformed escape or an encoded NUL is an error.
Result<std::string> PercentDecode(std::string_view text);

/// "file:///abs/path" (or "file://localhost/abs/path") to the local path, percent-decoded.
Result<std::filesystem::path> PathFromFileUrl(std::string_view url);
/// An absolute path as a file:// URL, percent-encoded where needed.
std::string FileUrlFromPath(const std::filesystem::path& path);

/// A web link that is safe to hand to the desktop's opener: http or https, with a host, and no
/// white space or control characters.
Status CheckWebLink(std::string_view url);

}  // namespace platform
