/*
 * Applies developer shortcuts to the state of the running game. Currency, boost and card requests
 * are handed to the economy classes, and the battle ones go to the game manager once InBattle
 * agrees. A level jump and the full reset change the stored values first and reload the main scene
 * last, so the new scene starts from them. Tutorial progress lives in the record's DoneEasySteps,
 * read and rewritten as an unbroken run of step numbers from kFirstStep.
 */
#include "game/devtools/DeveloperCheats.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/StepType.h"
#include "game/core/events/HeroDrawChangedEvent.h"
#include "game/economy/LootboxHandler.h"
#include "game/economy/ResourcesHandler.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/MenuManager.h"
#include "game/flow/Prestart_Sidepanel.h"
#include "game/levels/GameLevelSO.h"

namespace game {

namespace {

// The steps the tutorial goes through, in the order a player meets them (the values from 450
// up are started on call only and are no progress).
constexpr StepType kFirstStep = StepType::RebuildCastle;
constexpr StepType kLastStep = StepType::TryBoost;

/// The main scene again, as the game reloads it after a battle, so every view is built anew.
void ReloadMainScene() {
    if (MenuManager* menu = MenuManager::Instance.get()) menu->LoadCurrentLevel();
    else engine::SceneManager::LoadScene("Menu");
}

bool InBattle() {
    GameManager* manager = GameManager::Instance.get();
    // ForceVictory and ForceDefeat use the instance without a null check of their own and rely on
    // this one.
    return manager && manager->State() == GameState::Playing;
}

bool IsProgressStep(int step) {
    return step >= static_cast<int>(kFirstStep) && step <= static_cast<int>(kLastStep);
}

}  // namespace

bool DeveloperCheats::AddCurrency(ResourcesType type, int amount) { return ResourcesHandler::Add(type, amount); }

void DeveloperCheats::AddBoosts(int each) { Prestart_Sidepanel::AddBoosts(std::max(0, each)); }

bool DeveloperCheats::AddHeroCards(std::string_view hero, int cards) {
    const int draws = LootboxHandler::AddCards(hero, cards);
    // A negative result is a refusal, so no event is raised for it.
    if (draws < 0) return false;
    EventBus::RaiseEvent(HeroDrawChangedEvent(std::string(hero), draws));
    return true;
}

bool DeveloperCheats::ForceVictory() {
    if (!InBattle()) return false;
    GameManager::Instance->Victory();
    return true;
}

bool DeveloperCheats::ForceDefeat() {
    if (!InBattle()) return false;
    GameManager::Instance->GameOver();
    return true;
}

int DeveloperCheats::LevelCount() {
    GameLevelSetup* setup = GameLevelSetup::Instance.get();
    // The 0 given without a setup or level file makes JumpToLevel refuse every level.
    return setup && setup->gameLevelSO ? static_cast<int>(setup->gameLevelSO->GameLevels().size()) : 0;
}

bool DeveloperCheats::JumpToLevel(int level) {
    if (level < 1 || level > LevelCount()) return false;
    // Levels count from 1: a jump to level 5 stores 4 as passed and 5 as playing. The highest
    // level passed gets the same 4, even when the jump goes backwards.
    GlobalValue::SetLevelPassed(level - 1);
    GlobalValue::SetMaxLevelPassed(level - 1);
    GlobalValue::SetlevelPlaying(level);
    engine::Debug::Log("Developer: jumping to level {}", level);
    ReloadMainScene();
    return true;
}

// Both ends count, hence the + 1. The range is walked by adding offsets to kFirstStep, so the step
// values between the two must have no gaps.
int DeveloperCheats::TutorialSteps() { return static_cast<int>(kLastStep) - static_cast<int>(kFirstStep) + 1; }

int DeveloperCheats::TutorialProgress() {
    const std::vector<int>& done = GlobalValue::Record().DoneEasySteps;
    // Stops at the first step missing from the list: with the first, second and fourth done the
    // progress is 2.
    int progress = 0;
    while (progress < TutorialSteps() &&
           std::find(done.begin(), done.end(), static_cast<int>(kFirstStep) + progress) != done.end())
        ++progress;
    return progress;
}

void DeveloperCheats::SetTutorialProgress(int stepsDone) {
    // Callers may pass a sum outside the range, as StepTutorial does when stepping back from 0.
    stepsDone = std::clamp(stepsDone, 0, TutorialSteps());
    SaveData& record = GlobalValue::Record();
    // Steps started on call stay as they are: they are not part of the progress.
    std::erase_if(record.DoneEasySteps, IsProgressStep);
    // The progress steps were all erased above, so appending them cannot create duplicates.
    for (int i = 0; i < stepsDone; ++i) record.DoneEasySteps.push_back(static_cast<int>(kFirstStep) + i);
    // Going back from the last step also clears the completed flag.
    record.IsTutorialCompleted = stepsDone == TutorialSteps();
    SaveManager::RequestInstanceSave();
    engine::Debug::Log("Developer: tutorial steps done {} of {}", stepsDone, TutorialSteps());
}

void DeveloperCheats::FullReset() {
    GlobalValue::DebugFullReset();
    ReloadMainScene();
}

}  // namespace game
