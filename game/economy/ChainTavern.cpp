/*
 * Keeps the highlighted tab and the offer row in step, in both directions. A tab click moves the
 * highlight, then stores a card number in LevelSpecificsHandler::OfferIndex and asks the row to
 * scroll to it. Card numbers signalled by the row come back through TabFor and choose the
 * highlight. The signal connections are made in Awake and last until OnDestroy, so disabling the
 * screen stops the row's updates but leaves the handlers attached.
 */
#include "game/economy/ChainTavern.h"

#include "engine/GameObject.h"
#include "game/core/LevelChecks.h"

namespace game {

void ChainTavern::Awake() {
    for (size_t i = 0; i < _buttons.size(); ++i) {
        TavernPanelButton* tab = _buttons[i].get();
        if (!tab) continue;
        // A null entry is skipped but still uses up its number, so a tab's Index stays equal to
        // its place in _buttons.
        tab->Index = static_cast<int>(i);
        _connections.push_back(tab->OnButtonClick.Connect([this](int index) {
            ButtonControl_ChangeView(index);
            if (index == 0) GoToPacks();
            if (index == 1) GoToCoins();
            if (index == 2) GoToGems();
        }));
    }
    if (ChainOfferScroll* row = _chainOfferPanel.get())
        _connections.push_back(row->OnScrollingOffers.Connect([this](int card) { ChangeScrollType(card); }));
}

void ChainTavern::OnEnable() {
    ChangeButtonsView(0);
    if (ChainOfferScroll* row = _chainOfferPanel.get()) {
        row->ResetScrollPosition();
        row->StartUpdates();
    }
}

void ChainTavern::OnDisable() {
    LevelSpecificsHandler::ResetOfferIndex();
    if (ChainOfferScroll* row = _chainOfferPanel.get()) {
        row->ResetScrollPosition();
        row->StopUpdates();
    }
}

void ChainTavern::OnDestroy() { _connections.clear(); }

void ChainTavern::GoTo(int card) {
    LevelSpecificsHandler::OfferIndex = card;
    MoveContent();
}

void ChainTavern::GoToPacks() { GoTo(0); }
// Uses the second entry of _indexCoins; with fewer than two entries it goes to card 0.
void ChainTavern::GoToCoins() { GoTo(_indexCoins.size() > 1 ? _indexCoins[1] : 0); }
void ChainTavern::GoToGems() { GoTo(_indexGems.empty() ? 0 : _indexGems[0]); }

void ChainTavern::MoveContent() {
    if (ChainOfferScroll* row = _chainOfferPanel.get()) row->MoveContentToOffer();
}

int ChainTavern::TabFor(int card) const {
    // A card outside every range keeps the current tab: with coins {3, 5} and gems {8}, card 2
    // gives 0, card 4 gives 1, card 9 gives 2, and card 6 changes nothing.
    int tab = _chosenTab;
    if (!_indexCoins.empty() && card < _indexCoins.front()) tab = 0;
    if (!_indexCoins.empty() && card >= _indexCoins.front() && card <= _indexCoins.back()) tab = 1;
    if (!_indexGems.empty() && card >= _indexGems.front()) tab = 2;
    return tab;
}

void ChainTavern::ButtonControl_ChangeView(int index) {
    ChangeButtonsView(index);
    ChainOfferScroll* row = _chainOfferPanel.get();
    if (!row) return;
    row->ButtonControl = true;
    // The callback holds a Ref and checks it again, because the row may be gone by the time the
    // delay ends.
    engine::Ref<ChainOfferScroll> held = row;
    engine::Tweens::DelayedCall(ButtonControlSeconds, [held] {
        if (auto* r = held.get()) r->ButtonControl = false;
    })
        .SetTarget(row)
        .SetUpdate(true);
}

void ChainTavern::ChangeButtonsView(int index) {
    _chosenTab = index;
    for (const auto& button : _buttons)
        if (TavernPanelButton* tab = button.get()) tab->SetChosen(tab->Index == index);
}

}  // namespace game
