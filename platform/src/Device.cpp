/*
 * Answers questions about the host system, opens web links and passes on focus, pause and quit
 * changes. The lifecycle methods drop repeats and store the new state before raising the event, so
 * a listener that calls back in sees the current value.
 */
#include "platform/Device.h"

#include "platform/Address.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#ifndef FORTLINE_VERSION
#define FORTLINE_VERSION "0.0.0"
#endif

namespace platform {

// Looks for an IPv4 or IPv6 interface that is up, running and not loopback; it does not test
// whether the internet can be reached.
bool HasUsableNetworkInterface() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    bool usable = false;
    for (ifaddrs* a = list; a && !usable; a = a->ifa_next) {
        // An interface may have no address at all.
        if (!a->ifa_addr) continue;
        int family = a->ifa_addr->sa_family;
        unsigned flags = a->ifa_flags;
        usable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) && (flags & IFF_RUNNING) &&
                 !(flags & IFF_LOOPBACK);
    }
    ::freeifaddrs(list);
    return usable;
}

Status DesktopBrowser::OpenUrl(std::string_view url) {
    // A refused link never reaches the launcher.
    if (Status s = CheckWebLink(url); !s) return s;
    return _launcher({_opener, std::string(url)});
}

std::string AppVersion() { return FORTLINE_VERSION; }

void AppLifecycle::NotifyFocus(bool focused) {
    if (focused == _focused) return;
    _focused = focused;
    onFocusChanged(focused);
}

void AppLifecycle::NotifyPause(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    onPauseChanged(paused);
}

void AppLifecycle::NotifyQuit() {
    if (_quitSent) return;
    _quitSent = true;
    onQuit();
}

}  // namespace platform
