// Fuzzes the level file loader: any text must give either a complete set of levels (keys "0" to
// "n-1", each with its waves) or problems, never both and never a crash; a good set fills a
// catalogue.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/levels/GameLevelSO.h"
#include "game/levels/LevelFileReader.h"
#include "support/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    game::LevelFileReport report = game::LevelFileReader::Parse(text, "LevelData.json");
    if (report.ok() != report.problems.empty()) std::abort();
    for (const auto& p : report.problems) (void)p.Describe();
    if (report.ok()) {
        game::GameLevelSO catalogue;
        if (!catalogue.AddLevels(*report.data, 1)) std::abort();
        if (catalogue.GameLevels().size() != report.data->GameLevels.size() || !catalogue.IsReady()) std::abort();
    }

    // The same text through the file path.
    fuzzing::Clear();
    auto file = fuzzing::WriteFile("LevelData.json", data, size);
    game::LevelFileReport fromFile = game::LevelFileReader::ReadFile(file);
    if (fromFile.ok() != report.ok()) std::abort();
    return 0;
}
