#pragma once
// One reward card of the chest reward panel: the reward's picture, its name, its amount and the
// button that takes it. The card starts with only its frame; ShowInfo fills and shows the rest.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class MobChestRewardSubpanel : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _rewardImage;
    engine::Ref<engine::ui::Text> _nameText;
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::ui::Button> _confirmButton;
    /// Where the reward's picture stands (world), once the card has been laid out.
    engine::Vector3 RewardImagePos;

    void RecordRewardImagePos();
    /// Shows the picture, the name (upper case) and the amount in its colour, and the button.
    void ShowInfo(const engine::SpritePtr& sprite, const std::string& name, int amount, engine::Color color);
    /// Only the card's frame.
    void HideInfo();
};

}  // namespace game
