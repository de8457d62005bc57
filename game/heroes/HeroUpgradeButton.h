#pragma once
// One level badge of the hero upgrade panel: the hero's pictures and name, tinted when the hero
// has reached the badge's level, shaded (without the name) when it has not.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/heroes/HeroInfoSO.h"

namespace game {

class HeroUpgradeButton : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _needImage, _lvlColorImage, _backgroundImage;
    engine::Ref<engine::ui::Text> _name;
    engine::Ref<engine::GameObject> _shadePanel;
    /// The level this badge stands for, 1..3.
    int _upgradeLevel = 1;
    /// The content's pictures by the record's sprite ids (optional).
    std::function<engine::SpritePtr(const std::string&)> spriteById;

    bool IsOpen() const { return _isOpen; }

    void SetUpButtonView(const HeroInfo& info, engine::Color color);
    void ChangeVisuals(int lvl, engine::Color color);

private:
    bool _isOpen = false;
};

}  // namespace game
