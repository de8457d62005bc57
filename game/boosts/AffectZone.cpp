/*
 * Runs one area spell on the enemies standing inside a trigger area. The trigger callbacks
 * maintain listEnemyInZone, while Active stores the spell type and starts the Spell coroutine,
 * which goes over that list and acts on enemies through the manager's ZoneSpells. Lightning and
 * poison are ended by a StopAfter timer running beside Spell, frost by Spell itself. Both ways end
 * in Stop, which informs the manager, restores the candidate colour and hides the area.
 */
#include "game/boosts/AffectZone.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/boosts/AffectZoneManager.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/services/SoundManager.h"

namespace game {

namespace {
const ZoneSpells* Spells() {
    AffectZoneManager* manager = AffectZoneManager::Instance.get();
    return manager ? &manager->spells : nullptr;
}

// Gives null for anything that is not on the Enemy layer, and also while there is no manager or
// its enemyOf is unset, so the zone then collects nobody.
engine::GameObject* EnemyOf(engine::Collider2D* other) {
    static const int enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    const ZoneSpells* spells = Spells();
    if (!other || other->gameObject().layer() != enemyLayer || !spells || !spells->enemyOf) return nullptr;
    return spells->enemyOf(*other);
}
}  // namespace

void AffectZone::OnEnable() {
    // Forgets enemies from the previous showing; those still inside are added again by
    // OnTriggerStay2D.
    listEnemyInZone.clear();
    if (engine::SpriteRenderer* picture = anim.get()) picture->SetColor(candidateColor);
}

void AffectZone::OnDisable() {
    // Also covers an area hidden by something other than Stop, so that the next Active is not
    // refused because of a leftover flag.
    StopAllCoroutines();
    isActived = false;
}

void AffectZone::OnTriggerStay2D(engine::Collider2D* other) {
    engine::GameObject* enemy = EnemyOf(other);
    if (!enemy) return;
    // Stay is reported repeatedly for the same enemy, so without this search it would be listed
    // many times and hit many times per pass.
    if (std::find(listEnemyInZone.begin(), listEnemyInZone.end(), engine::Ref<engine::GameObject>(enemy)) == listEnemyInZone.end())
        listEnemyInZone.emplace_back(enemy);
}

void AffectZone::OnTriggerExit2D(engine::Collider2D* other) {
    engine::GameObject* enemy = EnemyOf(other);
    if (!enemy) return;
    std::erase(listEnemyInZone, engine::Ref<engine::GameObject>(enemy));
}

void AffectZone::Active(AffectZoneType type) {
    if (isActived) return;
    // Set before Spell starts, because both the spell's branch and its colour are chosen from
    // zoneType.
    zoneType = type;
    StartCoroutine(Spell());
    // Frost gets no timer, as its length depends on how many enemies its single pass visits.
    if (type == AffectZoneType::Poison) StartCoroutine(StopAfter(poisonActiveTime));
    if (type == AffectZoneType::Lighting) StartCoroutine(StopAfter(lightingActiveTime));
}

void AffectZone::Stop() {
    if (AffectZoneManager* manager = AffectZoneManager::Instance.get()) manager->FinishAffect();
    StopAllCoroutines();
    isActived = false;
    SetActivating(false);
    gameObject().SetActive(false);
}

void AffectZone::SetActivating(bool activating) {
    engine::SpriteRenderer* picture = anim.get();
    if (!picture) return;
    const engine::Color spell = zoneType == AffectZoneType::Lighting ? lightingColor
                                : zoneType == AffectZoneType::Frozen ? frozenColor
                                                                     : poisonColor;
    picture->SetColor(activating ? spell : candidateColor);
}

void AffectZone::PlaceEffect(const engine::PrefabRef& effect, engine::GameObject& enemy) {
    if (!effect || !SpawnSystemHelper::instance) return;
    if (engine::GameObject* fx = SpawnSystemHelper::GetNextObject(effect, true))
        fx->transform().SetPosition(enemy.transform().position());
}

engine::Routine AffectZone::StopAfter(float seconds) {
    // Counted from Active, so the short wait at the start of Spell is part of the active time, and
    // the timer can end a lightning pass between two strikes.
    co_await engine::WaitForSeconds(seconds);
    Stop();
}

engine::Routine AffectZone::Spell() {
    // One physics step and a frame, so the list has been filled.
    co_await engine::WaitForSeconds(engine::Time::fixedDeltaTime());
    co_await engine::NextFrame();
    isActived = true;
    SetActivating(true);
    for (;;) {
        // Works on a copy because the trigger callbacks can change the list during the pauses,
        // which would invalidate the loop's iterators. An enemy entering mid-pass waits for the
        // next one.
        const std::vector<engine::Ref<engine::GameObject>> pass = listEnemyInZone;
        for (const engine::Ref<engine::GameObject>& ref : pass) {
            engine::GameObject* enemy = ref.get();
            // Looked up again for each enemy, since the manager may have gone during a pause.
            const ZoneSpells* spells = Spells();
            if (!enemy || !spells) continue;  // died or removed during the pass
            switch (zoneType) {
                case AffectZoneType::Poison:
                    if (spells->poison) spells->poison(*enemy, poisonDamage, poisonActiveTime, PoisonSlowMove);
                    PlaceEffect(poisonFX, *enemy);
                    SoundManager::PlaySfx(poisonSound);
                    break;
                case AffectZoneType::Lighting:
                    if (spells->strike) spells->strike(*enemy, lightingDamage, gameObject(), true);
                    PlaceEffect(lightingFX, *enemy);
                    SoundManager::PlaySfx(lightingSound);
                    // Spaces the strikes out: five enemies take 0.5 to 1 second per pass. Poison
                    // has no such pause and reaches its whole list at once.
                    co_await engine::WaitForSeconds(engine::Random::Range(StrikeGapMin, StrikeGapMax));
                    break;
                case AffectZoneType::Frozen:
                    if (spells->strike) spells->strike(*enemy, frozenDamage, gameObject(), false);
                    if (spells->freeze) spells->freeze(*enemy, frozenAffectTime);
                    PlaceEffect(frozenFX, *enemy);
                    SoundManager::PlaySfx(forzenSound);
                    co_await engine::WaitForSeconds(engine::Random::Range(StrikeGapMin, StrikeGapMax));
                    break;
            }
        }
        if (zoneType == AffectZoneType::Frozen) {
            Stop();  // frost works one pass only
            co_return;
        }
        // The rate is a gap after the pass, not a fixed period: with lightingRate 1 and five
        // enemies, lightning passes start about 1.5 to 2 seconds apart. The wait also keeps an
        // empty list from looping endlessly within one frame.
        co_await engine::WaitForSeconds(zoneType == AffectZoneType::Lighting ? lightingRate : poisonRate);
        co_await engine::NextFrame();
    }
}

}  // namespace game
