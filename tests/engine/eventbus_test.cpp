/*
 * Registers listeners on the static EventBus, emits named events and checks which listeners ran
 * and in what order. The bus is shared between tests, so each one calls Clear first; the id from
 * StartListening is what StopListening needs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/EventBus.h"

namespace {
TEST(EventBusTest, ListenersRunInOrderWithPayloadAndStopListening) {
    EventBus::Clear();
    std::vector<std::string> seen;
    auto a = EventBus::StartListening("OnFoodChange", [&](const std::any& p) {
        seen.push_back("a" + std::to_string(std::any_cast<int>(p)));
    });
    EventBus::StartListening("OnFoodChange", [&] { seen.push_back("b"); });
    EventBus::Emit("OnFoodChange", 3);
    EventBus::StopListening("OnFoodChange", a);
    EventBus::Emit("OnFoodChange", 4);
    EventBus::Emit("Nobody");
    EXPECT_EQ(seen, (std::vector<std::string>{"a3", "b", "b"}));
}

TEST(EventBusTest, AListenerRemovedDuringAnEmitIsNotCalledAfterwards) {
    EventBus::Clear();
    int secondCalls = 0, selfCalls = 0;
    uint64_t second = 0, self = 0;
    // The id is captured by reference because it is assigned on the next statement, after this
    // lambda exists.
    EventBus::StartListening("E", [&] { EventBus::StopListening("E", second); });
    second = EventBus::StartListening("E", [&] { ++secondCalls; });
    self = EventBus::StartListening("E", [&] {
        ++selfCalls;
        EventBus::StopListening("E", self);
        EventBus::Clear();
    });
    EventBus::Emit("E");
    EventBus::Emit("E");
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(selfCalls, 1);
}
}  // namespace
