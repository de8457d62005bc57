#pragma once
// Shared by the fuzz targets: a private temporary folder for one run, emptied before each input
// and removed at exit, so the loaders under test never see (or touch) the user's own folders;
// and a quiet console (the loaders log every bad input they reject).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Log.h"

namespace fuzzing {

/// Call at the start of each input; only the first call does anything.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
}

inline const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "fortline-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Folder(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

/// Empties the folder (files moved aside by an earlier input included).
inline void Clear() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) std::filesystem::remove_all(entry, ec);
}

inline std::filesystem::path WriteFile(const std::string& name, const uint8_t* data, size_t size) {
    std::filesystem::path path = Folder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

}  // namespace fuzzing
