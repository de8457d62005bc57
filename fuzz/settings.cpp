// Fuzzes the settings loader: any bytes in a settings file must merge without crashing, leave
// every key with a value of its kind (the good keys taken, the others keeping their defaults),
// and give a description of every key.
#include <cstdint>
#include <cstdlib>

#include "platform/Settings.h"
#include "support/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    fuzzing::Clear();
    auto file = fuzzing::WriteFile("settings.json", data, size);
    platform::Settings settings;
    platform::Status merged = settings.MergeFile(file, platform::SettingsOrigin::UserFile);
    if (!merged.ok() && merged.error().empty()) std::abort();
    if (settings.Describe().size() != platform::Settings::Keys().size()) std::abort();
    double fill = settings.adsFillRate();
    if (!(fill >= 0.0 && fill <= 1.0)) std::abort();
    double timeout = settings.httpTimeoutSeconds();
    if (!(timeout >= 0.1 && timeout <= 600.0)) std::abort();
    std::string network = settings.networkOverride();
    if (!(network.empty() || network == "online" || network == "offline")) std::abort();
    (void)settings.pushServerKey().masked();
    return 0;
}
