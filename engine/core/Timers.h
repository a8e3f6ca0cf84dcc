// Calls by name on game time (delayed and repeating), owned by a behaviour.
#pragma once

#include <functional>
#include <string>

class Behaviour;

class Timers {
public:
    static void Add(Behaviour* owner, const std::string& name, double delay, double rate,
                    std::function<void()> call);
    static void Cancel(const Behaviour* owner, const std::string& name);
    static void CancelAllOf(const Behaviour* owner);
    static bool IsPending(const Behaviour* owner, const std::string& name);
    static void RunDue();
    static void Clear();
};
