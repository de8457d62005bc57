/*
 * Starts a countdown on every enable, so a pooled copy shown again counts afresh, then hides or
 * destroys its object.
 */
#include "game/combat/feedback/AutoDestroy.h"

#include "engine/GameObject.h"

namespace game {

void AutoDestroy::OnEnable() { StartCoroutine(Countdown()); }

engine::Routine AutoDestroy::Countdown() {
    co_await engine::NextFrame();
    co_await engine::WaitForSeconds(destroyAfterTime);
    if (onlyDisactive)
        gameObject().SetActive(false);
    else
        engine::Destroy(&gameObject());
}

}  // namespace game
