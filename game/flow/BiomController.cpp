#include "game/flow/BiomController.h"

#include "engine/Log.h"
#include "game/combat/enemies/SkinChangerOnBiomes.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"

namespace game {

std::optional<Biomes> BiomController::BiomeFor(int maxLevelReached, const std::array<int, 5>& requirements) {
    // The furthest biome first: each needs more than the one before.
    for (int biome = 4; biome >= 0; --biome)
        if (maxLevelReached >= requirements[static_cast<size_t>(biome)]) return static_cast<Biomes>(biome);
    return std::nullopt;
}

std::optional<Biomes> BiomController::BiomeFor(int maxLevelReached) const {
    return BiomeFor(maxLevelReached, {summerLevelReq, oceanLevelReq, desertLevelReq, winterLevelReq, lavaMountainsLevelReq});
}

void BiomController::ChangeBiom() {
    SaveData& record = GlobalValue::Record();
    const std::optional<Biomes> biome = BiomeFor(record.MaxLevelReached);
    if (!biome) {
        engine::Debug::Log("Changed Biom");
        return;
    }
    const int index = static_cast<int>(*biome);
    for (const Layer& layer : layers) {
        if (!layer.spriteFor) continue;
        const engine::SpritePtr sprite = layer.spriteFor(*biome);
        for (const auto& renderer : layer.renderers)
            if (engine::SpriteRenderer* r = renderer.get(); r && r->sprite() != sprite) r->SetSprite(sprite);
    }
    _shown = biome;
    record.CurrentBiom = *biome;
    SaveManager::RequestInstanceSave();
    GlobalValue::SetBiomIndex(index);
}

Biomes BiomController::ShownBiome() const { return _shown.value_or(GlobalValue::Record().CurrentBiom); }

void BiomController::Awake() {
    EventBus::RegisterTo<LevelCompleteEvent>(this);
    engine::Ref<BiomController> self = this;
    CombatFeedback::applyBiomeSkin = [self](engine::GameObject& unit) {
        auto* changer = unit.GetComponent<SkinChangerOnBiomes>();
        if (changer && self) changer->InitSkin(self->ShownBiome());
    };
}

void BiomController::Start() { ChangeBiom(); }

// The skin hook stays: it holds only a handle, which is empty once this controller is gone, and
// the next scene's controller replaces it whichever of the two scenes' steps runs first.
void BiomController::OnDestroy() { EventBus::UnregisterFrom<LevelCompleteEvent>(this); }

void BiomController::OnEvent(LevelCompleteEvent) { ChangeBiom(); }

}  // namespace game
