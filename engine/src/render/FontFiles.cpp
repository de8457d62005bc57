/*
 * Asks fontconfig for the installed font nearest to a family and weight, and returns its file and
 * family name. The query is built, completed by two substitutions and then matched; the smart
 * pointers free the configuration and patterns on every return.
 */
#include "engine/render/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {

namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

// The text belongs to the pattern, so it is copied out before the pattern is destroyed. A missing
// value gives an empty string.
std::string StringOf(const FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
    // A configuration of its own per look-up (read afresh from FONTCONFIG_FILE and the system
    // files) rather than the library's process-wide one, which would never be released.
    Config config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    Pattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must come before the match: they add the configured aliases and fill in
    // the defaults FcFontMatch relies on.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(config.get(), wanted.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;
    // Fontconfig falls back to the nearest font, so the family returned may differ from the one
    // asked for.
    FontFile file{StringOf(match.get(), FC_FILE), StringOf(match.get(), FC_FAMILY)};
    if (file.path.empty()) return std::nullopt;
    return file;
}

}  // namespace engine
