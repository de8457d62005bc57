#pragma once
// A hint for loops over objects scattered on the heap: asking for the next objects' memory a few
// steps ahead lets it arrive while the current one is worked on. It never changes what runs.

namespace engine {

/// The first three cache lines of the object at `p` (the vtable pointer and the fields after it).
inline void PrefetchObject(const void* p) {
    __builtin_prefetch(p);
    __builtin_prefetch(static_cast<const char*>(p) + 64);
    __builtin_prefetch(static_cast<const char*>(p) + 128);
}

}  // namespace engine
