#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
using Slot = detail::HandleTable::Slot;
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t> g_free;
}  // namespace

uint32_t detail::HandleTable::Allocate(Object* object, uint32_t& generation) {
    std::vector<Slot>& all = Slots();
    uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = static_cast<uint32_t>(all.size());
        all.push_back({});
        slots = all.data();
        slotCount = static_cast<uint32_t>(all.size());
    }
    Slot& s = all[index];
    s.object = object;
    generation = ++s.generation;
    return index;
}

void detail::HandleTable::Release(uint32_t index) {
    if (index == 0 || index >= slotCount) return;
    slots[index].object = nullptr;
    ++slots[index].generation;
    g_free.push_back(index);
}

Object::Object() { _index = detail::HandleTable::Allocate(this, _generation); }

Object::~Object() { detail::HandleTable::Release(_index); }

}  // namespace engine
