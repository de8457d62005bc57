/*
 * Paints a cell in two steps: waking caches the image and gives it a neutral look, then SetUp
 * chooses picture, number and signs from the level number and the player's progress.
 */
#include "game/flow/LevelImage.h"

#include <string>

#include "game/core/GlobalValue.h"
#include "game/flow/LevelStrip.h"
#include "game/services/ScreenHelpers.h"

namespace game {

using screens::SetShown;

void LevelImage::Awake() {
    _image = GetComponent<engine::ui::Image>();
    if (engine::ui::Image* image = _image.get()) image->SetSprite(_inactiveImage);
    SetShown(_bossSign, false);
    SetShown(_currentLvlSign, false);
}

void LevelImage::SetUp(int level) {
    const bool boss = levelstrip::IsBossLevel(level);
    const bool current = level == GlobalValue::levelPlaying();
    if (engine::ui::Text* number = _levelNumberText.get()) {
        number->SetText(std::to_string(level));
        number->gameObject().SetActive(!boss);
    }
    if (engine::ui::Image* image = _image.get()) {
        // The first match wins. If level 10 is being played it gets the boss picture, not the
        // active one, yet both signs show, because they are set independently below.
        if (boss) image->SetSprite(_bossImage);
        else if (current) image->SetSprite(_activeImage);
        else if (level <= GlobalValue::LevelPassed()) image->SetSprite(_passedImage);
        else image->SetSprite(_inactiveImage);
    }
    SetShown(_bossSign, boss);
    SetShown(_currentLvlSign, current);
}

const engine::SpritePtr& LevelImage::picture() const {
    // The method returns a reference, so the empty case needs an object that outlives the call.
    static const engine::SpritePtr none;
    const engine::ui::Image* image = _image.get();
    return image ? image->sprite() : none;
}

}  // namespace game
