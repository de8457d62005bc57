/*
 * Keeps a button's look in step with whether a rewarded advert is loaded, by asking the ads
 * controller again on enabling and on each update.
 */
#include "game/services/RewardedAdButton.h"

#include "game/services/AdsController.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& mark, bool shown) {
    // Refresh runs every frame, so the state is compared first and SetActive is called only on a
    // change.
    if (engine::GameObject* o = mark.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

void RewardedAdButton::Awake() {
    engine::ui::CanvasGroup* group = GetComponent<engine::ui::CanvasGroup>();
    // Reuses a canvas group already on the object, and adds one only when there is none.
    _group = group ? group : gameObject().AddComponent<engine::ui::CanvasGroup>();
}

bool RewardedAdButton::Available() {
    const AdsController* ads = AdsController::Instance.get();
    return ads && ads->CheckRewardAdsLoaded();
}

void RewardedAdButton::Refresh() {
    const bool available = Available();
    if (engine::ui::CanvasGroup* group = _group.get()) {
        group->SetInteractable(available);
        group->SetAlpha(available ? 1.f : UnavailableAlpha);
    }
    SetShown(availableMark, available);
    SetShown(unavailableMark, !available);
}

}  // namespace game
