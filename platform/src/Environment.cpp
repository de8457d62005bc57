/*
 * Offers two interchangeable lookups from a variable name to an optional value, one reading the
 * process environment at each call, the other a fixed map that it owns.
 */
#include "platform/Environment.h"

#include <cstdlib>

namespace platform {

EnvLookup SystemEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        // Unset gives nullopt, while set but empty gives an empty string.
        const char* value = std::getenv(name.c_str());  // NOLINT(concurrency-mt-unsafe): read-only use
        if (!value) return std::nullopt;
        return std::string(value);
    };
}

EnvLookup FixedEnvironment(std::map<std::string, std::string> variables) {
    return [vars = std::move(variables)](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace platform
