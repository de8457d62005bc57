#pragma once
// A value that must never reach a log, a screen or a file in clear (the push server key).
// It cannot be formatted or streamed; code that needs it asks for reveal() explicitly.
#include <string>
#include <utility>

namespace platform {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : _value(std::move(value)) {}
    bool empty() const { return _value.empty(); }
    const std::string& reveal() const { return _value; }
    /// What may be shown instead of the value.
    const char* masked() const { return _value.empty() ? "(not set)" : "(set)"; }
    bool operator==(const Secret&) const = default;

private:
    std::string _value;
};

}  // namespace platform
