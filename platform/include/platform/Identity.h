#pragma once
// Identifiers made once per installation (analytics instance id, push registration token).
#include <filesystem>
#include <string>

namespace platform {

/// Random hex text of `bytes` bytes from the system's random source (never the game's seeded
/// generator, whose sequence must not depend on which services ran).
std::string RandomHex(size_t bytes);

/// The identifier kept in `file`: read when it holds one, else made and written (atomically).
/// An identifier that cannot be written is still returned, and logged, for this run.
std::string LoadOrCreateIdentifier(const std::filesystem::path& file, size_t bytes);

}  // namespace platform
