// Whether the machine can reach a network at all, as a phone's "no internet" check would tell.
#pragma once

#include <optional>

class NetworkReachability {
public:
    // True when an interface other than loopback is up with an address, or when the override
    // says so. Cheap enough to ask before every request.
    static bool IsReachable();
    // Tests pin the answer; std::nullopt goes back to asking the machine.
    static void SetOverrideForTests(std::optional<bool> reachable);
};
