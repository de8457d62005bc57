#pragma once
// The hero upgrade panel of the altar: the hero's icon and draw count, the three level badges
// (reached ones tinted) and the description of the hero's current level.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/heroes/HeroInfoSO.h"
#include "game/heroes/HeroUpgradeButton.h"

namespace game {

class HeroUpgradePanel : public engine::Component {
public:
    std::vector<engine::Ref<HeroUpgradeButton>> buttonList;
    engine::Ref<engine::ui::Image> _mainCountImage;
    engine::Ref<engine::ui::Text> _mainCountText, _descriptionText;
    engine::Ref<engine::ui::Button> _closeButton;
    engine::Color _openColor = engine::Color::Hex("#f2b33d");
    /// The content's pictures by the record's sprite ids (optional).
    std::function<engine::SpritePtr(const std::string&)> spriteById;

    void SetUpHeroInfo(const HeroInfo& info);
    void ClosePanel();

    void Start() override;
    void OnDestroy() override;

private:
    engine::Connection _close;
};

}  // namespace game
