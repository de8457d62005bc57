/*
 * Fills the save manager's two speed factors from built-in constants or remote values, and reads
 * the battle factor back. A stored battle factor of 0 means "not settled yet", so it alone decides
 * whether Settle writes.
 */
#include "game/flow/GameSpeed.h"

#include "game/core/Constants.h"
#include "game/core/SaveManager.h"
#include "game/services/RemoteConfigManager.h"

namespace game {

void GameSpeed::Settle() {
    SaveManager* save = SaveManager::Instance.get();
    if (!save || save->GameSpeed_Multiplier() != 0) return;
    float battle = Constants::DefaultSpeedMultiplier;
    float fast = Constants::AccelerationMultiplier;
    if (const RemoteConfigManager* remote = RemoteConfigManager::Instance.get(); remote && remote->IsReady()) {
        // A key missing from the remote configuration leaves the built-in value in place for that
        // factor only.
        if (auto v = remote->GetRemoteDouble("GameSpeed_Multiplier")) battle = static_cast<float>(*v);
        if (auto v = remote->GetRemoteDouble("GameSpeed_x2_Multiplier")) fast = static_cast<float>(*v);
    }
    save->SetGameSpeed_Multiplier(battle);
    save->SetGameSpeed_x2_Multiplier(fast);
}

float GameSpeed::BattleSpeed() {
    const SaveManager* save = SaveManager::Instance.get();
    return save && save->GameSpeed_Multiplier() > 0 ? save->GameSpeed_Multiplier() : 1.f;
}

}  // namespace game
