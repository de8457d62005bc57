/*
 * Runs a loop that compares the clock with the saved last collection, flags a due day and opens
 * the panel, while events and buttons change the same save record. Start, or the first archer
 * upgrade at the tutorial level, leads to StartStreak, which puts the record in order before
 * launching the repeating check. CheckDailyReward raises CurrentRewardPrepare and may show the
 * panel; a GetDailyRewardEvent then books the reminder, redraws the cards and closes the panel
 * after a delay. PlayerCancelGetReward ties the close button to that loop until the app loses
 * focus or quits.
 */
#include "game/economy/DailyRewardSystem.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/core/events/SendNotificationEvent.h"
#include "game/economy/DailyRewardSlot.h"
#include "game/economy/ResourcesHandler.h"
#include "platform/Clock.h"
#include "platform/TimeText.h"

namespace game {

namespace {

using namespace std::chrono;

/// The one level at which the streak waits for the tutorial's first archer upgrade.
constexpr int kTutorialLevel = 2;

DailyRewardSystem::LocalTime LocalNow() { return GameServices::clock().LocalNow(); }

// Does nothing without a manager, and skips a state that is already set so that SetState runs only
// on a real change.
void SetGameState(GameState state) {
    GameManager* manager = GameManager::Instance.get();
    if (manager && manager->State() != state) manager->SetState(state);
}

}  // namespace

// The time of day of `last` is dropped first: collections at 00:30 and at 18:04 on a Monday both
// give Tuesday 10:00.
DailyRewardSystem::LocalTime DailyRewardSystem::NextDayDue(LocalTime last) { return floor<days>(last) + days(1) + kDueHour; }

std::string DailyRewardSystem::NowText() { return platform::FormatLocalIso8601(LocalNow()); }

// Reading can also write. An unreadable time is replaced in the record and saved, so the next call
// parses it; one day back keeps the gap at 24 hours, short of the 48-hour lapse.
DailyRewardSystem::LocalTime DailyRewardSystem::LastCollection() {
    SaveData& record = GlobalValue::Record();
    if (std::optional<LocalTime> last = platform::ParseLocalIso8601(record.DataGetLastReward)) return *last;
    engine::Debug::LogWarning("Daily rewards: the last collection time \"{}\" cannot be read; counting as no collection yet",
                              record.DataGetLastReward);
    record.LastDayGetReward = 0;
    record.DataGetLastReward = platform::FormatLocalIso8601(LocalNow() - days(1));
    SaveManager::RequestInstanceSave();
    return LocalNow() - days(1);
}

void DailyRewardSystem::Awake() {
    Instance = this;
    EventBus::RegisterTo<GetDailyRewardEvent>(this);
    EventBus::RegisterTo<EasyStepFinishEvent>(this);
}

void DailyRewardSystem::Start() {
    SaveData& record = GlobalValue::Record();
    // The level is stamped again at each start until a first day is taken, then stays fixed for
    // the rest of the streak.
    if (record.LastDayGetReward == 0) {
        record.RelevantLevel = GlobalValue::levelPlaying();
        SaveManager::MarkInstanceDirty();
    }
    if (GlobalValue::levelPlaying() != kTutorialLevel) StartStreak();
}

void DailyRewardSystem::OnDestroy() {
    EventBus::UnregisterFrom<GetDailyRewardEvent>(this);
    EventBus::UnregisterFrom<EasyStepFinishEvent>(this);
    // A later instance may have taken over in Awake, so only the current holder clears the
    // reference.
    if (Instance.get() == this) Instance = nullptr;
}

void DailyRewardSystem::OnEvent(EasyStepFinishEvent e) {
    if (e.StepType == StepType::FirstUpgradeArcher) StartStreak();
}

void DailyRewardSystem::StartStreak() {
    // Start and the upgrade event can both get here; the flag keeps a second check routine from
    // running beside the first.
    if (_streakStarted) return;
    _streakStarted = true;
    // Must come before CheckTimeOver: with no day taken, an old stamp is moved to 24 hours ago and
    // no longer looks like a lapse.
    StotdownTimeCheck();
    CheckTimeOver();
    StartCoroutine(CheckRoutine());
    RedrawSlots();
}

// A new streak counts from a day back, so that its first day is due from 10:00 today.
void DailyRewardSystem::StotdownTimeCheck() {
    SaveData& record = GlobalValue::Record();
    if (record.LastDayGetReward != 0) return;
    record.DataGetLastReward = platform::FormatLocalIso8601(LocalNow() - days(1));
    SaveManager::MarkInstanceDirty();
}

// A gap of exactly 48 hours already counts as a lapse. The collection time is left as it is, so
// later checks can pass here again; the test for a nonzero day keeps them from marking the save
// dirty each time.
void DailyRewardSystem::CheckTimeOver() {
    // A clock set back gives a negative gap: the streak waits rather than starting over.
    if (LocalNow() - LastCollection() < kStreakLapse) return;
    SaveData& record = GlobalValue::Record();
    if (record.LastDayGetReward != 0) {
        record.LastDayGetReward = 0;
        SaveManager::MarkInstanceDirty();
    }
    for (DailyRewardSlot* slot : listSlotDailyReward) {
        slot->isGet = false;
        slot->UpdateView();
    }
}

engine::Routine DailyRewardSystem::CheckRoutine() {
    // Waiting a frame puts the first check after the RedrawSlots call that ends StartStreak.
    co_await engine::NextFrame();
    while (true) {
        CheckDailyReward();
        co_await engine::WaitForSeconds(delayCheckLastData);
    }
}

void DailyRewardSystem::CheckDailyReward() {
    SaveData& record = GlobalValue::Record();
    // A pointer over the UI puts off the flags as well as the panel; the next round of
    // CheckRoutine tries again, 5 seconds later by default.
    if (LocalNow() >= NextDayDue(LastCollection()) && GlobalValue::MaxLevelPassed() >= levelOpenPanel &&
        !engine::ui::EventSystem::IsPointerOverUIObject()) {
        isDailyRewardAllow = true;
        if (!record.CurrentRewardPrepare) {
            record.CurrentRewardPrepare = true;
            SaveManager::MarkInstanceDirty();
        }
        const GameManager* manager = GameManager::Instance.get();
        // With no manager the state counts as Menu, so the panel may still open.
        const GameState state = manager ? manager->State() : GameState::Menu;
        const bool inBattle = state == GameState::Playing || state == GameState::Success || state == GameState::GameOver;
        // The reward stays prepared even when the panel is held back by a battle or an earlier
        // refusal; only the automatic opening is skipped.
        if (!inBattle && !record.PlayerCancelGetReward && !panelShown()) ShowPanel();
    }
    CheckTimeOver();
}

void DailyRewardSystem::RedrawSlots() {
    for (DailyRewardSlot* slot : listSlotDailyReward) slot->Refresh();
}

bool DailyRewardSystem::panelShown() const { return panel && panel->activeSelf(); }

void DailyRewardSystem::OpenPanel() { ShowPanel(); }

void DailyRewardSystem::ShowPanel() {
    if (panel) panel->SetActive(true);
    RedrawSlots();
    // The seconds left are clamped to zero or more, so -1 matches none of them and the text is
    // sure to be rewritten on opening.
    _countdownShown = -1;
    UpdateCountdown();
    SetGameState(GameState::Overlays);
    if (setTouchReactions) setTouchReactions(false);
}

void DailyRewardSystem::HidePanel() {
    if (panel) panel->SetActive(false);
    SetGameState(GameState::Menu);
    if (setTouchReactions) setTouchReactions(true);
}

void DailyRewardSystem::ClosePanelButton() {
    SaveData& record = GlobalValue::Record();
    // Only closing on a prepared reward counts as a refusal. A panel opened by hand with nothing
    // due can be closed without stopping the later automatic opening.
    if (record.CurrentRewardPrepare && !record.PlayerCancelGetReward) {
        record.PlayerCancelGetReward = true;
        SaveManager::MarkInstanceDirty();
    }
    HidePanel();
}

void DailyRewardSystem::OnEvent(GetDailyRewardEvent e) {
    // Collections are ignored here until a check in this run has found a day due.
    if (!isDailyRewardAllow) return;
    ScheduleDailyNotification();
    if (e.NumDay == 7) CheckTimeOver();
    RedrawSlots();
    ResourcesHandler::UpdateResources();
    StartCoroutine(CloseAfterCollection());
}

// Closes without setting PlayerCancelGetReward, unlike the close button, because the reward was
// taken rather than refused.
engine::Routine DailyRewardSystem::CloseAfterCollection() {
    co_await engine::WaitForSeconds(delayToClosePanel);
    if (panel) panel->SetActive(false);
    SetGameState(GameState::Menu);
    EventBus::RaiseEvent(CoinsPlayerChangedEvent(0));
    EventBus::RaiseEvent(GemsNumberChangedEvent(0));
    if (setTouchReactions) setTouchReactions(true);
}

// Counts from now, not from the last collection: at 18:00 the delay is 16 hours (57600 seconds),
// at 09:00 it is 25 hours (90000 seconds).
void DailyRewardSystem::ScheduleDailyNotification() {
    const LocalTime now = LocalNow();
    const double delay = duration<double>(NextDayDue(now) - now).count();
    EventBus::RaiseEvent(SendNotificationEvent(notTitle, notText, delay, TypeNotication::DailyReward));
}

void DailyRewardSystem::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        engine::Debug::Log("Daily rewards: back in the app");
        return;
    }
    SaveData& record = GlobalValue::Record();
    // Leaving the app ends the visit, so a refused reward may open the panel again on return.
    record.PlayerCancelGetReward = false;
    SaveManager::RequestInstanceSave();
    ScheduleDailyNotification();
}

void DailyRewardSystem::OnApplicationQuit() {
    GlobalValue::Record().PlayerCancelGetReward = false;
    SaveManager::RequestInstanceSave();
}

void DailyRewardSystem::Update() {
    if (panelShown()) UpdateCountdown();
}

// Rewritten only when the shown second changes, so a frame builds no text.
void DailyRewardSystem::UpdateCountdown() {
    if (!countdownText) return;
    const LocalTime now = LocalNow();
    const long long left = std::max<long long>(0, (NextDayDue(LastCollection()) - now).count());
    if (left == _countdownShown) return;
    _countdownShown = left;
    const SaveData& record = GlobalValue::Record();
    if (record.CurrentRewardPrepare || record.LastDayGetReward == 0 || left == 0) {
        countdownText->SetText("Today's reward is ready!");
        return;
    }
    // 3725 seconds left, for example, reads 01:02:05.
    countdownText->SetText(fmt::format("Next reward in {:02}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60));
}

}  // namespace game
