#pragma once
// The seven-day streak of daily rewards in the main scene, on the device's local clock
// (GameServices::clock). A day becomes due at 10:00 on the calendar day after the last collection;
// 48 hours without a collection start the streak over at day 1. Every few seconds it checks the
// clock, and once the player has passed `levelOpenPanel` it opens the panel by itself when a day
// is due (unless the player closed it during this visit). After a collection, and whenever the
// app goes to the background, it asks for a reminder at 10:00 the next day.
//
// The save record keeps the streak: LastDayGetReward, DataGetLastReward (the local date and time
// of the last collection, "2026-03-07T18:04:05"), CurrentRewardPrepare, PlayerCancelGetReward and
// RelevantLevel. A village building can open the panel by hand through OpenPanel.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/EasyStepFinishEvent.h"
#include "game/core/events/GetDailyRewardEvent.h"

namespace engine {
class GameObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class DailyRewardSlot;

class DailyRewardSystem : public engine::Component,
                          public IEventSubscriber<GetDailyRewardEvent>,
                          public IEventSubscriber<EasyStepFinishEvent> {
public:
    using LocalTime = std::chrono::local_seconds;

    static inline engine::Ref<DailyRewardSystem> Instance;
    /// The hour of the day at which the next day's reward becomes due.
    static constexpr std::chrono::hours kDueHour{10};
    /// Without a collection for this long the streak starts over.
    static constexpr std::chrono::hours kStreakLapse{48};

    std::vector<DailyRewardSlot*> listSlotDailyReward;
    /// Seconds of game time between checks of the clock.
    float delayCheckLastData = 5;
    engine::GameObject* panel = nullptr;
    /// The panel opens by itself only once MaxLevelPassed reaches this.
    int levelOpenPanel = 3;
    std::string notTitle = "Your daily reward is ready";
    std::string notText = "Come back and collect today's gift!";
    /// Seconds of game time the panel stays up after a collection.
    float delayToClosePanel = 2;
    /// A reward became due during this run.
    bool isDailyRewardAllow = false;
    /// The countdown to the next day's reward, refreshed once a second while the panel is up.
    engine::ui::Text* countdownText = nullptr;
    /// Turns the field's touch reactions on and off (off while the panel is up); set by the scene.
    std::function<void(bool react)> setTouchReactions;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;
    void OnEvent(GetDailyRewardEvent e) override;
    void OnEvent(EasyStepFinishEvent e) override;

    /// Opens the panel by hand (a village building's tap).
    void OpenPanel();
    /// The panel's close button.
    void ClosePanelButton();
    bool panelShown() const;

    /// One check of the clock, as the check routine runs it every `delayCheckLastData` seconds.
    void CheckDailyReward();
    /// Whether the streak has started in this scene (at once, or at level 2 after the tutorial's
    /// first archer upgrade).
    bool streakStarted() const { return _streakStarted; }

    /// When the day after a collection at `last` becomes due: 10:00 on the next calendar day.
    static LocalTime NextDayDue(LocalTime last);
    /// The device's local time now, as the save record keeps it.
    static std::string NowText();
    /// The last collection as the record holds it; a text that does not read back counts as no
    /// collection yet: the streak starts over (with a log line).
    static LocalTime LastCollection();

private:
    void StartStreak();
    void StotdownTimeCheck();
    void CheckTimeOver();
    void RedrawSlots();
    void ShowPanel();
    void HidePanel();
    void ScheduleDailyNotification();
    void UpdateCountdown();
    engine::Routine CheckRoutine();
    engine::Routine CloseAfterCollection();

    bool _streakStarted = false;
    long long _countdownShown = -1;
};

}  // namespace game
