/*
 * Carries a spell from a button's press to the area tapped for it. ActiveZone opens the wait by
 * setting isChecking, Update turns a mouse press into a world point, and TryPlace ends the wait
 * and sets isAffectZoneWorking, which holds until FinishAffect. The zone buttons read both flags
 * to lock themselves.
 */
#include "game/boosts/AffectZoneManager.h"

#include "engine/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/boosts/AffectZoneButton.h"

namespace game {

void AffectZoneManager::Awake() { Instance = this; }

void AffectZoneManager::OnDestroy() {
    // Clears the link only if it still points here, so a manager that has since taken Instance
    // keeps it.
    if (Instance.get() == this) Instance = nullptr;
}

void AffectZoneManager::ActiveZone(AffectZoneType type, AffectZoneButton* button) {
    if (isChecking) return;
    pickedBtn = button;
    affectType = type;
    isChecking = true;
    for (const engine::Ref<AffectZone>& zone : affectZoneList)
        if (AffectZone* z = zone.get()) z->gameObject().SetActive(true);
}

void AffectZoneManager::Update() {
    if (!isChecking || !engine::Input::GetMouseButtonDown(0)) return;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    TryPlace({world.x, world.y});
}

bool AffectZoneManager::TryPlace(engine::Vector2 worldPoint) {
    if (!isChecking) return false;
    // Where areas overlap, the last one in the hit list wins.
    AffectZone* chosen = nullptr;
    // A circle cast without direction is the overlap of the circle.
    for (engine::Collider2D* hit : engine::Physics2D::OverlapCircleAll(worldPoint, TapRadius))
        if (AffectZone* zone = hit->GetComponent<AffectZone>()) chosen = zone;
    // A miss leaves isChecking set, so the next tap tries again.
    if (!chosen) return false;
    for (const engine::Ref<AffectZone>& zone : affectZoneList)
        if (AffectZone* z = zone.get()) z->gameObject().SetActive(false);
    chosen->gameObject().SetActive(true);
    pickedZone = chosen;
    chosen->Active(affectType);
    onStartEffect();
    if (AffectZoneButton* button = pickedBtn.get()) button->StartCountingDown();
    // Both flags change within one call, so a button's Update does not see a gap between waiting
    // and working.
    isChecking = false;
    isAffectZoneWorking = true;
    return true;
}

}  // namespace game
