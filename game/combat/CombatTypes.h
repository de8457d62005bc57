#pragma once
// Moved down to game/core so the heroes beside combat share it; kept here for the includes of combat.
#include "game/core/CombatTypes.h"
