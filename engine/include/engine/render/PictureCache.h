#pragma once
// Painted pictures kept between runs, one file each in a folder (the app's cache folder). A
// picture is found by its key, which names what is painted and a digest of the code that
// paints it, under the game's version. A file is used only when it is whole: its header names
// this version, key and size, its length is exact and its checksum matches; any other file
// (corrupt, cut short, from another version or another painting) is painted again and
// replaced. Without a folder nothing is kept.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class PictureCache {
public:
    /// Keeps pictures in `folder` for this version of the game; an empty folder keeps none.
    static void Use(std::filesystem::path folder, std::string version);
    static const std::filesystem::path& folder();
    /// The file a key's picture is kept in (empty without a folder).
    static std::filesystem::path FileOf(const std::string& key);
    /// The picture kept for `key`, when its file is whole and made for this version and size.
    static std::optional<Bitmap> Load(const std::string& key, int width, int height);
    /// Keeps the picture (replacing the file at once: a reader never sees half of it).
    static void Store(const std::string& key, const Bitmap& picture);
};

}  // namespace engine
