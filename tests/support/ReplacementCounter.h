#pragma once
// Counts the atomic replacements that reach the disk while it lives (each syncs its temporary
// file first): of every file, or only of the files of one name.
#include <filesystem>
#include <string>
#include <utility>

#include "platform/Files.h"

namespace testing_support {

class ReplacementCounter {
public:
    explicit ReplacementCounter(std::string fileName = {}) : _fileName(std::move(fileName)) {
        platform::testing_hooks::SetReplaceFault([this](platform::ReplaceStage stage, const std::filesystem::path& target) {
            if (stage == platform::ReplaceStage::TemporaryWritten && (_fileName.empty() || target.filename() == _fileName))
                ++replacements;
            return false;
        });
    }
    ~ReplacementCounter() { platform::testing_hooks::SetReplaceFault(nullptr); }
    ReplacementCounter(const ReplacementCounter&) = delete;
    ReplacementCounter& operator=(const ReplacementCounter&) = delete;

    int replacements = 0;

private:
    std::string _fileName;
};

}  // namespace testing_support
