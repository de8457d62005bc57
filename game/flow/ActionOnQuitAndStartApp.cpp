#include "game/flow/ActionOnQuitAndStartApp.h"

#include "engine/Log.h"
#include "game/core/SaveManager.h"

namespace game {

void ActionOnQuitAndStartApp::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SetDefaultParamsFlag();
}

void ActionOnQuitAndStartApp::OnApplicationQuit() {
    engine::Debug::Log(kQuitLog);
    SetDefaultParamsFlag();
}

void ActionOnQuitAndStartApp::SetDefaultParamsFlag() {
    SaveManager* save = SaveManager::Instance.get();
    if (!save) return;
    SaveData& record = save->MyData;
    record.archerBalanceChecked = false;
    record.knightBalanceChecked = false;
    record.fortressBalanceChecked = false;
    record.enemysBalanceChecked = false;
    // The save manager flushes on the same hooks, perhaps before this runs: write now.
    save->MarkDirty();
    save->Flush();
}

}  // namespace game
