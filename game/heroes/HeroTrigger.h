#pragma once
// The hero's enemy-contact sensor, on a child trigger collider of the hero. It lists the enemies
// that entered it; only an enemy's death (or its leaving the field) takes it off the list, not
// its stepping out. OnEnemyContact(true) fires when the list gains its first enemy, (false) when
// it empties.
//
// Heroes stand beside combat, so deaths are read from each listed unit (IFightingUnit) once per
// frame instead of from the enemies' class-wide death signal.
#include <vector>

#include "engine/Component.h"
#include "engine/Signal.h"
#include "engine/physics/Collider2D.h"

namespace game {

class HeroTrigger : public engine::Component {
public:
    engine::Signal<bool> OnEnemyContact;

    bool CannotMove() const { return !_enemyList.empty(); }
    size_t EnemyCount() const { return _enemyList.size(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void Forget(size_t index);

    std::vector<engine::Ref<engine::GameObject>> _enemyList;
    int _enemyLayer = -1;
};

}  // namespace game
