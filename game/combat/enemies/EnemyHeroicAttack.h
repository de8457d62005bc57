#pragma once
// A marker for units with a heroic attack; it has no behaviour of its own.
#include "engine/Component.h"

namespace game {

class EnemyHeroicAttack : public engine::Component {};

}  // namespace game
