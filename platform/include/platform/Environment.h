#pragma once
// Reading environment variables through a replaceable lookup, so tests never depend on (or
// touch) the real environment of the person running them.
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace platform {

/// Returns the value of a variable, or nothing when it is unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

/// The process's own environment.
EnvLookup SystemEnvironment();
/// A fixed set of variables (for tests and tools).
EnvLookup FixedEnvironment(std::map<std::string, std::string> variables);

}  // namespace platform
