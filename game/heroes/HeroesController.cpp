/*
 * Connects hero buttons and spawn points to the creation of heroes. A call from a button either
 * places the hero at once or arms the points, whose click then supplies the position. Both paths
 * end in SpawnHeroByName, which pairs a template with its catalogue record and disarms the points.
 * Handlers capture this controller, so their connections are held here and dropped in Dispose.
 */
#include "game/heroes/HeroesController.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/economy/LootboxHandler.h"
#include "game/heroes/HeroView.h"

namespace game {

namespace {
engine::Vector3 PointPosition(const engine::Ref<CharacterSpawnPoint>& point) {
    if (!point) return {};
    // Without a separate marker, the point's own transform gives the position.
    return point->SpawnPoint ? point->SpawnPoint->position() : point->transform().position();
}
}  // namespace

HeroesController::HeroesController(HeroInfoSO& heroInfo, HeroTemplates heroTemplates, engine::PrefabRef buttonTemplate,
                                   std::vector<engine::Ref<CharacterSpawnPoint>> spawnPoints)
    : _heroInfo(heroInfo),
      _heroTemplates(std::move(heroTemplates)),
      _buttonTemplate(std::move(buttonTemplate)),
      _spawnPoints(std::move(spawnPoints)) {
    if (_spawnPoints.size() < 2) engine::Debug::LogError("HeroesController: it needs at least 2 spawn points");
    // The second point is the base: at x 2 the shift of -0.8 gives 1.2. With fewer than two
    // points, the shift is applied to the origin.
    _defaultSpawnPos = (_spawnPoints.size() >= 2 ? PointPosition(_spawnPoints[1]) : engine::Vector3{}) + _spawnShift;
    // Levels are written into the shared catalogue, and must be there before buttons are built or
    // Init copies the level into a hero.
    for (HeroInfo& record : _heroInfo.HeroList())
        record.SetCurrentUpgradeLevel(LootboxHandler::GetHeroUpgradeLvl(record.Name));
}

HeroesController::~HeroesController() { Dispose(); }

std::vector<HeroButton*> HeroesController::SpawnButtons(engine::Transform* parent, bool forUpgrades) {
    std::vector<HeroButton*> made;
    if (!_buttonTemplate) return made;
    for (const HeroInfo& record : _heroInfo.HeroList()) {
        engine::GameObject* object = engine::Instantiate(*_buttonTemplate, parent);
        HeroButton* button = object->GetComponent<HeroButton>();
        if (!button) continue;
        button->spriteById = spriteById;
        button->Init(record, forUpgrades);
        // Connections add up over calls, so buttons from an earlier list keep working after
        // another is made.
        _buttonConnections.push_back(button->OnHeroCalled.Connect(
            [this](const std::string& name, bool autoSpawn) { SpawnHeroOnScene(name, autoSpawn); }));
        _buttonConnections.push_back(
            button->OnHeroShowUpgrades.Connect([this](HeroButton* b) { OpenHeroUpgrades(b); }));
        made.push_back(button);
    }
    return made;
}

void HeroesController::SpawnHeroOnScene(const std::string& heroName, bool autoSpawn) {
    if (autoSpawn)
        SpawnHeroByName(heroName, _defaultSpawnPos);
    else
        SetUpSpawnIcons(heroName);
    // Raised on both paths, so the panel also closes while the player still has to choose a point.
    OnClosePanel.Invoke();
}

void HeroesController::SetUpSpawnIcons(const std::string& heroName) {
    HeroInfo* record = nullptr;
    if (!_heroInfo.TryFindByName(heroName, record))
        engine::Debug::LogError("HeroesController: hero name " + heroName + " was not found");
    engine::SpritePtr icon = record && spriteById ? spriteById(record->Icon) : nullptr;
    // Dropping the earlier handlers first keeps one click from spawning twice when another hero is
    // called before a point is chosen.
    _pointConnections.clear();
    for (const engine::Ref<CharacterSpawnPoint>& point : _spawnPoints) {
        if (!point) continue;
        point->SetUpImage(heroName, icon, false, SpawnPointPrice);
        _pointConnections.push_back(point->OnHeroPointClicked.Connect(
            [this](const std::string& name, engine::Vector3 at) { SpawnHeroByName(name, at); }));
    }
}

HeroView* HeroesController::SpawnHeroByName(const std::string& heroName, engine::Vector3 spawnPos) {
    HeroView* hero = nullptr;
    auto found = _heroTemplates.find(heroName);
    if (found == _heroTemplates.end() || !found->second) {
        engine::Debug::LogError("HeroesController: boost " + heroName + " was not found");
    } else {
        engine::GameObject* object = engine::Instantiate(found->second, spawnPos, engine::Quaternion::identity());
        hero = object->GetComponent<HeroView>();
        HeroInfo* record = nullptr;
        // The record is looked up by the name set on the template's HeroView; the requested name
        // serves only when the object has no such component.
        const std::string& name = hero ? hero->Name() : heroName;
        if (!_heroInfo.TryFindByName(name, record))
            engine::Debug::LogError("HeroesController: hero name " + heroName + " was not found");
        // Init needs both parts, and only heroes that were set up join the list returned by
        // Heroes().
        if (hero && record) {
            hero->Init(*record);
            _heroes.push_back(hero);
        }
    }
    // The points' touch ends with this placement; disconnecting from inside the point's own
    // notification is safe, it walks a snapshot.
    ReleaseSpawnPoints();
    return hero;
}

void HeroesController::ReleaseSpawnPoints() {
    for (const engine::Ref<CharacterSpawnPoint>& point : _spawnPoints)
        if (point) point->SetUpImage("", nullptr, true, SpawnPointPrice);
    _pointConnections.clear();
}

void HeroesController::CallHero() {
    HeroButton* button = _currentHeroButton.get();
    if (!button) return;
    // Cleared before the call, so a second CallHero does nothing and a selection made during the
    // call is not wiped.
    _currentHeroButton = nullptr;
    button->CallHero();
}

void HeroesController::OpenHeroUpgrades(HeroButton* button) { OnOpenUpgradesPanel.Invoke(button); }

void HeroesController::SetUpCurrentHero(HeroButton* button) { _currentHeroButton = button; }

// The destructor calls this too, so calling it early is allowed; the second pass finds nothing
// left to clear. Heroes already placed are not touched.
void HeroesController::Dispose() {
    OnClosePanel.Clear();
    OnOpenUpgradesPanel.Clear();
    _buttonConnections.clear();
    _pointConnections.clear();
}

}  // namespace game
