#include "game/flow/GameSession.h"

#include "game/boosts/AffectZoneButton.h"
#include "game/combat/GetTouchListener.h"
#include "game/combat/archers/AddAndUpgradePlayer.h"
#include "game/combat/knights/KnightSpawnPoint.h"
#include "game/core/BattleReports.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/LevelChecks.h"
#include "game/economy/Chest.h"
#include "game/economy/ChestFromMobManager.h"
#include "game/economy/NewTaskSystem.h"
#include "game/economy/ResourcesView.h"
#include "game/economy/UiAnimations.h"
#include "game/flow/IncreaseGameSpeed.h"
#include "game/tutorial/EasyTutorialManager.h"

namespace game {

void GameSession::StartFresh() {
    GlobalValue::SessionStart = false;
    // The tutorial's first-archer step counts the archers placed in this session: a count left
    // over from another one skips that step and changes the battles after it.
    AddAndUpgradePlayer::numberOfArchers = 0;
    EasyTutorialManager::IsDone = false;
    Chest::isFirstOnTheLevel = true;
    GetTouchListener::SetTouchResponseTo(true);
    ResourcesView::IsTopActive = true;
    NewTaskSystem::ClearAttention();
    UiAnimations::SetAnimationPlaying(false);
    LevelSpecificsHandler::ResetOfferIndex();
    KnightSpawnPoint::KnightsSpawned = 0;
    BattleReports::KnightsSpawned = 0;
    BattleReports::SpeedChanges = 0;
    IncreaseGameSpeed::SetSpeedChanges(0);
    AffectZoneButton::FrozenUses = AffectZoneButton::PoisonUses = AffectZoneButton::LightningUses = 0;
    GameManager::TimeGame = 0;
    ChestFromMobManager::tally = {};
}

}  // namespace game
