/*
 * Derives a slot's status from two counts in the save record and lets only a full slot be opened.
 * The counts are read here but not changed.
 */
#include "game/economy/MobChestUI.h"

#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void MobChestUI::Look(const engine::SpritePtr& sprite, bool attention) {
    if (engine::SpriteRenderer* image = _chestImage.get()) {
        image->SetEnabled(true);
        image->SetSprite(sprite);
    }
    if (engine::GameObject* icon = _attentionIcon.get()) icon->SetActive(attention);
}

void MobChestUI::UpdateView() {
    const SaveData& record = GlobalValue::Record();
    // The lock is tested first, so it wins over a stored chest. With 3 usable slots and 1 chest,
    // slot 1 is full, 2 and 3 are empty and 4 is locked.
    if (record.MobChestSlots < Id) {
        Status = ChestStatus::Locked;
        Look(_chestLocked, false);
    } else if (record.ChestsCollected < Id) {
        Status = ChestStatus::Empty;
        Look(_chestEmpty, false);
    } else {
        Status = ChestStatus::Full;
        Look(_chestFull, true);
    }
}

void MobChestUI::CheckStatus() {
    if (Status != ChestStatus::Full) return;
    OnChestOpen.Invoke();
    // Empties only this view; a later UpdateView goes by the stored count again.
    Status = ChestStatus::Empty;
    Look(_chestEmpty, false);
    SaveData& record = GlobalValue::Record();
    if (!record.TutorialChestCollected) {
        if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendTutorialEvent("Tutorial_Chest_Win");
        record.TutorialChestCollected = true;
    }
}

}  // namespace game
