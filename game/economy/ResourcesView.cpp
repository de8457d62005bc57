/*
 * Drives the resource bar. Awake publishes this view's objects through static references, and the
 * static show and hide functions work on those, which stay empty until then. Afterwards the bar
 * follows the game state through FollowState, while Update polls the coin total. Gem and key texts
 * are handed to ResourcesHandler, which refreshes them.
 */
#include "game/economy/ResourcesView.h"


#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/UiAnimations.h"

namespace game {

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.get()) o->SetActive(show);
}

void GrowIn(const engine::Ref<engine::GameObject>& object) {
    if (engine::GameObject* o = object.get()) UiAnimations::ShowButtonFromSmaller(&o->transform());
}

}  // namespace

std::string ResourcesView::FormatCoins(int coins) {
    std::string digits = std::to_string(coins);
    if (coins <= 1000) return digits;
    // Here the number has at least four digits, so the space never lands in front; negative totals
    // have already returned as plain numbers.
    digits.insert(digits.size() - 3, 1, ' ');
    return digits;
}

void ResourcesView::ShowAllElements(bool show) {
    ShowResourcesSection(show);
    ShowPauseSection(show);
    IsTopActive = show;
}

void ResourcesView::ShowResourcesSection(bool show) {
    if (!show) {
        for (const auto* o : {&GemsObject, &CoinObject, &LevelObject, &KeysObject}) SetShown(*o, false);
        return;
    }
    ResourcesHandler::UpdateResources();
    for (const auto* o : {&GemsObject, &CoinObject, &LevelObject, &KeysObject}) GrowIn(*o);
}

void ResourcesView::ShowPauseSection(bool show) {
    if (!show) {
        SetShown(DiscordObject, false);
        SetShown(PauseObject, false);
        return;
    }
    GrowIn(DiscordObject);
    GrowIn(PauseObject);
}

void ResourcesView::Awake() {
    ResourcesHandler::UpdateGems(_gemText.get());
    ResourcesHandler::UpdateKeys(_keysText.get());
    if (engine::ui::Text* level = _lvlText.get()) level->SetText(std::to_string(GlobalValue::levelPlaying()));
    // A later view's Awake replaces these shared references with its own objects.
    GemsObject = _gemsObj;
    CoinObject = _coinObj;
    LevelObject = _lvlObj;
    KeysObject = _keysObj;
    DiscordObject = _discordButton ? &_discordButton->gameObject() : nullptr;
    PauseObject = _pauseButton ? &_pauseButton->gameObject() : nullptr;
    if (engine::ui::Button* discord = _discordButton.get())
        _discordClick = discord->onClick.Connect([] {
            // Hides just the counters and leaves the pause section alone; FollowState brings them
            // back when the game leaves Overlays.
            ShowResourcesSection(false);
            OnDiscordPressed.Invoke();
        });
}

void ResourcesView::Start() {
    if (GameManager* manager = GameManager::Instance.get())
        _stateChange = manager->OnGameStateChange.Connect([this](GameState state) { FollowState(state); });
}

void ResourcesView::FollowState(GameState state) {
    const GameManager* manager = GameManager::Instance.get();
    const GameState previous = manager ? manager->LastState() : state;
    // Village to Overlays hides the bar, Overlays to Village shows it, and Menu to Village touches
    // nothing. This needs LastState to be up to date before the signal fires.
    if (state == GameState::Overlays || previous == GameState::Overlays) ShowAllElements(state != GameState::Overlays);
}

void ResourcesView::Update() {
    // Rewritten only when the total changed: the text would rebuild its layout every frame.
    const int coins = GlobalValue::SavedCoins();
    // _shownCoins starts at -1, so the first call writes the text even for 0 coins.
    if (coins == _shownCoins) return;
    _shownCoins = coins;
    if (engine::ui::Text* text = _coinText.get()) text->SetText(FormatCoins(coins));
}

void ResourcesView::OnDestroy() {
    // This handler captures the view, so it must be cut before the view is gone.
    _stateChange.Disconnect();
    _discordClick.Disconnect();
}

}  // namespace game
