/*
 * Claims a randomly named folder on construction, resolves names against it, and deletes the tree
 * on destruction.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto candidate = base / ("fortline-test-" + std::to_string(rd()));
        // False means the name already exists, so another number is tried; other failures throw.
        if (std::filesystem::create_directory(candidate)) {
            _path = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

std::filesystem::path TempDir::Write(const std::string& name, const std::string& contents) const {
    auto p = _path / name;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << contents;
    return p;
}

std::string TempDir::Read(const std::string& name) const {
    // A file that can't be opened reads as an empty string.
    std::ifstream in(_path / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace testing_support
