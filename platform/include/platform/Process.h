#pragma once
// Starting desktop helpers (the notification tool, the link opener) without a shell: the program
// and each argument are passed as they are, so no text from outside can change the command.
#include "platform/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Starts argv[0] with the arguments and does not wait for it. A name without a slash is looked
/// up on PATH. Fails when the program cannot be found or started.
using ProcessLauncher = std::function<Status(const std::vector<std::string>& argv)>;

/// The real launcher: fork and exec, detached (the child is never left a zombie).
Status LaunchDetached(const std::vector<std::string>& argv);

/// The program's full path on PATH, if it is there and executable.
std::optional<std::filesystem::path> FindExecutable(const std::string& name);

}  // namespace platform
