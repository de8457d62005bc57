#pragma once
// The tavern's row of offer cards, scrolled sideways in its window. It brings a requested card
// (LevelSpecificsHandler::OfferIndex) to the window's centre in TavernAutoScrollTime on unscaled
// time (the tavern stops game time) and shakes it, and every half second of real time it reports
// the card nearest the window's centre, which moves the tabs' highlight.
//
// Positions are in canvas units: the row is anchored at the window's left edge, the cards at the
// row's left edge, each card's x its left side.
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace game {

class ChainOfferScroll : public engine::Component {
public:
    /// The room left before the first card and after the last.
    static constexpr float StartMargin = 24;
    static constexpr float ShakeStrength = 18;

    engine::Ref<engine::ui::RectTransform> _content, _viewBox;
    std::vector<engine::Ref<engine::ui::RectTransform>> _offersT;
    /// A tab is driving the scroll: the tracking leaves the highlight alone.
    bool ButtonControl = false;
    engine::Signal<int> OnScrollingOffers;

    /// How far the row moves to bring the card to the window's centre, without the last card
    /// leaving the window's right edge or the first the left.
    float DistanceTo(int card) const;
    /// Scrolls to the requested card and forgets the request; nothing when none is requested.
    void MoveContentToOffer();
    void ResetScrollPosition();
    void StartUpdates();
    void StopUpdates();
    int CurrentCentralOfferIndex() const { return _currentCentralOfferIndex; }
    /// The visible card nearest the window's centre (-1 without cards).
    int CardNearestCentre() const;

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine CentreTracking();
    void Shake(int card);

    float _startX = 0;
    int _currentCentralOfferIndex = -1;
    engine::Coroutine _tracking;
    engine::TweenHandle _scroll;
};

}  // namespace game
