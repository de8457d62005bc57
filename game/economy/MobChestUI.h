#pragma once
// One chest slot of the village: its chest picture shows whether the slot is locked (beyond the
// usable slots), empty, or holds a chest (with the attention icon over it).
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

class MobChestUI : public engine::Component {
public:
    enum class ChestStatus { Full = 0, Empty = 1, Locked = 2 };

    /// The slot's number, from 1.
    int Id = 1;
    engine::SpritePtr _chestFull, _chestEmpty, _chestLocked;
    engine::Ref<engine::SpriteRenderer> _chestImage;
    engine::Ref<engine::GameObject> _attentionIcon;
    ChestStatus Status = ChestStatus::Empty;
    engine::Signal<> OnChestOpen;

    /// The look of the stored counts: locked, empty or full.
    void UpdateView();
    /// Opens a full chest (raises OnChestOpen); nothing for an empty or locked slot.
    void CheckStatus();

private:
    void Look(const engine::SpritePtr& sprite, bool attention);
};

}  // namespace game
