#pragma once
// The heroes of one battle scene: it sets each catalogue record's level from the saved draw
// counts when it is created, builds the hero buttons, and places a called hero: at once at the
// default position for a hero with AutoSpan, otherwise at the spawn point the player touches.
// Shared by the hero-call panel and, later, the altar's hero list.
//
// The heroes' templates come by name (`heroTemplates`); the loot table will hold them once the
// loot draws exist.
#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Signal.h"
#include "engine/Transform.h"
#include "game/heroes/CharacterSpawnPoint.h"
#include "game/heroes/HeroButton.h"
#include "game/heroes/HeroInfoSO.h"

namespace game {

class HeroView;

class HeroesController {
public:
    using HeroTemplates = std::map<std::string, engine::PrefabRef, std::less<>>;

    engine::Signal<> OnClosePanel;
    engine::Signal<HeroButton*> OnOpenUpgradesPanel;

    HeroesController(HeroInfoSO& heroInfo, HeroTemplates heroTemplates, engine::PrefabRef buttonTemplate,
                     std::vector<engine::Ref<CharacterSpawnPoint>> spawnPoints);
    ~HeroesController();

    /// The buttons made, in catalogue order.
    std::vector<HeroButton*> SpawnButtons(engine::Transform* parent, bool forUpgrades);
    void SpawnHeroOnScene(const std::string& heroName, bool autoSpawn);
    HeroView* SpawnHeroByName(const std::string& heroName, engine::Vector3 spawnPos);
    void SetUpSpawnIcons(const std::string& heroName);
    void CallHero();
    void OpenHeroUpgrades(HeroButton* button);
    void SetUpCurrentHero(HeroButton* button);
    void Dispose();

    engine::Vector3 DefaultSpawnPos() const { return _defaultSpawnPos; }
    HeroButton* CurrentHeroButton() const { return _currentHeroButton.get(); }
    /// The content's pictures by sprite id, for spawn-point icons and buttons (optional).
    std::function<engine::SpritePtr(const std::string&)> spriteById;
    /// The heroes placed so far (for the battle's end and the tools).
    const std::vector<engine::Ref<HeroView>>& Heroes() const { return _heroes; }

    static constexpr engine::Vector3 _spawnShift{-0.8f, 0, 0};
    static constexpr int SpawnPointPrice = 10;

private:
    void ReleaseSpawnPoints();

    HeroInfoSO& _heroInfo;
    HeroTemplates _heroTemplates;
    engine::PrefabRef _buttonTemplate;
    std::vector<engine::Ref<CharacterSpawnPoint>> _spawnPoints;
    engine::Vector3 _defaultSpawnPos;
    engine::Ref<HeroButton> _currentHeroButton;
    std::vector<engine::Connection> _buttonConnections;
    std::vector<engine::Connection> _pointConnections;
    std::vector<engine::Ref<HeroView>> _heroes;
};

}  // namespace game
