/*
 * Decides which knight spawn points are active in two passes. Awake shows or hides all three
 * together, depending on whether a level has been reached before; Start then sets each one by the
 * level being played, and its result is the one that stands.
 */
#include "game/combat/knights/CharacterManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/core/GlobalValue.h"

namespace game {

namespace {
void ShowPoint(const engine::Ref<KnightSpawnPoint>& point, bool shown) {
    if (KnightSpawnPoint* p = point.get()) p->gameObject().SetActive(shown);
}
}  // namespace

void CharacterManager::Awake() {
    const bool anyBattleWon = GlobalValue::Record().MaxLevelReached != 0;
    for (const auto* point : {&upSpawner, &middleSpawner, &bottomSpawner}) ShowPoint(*point, anyBattleWon);
}

// With the default limits, level 6 shows the upper and middle points and hides the bottom one; a
// limit counts as reached on its own level.
void CharacterManager::Start() {
    const int level = GlobalValue::levelPlaying();
    struct Rule {
        const engine::Ref<KnightSpawnPoint>& point;
        int fromLevel;
        const char* line;
    };
    for (const Rule& rule : {Rule{upSpawner, showUpSpawnerAtLevel, "ON upSpawner"},
                             Rule{middleSpawner, showMiddleSpawnerAtLevel, "ON middleSpawner"},
                             Rule{bottomSpawner, showBottomSpawnerAtLevel, "ON bottomSpawner"}}) {
        const bool shown = level >= rule.fromLevel;
        if (shown) engine::Debug::Log("{}", rule.line);
        ShowPoint(rule.point, shown);
    }
}

}  // namespace game
