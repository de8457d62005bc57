/*
 * Plays a staggered pop, flight and shrink for the children of a pile. Start records each coin's
 * local position and rotation, and MoveCoin restores them before queuing four delayed tweens per
 * coin. Start must have run first, since without recorded poses no coin is animated.
 */
#include "game/economy/CoinFlow.h"

#include <algorithm>

#include "engine/Random.h"
#include "engine/tween/Tween.h"

namespace game {

using engine::Tweens;

std::vector<engine::Transform*> CoinFlow::Coins() const {
    engine::GameObject* pile = PileOfCoins.get();
    if (!pile) return {};
    return pile->transform().children();
}

void CoinFlow::Start() {
    InitialPositions.clear();
    InitialRotations.clear();
    for (engine::Transform* coin : Coins()) {
        InitialPositions.push_back(coin->localPosition());
        InitialRotations.push_back(coin->localRotation());
    }
    AmountOfCoins = static_cast<int>(InitialPositions.size());
}

void CoinFlow::MoveCoin() {
    engine::GameObject* pile = PileOfCoins.get();
    if (!pile) return;
    const std::vector<engine::Transform*> coins = Coins();
    // Children and recorded poses are paired by index, so the shortest list sets the limit and
    // coins added after Start are left alone.
    const size_t count = std::min({coins.size(), InitialPositions.size(), InitialRotations.size()});
    for (size_t i = 0; i < count; ++i) {
        // The last run left the coins at the destination. Scale is not restored here: a finished
        // run leaves it at 0, from which the pop grows.
        coins[i]->SetLocalPosition(InitialPositions[i]);
        coins[i]->SetLocalRotation(InitialRotations[i]);
    }
    pile->SetActive(true);
    const engine::ui::RectTransform* destination = Destination.get();
    const engine::Vector3 target = destination ? destination->transform().position() : pile->transform().position();
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* coin = coins[i];
        // With the default timings coin 3 pops at 0.3 s, flies and straightens from 0.8 to 1.3 s,
        // then shrinks until 1.6 s.
        const float d = static_cast<float>(i) * coinDelay;
        if (randomizeStartPosition)
            coin->SetLocalPosition(coin->localPosition() +
                                   engine::Vector3(engine::Random::Range(-20.f, 20.f), engine::Random::Range(-20.f, 20.f), 0));
        Tweens::Scale(coin, 1, expandDuration).SetDelay(d).SetEase(engine::Ease::OutBounce);
        Tweens::Move(coin, target, moveDuration).SetDelay(d + moveDelay).SetEase(engine::Ease::InBounce);
        Tweens::LocalRotate(coin, {0, 0, 0}, rotateDuration).SetDelay(d + rotateDelay).SetEase(engine::Ease::Flash);
        Tweens::Scale(coin, 0, shrinkDuration).SetDelay(d + scaleDelay).SetEase(engine::Ease::OutBounce);
    }
}

}  // namespace game
