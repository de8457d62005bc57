// Build-time tool: writes the game's icon as PNG files for the desktop's icon theme.
//   fortline-paint-icons OUT_FOLDER SIZE...   writes OUT_FOLDER/<SIZE>.png for each size
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "content/art/AppIcon.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fortline-paint-icons OUT_FOLDER SIZE...\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    for (int i = 2; i < argc; ++i) {
        const std::string_view text = argv[i];
        int size = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (error != std::errc() || end != text.data() + text.size() || size < 16 || size > 1024) {
            std::fprintf(stderr, "fortline-paint-icons: a size is a whole number from 16 to 1024, got '%s'\n", argv[i]);
            return 2;
        }
        if (!content::art::PaintAppIcon(size).WritePng((folder / (std::string(text) + ".png")).string())) return 1;
    }
    return 0;
}
