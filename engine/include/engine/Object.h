#pragma once
// The object model: objects with weak handles, game objects with a transform and components.
//
// Objects are owned by their scene. Everything else refers to them through Ref<T>, a weak
// handle that reads empty once the object has been destroyed, so "if it still exists" checks
// work and nothing dangles when one side dies first. A raw pointer is fine inside a call; keep a
// Ref across frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
/// Generation-checked slots: a handle (index, generation) is alive while the slot's generation
/// still matches. Slots are reused; generations never repeat for a slot (odd while an object
/// holds the slot, even while it is free).
struct HandleTable {
    static uint32_t Allocate(uint32_t& generation);
    static void Release(uint32_t index);
    /// In the header: every handle read comes through here. Only the generations are kept, four
    /// bytes a slot, so that the handles a unit's components read each frame (their own objects'
    /// slots, made together) share a few cache lines.
    static bool Holds(uint32_t index, uint32_t generation) {
        return index < slotCount && generations[index] == generation;
    }

    // The table's storage (kept by Allocate); plain values, so they are set before any code runs.
    // Slot 0 is never used and its generation stays even, so a default handle (0, 0) never holds.
    static inline uint32_t* generations = nullptr;
    static inline uint32_t slotCount = 0;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// Unique among live and dead objects of this run.
    int64_t GetInstanceID() const { return (static_cast<int64_t>(_generation) << 32) | _index; }
    uint32_t handleIndex() const { return _index; }
    uint32_t handleGeneration() const { return _generation; }
    /// True once Destroy was called (the object is removed at the end of the frame).
    bool destroyPending() const { return _destroyPending; }

private:
    friend class Engine;
    friend class GameObject;
    uint32_t _index = 0;
    uint32_t _generation = 0;
    bool _destroyPending = false;
};

/// A weak handle to an object (a GameObject, a component, or an interface a component
/// implements). Reads empty once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) { Reset(p); }  // NOLINT: handles are made implicitly, like references
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {  // NOLINT
        Reset(o.get());
    }

    T* get() const {
        if (!_ptr) return nullptr;
        return detail::HandleTable::Holds(_index, _generation) ? _ptr : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    /// True when this handle was set to an object that is gone now (or never set).
    bool expired() const { return get() == nullptr; }
    void Reset(T* p = nullptr) {
        _ptr = p;
        _index = _generation = 0;
        if (!p) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = p;
        else
            o = dynamic_cast<const Object*>(p);
        if (!o) {
            _ptr = nullptr;
            return;
        }
        _index = o->handleIndex();
        _generation = o->handleGeneration();
    }

private:
    T* _ptr = nullptr;
    uint32_t _index = 0;
    uint32_t _generation = 0;
};

}  // namespace engine
