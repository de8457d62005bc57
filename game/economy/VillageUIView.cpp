/*
 * Chooses, each time the village screen is enabled, which tutorial buttons show and which clicks
 * are followed, going by the level being played and the levels passed. The clicks are connected
 * only at their exact step and dropped again on disable; each handler reports its tutorial event
 * if the analytics manager exists.
 */
#include "game/economy/VillageUIView.h"

#include "engine/GameObject.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::ui::Button>& button, bool show) {
    if (engine::ui::Button* b = button.get()) b->gameObject().SetActive(show);
}

void ReportTutorialEvent(const char* name) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendTutorialEvent(name);
}

}  // namespace

void VillageUIView::OnEnable() {
    // Hidden first on every showing, so the banner is visible only while exactly 7 levels are
    // passed and is gone again at 8.
    SetShown(_reachLvl20BannerButton, false);
    if (GlobalValue::levelPlaying() == 1) SetShown(_tavernButton, false);
    // Reopens the step, so one tavern tap is reported per showing and further taps are ignored by
    // TavernTapped.
    _tavernStepClosed = false;
    if (GlobalValue::LevelPassed() == 1)
        if (engine::ui::Button* tavern = _tavernButton.get())
            _tavernClick = tavern->onClick.Connect([this] { TavernTapped(); });
    if (GlobalValue::LevelPassed() == 7) {
        SetShown(_reachLvl20BannerButton, true);
        if (engine::ui::Button* banner = _reachLvl20BannerButton.get())
            _bannerClick = banner->onClick.Connect([this] { BannerTapped(); });
    }
}

// Pairs with OnEnable, which connects afresh on every showing.
void VillageUIView::OnDisable() {
    _tavernClick.Disconnect();
    _bannerClick.Disconnect();
}

void VillageUIView::TavernTapped() {
    if (_tavernStepClosed) return;
    _tavernStepClosed = true;
    ReportTutorialEvent("Tutorial_Tasktracker");
}

void VillageUIView::BannerTapped() {
    SetShown(_reachLvl20BannerButton, false);
    SaveManager::MarkInstanceDirty();
    ReportTutorialEvent("_Biom_Banner");
}

}  // namespace game
