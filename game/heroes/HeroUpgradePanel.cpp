/*
 * Pushes one hero record into the panel's widgets and its badges, skipping those that are not set,
 * and hides the panel when the close button is clicked.
 */
#include "game/heroes/HeroUpgradePanel.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/economy/LootboxHandler.h"

namespace game {

void HeroUpgradePanel::SetUpHeroInfo(const HeroInfo& info) {
    if (_mainCountImage && spriteById) _mainCountImage->SetSprite(spriteById(info.Icon));
    for (const engine::Ref<HeroUpgradeButton>& badge : buttonList)
        if (HeroUpgradeButton* b = badge.get()) b->SetUpButtonView(info, _openColor);
    // A negative draw count is shown as 0.
    if (_mainCountText) _mainCountText->SetText(std::to_string(std::max(0, LootboxHandler::GetDrawCountByHero(info.Name))));
    // Copied into a string because Description returns a view of text that must not be changed,
    // and the capitals are made in place.
    std::string description(info.Description(info.CurrentUpgradeLevel()));
    if (description.empty())
        engine::Debug::LogError("HeroUpgradePanel: {} has no description for level {}", info.Name, info.CurrentUpgradeLevel());
    std::transform(description.begin(), description.end(), description.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    if (_descriptionText) _descriptionText->SetText(description);
}

// Only switches the object off, so the close connection lasts until OnDestroy and the panel can be
// shown again.
void HeroUpgradePanel::ClosePanel() { gameObject().SetActive(false); }

void HeroUpgradePanel::Start() {
    if (engine::ui::Button* b = _closeButton.get()) _close = b->onClick.Connect([this] { ClosePanel(); });
}

void HeroUpgradePanel::OnDestroy() { _close.Disconnect(); }

}  // namespace game
