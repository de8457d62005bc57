#pragma once
// Finding the UI font's files on this machine through fontconfig, so the text is drawn wherever
// the distribution keeps its fonts. The game asks for one family (kUiFontFamily); fontconfig
// answers with its closest installed match when that family is missing.
#include <optional>
#include <string>

namespace engine {

inline constexpr const char* kUiFontFamily = "DejaVu Sans";

struct FontFile {
    std::string path;
    /// The family of the file found: another than the one asked for when it is not installed.
    std::string family;
};

/// The regular or bold face of `family`; nothing when fontconfig knows no font file at all.
std::optional<FontFile> FindFontFile(const std::string& family, bool bold);

}  // namespace engine
