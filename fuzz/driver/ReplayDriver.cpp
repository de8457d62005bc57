// Replays a seed corpus through LLVMFuzzerTestOneInput, then feeds deterministic mutations of
// each seed (bit flips, truncations, byte insertions, splices). A crash or sanitizer report
// fails the run. Usage: fuzz_NAME CORPUS_DIR [--mutations N]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Defined by the fuzz target linked with this driver; C linkage makes the names match.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
// A fixed start value makes the number sequence repeat on each run. It must not be 0, because the
// shifts and xors in Next would then yield 0 forever.
uint64_t g_state = 0x243f6a8885a308d3ull;
uint64_t Next() {
    g_state ^= g_state << 13;
    g_state ^= g_state >> 7;
    g_state ^= g_state << 17;
    return g_state;
}
// Gives 0 to n - 1, and 0 for n = 0, where the modulo would be undefined.
size_t Below(size_t n) { return n == 0 ? 0 : Next() % n; }

// Applies one to four random edits to a copy of the seed. Edits build on each other, so a case
// must cope with a buffer that an earlier one has emptied.
std::vector<uint8_t> Mutate(const std::vector<uint8_t>& seed, const std::vector<uint8_t>& other) {
    std::vector<uint8_t> m = seed;
    static const char* tokens[] = {"{", "}", "[", "]", "\"", ":", ",", "null", "-1", "1e999",
                                   "2147483648", "\"\"", "true", "0.5", "\\u0000", "NaN"};
    int edits = 1 + static_cast<int>(Below(4));
    for (int e = 0; e < edits; ++e) {
        switch (Below(6)) {
            case 0:
                if (!m.empty()) m[Below(m.size())] ^= static_cast<uint8_t>(1u << Below(8));
                break;
            // The new length may be anything from 0 to the current size.
            case 1: m.resize(Below(m.size() + 1)); break;
            case 2: m.insert(m.begin() + static_cast<long>(Below(m.size() + 1)), static_cast<uint8_t>(Next())); break;
            case 3: {
                const char* t = tokens[Below(std::size(tokens))];
                m.insert(m.begin() + static_cast<long>(Below(m.size() + 1)), t, t + std::strlen(t));
                break;
            }
            case 4:
                if (!m.empty()) m.erase(m.begin() + static_cast<long>(Below(m.size())));
                break;
            default:
                if (!other.empty()) {
                    // Joins the head of one input to the tail of another: "abcdef" cut at 2 and
                    // "12345" from 3 give "ab45".
                    size_t cut = Below(m.size() + 1), from = Below(other.size());
                    m.resize(cut);
                    m.insert(m.end(), other.begin() + static_cast<long>(from), other.end());
                }
        }
    }
    return m;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_DIR [--mutations N]\n", argv[0]);
        return 2;
    }
    long mutations = 1000;
    // The bound leaves out a final option without a value, so the default stays. Text that is no
    // number gives 0, and only the seeds are run.
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--mutations") == 0) mutations = std::strtol(argv[i + 1], nullptr, 10);
    std::vector<std::vector<uint8_t>> seeds;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and is reported below.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Stops with an error, since a run without inputs would otherwise pass without testing
    // anything.
    if (ec || seeds.empty()) {
        std::fprintf(stderr, "no seeds in %s\n", argv[1]);
        return 2;
    }
    // Unchanged seeds go first, so a failure on a known input shows before any mutation.
    for (const auto& s : seeds) LLVMFuzzerTestOneInput(s.data(), s.size());
    for (long i = 0; i < mutations; ++i) {
        const auto& seed = seeds[Below(seeds.size())];
        auto m = Mutate(seed, seeds[Below(seeds.size())]);
        LLVMFuzzerTestOneInput(m.data(), m.size());
    }
    std::printf("replayed %zu seeds and %ld mutations\n", seeds.size(), mutations);
    return 0;
}
