#pragma once
// Lives across scenes and carries what the battle flow and the pre-battle panel share between
// scene loads: whether the last level was won, and the advert frequency variant with its
// "settled" flag. None of it is saved.
//
// It also keeps the tavern's attention mark: every victory raises
// NewAttantionVillageEvent("Tavern_FreeRewards", true) and shows the assigned mark; the tavern's
// "false" (no free reward left) hides it.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/NewAttantionVillageEvent.h"

namespace game {

class NewTaskSystem : public engine::Component, public IEventSubscriber<NewAttantionVillageEvent> {
public:
    static inline engine::Ref<NewTaskSystem> Instance;

    /// Set by the victory screen, read and cleared by the pre-battle panel.
    bool LastLevelWon() const { return _lastLevelWon; }
    void SetLastLevelWon(bool value) { _lastLevelWon = value; }
    /// Kept for the battle flow; nothing sets it.
    bool LastLevelOnReplay() const { return _lastLevelOnReplay; }
    void SetLastLevelOnReplay(bool value) { _lastLevelOnReplay = value; }
    /// The advert frequency variant: 2 until settled from the remote value "ads_test".
    int AdsFrequencyType() const { return _adsFrequencyType; }
    void SetAdsFrequencyType(int value) { _adsFrequencyType = value; }
    bool AdsTypeSettled() const { return _adsTypeSettled; }
    void SetAdsTypeSettled(bool value) { _adsTypeSettled = value; }

    /// The mark over the tavern (the scene's, so it goes with its scene); it shows at once
    /// when the mark is on.
    static void AssignAttentionSign(engine::GameObject* sign);
    static bool AttentionOn() { return _attentionOn; }
    /// A new game session starts without the mark (GameSession).
    static void ClearAttention() { _attentionOn = false; }
    /// The game manager's victory: the tavern has free rewards again.
    void CompleteLevel(int level, int time);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(NewAttantionVillageEvent e) override;

private:
    static void ShowSign(bool show);
    static inline engine::Ref<engine::GameObject> _attentionSign;
    // The mark outlives the scene that shows it: a victory reloads the scene.
    static inline bool _attentionOn = false;

    bool _lastLevelWon = false;
    bool _lastLevelOnReplay = false;
    int _adsFrequencyType = 2;
    bool _adsTypeSettled = false;
    engine::Connection _victory;
};

}  // namespace game
