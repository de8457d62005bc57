#pragma once
// The device around the game: network reachability, the system browser, and the app's version,
// focus, pause and quit events.
#include "platform/Process.h"
#include "platform/Result.h"

#include "engine/Signal.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class NetworkReachability {
public:
    virtual ~NetworkReachability() = default;
    /// Whether any network is usable.
    virtual bool IsReachable() const = 0;
};

/// Reachable when a non-loopback interface is up and running with an IPv4 or IPv6 address.
bool HasUsableNetworkInterface();

class InterfaceReachability final : public NetworkReachability {
public:
    explicit InterfaceReachability(std::function<bool()> probe = HasUsableNetworkInterface)
        : _probe(std::move(probe)) {}
    bool IsReachable() const override { return _override ? *_override : _probe(); }
    /// Pins the answer (tests, the networkOverride setting); nullopt asks the system again.
    void SetOverride(std::optional<bool> reachable) { _override = reachable; }

private:
    std::function<bool()> _probe;
    std::optional<bool> _override;
};

class SystemBrowser {
public:
    virtual ~SystemBrowser() = default;
    /// Opens an http or https link; anything else is refused.
    virtual Status OpenUrl(std::string_view url) = 0;
};

/// Opens links with the desktop's opener (xdg-open), started without a shell.
class DesktopBrowser final : public SystemBrowser {
public:
    explicit DesktopBrowser(ProcessLauncher launcher = LaunchDetached, std::string opener = "xdg-open")
        : _launcher(std::move(launcher)), _opener(std::move(opener)) {}
    Status OpenUrl(std::string_view url) override;

private:
    ProcessLauncher _launcher;
    std::string _opener;
};

/// The version this build was made as ("0.1.0").
std::string AppVersion();

/// The app's lifecycle as the window code reports it. Each event fires only on a change (quit
/// once), so listeners can act on every call they get.
class AppLifecycle {
public:
    explicit AppLifecycle(std::string version = AppVersion()) : _version(std::move(version)) {}
    const std::string& version() const { return _version; }

    // Fired by the window code (or a test).
    void NotifyFocus(bool focused);
    void NotifyPause(bool paused);
    void NotifyQuit();

    /// The game asks to end; the main loop sees quitRequested(), fires NotifyQuit() and exits.
    void Quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    bool focused() const { return _focused; }
    bool paused() const { return _paused; }

    engine::Signal<bool> onFocusChanged;
    engine::Signal<bool> onPauseChanged;
    engine::Signal<> onQuit;

private:
    std::string _version;
    bool _focused = true;
    bool _paused = false;
    bool _quitRequested = false;
    bool _quitSent = false;
};

}  // namespace platform
