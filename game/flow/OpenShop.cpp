/*
 * Slides the tavern in over a stopped game and puts things back on closing. The village event, the
 * not-enough signal and OpenFromAnywhere lead to OpenTavernFromSide, which activates the tavern,
 * places it to the left and tweens it home. SlideEnded then changes the game state and marks the
 * tavern settled. CloseShop relies on two stored values: _homeX, read in Awake before a slide
 * moves the tavern, and _lastTimeScale, taken on opening.
 */
#include "game/flow/OpenShop.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/GetTouchListener.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelChecks.h"
#include "game/economy/NotEnoughCoins.h"
#include "game/economy/ResourcesView.h"
#include "game/economy/UiAnimations.h"
#include "game/flow/RewardedAdItem.h"
#include "game/tutorial/EasyHandler.h"

namespace game {

namespace {

bool TutorialWantsFreeCoins() {
    return GlobalValue::levelPlaying() == LevelSpecificsHandler::ShopLevel && !EasyHandler::StepIsDone(StepType::GetFreeCoins);
}

engine::ui::RectTransform* TavernRect(const engine::Ref<ChainTavern>& tavern) {
    return tavern ? tavern->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

// Nothing opens when no shop object comes back or when it has no OpenShop component.
void OpenShop::OpenFromAnywhere(int offerIndex) {
    engine::GameObject* shop = LevelSpecificsHandler::OpenShop(offerIndex);
    if (OpenShop* open = shop ? shop->GetComponent<OpenShop>() : nullptr) open->OpenTavernFromSide();
}

void OpenShop::Awake() {
    EventBus::RegisterTo<OpenUpgradePanelEvent>(this);
    _connections.push_back(NotEnoughCoins::OnGoToShop.Connect([this](int) { OpenTavernFromSide(); }));
    _connections.push_back(ResourcesView::OnDiscordPressed.Connect([this] {
        if (auto* popups = _quickPopupPanel.get()) popups->ShowDiscord();
    }));
    if (ChainTavern* tavern = _taven.get()) {
        if (engine::ui::RectTransform* rect = TavernRect(_taven)) _homeX = rect->anchoredPosition().x;
        if (engine::ui::Button* close = tavern->_closeButton.get())
            _connections.push_back(close->onClick.Connect([this] {
                if (GlobalValue::levelPlaying() == LevelSpecificsHandler::ShopLevel) EasyHandler::FinishEasyStep(StepType::GetFreeCoins);
                CloseShop();
            }));
    }
}

void OpenShop::Start() {
    // A tavern left active in the scene is hidden directly. CloseShop would also turn touches on
    // and set the time scale, though nothing has been opened yet.
    if (!TavernShown()) return;
    if (ChainTavern* tavern = _taven.get()) tavern->gameObject().SetActive(false);
}

void OpenShop::OnDestroy() {
    EventBus::UnregisterFrom<OpenUpgradePanelEvent>(this);
    // The handlers capture this, so they must not outlive the component.
    _connections.clear();
}

void OpenShop::OnEvent(OpenUpgradePanelEvent e) {
    if (e.NameUpgradebleBuilding == TavernBuilding) OpenTavernFromSide();
}

bool OpenShop::TavernShown() const { return _taven && _taven->gameObject().activeSelf(); }

void OpenShop::OpenTheShopPanel() {
    const GameManager* manager = GameManager::Instance.get();
    // A second opening would store the stopped speed 0 in _lastTimeScale, and closing would then
    // leave the game stopped. TavernShown covers the slide itself, when the state is not yet
    // Tavern.
    if (TavernShown() || (manager && manager->State() == GameState::Tavern)) return;
    if (ChainTavern* tavern = _taven.get()) tavern->gameObject().SetActive(true);
    _lastTimeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
}

void OpenShop::OpenTavernFromSide() {
    const GameManager* manager = GameManager::Instance.get();
    // Tested here as well, before the card, the resource display and the position are touched;
    // otherwise a repeated request would restart the slide.
    if (TavernShown() || (manager && manager->State() == GameState::Tavern) || !_taven) return;
    // Replaces a card requested earlier, so the tutorial's card wins until its step is done.
    if (TutorialWantsFreeCoins()) LevelSpecificsHandler::OfferIndex = RewardedAdItem::FreeCoinCard;
    ResourcesView::ShowAllElements(false);
    _settled = false;
    OpenTheShopPanel();
    engine::ui::RectTransform* rect = TavernRect(_taven);
    if (!rect) {
        // With no rectangle to move, the ending runs at once, so the state and touches still
        // switch.
        SlideEnded();
        return;
    }
    // With a home of 0 and a width of 1280 the tavern starts at -640 and covers 640 units in half
    // a second.
    rect->SetAnchoredPosition({_homeX - _canvasWidth / 2, rect->anchoredPosition().y});
    engine::Ref<engine::ui::RectTransform> held = rect;
    engine::Ref<OpenShop> self = this;
    // SetUpdate(true) runs the tween on unscaled time; on game time it would never move, as the
    // scale is now 0. SetTarget lets CloseShop find and kill it by its rectangle.
    engine::Tweens::To([held] { return held ? held->anchoredPosition().x : 0.f; },
                       [held](float x) {
                           if (auto* r = held.get()) r->SetAnchoredPosition({x, r->anchoredPosition().y});
                       },
                       _homeX, SlideSeconds)
        .SetTarget(rect)
        .SetUpdate(true)
        .OnComplete([self] {
            if (auto* s = self.get()) s->SlideEnded();
        });
}

void OpenShop::SlideEnded() {
    GetTouchListener::SetTouchResponseTo(false);
    if (ChainTavern* tavern = _taven.get()) tavern->MoveContent();
    if (GameManager* manager = GameManager::Instance.get()) manager->SetState(GameState::Tavern);
    ResourcesView::ShowResourcesSection(true);
    UiAnimations::SetAnimationPlaying(false);
    EasyHandler::FinishEasyStep(StepType::FirstOpenTavern);
    _settled = true;
}

void OpenShop::CloseShop() {
    if (!TavernShown()) return;
    GameManager* manager = GameManager::Instance.get();
    // The state becomes Tavern only when the slide ends. Closing during the slide must therefore
    // leave it alone, or LastState would take the game one state too far back.
    if (manager && manager->State() == GameState::Tavern) manager->SetState(manager->LastState());
    GetTouchListener::SetTouchResponseTo(true);
    ResourcesView::ShowPauseSection(true);
    engine::Time::SetTimeScale(_lastTimeScale);
    _settled = false;
    if (ChainTavern* tavern = _taven.get()) {
        // Killed before the position is reset: a slide still running would go on writing x and
        // then call SlideEnded for a closed tavern, turning touches off again.
        engine::Tweens::Kill(TavernRect(_taven));
        if (engine::ui::RectTransform* rect = TavernRect(_taven)) rect->SetAnchoredPosition({_homeX, rect->anchoredPosition().y});
        tavern->gameObject().SetActive(false);
    }
}

}  // namespace game
