/*
 * Keeps pictures on disk as raw pixels behind a four-line text header, in files named by a hash of
 * version and key. Use sets the folder, and an empty folder turns Load and Store off. Load accepts
 * a file only when size, header and checksum all agree, so a damaged or stale one is simply a
 * miss.
 */
#include "engine/render/PictureCache.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Settings {
    fs::path folder;
    std::string version;
};

// One instance shared by all the functions here, without a lock: Use must not run while another
// thread loads or stores.
Settings& Current() {
    static Settings settings;
    return settings;
}

uint64_t Fnv1a(const void* data, size_t size, uint64_t hash = 14695981039346656037ull) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    // The product wraps modulo 2^64, which is defined for unsigned integers and part of the hash.
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

/// The first lines of a file: what it holds, for whom, and the checksum of the pixels after it.
std::string Header(const std::string& key, int width, int height, uint64_t checksum) {
    return "fortline picture 1\n" + Current().version + "\n" + key + "\n" + std::to_string(width) + " " +
           std::to_string(height) + " " + std::to_string(checksum) + "\n";
}

}  // namespace

void PictureCache::Use(fs::path folder, std::string version) {
    Current() = {std::move(folder), std::move(version)};
}

const fs::path& PictureCache::folder() { return Current().folder; }

fs::path PictureCache::FileOf(const std::string& key) {
    if (Current().folder.empty()) return {};
    const std::string named = Current().version + "\n" + key;
    char name[32];
    // 16 hex digits, the extension and the terminator take 25 of the 32 bytes. Should two keys
    // share a hash, the key in the header still tells them apart.
    std::snprintf(name, sizeof name, "%016llx.picture",
                  static_cast<unsigned long long>(Fnv1a(named.data(), named.size())));
    return Current().folder / name;
}

std::optional<Bitmap> PictureCache::Load(const std::string& key, int width, int height) {
    const fs::path file = FileOf(key);
    if (file.empty() || width <= 0 || height <= 0) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t pixelBytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // The checksum is the header's last number: read the header as it would be written.
    const size_t end = [&] {
        // Ends just past the fourth newline, or at npos when there are fewer. Version and key must
        // therefore hold no newline: one more would end the header early, and the size test below
        // would reject the file.
        size_t at = 0;
        for (int line = 0; line < 4 && at != std::string::npos; ++line) {
            at = text.find('\n', at);
            if (at != std::string::npos) ++at;
        }
        return at;
    }();
    // The exact size is checked before hashing, so the hash stays inside the text. A 2 by 2
    // picture needs 16 bytes after the header.
    if (end == std::string::npos || text.size() != end + pixelBytes) return std::nullopt;
    const uint64_t checksum = Fnv1a(text.data() + end, pixelBytes);
    if (text.compare(0, end, Header(key, width, height, checksum)) != 0) return std::nullopt;
    Bitmap picture(width, height);
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(end), text.end(), picture.bytes().begin());
    return picture;
}

void PictureCache::Store(const std::string& key, const Bitmap& picture) {
    const fs::path file = FileOf(key);
    if (file.empty() || picture.empty()) return;
    std::error_code ec;
    // An error here is not examined, as opening the file below then fails and is reported.
    fs::create_directories(file.parent_path(), ec);
    const auto& bytes = picture.bytes();
    // The random part keeps two processes storing the same key out of each other's unfinished
    // file.
    const fs::path temporary = file.string() + "." + std::to_string(std::random_device{}()) + ".part";
    {
        // The block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Header(key, picture.width(), picture.height(), Fnv1a(bytes.data(), bytes.size()));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Debug::LogWarning("picture cache: cannot write {}", temporary.string());
            fs::remove(temporary, ec);
            return;
        }
    }
    // Being in the same folder, the file is replaced in one step: a reader finds the old picture
    // or the new one, not half of one.
    fs::rename(temporary, file, ec);
    if (ec) {
        Debug::LogWarning("picture cache: cannot keep {}: {}", file.string(), ec.message());
        fs::remove(temporary, ec);
    }
}

}  // namespace engine
