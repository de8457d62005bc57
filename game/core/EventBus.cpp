#include "game/core/EventBus.h"

namespace game {

EventStorage& EventBus::storage() {
    // Never destroyed: subscribers that outlive static destruction must still find it.
    static EventStorage* const _storage = new EventStorage();
    return *_storage;
}

}  // namespace game
