#pragma once
// Lives across scenes and carries what the battle flow and the pre-battle panel share between
// scene loads: whether the last level was won, and the advert frequency variant with its
// "settled" flag. None of it is saved.
#include "engine/Component.h"

namespace game {

class NewTaskSystem : public engine::Component {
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

    void Awake() override;
    void OnDestroy() override;

private:
    bool _lastLevelWon = false;
    bool _lastLevelOnReplay = false;
    int _adsFrequencyType = 2;
    bool _adsTypeSettled = false;
};

}  // namespace game
