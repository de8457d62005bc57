/*
 * Formats numbers for floating text and puts effect objects into the scene. SpawnPooled reuses a
 * pool copy while Create makes a new object, and both return null for an empty template. The hooks
 * are static, so they are shared by all callers and stay set until replaced or cleared.
 */
#include "game/core/CombatFeedback.h"

#include <fmt/format.h>

#include "game/core/pools/SpawnSystemHelper.h"

namespace game {

void CombatFeedback::ShowNumber(int value, engine::Vector2 localOffset, engine::Color color,
                                engine::Vector2 ownerPosition, int fontSize) {
    if (!showText) return;
    // The longest int, -2147483648, takes 11 characters, so the text fits and result.size stays
    // within the buffer.
    char buffer[16];
    const auto result = fmt::format_to_n(buffer, sizeof(buffer), "{}", value);
    showText(std::string_view(buffer, result.size), localOffset, color, ownerPosition, fontSize);
}

engine::GameObject* CombatFeedback::SpawnPooled(const engine::PrefabRef& prefab, engine::Vector3 position) {
    if (!prefab) return nullptr;
    engine::GameObject* copy = SpawnSystemHelper::GetNextObject(prefab, false);
    if (!copy) return nullptr;
    // Moved before SetActive, so an OnEnable that reads the position, as the arrow's does, gets
    // the new one.
    copy->transform().SetPosition(position);
    copy->SetActive(true);
    return copy;
}

engine::GameObject* CombatFeedback::Create(const engine::PrefabRef& prefab, engine::Vector3 position) {
    if (!prefab) return nullptr;
    // Placed before its Awake, keeping the template's own rotation.
    engine::BuildScope scope;
    engine::GameObject* made = engine::Instantiate(prefab);
    made->transform().SetPosition(position);
    return made;
}

void CombatFeedback::ClearHooks() {
    // From here on ShowText does nothing and IsFortress answers false until a hook is installed
    // again.
    showText = nullptr;
    createHealthBar = nullptr;
    updateHealthBar = nullptr;
    giveDeathRewards = nullptr;
    switchIndicator = nullptr;
    applyBiomeSkin = nullptr;
    isFortress = nullptr;
}

}  // namespace game
