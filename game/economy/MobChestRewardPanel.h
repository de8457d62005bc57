#pragma once
// The chest reward panel: opens a chest held in a village slot. The closed chest pops onto the
// screen; the open button draws the reward (gems or coins, DrawReward) and plays the reveal, in
// which an icon flips up and lands on the reward card. A tap anywhere on the panel skips to the
// final display. The player takes the plain reward or, when a rewarded advert was loaded as the
// panel opened, twice the reward with the advert (paid at once, whatever the advert's outcome).
// Either frees the chest's slot and raises OnCollectReward(isSimple).
//
// The game is in the Overlays state while the panel is open; closing restores the state before.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/GameState.h"
#include "game/economy/MobChestRewardSubpanel.h"

namespace game {

class MobChestRewardPanel : public engine::Component {
public:
    struct Reward {
        bool isGem = false;
        int amount = 0;
        bool operator==(const Reward&) const = default;
    };
    /// The reward of a draw r in [0, 100]: gems below 50, coins from 50 on (coins scaled by the
    /// coin factor and half the level, in single precision, truncated).
    static Reward DrawReward(float r, float coinMultiplier, int level);

    static constexpr float RevealStepSeconds = 0.1f;
    static constexpr int RevealStepLoops = 4;
    static constexpr float RevealRise = 35;

    engine::Ref<engine::ui::Image> _chestImage;
    engine::Ref<engine::GameObject> _eclipse;
    engine::Ref<MobChestRewardSubpanel> _simplePanel, _doublePanel;
    engine::SpritePtr _coinSprite, _gemSprite;
    engine::Color _coinColor = engine::Color::Hex("#ffd24a"), _gemColor = engine::Color::Hex("#5fd7ff");
    engine::Ref<engine::ui::Button> _openButton, _panelQuickButton;
    engine::Ref<engine::ui::Image> _animatedSlot_1, _animatedSlot_2;
    engine::AudioClipPtr _chestOpenSound;

    bool _isGem = false;
    int _rewardAmount = 1;
    float _coinMultiplier = 1;
    bool _hasAds = false;
    float _scale = 1.2f;
    bool _isQuickShow = false;

    /// Raised after a collect: true for the plain reward, false for the doubled one.
    engine::Signal<bool> OnCollectReward;

    /// The open button: draws, reveals.
    void OpenChest();
    /// The final display at once (a tap on the panel).
    void QuickShow();
    void CollectSimple();
    void CollectDouble();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Opening();
    void Reveal();
    void ShowFinal();
    void Pay(int amount, bool isSimple);
    void ResetLook();

    engine::Sequence _sequence;
    engine::Vector3 _animatedPos;
    engine::SpritePtr _emptySprite;
    bool _started = false;
    bool _opened = false;
    bool _hasStateBefore = false;
    GameState _stateBefore = GameState::Menu;
    engine::Connection _open, _quick, _simple, _double;
};

}  // namespace game
