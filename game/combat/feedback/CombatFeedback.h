#pragma once
// Moved down to game/core so the heroes beside combat share the seams; kept here for the includes of combat.
#include "game/core/CombatFeedback.h"
