#pragma once
// Dresses the battlefield in the biome the player's progress has reached: from the highest
// level ever completed it picks the biome, puts the biome's pictures on the backdrop's layers,
// and records the choice in the save record (CurrentBiom) and the preference store
// ("BiomIndex", which the loading screen reads before any save is loaded).
//
// Enemies that have biome skins wear the skin of the biome it shows (the combat hook
// applyBiomeSkin, installed while a controller lives).
//
// It chooses again on every LevelCompleteEvent, but that event comes before the victory raises
// the highest completed level, so a newly reached biome shows when the scene is built again.
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/Biomes.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/LevelCompleteEvent.h"

namespace game {

class BiomController : public engine::Component, public IEventSubscriber<LevelCompleteEvent> {
public:
    /// One layer of the backdrop (the background, its mask, the scenery on it): its pictures
    /// in the scene and the picture a biome puts on them (asked for only when that biome is
    /// chosen, so no other biome's art is painted).
    struct Layer {
        std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
        std::function<engine::SpritePtr(Biomes)> spriteFor;
    };

    /// The highest completed level each biome needs, summer to lava mountains (the main scene's).
    static constexpr std::array<int, 5> DefaultRequirements = {0, 10, 20, 30, 40};

    std::vector<Layer> layers;
    int summerLevelReq = DefaultRequirements[0];
    int oceanLevelReq = DefaultRequirements[1];
    int desertLevelReq = DefaultRequirements[2];
    int winterLevelReq = DefaultRequirements[3];
    int lavaMountainsLevelReq = DefaultRequirements[4];

    /// The biome for a highest completed level; none below every requirement.
    static std::optional<Biomes> BiomeFor(int maxLevelReached, const std::array<int, 5>& requirements);
    std::optional<Biomes> BiomeFor(int maxLevelReached) const;
    /// Chooses by the save record's MaxLevelReached and shows the choice.
    void ChangeBiom();
    /// The biome on show: the last choice, else the one the save record last held.
    Biomes ShownBiome() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEvent(LevelCompleteEvent e) override;

private:
    std::optional<Biomes> _shown;
};

}  // namespace game
