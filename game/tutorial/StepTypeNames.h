#pragma once
// The step types by their names, as the step list and the analytics events write them.
#include <optional>
#include <string_view>

#include "game/core/StepType.h"

namespace game {

std::string_view StepTypeName(StepType type);
std::optional<StepType> StepTypeNamed(std::string_view name);

}  // namespace game
