/*
 * Exercises routines, named delayed calls, the frame clock and the random source by stepping the
 * engine by hand and then reading what was recorded. Counter's coroutines append numbers to marks,
 * so one vector comparison shows both which steps ran and in what order. The fixture makes a new
 * Counter for each test, and apart from the part of a routine before its first wait, nothing moves
 * until a test runs frames. The random tests need no fixture, but they seed first because the
 * generator is static state.
 */
#include <vector>

#include "engine/core/Timers.h"
#include "support/EngineTest.h"

namespace {
class Counter : public Behaviour {
public:
    std::vector<int> marks;
    bool flag = false;
    RoutineHandle handle;

    // The wait comes before the mark, so mark i appears about i game seconds after the start.
    Routine EverySecond(int times) {
        for (int i = 1; i <= times; ++i) {
            co_await WaitForSeconds(1.0);
            marks.push_back(i);
        }
    }
    Routine RealTime() {
        co_await WaitForSecondsRealtime(0.5);
        marks.push_back(100);
    }
    Routine UntilFlag() {
        marks.push_back(-1);  // runs at once up to the first wait
        co_await WaitUntil([this] { return flag; });
        marks.push_back(-2);
    }
    // A waiting condition that owns heap memory: the awaiter is named first.
    Routine UntilNamedFlag(std::string name) {
        // The lambda holds its own copy of name, so the condition stays valid for as long as it
        // waits. A 32-character name passes the size test, which leaves flag alone to decide when
        // the wait ends.
        auto wait = WaitUntil([this, name] { return flag && name.size() > 20; });
        co_await wait;
        marks.push_back(static_cast<int>(name.size()));
    }
    // Marks 1 when the flag came, 0 when the time-out ran out first.
    Routine FlagOrTimeout(double seconds) {
        co_await WaitUntilOrTimeout([this] { return flag; }, seconds);
        // The result of the wait is not used; reading flag again tells which side ended it.
        marks.push_back(flag ? 1 : 0);
    }
    Routine Parent() {
        // The child is started as a routine of its own and its handle is awaited, so 7 can only
        // follow the child's marks 1 and 2.
        co_await WaitFor(StartRoutine(EverySecond(2)));
        marks.push_back(7);
    }
    Routine StopsItself() {
        co_await NextFrame();
        // This stops the owner's routines while one of them is executing, so the coroutine frame
        // has to stay valid until the next co_await: the line below still reaches marks through
        // it.
        SetEnabled(false);
        marks.push_back(9);  // the routine still finishes this step, then is stopped
        co_await NextFrame();
        marks.push_back(10);
    }
};

class RoutineTest : public EngineTest {
protected:
    // A raw pointer is not cleared when its object is destroyed, so the test that destroys the
    // object uses only the handle afterwards.
    Counter* counter = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        counter = GameObject::Create("c")->AddComponent<Counter>();
    }
};

TEST_F(RoutineTest, WaitsInGameTimeAndStandsStillWhilePaused) {
    counter->StartRoutine(counter->EverySecond(3));
    RunSeconds(1.0);
    EXPECT_EQ(counter->marks, std::vector<int>{1});
    Time::SetTimeScale(0);
    RunSeconds(5.0);
    EXPECT_EQ(counter->marks, std::vector<int>{1});
    Time::SetTimeScale(2);
    // At scale 2 this real second is worth two game seconds, enough for marks 2 and 3. The five
    // paused seconds counted for nothing.
    RunSeconds(1.0);
    EXPECT_EQ(counter->marks, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScale) {
    Time::SetTimeScale(0);
    counter->StartRoutine(counter->RealTime());
    RunSeconds(0.49);
    EXPECT_TRUE(counter->marks.empty());
    // 0.49 + 0.02 = 0.51, so the two runs stop on either side of the 0.5 second wait.
    RunSeconds(0.02);
    EXPECT_EQ(counter->marks, std::vector<int>{100});
}

TEST_F(RoutineTest, RunsAtOnceUntilFirstWaitThenWaitsForCondition) {
    counter->StartRoutine(counter->UntilFlag());
    EXPECT_EQ(counter->marks, std::vector<int>{-1});
    Engine::Run(3, kFrame);
    counter->flag = true;
    // The condition is looked at again as frames run, so the first frame after flag turns true
    // resumes the routine.
    Engine::Step(kFrame);
    EXPECT_EQ(counter->marks, (std::vector<int>{-1, -2}));
}

TEST_F(RoutineTest, AConditionWithATimeOutEndsAtTheFirstOfTheTwoEvenWhilePaused) {
    // The time-out counts unscaled time: a paused game still reaches it.
    Time::SetTimeScale(0);
    counter->StartRoutine(counter->FlagOrTimeout(3));
    RunSeconds(2.9);
    EXPECT_TRUE(counter->marks.empty());
    RunSeconds(0.2);
    EXPECT_EQ(counter->marks, std::vector<int>{0});
    // The condition first: it ends at once, long before the time-out.
    Time::SetTimeScale(1);
    counter->StartRoutine(counter->FlagOrTimeout(3));
    RunSeconds(0.5);
    counter->flag = true;
    Engine::Step(kFrame);
    EXPECT_EQ(counter->marks, (std::vector<int>{0, 1}));
}

TEST_F(RoutineTest, AConditionOwningMemoryIsAwaitedSafely) {
    counter->StartRoutine(counter->UntilNamedFlag(std::string(32, 'x')));
    Engine::Run(2, kFrame);
    counter->flag = true;
    Engine::Step(kFrame);
    EXPECT_EQ(counter->marks, std::vector<int>{32});
}

TEST_F(RoutineTest, StopsWithItsOwnerDisabledOrDestroyedAndByHandle) {
    auto h = counter->StartRoutine(counter->EverySecond(10));
    EXPECT_TRUE(h.IsRunning());
    counter->SetEnabled(false);
    EXPECT_FALSE(h.IsRunning());
    counter->SetEnabled(true);
    h = counter->StartRoutine(counter->EverySecond(10));
    counter->StopRoutine(h);
    EXPECT_FALSE(h.IsRunning());
    auto h2 = counter->StartRoutine(counter->EverySecond(10));
    Destroy(counter->GetGameObject());
    // The handle outlives the owner here, so answering must not depend on the owner still being
    // there.
    EXPECT_FALSE(h2.IsRunning());
    RunSeconds(3);
    // Stopped routines must also leave the scheduler; an entry left behind by one of the three
    // starts would show in this count.
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, ARoutineThatDisablesItsOwnerEndsSafely) {
    counter->StartRoutine(counter->StopsItself());
    // More frames than the routine needs: if it were still scheduled after disabling its owner, a
    // later one would add mark 10.
    Engine::Run(5, kFrame);
    EXPECT_EQ(counter->marks, std::vector<int>{9});
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, WaitsForAChildRoutine) {
    counter->StartRoutine(counter->Parent());
    // The child takes two game seconds; the extra 0.05 is about three frames in which the parent
    // can resume.
    RunSeconds(2.05);
    EXPECT_EQ(counter->marks, (std::vector<int>{1, 2, 7}));
}

TEST_F(RoutineTest, StartingOnAnInactiveBehaviourGivesAnEmptyHandle) {
    counter->GetGameObject()->SetActive(false);
    EXPECT_FALSE(counter->StartRoutine(counter->EverySecond(1)).IsRunning());
}

TEST_F(RoutineTest, DelayedAndRepeatingCallsByNameWithCancel) {
    int once = 0, repeat = 0;
    counter->Invoke("Once", 0.5, [&] { ++once; });
    counter->InvokeRepeating("Repeat", 0.0, 0.25, [&] { ++repeat; });
    // The name is the key for both the query and the cancel, and a one-shot call no longer counts
    // as invoking once it has fired.
    EXPECT_TRUE(counter->IsInvoking("Once"));
    RunSeconds(1.0);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(counter->IsInvoking("Once"));
    EXPECT_EQ(repeat, 5);  // at 0, 0.25, 0.5, 0.75 and 1.0
    counter->CancelInvoke("Repeat");
    RunSeconds(1.0);
    EXPECT_EQ(repeat, 5);
}

TEST_F(RoutineTest, TimeAdvancesByStepTimesScale) {
    Time::SetTimeScale(1.5);
    // 60 frames of 1/60 second make 1 real second and 1.5 game seconds. DeltaTime is the scaled
    // step, 1.5 / 60 = 0.025.
    Engine::Run(60, kFrame);
    EXPECT_NEAR(Time::GameTime(), 1.5, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_NEAR(Time::DeltaTime(), 1.5 / 60, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 60u);
}

TEST(RandomTest, RangesAndSeeding) {
    Random::Seed(42);
    std::vector<int> first;
    for (int i = 0; i < 200; ++i) {
        // The integer overload leaves out its upper bound while the float overload may reach it,
        // hence LT here and LE below.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        first.push_back(v);
        float f = Random::Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    Random::Seed(42);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Random::Range(0, 3), first[i]);
        // The result is dropped, but the draw has to stay: it uses up the same part of the
        // sequence as in the first loop, which keeps the integers lined up.
        Random::Range(1.0f, 2.0f);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
}

TEST(RandomTest, QueuedValuesComeFirstThenTheSeededSequenceGoesOn) {
    Random::Seed(7);
    // The first two draws after this seed serve as reference. They must come up again once the
    // queue is empty, because queued values do not advance the sequence.
    const int a = Random::Range(0, 1000);
    const float b = Random::Range(0.0f, 100.0f);
    Random::Seed(7);
    // Values leave in the order given, to whichever kind of draw comes next. The 9 meets Range(0,
    // 5) and becomes 4, the largest integer allowed; the -3 meets Range(1.0f, 2.0f) and becomes 1.
    Random::QueueValues({15, 16.5, 0.25, 9, -3});
    EXPECT_EQ(Random::QueuedValueCount(), 5u);
    EXPECT_EQ(Random::Range(0.0f, 100.0f), 15.0f);
    EXPECT_EQ(Random::Range(0.0f, 100.0f), 16.5f);
    EXPECT_EQ(Random::Value(), 0.25f);
    // Kept inside the range the draw asks for.
    EXPECT_EQ(Random::Range(0, 5), 4);
    EXPECT_EQ(Random::Range(1.0f, 2.0f), 1.0f);
    // An empty range takes nothing from the queue, as it takes nothing from the sequence.
    Random::QueueValues({3});
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(0, 10), 3);
    EXPECT_EQ(Random::QueuedValueCount(), 0u);
    EXPECT_EQ(Random::Range(0, 1000), a);
    EXPECT_EQ(Random::Range(0.0f, 100.0f), b);
    // Seeding drops what is left.
    Random::QueueValues({1, 2});
    Random::Seed(7);
    EXPECT_EQ(Random::QueuedValueCount(), 0u);
    EXPECT_EQ(Random::Range(0, 1000), a);
}
}  // namespace

// Disabling an owner stops what it still runs, however its other routines ended before: by
// themselves, by handle, or in a clear of every routine (and one started after the clear).
TEST_F(RoutineTest, DisablingStopsWhatIsLeftHoweverTheOthersEnded) {
    auto quick = counter->StartRoutine(counter->EverySecond(1));
    auto byHandle = counter->StartRoutine(counter->EverySecond(10));
    auto left = counter->StartRoutine(counter->EverySecond(10));
    // Long enough for quick to mark once and finish, while the other two still have most of their
    // ten waits ahead.
    RunSeconds(1.5);
    EXPECT_FALSE(quick.IsRunning());
    counter->StopRoutine(byHandle);
    ASSERT_TRUE(left.IsRunning());
    counter->SetEnabled(false);
    EXPECT_FALSE(left.IsRunning());
    counter->SetEnabled(true);
    auto old = counter->StartRoutine(counter->EverySecond(10));
    // This ends old without going through its owner. The routine started next must still be found
    // when the owner is disabled.
    RoutineScheduler::Clear();
    EXPECT_FALSE(old.IsRunning());
    auto fresh = counter->StartRoutine(counter->EverySecond(10));
    counter->SetEnabled(false);
    EXPECT_FALSE(fresh.IsRunning());
    EXPECT_EQ(RoutineScheduler::Count(), 0u);
}
