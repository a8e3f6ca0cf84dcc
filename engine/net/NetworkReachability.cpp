// Reachability from the machine's interfaces (getifaddrs), with an override for tests.
#include "engine/net/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace {

// -1: no override; 0 and 1: the pinned answer.
std::atomic<int> overrideValue{-1};

bool HasNonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        if (!entry->ifa_addr) continue;
        int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = entry->ifa_flags;
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) found = true;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

bool NetworkReachability::IsReachable() {
    int pinned = overrideValue.load(std::memory_order_relaxed);
    if (pinned >= 0) return pinned == 1;
    return HasNonLoopbackInterfaceUp();
}

void NetworkReachability::SetOverrideForTests(std::optional<bool> reachable) {
    overrideValue.store(reachable ? (*reachable ? 1 : 0) : -1, std::memory_order_relaxed);
}
