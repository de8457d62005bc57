// Fuzzes the save file loader: any bytes in Save.json (and the same bytes as its backup) must load
// without crashing, and whatever record comes out must survive a save and a load unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/JsonSaveSystem.h"
#include "support/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    fuzzing::Clear();
    fuzzing::WriteFile("Save.json", data, size);
    if (size > 0 && (data[0] & 1)) fuzzing::WriteFile("Save.json.bak1", data, size);

    game::JsonSaveSystem system(fuzzing::Folder());
    game::SaveData loaded = system.Load();
    if (!system.Save(loaded).ok()) std::abort();
    game::SaveData again = system.Load();
    if (!(again == loaded)) std::abort();

    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)game::JsonSaveSystem::FromJson(text);
    return 0;
}
