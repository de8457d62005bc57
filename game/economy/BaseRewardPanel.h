#pragma once
// The base of the loot reward panels. A panel shows draws on reward cards: one draw "on its
// own" on the big prepared cards (gold, gems, or one of the three hero cards), with the extra
// gold that comes with gems and heroes on the gold card beside it under a second glow. It keeps
// the list of the rewards received while it is open, plays the reward sounds and runs the
// confirm and draw-again buttons. RewardPanel draws one at a time; MultiRewardPanel walks a set
// of draws and sums them up. The draw and the grant are RewardHandler's.
//
// Used by the altar screen and by the tavern, which open a panel and call GetReward(false). The
// tavern also shows what it has paid already (a bought card, a free reward) with ShowGrant.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Selectable.h"
#include "game/economy/ResourcesType.h"
#include "game/economy/RewardView.h"

namespace game {

class BaseRewardPanel : public engine::Component {
public:
    struct ReceivedRewardInfo {
        std::string Name;
        int Index = 0;
        bool operator==(const ReceivedRewardInfo&) const = default;
    };

    engine::Ref<engine::GameObject> _eclipse, _eclipse2;
    engine::Ref<engine::ui::Button> _confirmButton, _drawAgainButton;
    engine::Ref<engine::Transform> _spawnT;
    /// "Gold", "Gems", then the hero cards of hero index 0, 1, 2 at positions 2, 3, 4.
    std::vector<engine::Ref<RewardView>> _preparedRewards;
    engine::AudioClipPtr _simpleReward, _heroReward;

    /// Raised when the panel is closed by ClosePanel.
    engine::Signal<> OnCloseRewardPanel;

    /// Shows one new draw (on its own, or with `multi` on a small summary card).
    void GetReward(bool multi);
    void ClosePanel();
    /// Opens the panel on the gold or gem card with an amount of coins or gems the caller has
    /// paid: nothing is drawn or paid here, and there is no drawing again. False (the panel
    /// stays closed) for keys, which have no card.
    bool ShowGrant(ResourcesType currency, int amount);
    void PlaySound(bool isHero);
    void HideElements();
    /// One draw on its own on the prepared cards.
    void GetRewardView(bool multi);
    /// The extra gold of a gem or hero draw, on the gold card under the second glow.
    void SpawnSimpleGoldReward(bool multi);

    RewardView* currentReward() const { return _currentReward.get(); }
    const std::vector<ReceivedRewardInfo>& receivedRewards() const { return _receivedRewards; }
    int additionalSlots() const { return _additionalSlots; }

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

protected:
    virtual void OnPanelEnabled() {}
    virtual void GetMultiRewardView(bool multi) {}
    virtual void DrawAnotherReward() {}
    /// Binds the panel's buttons once, when it starts.
    virtual void BindButtons();

    RewardView* PreparedNamed(std::string_view name) const;
    void Bind(const engine::Ref<engine::ui::Button>& button, std::function<void()> action);

    engine::Ref<RewardView> _currentReward;
    std::vector<ReceivedRewardInfo> _receivedRewards;
    int _additionalSlots = 0;

private:
    std::vector<engine::Connection> _buttons;
};

}  // namespace game
