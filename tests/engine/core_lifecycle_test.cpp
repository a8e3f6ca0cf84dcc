/*
 * Checks when the engine calls a behaviour's hooks, and what references, searches and world
 * positions give after objects change. Probes append tagged entries to one shared list, which the
 * fixture empties before each test; the tests then create objects, step frames and compare the
 * list. Creation and activation hooks need no frame, while the start hook and the first tick wait
 * for a step. The last tests record tick order instead, and hold it to creation order while
 * behaviours are freed, switched off and switched on again.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {
// Shared by every Probe in the file, so that the order between different objects can be seen. It
// outlives the tests, which is why SetUp clears it.
std::vector<std::string> calls;

// Writes an entry for each hook but only for its first tick; later ticks just raise the counter.
// Further steps therefore do not lengthen the list a test compares.
class Probe : public Behaviour {
public:
    std::string tag = "probe";
    int ticks = 0;

protected:
    void OnCreated() override { calls.push_back(tag + ".created"); }
    void OnActivated() override { calls.push_back(tag + ".activated"); }
    void OnStarted() override { calls.push_back(tag + ".started"); }
    void Tick() override {
        ++ticks;
        if (ticks == 1) calls.push_back(tag + ".tick");
    }
    void OnDeactivated() override { calls.push_back(tag + ".deactivated"); }
    void OnDestroyed() override { calls.push_back(tag + ".destroyed"); }
};

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(LifecycleTest, SceneStartRunsAllCreationHooksThenEnableHooksThenFirstFrameHooks) {
    SceneManager::RegisterScene("Test", [](Scene& scene) {
        for (const char* tag : {"a", "b"}) {
            auto* probe = GameObject::Create(tag, &scene)->AddComponent<Probe>();
            // The tag is set after AddComponent, yet the expected entries begin with "a" and "b".
            // That works because the hooks wait until the scene's builder has returned; run at
            // once, they would have logged the default tag.
            probe->tag = tag;
        }
    });
    ASSERT_TRUE(SceneManager::LoadScene("Test"));
    // The hooks go phase by phase over the whole scene, not object by object: b is created before
    // a is activated.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.created", "b.created", "a.activated", "b.activated"}));
    Engine::Step(kFrame);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a.created", "b.created", "a.activated", "b.activated",
                                        "a.started", "b.started", "a.tick", "b.tick"}));
}

TEST_F(LifecycleTest, AddComponentRunsCreationHookAtOnceAndStartBeforeFirstTick) {
    auto* probe = GameObject::Create("x")->AddComponent<Probe>();
    // Outside a scene load the hooks have run by the time AddComponent returns, so the entries
    // carry the default tag and setting one now would come too late for them.
    EXPECT_EQ(calls, (std::vector<std::string>{"probe.created", "probe.activated"}));
    Engine::Step(kFrame);
    EXPECT_EQ(probe->ticks, 1);
    EXPECT_EQ(calls.back(), "probe.tick");
}

TEST_F(LifecycleTest, EnableAndDisableOfObjectAndParent) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent);
    auto* probe = child->AddComponent<Probe>();
    Engine::Step(kFrame);
    calls.clear();

    parent->SetActive(false);
    // The probe sits on the child, which was never switched off itself; its activity follows the
    // parent's.
    EXPECT_EQ(calls, std::vector<std::string>{"probe.deactivated"});
    EXPECT_FALSE(child->ActiveInHierarchy());
    Engine::Step(kFrame);
    EXPECT_EQ(probe->ticks, 1) << "an inactive object does not tick";

    parent->SetActive(true);
    probe->SetEnabled(false);
    probe->SetEnabled(true);
    // Switching the component has the same two hooks as switching an object above it. The four
    // entries come from the calls themselves, with no step between, and the creation hook does not
    // run again.
    EXPECT_EQ(calls, (std::vector<std::string>{"probe.deactivated", "probe.activated",
                                               "probe.deactivated", "probe.activated"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForItsCreationHookUntilActivated) {
    auto* o = GameObject::Create("x");
    o->SetActive(false);
    o->AddComponent<Probe>();
    // The object was already inactive when the component was added, so not even the creation hook
    // has run; the first activation brings both hooks, in order.
    EXPECT_TRUE(calls.empty());
    o->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"probe.created", "probe.activated"}));
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndReferencesReadAbsent) {
    class Killer : public Behaviour {
    public:
        Ref<GameObject> victim;
        bool sawVictimAfterDestroy = false;

    protected:
        // Destroys the victim in mid-frame and looks at the reference straight afterwards, in the
        // same tick. The early return keeps later ticks from acting on a victim that is gone.
        void Tick() override {
            if (!victim) return;
            Destroy(victim.Get());
            sawVictimAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>();
    // Taken while the victim is alive. After the step the raw pointer may no longer be used, while
    // a Ref can still be asked and reads as absent.
    Ref<GameObject> ref(victim);
    Ref<Probe> probeRef(victim->GetComponent<Probe>());
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->victim = ref;

    Engine::Step(kFrame);
    EXPECT_TRUE(killer->sawVictimAfterDestroy) << "still there for the rest of the frame";
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probeRef);
    EXPECT_EQ(ref.Get(), nullptr);
    EXPECT_EQ(calls.back(), "probe.destroyed");
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysItsChildrenWithHooks) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    auto* probe = child->AddComponent<Probe>();
    Ref<Probe> ref(probe);
    // No frame is running, so the destruction is complete when the call returns and no step is
    // needed. The list has no started entry, because no frame ever ran.
    Destroy(parent);
    EXPECT_FALSE(ref);
    EXPECT_EQ(calls, (std::vector<std::string>{"probe.created", "probe.activated",
                                               "probe.deactivated", "probe.destroyed"}));
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveObjects) {
    auto* a = GameObject::Create("a");
    a->AddComponent<Probe>();
    a->SetActive(false);
    // The probe exists but its object is inactive, so the search finds nothing until an active one
    // is made.
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    auto* b = GameObject::Create("b")->AddComponent<Probe>();
    EXPECT_EQ(FindObjectOfType<Probe>(), b);
}

TEST_F(LifecycleTest, AppPauseAndQuitReachActiveBehaviours) {
    class PauseProbe : public Behaviour {
    public:
        std::vector<bool> pauses;
        int quits = 0;

    protected:
        void OnAppPaused(bool paused) override { pauses.push_back(paused); }
        void OnAppQuit() override { ++quits; }
    };
    auto* p = GameObject::Create("p")->AddComponent<PauseProbe>();
    Engine::SendAppPause(true);
    Engine::SendAppPause(false);
    Engine::Quit();
    Engine::Quit();
    EXPECT_EQ(p->pauses, (std::vector<bool>{true, false}));
    // Quit was called twice, but the hook must run once, so that work done on quitting is not
    // repeated.
    EXPECT_EQ(p->quits, 1);
}

TEST_F(LifecycleTest, ABehaviourWithoutTickStillHearsPausesAfterLeavingTheTickList) {
    // Overrides no Tick, so it can leave the tick list after the steps below. Pause messages must
    // reach it by some way that does not depend on that list.
    class Quiet : public Behaviour {
    public:
        int pauses = 0;

    protected:
        void OnAppPaused(bool) override { ++pauses; }
    };
    auto* quiet = GameObject::Create("quiet")->AddComponent<Quiet>();
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    for (int i = 0; i < 5; ++i) Engine::Step(kFrame);
    EXPECT_EQ(probe->ticks, 5) << "a ticking behaviour keeps ticking beside one that does not";
    Engine::SendAppPause(true);
    EXPECT_EQ(quiet->pauses, 1);
    // Many created and destroyed behaviours later, the survivors are still reached.
    for (int i = 0; i < 300; ++i) Destroy(GameObject::Create("temp")->AddComponent<Quiet>());
    Engine::Step(kFrame);
    Engine::SendAppPause(false);
    EXPECT_EQ(quiet->pauses, 2);
    // Five steps before the pause and one after it; the 300 short-lived behaviours neither cost
    // the probe a tick nor gave it an extra one.
    EXPECT_EQ(probe->ticks, 6);
}

TEST_F(LifecycleTest, WorldPositionsFollowEveryChangeAboveThem) {
    auto* top = GameObject::Create("top");
    auto* middle = GameObject::Create("middle", top);
    auto* leaf = GameObject::Create("leaf", middle);
    leaf->GetTransform()->SetLocalPosition({1, 0});
    Transform* t = leaf->GetTransform();
    // Reads through the same leaf transform each time, so a world position remembered from before
    // a change above it would show. The tolerance allows for rounding in the rotation.
    const auto at = [t](float x, float y) {
        EXPECT_NEAR(t->Position().x, x, 1e-5f);
        EXPECT_NEAR(t->Position().y, y, 1e-5f);
    };
    at(1, 0);
    top->GetTransform()->SetLocalPosition({10, 0});
    at(11, 0);
    middle->GetTransform()->SetLocalScale({3, 3, 1});
    // The middle's scale stretches the leaf's offset: 10 + 3 * 1 = 13.
    at(13, 0);
    top->GetTransform()->SetLocalRotation(90);
    // A quarter turn at the top carries the scaled offset (3, 0) to (0, 3), and the top's own
    // position adds (10, 0).
    at(10, 3);
    // A read of the middle alone, then a change above it, then the leaf.
    (void)middle->GetTransform()->Position();
    top->GetTransform()->SetLocalPosition({0, 0});
    at(0, 3);
    auto* other = GameObject::Create("other");
    other->GetTransform()->SetLocalPosition({-5, -5});
    // With false the local values are kept and the world position is allowed to change. The leaf
    // leaves the top's rotation behind, so its offset is (3, 0) again and it lands at (-5 + 3,
    // -5).
    middle->SetParent(other, false);
    at(-2, -5);
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPosition) {
    auto* a = GameObject::Create("a");
    a->GetTransform()->SetLocalPosition({10, 0});
    a->GetTransform()->SetLocalScale({2, 2, 1});
    auto* b = GameObject::Create("b");
    b->GetTransform()->SetPosition({14, 6});
    // Without the second argument the world position is kept and the local one is worked out from
    // the new parent: (14 - 10) / 2 = 2 and (6 - 0) / 2 = 3.
    b->SetParent(a);
    EXPECT_FLOAT_EQ(b->GetTransform()->LocalPosition().x, 2);
    EXPECT_FLOAT_EQ(b->GetTransform()->LocalPosition().y, 3);
    EXPECT_FLOAT_EQ(b->GetTransform()->Position().x, 14);
    EXPECT_EQ(a->FindChild("b"), b);
}
}  // namespace

namespace {
class SelfDestroying : public Behaviour {
public:
    // Static because the component is freed with its object before the test can look at it; the
    // test resets it for the same reason.
    static inline int enables = 0;

protected:
    void OnCreated() override { Destroy(GetGameObject()); }
    void OnActivated() override { ++enables; }
};

TEST_F(LifecycleTest, AComponentDestroyingItsObjectInItsCreationHookOutsideAFrameIsSafe) {
    auto* o = GameObject::Create("dup");
    Ref<GameObject> ref(o);
    SelfDestroying::enables = 0;
    // The returned pointer is left unused on purpose: the object and its component are already
    // gone when this call returns.
    o->AddComponent<SelfDestroying>();
    EXPECT_FALSE(ref);
    EXPECT_EQ(SelfDestroying::enables, 0) << "no hooks run on an object being destroyed";
}
}  // namespace

// The tick list leaves holes where behaviours stop ticking or are freed, and closes them up now
// and then: through all of it the rest tick once a frame in creation order, and a behaviour
// freed by an earlier one's tick in the same frame is not ticked.
TEST_F(LifecycleTest, TicksKeepCreationOrderWhileBehavioursLeaveTheList) {
    std::vector<int> order;
    class Member : public Behaviour {
    public:
        int index = 0;
        std::vector<int>* order = nullptr;
        // Freed at once by this one's tick, in the middle of the pass.
        Ref<GameObject> victim;

    protected:
        void Tick() override {
            order->push_back(index);
            // The Ref reads null once the victim is freed, so in later frames this does nothing.
            if (GameObject* v = victim.Get()) DestroyImmediate(v);
        }
    };
    class Quiet : public Behaviour {};  // leaves the list at its first pass
    std::vector<Member*> members;
    for (int i = 0; i < 200; ++i) {
        GameObject* o = GameObject::Create("m" + std::to_string(i));
        auto* m = o->AddComponent<Member>();
        m->index = i;
        m->order = &order;
        members.push_back(m);
        // Three behaviours without a tick follow each member, 600 among 200, so their leaving
        // opens holes all along the list and not just at its end.
        for (int q = 0; q < 3; ++q) GameObject::Create("quiet")->AddComponent<Quiet>();
    }
    // Every tenth member frees the one after it in the same pass; more go between frames.
    for (int i = 0; i + 1 < 200; i += 10) members[i]->victim = members[i + 1]->GetGameObject();
    std::vector<bool> gone(200, false);
    // Marked before the first frame, because member 0 frees member 1 before its turn in that very
    // pass, as 10 does 11, and so on up to 191.
    for (int i = 1; i < 200; i += 10) gone[i] = true;
    for (int frame = 0; frame < 6; ++frame) {
        order.clear();
        Engine::Step(kFrame);
        std::vector<int> expected;
        for (int i = 0; i < 200; ++i)
            if (!gone[i]) expected.push_back(i);
        ASSERT_EQ(order, expected) << "frame " << frame;
        // The start moves with the frame: 3, 10, 17 and on after the first, then 4, 11, 18. The
        // holes so fall in new places each time.
        for (int i = 3 + frame; i < 200; i += 7)
            if (!gone[i]) {
                // `members` keeps raw pointers, so `gone` has to be set with each removal; it
                // guards against touching a freed member as well as shaping the next expected
                // order.
                DestroyImmediate(members[i]->GetGameObject());
                gone[i] = true;
            }
    }
}

// Inactive behaviours sit in the tick list without being looked at; switched on again, a
// behaviour ticks in its creation place, not at the end, and one switched off by an earlier
// one's tick is not ticked in that pass.
TEST_F(LifecycleTest, ReactivatedBehavioursTickInCreationOrder) {
    std::vector<int> order;
    class Member : public Behaviour {
    public:
        int index = 0;
        std::vector<int>* order = nullptr;
        Ref<GameObject> switchOff;  // switched off by this one's tick

    protected:
        void Tick() override {
            order->push_back(index);
            if (GameObject* o = switchOff.Get()) o->SetActive(false);
        }
    };
    std::vector<Member*> members;
    for (int i = 0; i < 60; ++i) {
        auto* m = GameObject::Create("m" + std::to_string(i))->AddComponent<Member>();
        m->index = i;
        m->order = &order;
        members.push_back(m);
    }
    std::vector<bool> active(60, true);
    // Compares and then empties the record, so each call judges only the step just before it.
    auto expect = [&](const char* when) {
        std::vector<int> expected;
        for (int i = 0; i < 60; ++i)
            if (active[i]) expected.push_back(i);
        EXPECT_EQ(order, expected) << when;
        order.clear();
    };
    Engine::Step(kFrame);
    expect("all active");
    for (int i = 0; i < 60; i += 3) {
        members[i]->GetGameObject()->SetActive(false);
        active[i] = false;
    }
    Engine::Step(kFrame);
    expect("every third off");
    // Brings back every second one of those switched off: 0, 6, 12 return while 3, 9, 15 stay off.
    // Members returning between others that kept ticking would show up out of order if they were
    // added at the end.
    for (int i = 0; i < 60; i += 6) {
        members[i]->GetGameObject()->SetActive(true);
        active[i] = true;
    }
    // Both are active here, and 10 ticks just before 11, so 11 has to be missed in the same pass.
    // That is why it is marked inactive before the step.
    members[10]->switchOff = members[11]->GetGameObject();
    active[11] = false;
    Engine::Step(kFrame);
    expect("some back on, one switched off during the pass");
    members[11]->GetGameObject()->SetActive(true);
    // Without this, member 10 would switch 11 off again in the next pass.
    members[10]->switchOff.Reset(nullptr);
    active[11] = true;
    Engine::Step(kFrame);
    expect("back on after being switched off during a pass");
}
