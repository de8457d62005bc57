/*
 * Gives each Object a slot index and a generation number that changes whenever the slot is taken
 * or released. A new slot goes to 1 when taken, 2 when released and 3 when reused, so odd means in
 * use and even means free.
 */
#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
std::vector<uint32_t>& Generations() {
    static std::vector<uint32_t> generations(1, 2);  // slot 0: even, and no handle has 2 for it
    return generations;
}
std::vector<uint32_t> g_free;
}  // namespace

uint32_t detail::HandleTable::Allocate(uint32_t& generation) {
    std::vector<uint32_t>& all = Generations();
    uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = static_cast<uint32_t>(all.size());
        all.push_back(0);
        // push_back may have moved the storage, so the cached pointer must be refreshed before
        // anyone reads through it.
        generations = all.data();
        slotCount = static_cast<uint32_t>(all.size());
    }
    generation = ++all[index];
    return index;
}

void detail::HandleTable::Release(uint32_t index) {
    if (index == 0 || index >= slotCount) return;
    ++generations[index];
    g_free.push_back(index);
}

Object::Object() { _index = detail::HandleTable::Allocate(_generation); }

Object::~Object() { detail::HandleTable::Release(_index); }

}  // namespace engine
