// Fuzzes the replay file reader: any bytes must be read or refused without crashing, and a record
// that is read must read back the same after it is written again.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/Replay.h"
#include "support/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::QuietLog();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = app::ParseReplay(text);
    if (!record) return 0;
    auto again = app::ParseReplay(app::ReplayToJson(record.value()));
    if (!again || app::ReplayToJson(again.value()) != app::ReplayToJson(record.value())) std::abort();
    return 0;
}
