/*
 * Offers the rating prompt at a battle start and carries a rating through to the store page.
 * OfferOnce opens the panel, a star's touch comes in through ShowStarReaction, and a delayed call
 * then closes the panel and may open the browser.
 */
#include "game/flow/FeedbackPopUp.h"

#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/flow/FeedbackStar.h"
#include "platform/Device.h"

namespace game {

void FeedbackPopUp::Start() {
    if (panel && !_shown) panel->SetActive(false);
}

void FeedbackPopUp::Awake() {
    _battleStart = GameManager::onStartGame.Connect([this](int level) { OfferOnce(level); });
}

void FeedbackPopUp::OnDestroy() { _battleStart.Disconnect(); }

void FeedbackPopUp::OfferOnce(int level) {
    SaveData& record = GlobalValue::Record();
    if (level != kPromptLevel || record.IsFeedbackShown) return;
    // Marked as shown before any rating, so a player who closes the prompt unrated isn't asked
    // again.
    record.IsFeedbackShown = true;
    SaveManager::RequestInstanceSave();
    ShowPanel();
}

void FeedbackPopUp::ShowPanel() {
    for (auto& star : stars)
        if (star) star->SetFilled(false);
    _shown = true;
    if (panel) panel->SetActive(true);
}

void FeedbackPopUp::Close() {
    // Drops a pending reaction too, so closing the prompt during the delay opens no store page.
    CancelInvoke();
    _shown = false;
    if (panel) panel->SetActive(false);
}

void FeedbackPopUp::ShowStarReaction(bool turnOn, int index) {
    // Star positions count from 0 and ratings from 1: a rating of 4 fills positions 0 to 3 and
    // meets kLowestGoodRating.
    for (size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->SetFilled(turnOn && static_cast<int>(i) < index);
    const bool pleased = turnOn && index >= kLowestGoodRating;
    // A second touch before the prompt closes re-rates: only the last rating counts.
    CancelInvoke();
    Invoke(
        [this, pleased] {
            Close();
            platform::SystemBrowser* browser = GameServices::browser();
            if (!pleased || !browser) return;
            if (platform::Status opened = browser->OpenUrl(GameServices::storePageUrl()); !opened)
                engine::Debug::LogWarning("Store page not opened: {}", opened.error());
        },
        kReactionSeconds);
}

}  // namespace game
