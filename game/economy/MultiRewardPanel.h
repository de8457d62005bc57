#pragma once
// The multiple reward panel: walks a set of draws one by one on the big cards (next), then shows
// the whole set in a summary of small cards (skip-all goes there at once). The summary lists the
// rewards received so far without granting them again and fills the set's remaining slots, one
// more for each extra gold that came with a gem or hero draw, with fresh draws. Draw again costs
// a set's keys and starts a new set.
#include <string>
#include <vector>

#include "engine/Prefab.h"
#include "game/economy/BaseRewardPanel.h"

namespace game {

class MultiRewardPanel : public BaseRewardPanel {
public:
    engine::Ref<engine::ui::Button> _skipAllButton, _nextButton;
    int _numberOfSlots = 5;
    int _keysForDraw = 5;
    /// The small summary card.
    engine::PrefabRef _multiRewardTemplate;
    std::vector<std::string> _heroes{"SpearmanMulti", "SwordsmanMulti", "WizardMulti"};

    void GoToNext();
    void ShowAllRewards();
    /// true: next and skip-all shown, confirm and draw-again hidden; false the other way round.
    void TuneButton(bool startState);
    void ResetRewards();
    /// Any shown small card holds a hero.
    bool CheckForHeroes() const;
    /// A small card named `name` (pooled or new), shown, standing for (type by name, index).
    RewardView* GetMultiRewardView(const std::string& name, int index);
    void SpawnMultiGoldReward(bool multi);
    void DrawAnotherReward() override;

    const std::vector<engine::Ref<RewardView>>& activeMultiRewards() const { return _activeMultiRewards; }

    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnPanelEnabled() override;
    void GetMultiRewardView(bool multi) override;
    void BindButtons() override;

private:
    RewardView* TakeCard(const std::string& name);
    void StopCurrent();

    std::vector<engine::Ref<RewardView>> _inactiveRewards, _activeMultiRewards;
};

}  // namespace game
