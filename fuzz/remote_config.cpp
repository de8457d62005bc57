// Fuzzes the remote-configuration document: any text must either fail with a message or give
// values whose every typed view can be asked for; the same bytes fetched from a local file and
// activated must give the same keys.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/MainThread.h"
#include "platform/Address.h"
#include "platform/RemoteConfig.h"
#include "support/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = platform::ParseRemoteDocument(text, "fuzz");
    if (!parsed.ok() && parsed.error().empty()) std::abort();
    if (parsed.ok())
        for (const auto& [key, value] : parsed.value()) {
            (void)value.asInt64();
            (void)value.asDouble();
            (void)value.asBool();
            (void)value.asString();
        }

    fuzzing::Clear();
    auto file = fuzzing::WriteFile("RemoteConfig.json", data, size);
    platform::LocalRemoteConfig service(platform::FileUrlFromPath(file), nullptr);
    bool fetched = false, activated = false;
    service.Fetch(std::chrono::seconds(0), [&](const platform::Status&) { fetched = true; });
    while (!fetched) engine::MainThread::Drain();
    if ((service.lastFetchStatus() == platform::FetchStatus::Success) != parsed.ok()) std::abort();
    service.Activate([&](bool) { activated = true; });
    while (!activated) engine::MainThread::Drain();
    if (service.allKeys().size() != (parsed.ok() ? parsed.value().size() : 0)) std::abort();
    for (const std::string& key : service.allKeys())
        if (!service.GetValue(key)) std::abort();
    return 0;
}
