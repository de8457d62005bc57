/*
 * Drives a zone button with two flags: allowCounting lets coolDownCounter fall, and allowWork
 * marks that it has run out. A press clears both, so the counter stands still until
 * AffectZoneManager calls StartCountingDown. Update works out canUse afresh from the counter, the
 * canvas group and the manager's flags, and OnBtnClick relies on that result.
 */
#include "game/boosts/AffectZoneButton.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "game/boosts/AffectZoneManager.h"
#include "game/services/SoundManager.h"

namespace game {

void AffectZoneButton::Start() {
    if (engine::ui::Text* price = priceText.get()) price->SetText(std::to_string(skillPrice));
    // The counters are static and shared by the buttons, so each button's Start clears them for
    // the new battle.
    FrozenUses = PoisonUses = LightningUses = 0;
    if (!ownBtn) ownBtn = GetComponent<engine::ui::Button>();
    if (engine::ui::Button* button = ownBtn.get()) _press = button->onClick.Connect([this] { OnBtnClick(); });
    if (!image) image = GetComponent<engine::ui::Image>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    // Replaces the field defaults, so the button begins locked and counts down delayOnStart first.
    allowWork = false;
    allowCounting = true;
    coolDownCounter = delayOnStart;
}

void AffectZoneButton::OnDestroy() { _press.Disconnect(); }

void AffectZoneButton::Update() {
    const float dt = engine::Time::deltaTime();
    if (allowWork) {
        holdCounter -= dt;
    } else if (allowCounting) {
        coolDownCounter -= dt;
        if (coolDownCounter <= 0) {
            if (!isStartDelayEnded) {
                isStartDelayEnded = true;
                if (affectType == AffectZoneType::Poison) onSkillsReady();
            }
            allowWork = true;
        }
    }
    // With coolDown 3, a counter of 3 gives 0, 1.5 gives 0.5 and 0 gives 1. The clamp covers a
    // counter just below zero and a start delay longer than coolDown.
    if (engine::ui::Image* fill = image.get()) fill->SetFillAmount(engine::Mathf::Clamp01((coolDown - coolDownCounter) / coolDown));
    // Truncation shows 2 for 2.9 and blanks the text once less than a second is left.
    const int whole = static_cast<int>(std::trunc(coolDownCounter));
    if (whole != _shownSeconds)
        if (engine::ui::Text* timer = timerTxt.get()) {
            timer->SetText(whole > 0 ? std::to_string(whole) : std::string());
            _shownSeconds = whole;
        }
    const AffectZoneManager* manager = AffectZoneManager::Instance.get();
    const engine::ui::CanvasGroup* group = canvasGroup.get();
    // A missing canvas group or manager does not block the button.
    canUse = coolDownCounter <= 0 && (!group || group->blocksRaycasts()) &&
             !(manager && (manager->isAffectZoneWorking || manager->isChecking));
    if (engine::ui::CanvasGroup* g = canvasGroup.get()) g->SetInteractable(canUse);
}

void AffectZoneButton::OnBtnClick() {
    // canUse dates from the last Update, while allowWork is cleared by the press itself, so a
    // second press before the next Update is refused.
    if (!canUse || !allowWork) return;
    onSkillClick();
    switch (affectType) {
        case AffectZoneType::Poison: ActivePoison(); break;
        case AffectZoneType::Frozen: ActiveFrozen(); break;
        case AffectZoneType::Lighting: ActiveLighting(); break;
    }
    allowWork = false;
    allowCounting = false;
}

// `uses` refers to the spell's static counter, so the increment lands there.
void AffectZoneButton::Activate(AffectZoneType type, int& uses) {
    if (AffectZoneManager* manager = AffectZoneManager::Instance.get()) manager->ActiveZone(type, this);
    ++uses;
    SoundManager::Click();
}

void AffectZoneButton::ActiveLighting() { Activate(AffectZoneType::Lighting, LightningUses); }
void AffectZoneButton::ActiveFrozen() { Activate(AffectZoneType::Frozen, FrozenUses); }
void AffectZoneButton::ActivePoison() { Activate(AffectZoneType::Poison, PoisonUses); }

// allowWork is still false from the press, so Update takes its counting branch again.
void AffectZoneButton::StartCountingDown() {
    allowCounting = true;
    coolDownCounter = coolDown;
}

}  // namespace game
