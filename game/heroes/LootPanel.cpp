/*
 * Turns a press on either draw button into a paid draw: keys are taken first, listeners hear of
 * the draw next, and the attention mark is then set by the keys still held. Start connects the
 * buttons and OnDestroy cuts them again.
 */
#include "game/heroes/LootPanel.h"

#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/economy/LootboxHandler.h"
#include "game/economy/RewardPanel.h"

namespace game {

// Call it once per panel: spawned buttons are added to _heroButtons, and the list is emptied in
// OnDestroy alone.
void LootPanel::AssignHeroController(std::shared_ptr<HeroesController> controller) {
    _heroesController = std::move(controller);
    if (!_heroesController) return;
    for (HeroButton* button : _heroesController->SpawnButtons(_lootSpawnT.get(), true)) _heroButtons.emplace_back(button);
}

void LootPanel::Start() {
    if (engine::ui::Button* b = _simpleDraw.get()) _simple = b->onClick.Connect([this] { DrawReward(false); });
    if (engine::ui::Button* b = _multiDraw.get()) _multi = b->onClick.Connect([this] { DrawReward(true); });
}

void LootPanel::OnEnable() { CheckAttention(); }

void LootPanel::DrawReward(bool multi) {
    // The keys go in the same frame as the draw they pay for, so one save holds both.
    if (!LootboxHandler::PayKeysForDraw(multi ? _keysFoMultiDraw : RewardPanel::KeysForDraw)) return;
    OnDrawReward.Invoke(multi);
    CheckAttention();
}

void LootPanel::CheckAttention() {
    if (engine::GameObject* mark = _attentionDraw.get()) mark->SetActive(GlobalValue::Record().Keys > 0);
}

void LootPanel::OnDestroy() {
    _simple.Disconnect();
    _multi.Disconnect();
    OnDrawReward.Clear();
    _heroButtons.clear();
}

}  // namespace game
