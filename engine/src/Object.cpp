#include "engine/Object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
};
// Slot 0 is never used, so a default handle (0, 0) is always empty.
std::vector<Slot> g_slots(1);
std::vector<uint32_t> g_free;
}  // namespace

uint32_t detail::HandleTable::Allocate(Object* object, uint32_t& generation) {
    uint32_t index;
    if (!g_free.empty()) {
        index = g_free.back();
        g_free.pop_back();
    } else {
        index = static_cast<uint32_t>(g_slots.size());
        g_slots.push_back({});
    }
    Slot& s = g_slots[index];
    s.object = object;
    generation = ++s.generation;
    return index;
}

void detail::HandleTable::Release(uint32_t index) {
    if (index == 0 || index >= g_slots.size()) return;
    g_slots[index].object = nullptr;
    ++g_slots[index].generation;
    g_free.push_back(index);
}

Object* detail::HandleTable::Get(uint32_t index, uint32_t generation) {
    if (index == 0 || index >= g_slots.size()) return nullptr;
    const Slot& s = g_slots[index];
    return s.generation == generation ? s.object : nullptr;
}

Object::Object() { _index = detail::HandleTable::Allocate(this, _generation); }

Object::~Object() { detail::HandleTable::Release(_index); }

}  // namespace engine
