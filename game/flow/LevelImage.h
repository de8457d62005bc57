#pragma once
// One cell of a level strip: its picture tells the level being played (active), a level already
// passed (passed), a boss level (boss, whatever else holds) or any other (inactive). A boss cell
// hides its number and shows the boss sign; the current level shows its own sign.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace game {

class LevelImage : public engine::Component {
public:
    engine::SpritePtr _inactiveImage, _activeImage, _bossImage, _passedImage;
    engine::Ref<engine::ui::Text> _levelNumberText;
    engine::Ref<engine::GameObject> _bossSign, _currentLvlSign;

    void Awake() override;
    void SetUp(int level);

    /// The picture the cell shows now (null before it wakes).
    const engine::SpritePtr& picture() const;

private:
    engine::Ref<engine::ui::Image> _image;
};

}  // namespace game
