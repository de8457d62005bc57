/*
 * Shows one day of the daily reward streak and pays it out. The save record holds the progress:
 * LastDayGetReward is the last day paid, and CurrentRewardPrepare opens the day after it. Refresh
 * works out the amount and isGet before UpdateView draws them, since UpdateView only reads those
 * two. ApplyReward checks the record again, pays, updates the record and then tells the rest of
 * the game.
 */
#include "game/economy/DailyRewardSlot.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/core/events/GetDailyRewardEvent.h"
#include "game/economy/DailyRewardSystem.h"
#include "game/economy/ResourcesHandler.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigManager.h"

namespace game {

namespace {
void Show(engine::GameObject* part, bool shown) {
    if (part) part->SetActive(shown);
}
}  // namespace

void DailyRewardSlot::Start() { Refresh(); }

// The scene's amount is the one set before the card's first refresh; coin amounts replace it.
int DailyRewardSlot::SceneValue() const {
    // Kept from the first call because Refresh overwrites valueReward for coins. Without it a
    // scene amount of 100 at a level factor of 2 would grow to 200, then 400, with each refresh.
    if (!_sceneValue) _sceneValue = valueReward;
    return *_sceneValue;
}

void DailyRewardSlot::Refresh() {
    if (typeReward == ResourcesType::Coin) valueReward = GetRewardValue();
    isGet = GlobalValue::Record().LastDayGetReward >= numDay;
    UpdateView();
}

int DailyRewardSlot::GetRewardValue() const {
    const SaveData& record = GlobalValue::Record();
    // Without remote values each coin day pays its own scene amount per level of the streak.
    const int sceneValue = SceneValue();
    double base = sceneValue;
    double factor = 1;
    if (const RemoteConfigManager* remote = RemoteConfigManager::Instance.get(); remote && remote->IsReady()) {
        // Day 3 reads "day_3_coins"; a missing key falls back to the scene amount, and a missing
        // multiplier to 1.
        base = remote->GetRemoteInt(fmt::format("day_{}_coins", numDay)).value_or(sceneValue);
        factor = remote->GetRemoteDouble("chests_coins_multiplier").value_or(1.0);
    }
    // With a base of 100, a RelevantLevel of 3 and a factor of 1.5 this pays 450, and any fraction
    // is cut off. If one of the three is zero or negative, the level factor below is used instead.
    if (factor > 0 && base > 0 && record.RelevantLevel > 0)
        return static_cast<int>(static_cast<float>(factor) * static_cast<float>(base * record.RelevantLevel));
    // A level below five would make the level factor zero: a day always pays its scene amount at least.
    const int levelFactor = static_cast<int>(std::trunc(Constants::FreeCoinMultiplier * static_cast<float>(GlobalValue::levelPlaying())));
    // A scene amount of 50 pays 50 at a level factor of 0 or 1, and 150 at 3.
    return sceneValue * std::max(1, levelFactor);
}

void DailyRewardSlot::UpdateView() {
    const SaveData& record = GlobalValue::Record();
    const int last = record.LastDayGetReward;
    // Day 1 of a fresh record needs no flag; later days need both their turn and
    // CurrentRewardPrepare.
    isPrepareForGet = (last == 0 && numDay == 1) || (last + 1 == numDay && record.CurrentRewardPrepare);
    if (dayText) dayText->SetText(fmt::format("{} Day", numDay));
    if (RewardText) RewardText->SetText(fmt::format("{}", valueReward));
    if (buttonCollect) buttonCollect->SetInteractable(isPrepareForGet);

    // The next day shows its button even while it cannot be collected yet; isPrepareForGet only
    // makes it clickable. With last = 2, day 2 shows as done, day 3 has the button and day 4 the
    // lock.
    const bool next = !isGet && numDay == last + 1;
    if (buttonCollect) buttonCollect->gameObject().SetActive(next);
    Show(textDay, !next);
    Show(panelHideCopmleteDay, !next && isGet);
    Show(lockIcon, !next && !isGet);
    if (imageSlot) imageSlot->SetColor(next ? currentDayTint : otherDayTint);

    if (imageReward) {
        switch (typeReward) {
            case ResourcesType::Gem: imageReward->SetSprite(GemIcon); break;
            case ResourcesType::Key: imageReward->SetSprite(KeyIcon); break;
            default: imageReward->SetSprite(CoinIcon); break;
        }
    }
}

void DailyRewardSlot::ApplyReward() {
    // Works out isPrepareForGet from the current record, as the value from the last refresh may be
    // out of date.
    UpdateView();
    if (!isPrepareForGet) return;
    if (typeReward == ResourcesType::Coin) valueReward = GetRewardValue();
    ResourcesHandler::Add(typeReward, valueReward);

    SaveData& record = GlobalValue::Record();
    record.CurrentRewardPrepare = false;
    // Once this is stored the day no longer passes the check above, so a second call pays nothing.
    record.LastDayGetReward = numDay;
    record.DataGetLastReward = DailyRewardSystem::NowText();
    SaveManager::RequestInstanceSave();
    isGet = true;

    // Raised after the record is updated, so handlers that read it already find this day paid.
    EventBus::RaiseEvent(GetDailyRewardEvent(numDay));
    EventBus::RaiseEvent(GemsNumberChangedEvent(0));
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->ApplyDailyRewardEvent(numDay);
    UpdateView();
}

}  // namespace game
