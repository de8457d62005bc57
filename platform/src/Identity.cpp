/*
 * Keeps a random hexadecimal identifier in a file, reusing a well-formed one and replacing
 * anything else.
 */
#include "platform/Identity.h"

#include "platform/Files.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <random>

namespace platform {

// Two zero-padded digits per byte: 16 bytes give 32 characters.
std::string RandomHex(size_t bytes) {
    std::random_device device;
    std::string out;
    out.reserve(bytes * 2);
    for (size_t i = 0; i < bytes; ++i) out += fmt::format("{:02x}", device() & 0xffu);
    return out;
}

std::string LoadOrCreateIdentifier(const std::filesystem::path& file, size_t bytes) {
    if (Result<std::string> text = ReadFile(file)) {
        std::string id = text.value();
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        // The newline written after the identifier has been trimmed by now, so the length must
        // match exactly.
        bool wellFormed = id.size() == bytes * 2 &&
                          std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c) != 0; });
        if (wellFormed) return id;
        engine::Debug::LogWarning("The identifier in {} is malformed; making a new one", file.string());
    }
    std::string id = RandomHex(bytes);
    // A failed write is only logged: the caller still gets an identifier, but the next call may
    // make a different one.
    if (Status s = WriteFileAtomically(file, id + "\n", {.backups = 0}); !s)
        engine::Debug::LogWarning("Identifier not kept: {}", s.error());
    return id;
}

}  // namespace platform
