// The object pool: reuse per template, hooks on spawn and despawn, routines stopped, and what
// happens to objects it did not make or already took back.
#include <string>
#include <vector>

#include "engine/pool/ObjectPool.h"
#include "support/EngineTest.h"

namespace {
// Tests that the pool reuses objects of a template and treats them as fresh each time. Pooled
// notes its activation hooks in this shared list and runs a routine that counts frames, so a test
// can see when an object is really stopped. The fixture makes the template and a parent; the tests
// then spawn, step the engine, despawn and compare. The list is global and is cleared before each
// test.
std::vector<std::string> log;

class Pooled : public Behaviour {
public:
    int spawns = 0;
    // Recorded inside the hook, to show that the object is placed before it is activated.
    Vector3 positionWhenActivated;
    RoutineHandle ticking;
    int ticks = 0;

protected:
    void OnActivated() override {
        ++spawns;
        positionWhenActivated = GetTransform()->Position();
        log.push_back(Name() + ".on");
        // Started anew at each activation; the handle lets a test check that despawning ended it.
        ticking = StartRoutine(Count());
    }
    void OnDeactivated() override { log.push_back(Name() + ".off"); }

private:
    Routine Count() {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    }
};

class PoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        log.clear();
        bullet = GameObject::CreateTemplate("Bullet");
        bullet->AddComponent<Pooled>();
        // A scale that differs from the default of 1, so a spawn that ignored the template's scale
        // would show.
        bullet->GetTransform()->SetLocalScale({2, 2, 2});
        parent = GameObject::Create("Effects");
    }
    // The fixture owns the template; the pool is given it by reference and keys its counts by it.
    std::unique_ptr<GameObject> bullet;
    GameObject* parent = nullptr;
};

TEST_F(PoolTest, DespawnedObjectsAreStoppedKeptAndHandedOutAgain) {
    GameObject* a = ObjectPool::Spawn(*bullet, parent, Vector3{3, 4, 0});
    ASSERT_NE(a, nullptr);
    auto* p = a->GetComponent<Pooled>();
    // Placed before its hooks ran, with the template's scale.
    EXPECT_EQ(p->positionWhenActivated, Vector3(3, 4, 0));
    EXPECT_EQ(a->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(a->Parent(), parent);
    Engine::Run(3, kFrame);
    int ticks = p->ticks;
    EXPECT_GE(ticks, 3);

    // Spoils the scale on purpose: the next spawn has to bring back the template's 2.
    a->GetTransform()->SetLocalScale({5, 5, 5});
    ObjectPool::Despawn(a);
    EXPECT_FALSE(a->ActiveInHierarchy());
    EXPECT_NE(a->Parent(), parent);
    EXPECT_FALSE(p->ticking.IsRunning());
    Engine::Run(3, kFrame);
    // Three more frames add no tick, so the routine is stopped and not just marked so.
    EXPECT_EQ(p->ticks, ticks);
    EXPECT_EQ(ObjectPool::CountInactive(*bullet), 1);
    EXPECT_EQ(ObjectPool::CountActive(*bullet), 0);

    GameObject* b = ObjectPool::Spawn(*bullet, parent);
    EXPECT_EQ(b, a);
    EXPECT_EQ(p->spawns, 2);
    EXPECT_EQ(b->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(ObjectPool::IsSpawned(b));
    // The one kept object is already out, so the pool has to make another; its activation is the
    // last entry in the list below.
    GameObject* c = ObjectPool::Spawn(*bullet, parent);
    EXPECT_NE(c, a);
    EXPECT_EQ(ObjectPool::CountActive(*bullet), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"Bullet.on", "Bullet.off", "Bullet.on", "Bullet.on"}));
}

TEST_F(PoolTest, DespawnTwiceIsHarmlessAndForeignObjectsAreDestroyed) {
    GameObject* a = ObjectPool::Spawn(*bullet, parent);
    ObjectPool::Despawn(a);
    // The second call changes nothing: the object is kept once and its off hook ran once.
    ObjectPool::Despawn(a);
    EXPECT_EQ(ObjectPool::CountInactive(*bullet), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Bullet.off"), 1);

    GameObject* stranger = GameObject::Create("Stranger");
    // The reference turns false once the object is destroyed, so it can be checked without
    // touching a dead pointer.
    Ref<GameObject> ref(stranger);
    ObjectPool::Despawn(stranger);
    Engine::Step(kFrame);
    EXPECT_FALSE(ref);
    ObjectPool::Despawn(nullptr);
    EXPECT_EQ(ObjectPool::Spawn(static_cast<const GameObject*>(nullptr)), nullptr);
}

TEST_F(PoolTest, PooledObjectsGoWithTheirSceneAndTheNextSceneGetsNewOnes) {
    SceneManager::RegisterScene("One", [](Scene&) {});
    SceneManager::RegisterScene("Two", [](Scene&) {});
    SceneManager::LoadScene("One");
    GameObject* a = ObjectPool::Spawn(*bullet);
    Ref<GameObject> first(a);
    ObjectPool::Despawn(a);
    SceneManager::LoadScene("Two");
    // A kept object belongs to the scene it was spawned in and goes with it, so the pool must
    // forget it and not hand it out again.
    EXPECT_FALSE(first);
    EXPECT_EQ(ObjectPool::CountInactive(*bullet), 0);
    GameObject* b = ObjectPool::Spawn(*bullet);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetScene(), SceneManager::ActiveScene());
    EXPECT_TRUE(b->ActiveInHierarchy());
}
}  // namespace
