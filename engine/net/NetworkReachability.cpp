// Reachability from the machine's interfaces (getifaddrs), with an override for tests.
#include "engine/net/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>

#include <atomic>

namespace {

// -1: no override; 0 and 1: the pinned answer.
std::atomic<int> overrideValue{-1};
// -1: ask the machine; 0 and 1: what the tests say its interfaces are.
std::atomic<int> interfacesValue{-1};

// A failed getifaddrs gives false, so callers see a machine without a network and not an error.
bool HasNonLoopbackInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
        // An interface without an address can be listed with a null ifa_addr, so this test must
        // come before the family is read.
        if (!entry->ifa_addr) continue;
        int family = entry->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = entry->ifa_flags;
        // The interface must be both enabled (IFF_UP) and operational (IFF_RUNNING); one that is
        // enabled with its cable out normally lacks the second flag.
        if ((flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK)) found = true;
    }
    // The loop stops through its condition and does not return from inside, so the list is freed
    // whether or not a match was found.
    freeifaddrs(list);
    return found;
}

}  // namespace

bool NetworkReachability::IsReachable() {
    int pinned = overrideValue.load(std::memory_order_relaxed);
    if (pinned >= 0) return pinned == 1;
    int interfaces = interfacesValue.load(std::memory_order_relaxed);
    if (interfaces >= 0) return interfaces == 1;
    return HasNonLoopbackInterfaceUp();
}

bool NetworkReachability::IsReachable(const std::string& url) {
    int pinned = overrideValue.load(std::memory_order_relaxed);
    // Asked before the loopback rule, so pinning false makes even localhost unreachable.
    if (pinned >= 0) return pinned == 1;
    // The local services live on loopback: a machine without any other interface reaches them.
    if (IsLoopbackHost(HostOf(url))) return true;
    return IsReachable();
}

void NetworkReachability::SetOverrideForTests(std::optional<bool> reachable) {
    overrideValue.store(reachable ? (*reachable ? 1 : 0) : -1, std::memory_order_relaxed);
}

void NetworkReachability::SetInterfacesForTests(std::optional<bool> nonLoopbackUp) {
    interfacesValue.store(nonLoopbackUp ? (*nonLoopbackUp ? 1 : 0) : -1, std::memory_order_relaxed);
}

std::string NetworkReachability::HostOf(const std::string& url) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return "";
    size_t start = scheme + 3;
    size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? end : end - start);
    // User information goes first because it may hold a colon: "user:pw@host" would otherwise be
    // cut at the port search and give "user".
    size_t at = authority.rfind('@');
    if (at != std::string::npos) authority = authority.substr(at + 1);
    // An IPv6 address has colons of its own, so brackets are handled before the port is cut off.
    // An unclosed bracket gives an empty host.
    if (!authority.empty() && authority.front() == '[') {
        size_t close = authority.find(']');
        return close == std::string::npos ? "" : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

bool NetworkReachability::IsLoopbackHost(const std::string& host) {
    std::string lower(host.size(), '\0');
    std::transform(host.begin(), host.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "localhost" || lower == "localhost.") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, lower.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return inet_pton(AF_INET6, lower.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}
