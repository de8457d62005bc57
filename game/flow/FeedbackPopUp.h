#pragma once
// The five-star rating prompt, offered once per install as the battle of `kPromptLevel` starts
// (the save record's IsFeedbackShown). Touching star k fills the first k; 1.2 s of game time
// later the prompt closes, and for four or five stars the app's store page opens in the system
// browser.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"

namespace game {

class FeedbackStar;

class FeedbackPopUp : public engine::Component {
public:
    static constexpr int kPromptLevel = 7;
    static constexpr int kLowestGoodRating = 4;
    static constexpr float kReactionSeconds = 1.2f;

    /// The prompt's visible part; hidden until ShowPanel.
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<FeedbackStar>> stars;

    void ShowPanel();
    void Close();
    void ShowStarReaction(bool turnOn, int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OfferOnce(int level);

    engine::Connection _battleStart;
    bool _shown = false;  // opened before Start: stays open
};

}  // namespace game
