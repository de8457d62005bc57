#pragma once
// Small steps the upgrade points on the field (archer slots, knight spawn points) share: showing
// their parts, writing their labels, dimming their icons and asking the game state.
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/services/SoundManager.h"

namespace game::UpgradePoint {

inline bool StateIs(GameState state) {
    const GameManager* manager = GameManager::Instance.get();
    return manager && manager->State() == state;
}

inline void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

inline void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.get()) t->SetText(value);
}

inline void PlaySound(engine::AudioClipPtr SoundManager::*clip) {
    if (const SoundManager* sounds = SoundManager::Instance.get()) SoundManager::PlaySfx(sounds->*clip);
}

/// Alpha of every sprite of the object and its children.
inline void ChangeAplhaSprite(engine::GameObject* object, float alpha) {
    if (!object) return;
    for (engine::SpriteRenderer* sprite : object->GetComponentsInChildren<engine::SpriteRenderer>(true))
        sprite->SetColor(sprite->color().WithAlpha(alpha));
}

/// Shows the upgrade icon (dimmed unless `affordable` while in the menu) with the price of one
/// currency, the gem price when `gems`; true when a touch may upgrade now.
inline bool ShowUpgradePrice(const engine::Ref<engine::GameObject>& upgradeIcon,
                             const engine::Ref<engine::GameObject>& coinPrice,
                             const engine::Ref<engine::GameObject>& gemPrice, bool gems, bool affordable,
                             float dimmedAlpha) {
    const bool active = affordable && StateIs(GameState::Menu);
    ChangeAplhaSprite(upgradeIcon.get(), active ? 1.f : dimmedAlpha);
    Show(upgradeIcon, true);
    Show(coinPrice, !gems);
    Show(gemPrice, gems);
    return active;
}

/// A point's saved level in a list of levels by place (0 for a place the list lacks).
inline int SavedLevelAt(const std::vector<int>& levels, int place) {
    if (place < 0 || static_cast<size_t>(place) >= levels.size()) return 0;
    return levels[static_cast<size_t>(place)];
}

/// Stores a point's level; a record from an older game may list fewer places. False for a
/// negative place.
inline bool SetSavedLevelAt(std::vector<int>& levels, int place, int level) {
    if (place < 0) return false;
    if (static_cast<size_t>(place) >= levels.size()) levels.resize(static_cast<size_t>(place) + 1, 0);
    levels[static_cast<size_t>(place)] = level;
    return true;
}

/// The tier icon of a level: 0 for 1-9, 1 for 10-19 ... 4 for 40-49, else 0.
inline int TierIconIndex(int level) {
    if (level >= 1 && level < 50) return level / 10;
    return 0;
}

}  // namespace game::UpgradePoint
