/*
 * Builds copies of templates ahead of use and hands them out in rotation, grouped by the
 * template's id. PreloadAll walks two parallel lists and has PreloadCopies create the inactive
 * copies; NextCopy then moves a cursor per template through them. Preloading must come first,
 * because NextCopy never creates a copy: an unknown template gives an error and null.
 */
#include "game/core/pools/PrefabPool.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/physics/Physics2D.h"

namespace game {

void PrefabPoolBase::PreloadCopies(const engine::PrefabRef& sourceObj, int poolSize) {
    if (!sourceObj) {
        engine::Debug::LogError("Pool: an empty template cannot be preloaded");
        return;
    }
    const uint64_t key = sourceObj->id();
    auto& copies = instantiatedObjects[key];
    // Preloading the same template again appends copies and leaves its cursor where it was.
    poolCursors.try_emplace(key, 0);
    // A negative count would become a huge size_t, so it is raised to 0 before the cast.
    copies.reserve(copies.size() + static_cast<size_t>(std::max(poolSize, 0)));
    for (int i = 0; i < poolSize; ++i) {
        // Deactivated inside the build scope, so the copy gets its Awake only when first used.
        engine::BuildScope scope;
        engine::GameObject* copy = engine::Instantiate(*sourceObj);
        copy->transform().SetPosition(CopyPosition);
        copy->SetActive(false);
        copies.emplace_back(copy);
    }
    // The copies' bodies enter the physics world when first handed out, in the battle.
    engine::Physics2D::ReserveForExisting();
}

engine::GameObject* PrefabPoolBase::NextCopy(const engine::PrefabRef& sourceObj, bool activateObject) {
    if (!sourceObj) {
        engine::Debug::LogError("Pool: asked for the copy of an empty template");
        return nullptr;
    }
    const uint64_t key = sourceObj->id();
    auto cursor = poolCursors.find(key);
    auto copies = instantiatedObjects.find(key);
    if (cursor == poolCursors.end() || copies == instantiatedObjects.end() || copies->second.empty()) {
        engine::Debug::LogError("Pool: the object \"{}\" (id {}) was not preloaded", sourceObj->name(), key);
        return nullptr;
    }
    const size_t index = cursor->second;
    // With three copies the indexes run 0, 1, 2, 0; a copy comes round again whether or not it is
    // still active.
    cursor->second = index + 1 >= copies->second.size() ? 0 : index + 1;
    engine::GameObject* copy = copies->second[index].get();
    if (activateObject && copy) copy->SetActive(true);
    return copy;
}

void PrefabPoolBase::PreloadAll() {
    allObjectsLoaded = false;
    if (objectsToPreload.size() != objectsToPreloadTimes.size())
        engine::Debug::LogWarning("Pool: {} templates but {} counts; templates without a count are skipped",
                                  objectsToPreload.size(), objectsToPreloadTimes.size());
    const size_t n = std::min(objectsToPreload.size(), objectsToPreloadTimes.size());
    for (size_t i = 0; i < n; ++i) PreloadCopies(objectsToPreload[i], objectsToPreloadTimes[i]);
    allObjectsLoaded = true;
}

}  // namespace game
