#pragma once
// The seams through which units reach the components that show and reward combat and that live
// in other modules: floating texts, health bars, coin and chest drops on death, the effect icons
// above a unit, the biome skins, and the question "is this the fortress". Each module installs
// its hook when it starts (FloatingTextManager::Awake sets showText, and so on); a hook left
// empty does nothing, so units work alone in tests and tools.
//
// Also the two ways effect objects appear: taken from the scene's general pool, or created.
#include <functional>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Prefab.h"

namespace game {

struct CombatFeedback {
    /// FloatingTextManager.ShowText(message, localOffset, colour, ownerPosition, fontSize) with
    /// the standard type; fontSize -1 is the text's default size.
    static inline std::function<void(std::string_view message, engine::Vector2 localOffset, engine::Color color,
                                     engine::Vector2 ownerPosition, int fontSize)>
        showText;
    /// Creates the health bar (the resource "HealthBar") bound to the unit at the offset.
    static inline std::function<engine::GameObject*(engine::GameObject& unit, engine::Vector3 offset)> createHealthBar;
    /// HealthBarEnemyNew.UpdateValue(fraction 0..1).
    static inline std::function<void(engine::GameObject& bar, float value)> updateHealthBar;
    /// GiveCoinWhenDie.GiveCoin and DropChestWhenDie.DropChest of a dying unit, when it has them.
    static inline std::function<void(engine::GameObject& unit)> giveDeathRewards;
    /// UIBaffDebaffIndikator.SwitchOn / SwitchOff on the unit.
    static inline std::function<void(engine::GameObject& unit, std::string_view name, bool on)> switchIndicator;
    /// SkinChangerOnBiomes.InitSkin with the current biome.
    static inline std::function<void(engine::GameObject& unit)> applyBiomeSkin;
    /// Whether the object carries the fortress component (TheFortrest).
    static inline std::function<bool(const engine::GameObject& object)> isFortress;

    static void ShowText(std::string_view message, engine::Vector2 localOffset, engine::Color color,
                         engine::Vector2 ownerPosition, int fontSize) {
        if (showText) showText(message, localOffset, color, ownerPosition, fontSize);
    }
    /// Shows a whole number without building a string.
    static void ShowNumber(int value, engine::Vector2 localOffset, engine::Color color, engine::Vector2 ownerPosition,
                           int fontSize);
    static bool IsFortress(const engine::GameObject& object) { return isFortress && isFortress(object); }

    /// The next copy of the template from the scene's general pool, placed and activated; null
    /// without a template or a pool copy.
    static engine::GameObject* SpawnPooled(const engine::PrefabRef& prefab, engine::Vector3 position);
    /// A new object from the template at the position with the template's own rotation.
    static engine::GameObject* Create(const engine::PrefabRef& prefab, engine::Vector3 position);

    /// Empties every hook (tests start clean).
    static void ClearHooks();
};

}  // namespace game
