/*
 * Runs the boost and heroes buttons of the pre-battle panel and hands out free boosts. Awake
 * connects the clicks, LayOut sets what shows for the level and makes the grant, and OpenBoosts
 * opens or closes the boost panel. The counts live in the save record, and other code learns of a
 * change through BoostNumberEvent.
 */
#include "game/flow/Prestart_Sidepanel.h"

#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/events/BoostNumberEvent.h"
#include "game/economy/UiAnimations.h"
#include "game/services/ScreenHelpers.h"

namespace game {

using screens::SetShown;

// All four counts are raised before the first event, so a listener that reads the record finds it
// complete. The events carry new totals, not n: with 2 blast waves and n = 1 the event says 3.
void Prestart_Sidepanel::AddBoosts(int n) {
    SaveData& record = GlobalValue::Record();
    record.BoostUniversal += n;
    record.BoostSpawnHelp += n;
    record.BoostBlastWave += n;
    record.BoostEnergyShield += n;
    EventBus::RaiseEvent(BoostNumberEvent(record.BoostBlastWave, BoostType::BlastWave));
    EventBus::RaiseEvent(BoostNumberEvent(record.BoostEnergyShield, BoostType::EnergyShield));
    EventBus::RaiseEvent(BoostNumberEvent(record.BoostSpawnHelp, BoostType::SpawnHelp));
    EventBus::RaiseEvent(BoostNumberEvent(record.BoostUniversal, BoostType::Universal));
    SaveManager::RequestInstanceSave();
}

void Prestart_Sidepanel::Awake() {
    if (engine::ui::Button* open = _openBoostsButton.get()) {
        engine::Ref<engine::Transform> self = &open->transform();
        _openClick = open->onClick.Connect([this, self] {
            OpenBoosts();
            UiAnimations::AnimateRelease(self.get(), OpenBoostsPressSize);
        });
    }
    if (engine::ui::Button* heroes = _heroesButton.get()) {
        engine::Ref<engine::Transform> self = &heroes->transform();
        _heroesClick = heroes->onClick.Connect([this, self] {
            // LayOut shows this button by _startBoostsAtLevel, a separate limit, so it can be
            // visible while still locked; a press then only shakes it.
            if (GlobalValue::levelPlaying() < HeroesFromLevel)
                UiAnimations::AnimateShake(self.get(), HeroesShakeStrength);
            else if (engine::GameObject* panel = _heroesPanel.get())
                panel->SetActive(true);
        });
    }
    for (size_t i = 0; i < _boostsButtons.size(); ++i) {
        BoostButton* button = _boostsButtons[i].get();
        if (!button) continue;
        // The index is the slot's place in the list, and empty slots keep their number: with slot
        // 1 empty, the next button is still 2.
        button->ButtonIndex = static_cast<int>(i);
        _tagOpened.push_back(button->OnAbilityClicked.Connect([this](int index) {
            // The clicked index goes to every button, the clicked one included, so they can all
            // update together.
            for (const engine::Ref<BoostButton>& other : _boostsButtons)
                if (BoostButton* b = other.get()) b->UpdateBoost(index);
        }));
    }
}

void Prestart_Sidepanel::OnDestroy() {
    _openClick.Disconnect();
    _heroesClick.Disconnect();
    _tagOpened.clear();
}

void Prestart_Sidepanel::LayOut() {
    const int level = GlobalValue::levelPlaying();
    const bool open = level >= _startBoostsAtLevel;
    SetShown(_openBoostsButton, open);
    SetShown(_heroesButton, open);
    // Closed at each layout, so the next press on the boost button opens it.
    SetShown(_boostsPanel, false);
    if (level == GrantBoostsOnLevel) AddBoosts(1);
}

void Prestart_Sidepanel::OpenBoosts() {
    engine::GameObject* panel = _boostsPanel.get();
    if (!panel) return;
    // The panel's own active flag is the only record of whether it is open.
    if (panel->activeSelf()) {
        panel->SetActive(false);
        return;
    }
    // Made active before the opening animation starts on its transform.
    panel->SetActive(true);
    UiAnimations::ShowPanelFromSmaller(&panel->transform(), true);
}

}  // namespace game
