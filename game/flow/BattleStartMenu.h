#pragma once
// The village's way back to battle: a strip of the five level numbers of the current block (the
// fifth and the level being played in the bigger font, the level being played underlined bold),
// a shield picture telling a boss level from an ordinary one, and the to-fortress button (not on
// level 1, where the player has not left the battlefield yet).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace game {

class BattleStartMenu : public engine::Component {
public:
    engine::Ref<engine::GameObject> toFortressButton;
    engine::Ref<engine::ui::Button> _reachLvl20BannerButton;
    engine::Ref<engine::ui::Text> _numberOfLivesText;
    std::vector<engine::Ref<engine::ui::Text>> _levelNumbers;
    engine::SpritePtr _normalLevelShield, _bossLevelShield;
    engine::Ref<engine::ui::Image> _shieldImage;
    int _normalFont = 28;
    int _biggerFont = 36;

    /// The strip's text for one level: underlined bold for the level being played.
    static std::string NumberText(int level, int levelPlaying);

    void OnEnable() override;
    void Start() override;

    void FillStrip();
};

}  // namespace game
