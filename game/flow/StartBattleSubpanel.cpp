/*
 * Puts the game in the Menu state whenever the panel is enabled, fills the level cells once at
 * Start, and lets the close button hide the panel and set the Village state.
 */
#include "game/flow/StartBattleSubpanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/LevelStrip.h"

namespace game {

namespace {

// The state is set before the event is raised, so listeners that ask the manager see the new one.
void ChangeState(GameState state) {
    if (GameManager* manager = GameManager::Instance.get()) {
        manager->SetState(state);
        manager->CallGameStateEvent();
    }
}

}  // namespace

void CheckLivesText(const engine::Component& panel, const engine::Ref<engine::ui::Text>& lives) {
    if (!lives) engine::Debug::LogError("{}: _livesText is null", panel.gameObject().name());
}

void StartBattleSubpanel::OnEnable() {
    ChangeState(GameState::Menu);
    CheckLivesText(*this, _numberOfLivesText);
    if (engine::ui::Button* close = _closeButton.get())
        _close = close->onClick.Connect([this] {
            gameObject().SetActive(false);
            if (GameManager* manager = GameManager::Instance.get()) manager->SetState(GameState::Village);
        });
}

// OnEnable connects again at the next showing; without this, handlers could pile up.
void StartBattleSubpanel::OnDisable() { _close.Disconnect(); }

void StartBattleSubpanel::Start() { SetUpCells(); }

void StartBattleSubpanel::SetUpCells() {
    const int first = levelstrip::FirstLevel(GlobalValue::LevelPassed(), GameLevelSetup::CurrentLevelCount());
    // With a first level of 6, cells 0 to 4 show 6 to 10. An empty reference is skipped without
    // shifting the cells after it.
    for (size_t i = 0; i < _levelImages.size(); ++i)
        if (LevelImage* cell = _levelImages[i].get()) cell->SetUp(first + static_cast<int>(i));
}

}  // namespace game
