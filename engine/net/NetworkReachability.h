// Whether the machine can reach a network at all, as a phone's "no internet" check would tell,
// and whether it can reach a given address.
#pragma once

#include <optional>
#include <string>

class NetworkReachability {
public:
    // True when an interface other than loopback is up with an address, or when the override
    // says so. Cheap enough to ask before every request.
    static bool IsReachable();
    // For one address: a loopback host (127.0.0.0/8, ::1, "localhost") is always reachable, since
    // it needs no interface but loopback; any other follows IsReachable(). The override wins.
    static bool IsReachable(const std::string& url);
    // Tests pin the answer; std::nullopt goes back to asking the machine.
    static void SetOverrideForTests(std::optional<bool> reachable);
    // Tests pretend the machine has (true) or lacks (false) an interface other than loopback;
    // std::nullopt asks the machine again. The override above still wins.
    static void SetInterfacesForTests(std::optional<bool> nonLoopbackUp);
    // The host of an absolute "scheme://host[:port]/..." address, without brackets; empty when
    // the text has none.
    static std::string HostOf(const std::string& url);
    static bool IsLoopbackHost(const std::string& host);
};
