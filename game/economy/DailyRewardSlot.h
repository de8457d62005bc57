#pragma once
// One day card of the daily rewards panel (days 1..7): what it pays, whether it was taken in the
// current streak and whether it can be taken now, and the card's look. The collect button calls
// ApplyReward; DailyRewardSystem redraws the cards whenever the streak moves.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "game/economy/ResourcesType.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class DailyRewardSlot : public engine::Component {
public:
    ResourcesType typeReward = ResourcesType::Coin;
    int numDay = 1;
    /// The scene's amount; for coins it is computed from the streak's level when the card starts.
    int valueReward = 0;
    bool isGet = false;
    bool isPrepareForGet = false;

    // The card's parts (set by the panel's builder; any may be missing).
    engine::ui::Text* dayText = nullptr;
    engine::ui::Text* RewardText = nullptr;
    engine::ui::Image* imageSlot = nullptr;
    engine::ui::Image* imageReward = nullptr;
    engine::SpritePtr GemIcon, CoinIcon, KeyIcon;
    engine::ui::Button* buttonCollect = nullptr;
    engine::GameObject* panelHideCopmleteDay = nullptr;
    engine::GameObject* textDay = nullptr;
    engine::GameObject* lockIcon = nullptr;
    /// The background's tint on the day to take next, and on the others.
    engine::Color currentDayTint = engine::Color::white();
    engine::Color otherDayTint = engine::Color::white();

    ResourcesType TypeReward() const { return typeReward; }
    int NumDay() const { return numDay; }
    int ValueReward() const { return valueReward; }
    bool IsGet() const { return isGet; }
    bool IsPrepareForGet() const { return isPrepareForGet; }

    void Start() override;

    /// Computes a coin amount, reads whether the day was taken, and redraws the card.
    void Refresh();
    /// Redraws the card from the streak in the save record.
    void UpdateView();
    /// Pays the day and records it (the collect button); a day that cannot be taken now pays nothing.
    void ApplyReward();
    /// The coins of this day: the remote "day_<n>_coins" times "chests_coins_multiplier" times the
    /// streak's level; the scene amount when there is no such value.
    int GetRewardValue() const;

private:
    int SceneValue() const;
    mutable std::optional<int> _sceneValue;
};

}  // namespace game
