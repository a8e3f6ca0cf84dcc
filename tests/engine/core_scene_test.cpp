/*
 * Checks how scenes replace one another and how object templates are copied. A scene is registered
 * as a name with a builder function that fills it, so the test decides what a load creates. A
 * plain load outside a frame takes effect at once, one asked for during a frame waits for its end,
 * and a background load needs both frames and permission to activate.
 */
#include "support/EngineTest.h"

namespace {
class Marker : public Behaviour {
public:
    int value = 0;
    Ref<GameObject> child;
    Ref<Marker> self;
};

class SceneTest : public EngineTest {};

TEST_F(SceneTest, BackgroundLoadHoldsActivationAndReportsProgress) {
    SceneManager::RegisterScene("A", [](Scene& s) { GameObject::Create("inA", &s); });
    SceneManager::RegisterScene(
        "B", [](Scene& s) { GameObject::Create("inB", &s)->AddComponent<Marker>()->value = 2; });
    SceneManager::LoadScene("A");
    SceneManager::SetMinimumLoadSeconds("B", 1.0);
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    RunSeconds(0.5);
    // Loading alone fills only the first 0.9 of the progress: half of the 1.0 second minimum gives
    // 0.5 * 0.9 = 0.45. The last tenth comes with activation.
    EXPECT_NEAR(op->Progress(), 0.45, 0.02);
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr) << "a loading scene runs nothing";
    RunSeconds(2.0);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "A");

    op->allowSceneActivation = true;
    Engine::Step(kFrame);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
    ASSERT_NE(FindObjectOfType<Marker>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Marker>()->value, 2);
}

TEST_F(SceneTest, ObjectsMarkedToSurviveStayAndTheRestIsDestroyed) {
    SceneManager::RegisterScene("A", [](Scene& s) {
        GameObject::Create("stays", &s);
        GameObject::Create("goes", &s);
    });
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    auto roots = SceneManager::ActiveScene()->RootObjects();
    // A Ref turns false once its object is destroyed, so it can be tested after the load, when a
    // raw pointer could not.
    Ref<GameObject> stays(roots[0]), goes(roots[1]);
    // The mark is put on a child, yet its root is what has to survive and move to the persistent
    // scene.
    SceneManager::MarkSurviveLoads(GameObject::Create("child", stays.Get()));
    SceneManager::LoadScene("B");
    EXPECT_TRUE(stays);
    EXPECT_FALSE(goes);
    EXPECT_EQ(stays->GetScene(), SceneManager::PersistentScene());
}

TEST_F(SceneTest, LoadInsideAFrameHappensAtItsEnd) {
    SceneManager::RegisterScene("A", [](Scene&) {});
    SceneManager::RegisterScene("B", [](Scene&) {});
    SceneManager::LoadScene("A");
    class Loader : public Behaviour {
    protected:
        void Tick() override {
            SceneManager::LoadScene("B");
            stillHere = SceneManager::ActiveScene()->Name();
        }

    public:
        std::string stillHere;
    };
    auto* loader = GameObject::Create("l")->AddComponent<Loader>();
    Ref<Loader> ref(loader);
    Engine::Step(kFrame);
    // The loader is destroyed by the load it asked for itself, after its Tick has returned.
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "B");
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
}

TEST_F(SceneTest, InstantiateDeepCopiesATemplateAndRemapsInnerReferences) {
    auto tmpl = GameObject::CreateTemplate("Enemy");
    auto* marker = tmpl->AddComponent<Marker>();
    marker->value = 5;
    auto* weapon = GameObject::Create("Weapon", tmpl.get());
    marker->child = weapon;
    marker->self = marker;
    Ref<GameObject> outside(GameObject::Create("outside"));

    auto* parent = GameObject::Create("parent");
    // Instantiate is given a component but copies the whole object with its children, and returns
    // the matching component of the copy. References that point inside the template are turned to
    // the copied Weapon and the copied Marker.
    Marker* copy = Instantiate(marker, parent);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, marker);
    EXPECT_EQ(copy->value, 5);
    EXPECT_EQ(copy->GetGameObject()->Parent(), parent);
    EXPECT_EQ(copy->child.Get(), copy->GetGameObject()->FindChild("Weapon"));
    EXPECT_EQ(copy->self.Get(), copy);
    EXPECT_TRUE(copy->IsActiveAndEnabled());
    EXPECT_FALSE(marker->IsActiveAndEnabled()) << "templates run no hooks";

    copy->value = 9;
    EXPECT_EQ(marker->value, 5);
    // The template's Marker also exists, but a search passes over it.
    EXPECT_EQ(FindObjectOfType<Marker>(), copy);
}
}  // namespace
