#pragma once
// The templates of the floating texts over the battlefield (damage numbers, "CRIT!", coin
// gains): a pooled UI text pinned to a world point that rises a little, fades and switches itself
// off. Standard texts are red, gold ones carry coin gains; the colour of each text is set when it
// is shown.
#include "engine/Prefab.h"

namespace content {

struct FloatingTextTemplates {
    engine::PrefabRef standard, gold, exp;
};

/// Built on first use, then shared (pools key on them).
const FloatingTextTemplates& FloatingTexts();

/// Copies of each kind in the general pool: enough for a busy battle's numbers in flight.
inline constexpr int kFloatingTextCopies = 40;

}  // namespace content
