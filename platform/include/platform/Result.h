#pragma once
// Outcomes of operations that can fail for reasons outside the program (files, network, input).
// Failures carry a message meant for a log line or the user; no exception leaves the platform layer.
#include <optional>
#include <string>
#include <utility>

namespace platform {

/// A failure: the message names what was being done, on what, and why.
struct Error {
    std::string message;
};

/// Success, or an error message.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error e) : _error(std::move(e.message)), _failed(true) {}  // NOLINT: returned as `Error{...}`
    static Status Ok() { return {}; }

    bool ok() const { return !_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return _error; }

private:
    std::string _error;
    bool _failed = false;
};

/// A value, or an error message.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : _value(std::move(value)) {}         // NOLINT: returned as a plain value
    Result(Error e) : _error(std::move(e.message)) {}     // NOLINT: returned as `Error{...}`

    bool ok() const { return _value.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() & { return *_value; }
    const T& value() const& { return *_value; }
    T&& value() && { return std::move(*_value); }
    T value_or(T fallback) const { return _value ? *_value : std::move(fallback); }
    const std::string& error() const { return _error; }
    Status status() const { return ok() ? Status() : Status(Error{_error}); }

private:
    std::optional<T> _value;
    std::string _error;
};

}  // namespace platform
