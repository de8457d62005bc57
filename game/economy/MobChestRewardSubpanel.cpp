/*
 * Fills and clears one reward card, touching only the widgets that are assigned. The card keeps no
 * copy of the reward; ShowInfo writes it straight into the widgets, and RecordRewardImagePos
 * stores the picture's position for the panel's flight animation.
 */
#include "game/economy/MobChestRewardSubpanel.h"

#include <algorithm>
#include <cctype>

#include "game/services/ScreenHelpers.h"

namespace game {

using screens::SetShown;

void MobChestRewardSubpanel::RecordRewardImagePos() {
    if (engine::ui::Image* image = _rewardImage.get()) RewardImagePos = image->transform().position();
}

void MobChestRewardSubpanel::ShowInfo(const engine::SpritePtr& sprite, const std::string& name, int amount,
                                      engine::Color color) {
    if (engine::ui::Image* image = _rewardImage.get()) image->SetSprite(sprite);
    std::string upper = name;
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold. Conversion goes byte by byte, so it suits single-byte text.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (engine::ui::Text* text = _nameText.get()) text->SetText(upper);
    if (engine::ui::Text* text = _amountText.get()) {
        text->SetText(std::to_string(amount));
        text->SetColor(color);
    }
    SetShown(_rewardImage, true);
    SetShown(_nameText, true);
    SetShown(_amountText, true);
    SetShown(_confirmButton, true);
}

void MobChestRewardSubpanel::HideInfo() {
    SetShown(_rewardImage, false);
    SetShown(_nameText, false);
    SetShown(_amountText, false);
    SetShown(_confirmButton, false);
}

}  // namespace game
