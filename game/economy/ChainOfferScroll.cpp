/*
 * Moves the row of offers and watches which card is central. MoveContentToOffer takes the pending
 * request, asks DistanceTo for the clamped move and tweens the row, shaking the card at the end.
 * Separately, StartUpdates runs a coroutine that raises OnScrollingOffers when CardNearestCentre
 * changes. Both work from the row's current x, and _startX, read in Awake, is its rightmost target
 * and its reset position.
 */
#include "game/economy/ChainOfferScroll.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "game/core/Constants.h"
#include "game/core/LevelChecks.h"
#include "game/economy/UiAnimations.h"

namespace game {

namespace {
constexpr float kTrackingPeriod = 0.5f;
}

void ChainOfferScroll::Awake() {
    if (engine::ui::RectTransform* content = _content.get()) _startX = content->anchoredPosition().x;
}

void ChainOfferScroll::OnDisable() { StopUpdates(); }

float ChainOfferScroll::DistanceTo(int card) const {
    const engine::ui::RectTransform* content = _content.get();
    const engine::ui::RectTransform* view = _viewBox.get();
    // An unusable card gives 0, which the caller cannot tell from a card already in place.
    if (!content || !view || card < 0 || card >= static_cast<int>(_offersT.size()) || !_offersT[static_cast<size_t>(card)])
        return 0;
    const float contentX = content->anchoredPosition().x;
    const float cardX = _offersT[static_cast<size_t>(card)]->anchoredPosition().x;
    // Only active cards extend the row, so it never scrolls towards the room of hidden ones.
    float rowEnd = 0;
    for (const auto& offer : _offersT)
        if (offer && offer->gameObject().activeSelf()) rowEnd = std::max(rowEnd, offer->anchoredPosition().x + offer->sizeDelta().x);
    // When the cards fit the window this would exceed _startX; the min keeps the clamp's bounds in
    // order and pins the row to its start.
    const float leftmost = std::min(_startX, view->sizeDelta().x - rowEnd - StartMargin);
    const float cardWidth = _offersT[static_cast<size_t>(card)]->sizeDelta().x;
    // With a window of 1000, a card at 900 that is 200 wide and a start of 0, the target is 500 -
    // 900 - 100 = -500, if the row is long enough to allow it.
    const float target = std::clamp(view->sizeDelta().x / 2 - cardX - cardWidth / 2, leftmost, _startX);
    return target - contentX;
}

void ChainOfferScroll::MoveContentToOffer() {
    const int card = LevelSpecificsHandler::OfferIndex;
    // Cleared before the checks, so a request is used up even when the row is missing.
    LevelSpecificsHandler::ResetOfferIndex();
    engine::ui::RectTransform* content = _content.get();
    if (card < 0 || !content) return;
    const float distance = DistanceTo(card);
    // A scroll still running would go on writing the same position.
    _scroll.Kill();
    // Under half a unit there is nothing to see moving, so the shake comes at once.
    if (std::fabs(distance) < 0.5f) {
        Shake(card);
        return;
    }
    // The callbacks run later, so they hold references and check them in case the row or this
    // component is gone by then.
    engine::Ref<engine::ui::RectTransform> row = content;
    engine::Ref<ChainOfferScroll> self = this;
    _scroll = engine::Tweens::To([row] { return row ? row->anchoredPosition().x : 0.f; },
                                 [row](float x) {
                                     // The current y is read on each step, so only x is driven.
                                     if (auto* r = row.get()) r->SetAnchoredPosition({x, r->anchoredPosition().y});
                                 },
                                 content->anchoredPosition().x + distance, Constants::TavernAutoScrollTime)
                  .SetTarget(content)
                  .SetUpdate(true)
                  .OnComplete([self, card] {
                      if (auto* s = self.get()) s->Shake(card);
                  });
}

void ChainOfferScroll::Shake(int card) {
    if (card >= 0 && card < static_cast<int>(_offersT.size()))
        if (engine::ui::RectTransform* offer = _offersT[static_cast<size_t>(card)].get())
            UiAnimations::AnimateShake(&offer->transform(), ShakeStrength);
}

void ChainOfferScroll::ResetScrollPosition() {
    _scroll.Kill();
    if (engine::ui::RectTransform* content = _content.get()) content->SetAnchoredPosition({_startX, content->anchoredPosition().y});
}

int ChainOfferScroll::CardNearestCentre() const {
    const engine::ui::RectTransform* content = _content.get();
    const engine::ui::RectTransform* view = _viewBox.get();
    if (!content || !view) return -1;
    // The window's centre in the row's own coordinates: a window of 1000 with the row at -500
    // gives 1000.
    const float centre = view->sizeDelta().x / 2 - content->anchoredPosition().x;
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < _offersT.size(); ++i) {
        const engine::ui::RectTransform* offer = _offersT[i].get();
        if (!offer || !offer->gameObject().activeSelf()) continue;
        const float d = std::fabs(offer->anchoredPosition().x + offer->sizeDelta().x / 2 - centre);
        // The strict comparison keeps the earlier card on a tie.
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

void ChainOfferScroll::StartUpdates() {
    // Stopping first keeps a repeated call from leaving two tracking loops running.
    StopUpdates();
    // Forgetting the last card makes the first pass report even an unchanged one.
    _currentCentralOfferIndex = -1;
    _tracking = StartCoroutine(CentreTracking());
}

void ChainOfferScroll::StopUpdates() { StopCoroutine(_tracking); }

engine::Routine ChainOfferScroll::CentreTracking() {
    while (true) {
        // While a tab drives the scroll the central card is not stored either, so a change made
        // meanwhile is reported at the first check after control ends.
        if (!ButtonControl) {
            const int central = CardNearestCentre();
            if (central >= 0 && central != _currentCentralOfferIndex) {
                _currentCentralOfferIndex = central;
                OnScrollingOffers.Invoke(central);
            }
        }
        co_await engine::WaitForSecondsRealtime(kTrackingPeriod);
    }
}

}  // namespace game
