#pragma once
// AffectZoneButton: the battle HUD's button of one zone spell. It opens delayOnStart seconds
// after the battle scene starts and again coolDown seconds after each placement, its picture
// filling and its whole seconds counting down meanwhile; a press hands its spell to the
// AffectZoneManager, and the button stays locked until the spell is placed. Zones cost nothing:
// skillPrice is only shown.
#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/boosts/AffectZone.h"

namespace game {

class AffectZoneButton : public engine::Component {
public:
    /// Uses of each spell in the current battle.
    static inline int FrozenUses = 0, PoisonUses = 0, LightningUses = 0;
    /// Raised once, when the poison button's start delay first ends.
    static inline engine::Signal<> onSkillsReady;
    /// Raised on each accepted press.
    static inline engine::Signal<> onSkillClick;

    AffectZoneType affectType = AffectZoneType::Lighting;
    engine::Ref<engine::ui::Button> ownBtn;
    float delayOnStart = 2;
    bool isStartDelayEnded = false;
    float coolDown = 3;
    float coolDownCounter = 0;
    engine::Ref<engine::ui::Image> image;
    engine::Ref<engine::ui::Text> timerTxt;
    bool allowWork = true;
    bool allowCounting = false;
    bool canUse = true;
    float holdCounter = 0;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    int skillPrice = 25;
    engine::Ref<engine::ui::Text> priceText;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnBtnClick();
    void ActiveLighting();
    void ActiveFrozen();
    void ActivePoison();
    /// Restarts the cooldown (after a placement).
    void StartCountingDown();

private:
    void Activate(AffectZoneType type, int& uses);
    engine::Connection _press;
    /// The whole seconds on timerTxt, so the text is only rebuilt when they change.
    int _shownSeconds = -1;
};

}  // namespace game
