// Work posted to the main thread runs at the start of the next frame, in order, and work
// posted while the queue runs waits for the frame after.
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "support/EngineTest.h"

namespace {

class MainThreadQueueTest : public EngineTest {};

TEST_F(MainThreadQueueTest, RunsPostsFromAnyThreadInOrderAtTheNextFrame) {
    std::vector<int> ran;
    MainThreadQueue::Post([&] { ran.push_back(1); });
    std::thread worker([&] { MainThreadQueue::Post([&] { ran.push_back(2); }); });
    worker.join();
    EXPECT_TRUE(ran.empty()) << "nothing runs inside the post";
    Engine::Step(kFrame);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(MainThreadQueueTest, WorkPostedWhileRunningWaitsAFrameAndAThrowDoesNotStopTheRest) {
    std::vector<std::string> ran;
    MainThreadQueue::Post([&] {
        ran.push_back("first");
        MainThreadQueue::Post([&] { ran.push_back("later"); });
    });
    MainThreadQueue::Post([] { throw std::runtime_error("boom"); });
    MainThreadQueue::Post([&] { ran.push_back("second"); });
    Engine::Step(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    Engine::Step(kFrame);
    EXPECT_EQ(ran.back(), "later");
}

TEST_F(MainThreadQueueTest, AnEngineResetDropsPendingWork) {
    bool ran = false;
    MainThreadQueue::Post([&] { ran = true; });
    Engine::Reset();
    Engine::Step(kFrame);
    EXPECT_FALSE(ran);
}

}  // namespace
