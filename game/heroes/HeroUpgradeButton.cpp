/*
 * Fills one badge from a hero record, then opens or shades it by comparing the hero's level with
 * the badge's own.
 */
#include "game/heroes/HeroUpgradeButton.h"

#include <algorithm>
#include <cctype>

namespace game {

void HeroUpgradeButton::SetUpButtonView(const HeroInfo& info, engine::Color color) {
    if (spriteById) {
        if (_needImage) _needImage->SetSprite(spriteById(info.Icon));
        if (_backgroundImage) _backgroundImage->SetSprite(spriteById(info.HeroSprite));
    }
    std::string upper = info.Name;
    // The unsigned char parameter matters: toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (_name) _name->SetText(upper);
    ChangeVisuals(info.CurrentUpgradeLevel(), color);
}

void HeroUpgradeButton::ChangeVisuals(int lvl, engine::Color color) {
    // At hero level 2, badges 1 and 2 open and badge 3 is shaded.
    _isOpen = lvl >= _upgradeLevel;
    if (_isOpen && _lvlColorImage) _lvlColorImage->SetColor(color);
    if (engine::GameObject* shade = _shadePanel.get()) shade->SetActive(!_isOpen);
    if (_name) _name->gameObject().SetActive(_isOpen);
}

}  // namespace game
