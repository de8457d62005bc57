// Fuzzes the preference store's loader: any bytes in the preferences file must give a usable
// store (restored from a backup or empty when they do not parse), which reads, writes and saves.
#include <cstdint>
#include <cstdlib>

#include "platform/PreferenceStore.h"
#include "support/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    fuzzing::Clear();
    auto file = fuzzing::WriteFile("prefs.json", data, size);
    if (size > 0 && (data[0] & 1)) fuzzing::WriteFile("prefs.json.bak1", data, size);
    {
        platform::JsonPreferenceStore store(file);
        (void)store.GetString("savedVersion");
        (void)store.GetInt("BiomIndex", 0);
        (void)store.GetFloat("BiomIndex", 0.f);
        (void)store.HasKey("");
        store.SetInt("BiomIndex", 3);
        if (!store.Save().ok()) std::abort();
    }
    platform::JsonPreferenceStore reread(file);
    if (reread.GetInt("BiomIndex", 0) != 3) std::abort();
    return 0;
}
