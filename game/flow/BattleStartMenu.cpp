/*
 * Fills the pre-battle menu from the player's progress. The fortress button, shield and lives text
 * are refreshed on every enable, whereas the level strip is written at Start and changes later
 * only if FillStrip is called again.
 */
#include "game/flow/BattleStartMenu.h"

#include "game/core/GlobalValue.h"
#include "game/flow/GameLevelSetup.h"
#include "game/flow/LevelStrip.h"
#include "game/services/ScreenHelpers.h"
#include "game/flow/StartBattleSubpanel.h"

namespace game {

using screens::SetShown;

std::string BattleStartMenu::NumberText(int level, int levelPlaying) {
    const std::string number = std::to_string(level);
    return level == levelPlaying ? "<u><b>" + number + "</b></u>" : number;
}

void BattleStartMenu::OnEnable() {
    const int level = GlobalValue::levelPlaying();
    SetShown(toFortressButton, level != 1);
    SetShown(_reachLvl20BannerButton, false);
    if (engine::ui::Image* shield = _shieldImage.get())
        shield->SetSprite(levelstrip::IsBossLevel(level) ? _bossLevelShield : _normalLevelShield);
    CheckLivesText(*this, _numberOfLivesText);
}

void BattleStartMenu::Start() { FillStrip(); }

void BattleStartMenu::FillStrip() {
    const int playing = GlobalValue::levelPlaying();
    const int first = levelstrip::FirstLevel(GlobalValue::LevelPassed(), GameLevelSetup::CurrentLevelCount());
    for (size_t i = 0; i < _levelNumbers.size(); ++i) {
        engine::ui::Text* text = _levelNumbers[i].get();
        if (!text) continue;
        // The level follows from the slot's index, so an empty slot skips its number without
        // shifting the later ones.
        const int level = first + static_cast<int>(i);
        // With a block starting at 6 and level 8 being played, the slots read 6 to 10, and 8 and
        // 10 get the bigger font.
        const bool bigger = i == levelstrip::kBlockSize - 1 || level == playing;
        text->SetFontSize(bigger ? _biggerFont : _normalFont);
        text->SetText(NumberText(level, playing));
    }
}

}  // namespace game
