#pragma once
// One hero on the hero-call panel (or, for upgrades, on the altar's hero list): its picture,
// name, card count, level "n/3" and price in gems. On the call panel a press chooses the hero
// (ChooseHeroEvent: the other buttons drop their glow), and CallHero pays the price and sends
// the hero (OnHeroCalled) while cards are left; each card can be called once per set-up.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChooseHeroEvent.h"
#include "game/heroes/HeroInfoSO.h"

namespace game {

class HeroButton : public engine::Component, public IEventSubscriber<ChooseHeroEvent> {
public:
    engine::Signal<std::string, bool> OnHeroCalled;
    engine::Signal<HeroButton*> OnHeroShowUpgrades;

    engine::Ref<engine::ui::Image> _heroImage;
    engine::Ref<engine::ui::Button> _heroButton;
    engine::Ref<engine::GameObject> _glowImage;
    engine::Ref<engine::ui::Text> _heroPriceText, _heroCountText, _heroUpgradeLvlText, _heroNameText;
    /// The price with its gem: shown on the call panel only (the altar's buttons open the levels).
    engine::Ref<engine::GameObject> _priceObject;
    /// The content's pictures by the record's sprite ids (optional).
    std::function<engine::SpritePtr(const std::string&)> spriteById;

    void Init(const HeroInfo& info, bool forUpgrades);
    void HeroIsChosen();
    void ShowHeroUpgradePanel();
    void CallHero();
    void OnEvent(ChooseHeroEvent e) override;
    void OnDestroy() override;

    const std::string& Name() const { return _name; }
    int HeroPrice() const { return _heroPrice; }
    void SetHeroPrice(int price) { _heroPrice = price; }
    const HeroInfo* GetHeroInfo() const { return _heroInfo; }
    int heroCount() const { return _heroCount; }
    bool glowShown() const { return _glowImage && _glowImage->activeSelf(); }

private:
    void ShowGlow(bool on);
    void RefreshPressable();

    std::string _name;
    bool _autoSpawn = false;
    int _heroCount = 0;
    int _heroPrice = 0;
    const HeroInfo* _heroInfo = nullptr;
    bool _subscribed = false;
    engine::Connection _press;
};

}  // namespace game
