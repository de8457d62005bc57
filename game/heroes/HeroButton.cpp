/*
 * Fills one hero button from its record and runs its press in one of two modes that Init picks. On
 * the call panel a press raises ChooseHeroEvent, and CallHero later sends the hero and takes the
 * price. On the altar a press only reports OnHeroShowUpgrades.
 */
#include "game/heroes/HeroButton.h"

#include <algorithm>
#include <cctype>

#include <fmt/format.h>

#include "engine/Log.h"
#include "game/core/EventBus.h"
#include "game/economy/NotEnoughCoins.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/LootboxHandler.h"

namespace game {

void HeroButton::Init(const HeroInfo& info, bool forUpgrades) {
    // Only the address is kept, so the record must outlive this button or the next Init.
    _heroInfo = &info;
    _name = info.Name;
    _autoSpawn = info.AutoSpan;
    _heroPrice = info.PriceInGems;
    _heroCount = std::max(0, LootboxHandler::GetHeroCount(_name));
    std::string upper = _name;
    // The unsigned char parameter matters: toupper is undefined for negative char values.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (_heroPriceText) _heroPriceText->SetText(fmt::format("{}", _heroPrice));
    if (engine::GameObject* price = _priceObject.get()) price->SetActive(!forUpgrades);
    if (_heroImage && spriteById) _heroImage->SetSprite(spriteById(info.HeroSprite));
    if (_heroNameText) _heroNameText->SetText(upper);
    if (_heroCountText) _heroCountText->SetText(fmt::format("{}", _heroCount));
    if (_heroUpgradeLvlText) _heroUpgradeLvlText->SetText(fmt::format("{}/3", info.CurrentUpgradeLevel()));
    ShowGlow(false);
    // Cut first, so that a repeated Init, perhaps in the other mode, does not leave the old press
    // handler working.
    _press.Disconnect();
    if (!_heroButton) return;
    // An altar button returns before the card check and the event registration, so a hero without
    // cards can still be opened there.
    if (forUpgrades) {
        _press = _heroButton->onClick.Connect([this] { ShowHeroUpgradePanel(); });
        return;
    }
    _press = _heroButton->onClick.Connect([this] { HeroIsChosen(); });
    RefreshPressable();
    if (!_subscribed) EventBus::RegisterTo<ChooseHeroEvent>(this);
    _subscribed = true;
}

void HeroButton::HeroIsChosen() {
    ShowGlow(true);
    EventBus::RaiseEvent(ChooseHeroEvent(this));
}

void HeroButton::ShowHeroUpgradePanel() { OnHeroShowUpgrades.Invoke(this); }

void HeroButton::OnEvent(ChooseHeroEvent e) {
    // Compared by name, so the chosen button keeps the glow it lit just before raising the event.
    if (e.Hero && e.Hero->Name() != _name) ShowGlow(false);
}

void HeroButton::CallHero() {
    // Gems equal to the price are enough. When they fall short, the cards and gems stay as they
    // were.
    if (ResourcesHandler::Get(ResourcesType::Gem) < _heroPrice) {
        if (NotEnoughCoins::Instance) NotEnoughCoins::Instance->ShowUp(ResourcesType::Gem);
    } else {
        OnHeroCalled.Invoke(_name, _autoSpawn);
        --_heroCount;
        // Stores the new total, saves the record and raises GemsNumberChangedEvent with it.
        ResourcesHandler::TrySpend(ResourcesType::Gem, _heroPrice);
        if (_heroCountText) _heroCountText->SetText(fmt::format("{}", _heroCount));
        ResourcesHandler::UpdateGemsCollections();
    }
    // When the last card is used the count is 0 and the button stops taking presses.
    RefreshPressable();
    ShowGlow(false);
}

void HeroButton::OnDestroy() {
    if (_subscribed) EventBus::UnregisterFrom<ChooseHeroEvent>(this);
    _subscribed = false;
}

void HeroButton::ShowGlow(bool on) {
    if (_glowImage) _glowImage->SetActive(on);
}

void HeroButton::RefreshPressable() {
    if (_heroButton) _heroButton->SetInteractable(_heroCount > 0);
}

}  // namespace game
