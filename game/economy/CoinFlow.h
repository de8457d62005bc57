#pragma once
// The coin-pile animation: the coins of a pile pop up one after another, bounce, fly to a
// destination (the coin counter), straighten and shrink away.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace game {

class CoinFlow : public engine::Component {
public:
    /// Its children are the coin images.
    engine::Ref<engine::GameObject> PileOfCoins;
    engine::Ref<engine::ui::RectTransform> Destination;
    std::vector<engine::Vector3> InitialPositions;
    std::vector<engine::Quaternion> InitialRotations;
    int AmountOfCoins = 0;
    bool randomizeStartPosition = false;

    float moveDelay = 0.5f, rotateDelay = 0.5f, scaleDelay = 1, coinDelay = 0.1f;
    float expandDuration = 0.3f, moveDuration = 0.5f, rotateDuration = 0.5f, shrinkDuration = 0.3f;

    void Start() override;
    /// Puts the coins back and plays the animation.
    void MoveCoin();

private:
    std::vector<engine::Transform*> Coins() const;
};

}  // namespace game
