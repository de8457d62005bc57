/*
 * Builds a health source around a handle, so it can still be called after the fortress is gone.
 */
#include "game/flow/FortressHealth.h"

#include "game/combat/fortress/TheFortrest.h"

namespace game {

FortressHealth HealthOf(TheFortrest* fortress) {
    engine::Ref<TheFortrest> ref = fortress;
    return [ref] {
        const TheFortrest* f = ref.get();
        if (!f || !(f->MaxHealth() > 0)) return 0.f;
        return f->CurrentHealth() / f->MaxHealth();
    };
}

}  // namespace game
