// The layout pass lays out only what changed since the last pass, and hit-tests scan kept
// lists of raycast targets: over random trees and random changes, both must give exactly what a
// layout of every element and a walk of the trees give.
#include <random>
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RaycastHole.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIElements.h"
#include "support/EngineTest.h"

namespace {
// Every object of a tree, parents before children: the same order in two trees built alike.
void Collect(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (size_t i = 0; i < o->ChildCount(); ++i) Collect(o->Child(i), out);
}

std::vector<GameObject*> Nodes(GameObject* root) {
    std::vector<GameObject*> out;
    Collect(root, out);
    return out;
}

bool Below(const GameObject* o, const GameObject* above) {
    for (; o; o = o->Parent())
        if (o == above) return true;
    return false;
}

// Builds and changes random UI trees. Two builders with the same seed make the same choices,
// so they build and change two trees alike.
class RandomUI {
public:
    explicit RandomUI(unsigned seed) : rng_(seed) {}

    float Real(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng_); }
    int Int(int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng_); }
    bool Chance(float p) { return Real(0, 1) < p; }
    Vector2 Point() { return {Real(0, 1080), Real(0, 1920)}; }

    // A few levels of children under `parent`, with groups, fitters, sizes asked for, images,
    // canvas groups, masks and canvases of their own.
    void Populate(GameObject* parent, int depth) {
        if (depth >= 4) return;
        const int children = Int(depth == 0 ? 3 : 0, depth >= 2 ? 2 : 4);
        for (int i = 0; i < children; ++i) {
            GameObject* o =
                CreateUIObject("n" + std::to_string(next_++), parent,
                               {Real(10, 400), Real(10, 400)}, {Real(-300, 300), Real(-300, 300)});
            auto* rt = o->GetComponent<RectTransform>();
            if (Chance(0.3f))
                rt->SetAnchors({Real(0, 0.5f), Real(0, 0.5f)}, {Real(0.5f, 1), Real(0.5f, 1)});
            if (Chance(0.3f)) rt->pivot = {Real(0, 1), Real(0, 1)};
            if (Chance(0.15f)) o->GetTransform()->SetLocalRotation(Real(-40, 40));
            if (Chance(0.15f))
                o->GetTransform()->SetLocalScale({Real(0.5f, 1.5f), Real(0.5f, 1.5f), 1});
            AddSome(o);
            if (Chance(0.1f)) o->SetActive(false);
            Populate(o, depth + 1);
        }
    }

    void AddSome(GameObject* o) {
        const int group = Int(0, 5);
        if (group == 1) Shape(o->AddComponent<HorizontalLayoutGroup>());
        if (group == 2) Shape(o->AddComponent<VerticalLayoutGroup>());
        if (group == 3) Shape(o->AddComponent<GridLayoutGroup>());
        if (Chance(0.2f)) Shape(o->AddComponent<LayoutElement>());
        if (fitters && Chance(0.15f)) Shape(o->AddComponent<ContentSizeFitter>());
        if (Chance(0.6f)) o->AddComponent<Image>()->raycastTarget = Chance(0.8f);
        if (Chance(0.1f)) Shape(o->AddComponent<CanvasGroup>());
        if (Chance(0.08f)) o->AddComponent<RectMask2D>();
        if (Chance(0.05f)) {
            auto* c = o->AddComponent<Canvas>();
            c->overrideSorting = Chance(0.6f);
            c->sortingOrder = Int(-2, 2);
        }
    }

    void Shape(HorizontalOrVerticalLayoutGroup* g) {
        g->spacing = Real(0, 20);
        g->padding = {Real(0, 20), Real(0, 20), Real(0, 20), Real(0, 20)};
        g->childAlignment = static_cast<TextAnchor>(Int(0, 8));
        g->childControlWidth = Chance(0.5f);
        g->childControlHeight = Chance(0.5f);
        g->childForceExpandWidth = Chance(0.5f);
        g->childForceExpandHeight = Chance(0.5f);
        g->reverseArrangement = Chance(0.2f);
    }
    void Shape(GridLayoutGroup* g) {
        g->cellSize = {Real(20, 120), Real(20, 120)};
        g->spacing = {Real(0, 10), Real(0, 10)};
        g->startCorner = static_cast<GridLayoutGroup::Corner>(Int(0, 3));
        g->startAxis = static_cast<GridLayoutGroup::Axis>(Int(0, 1));
        g->constraint = static_cast<GridLayoutGroup::Constraint>(Int(0, 2));
        g->constraintCount = Int(1, 4);
    }
    void Shape(LayoutElement* e) {
        e->ignoreLayout = Chance(0.1f);
        e->minWidth = Chance(0.5f) ? Real(0, 100) : -1;
        e->preferredHeight = Chance(0.5f) ? Real(0, 200) : -1;
        e->flexibleWidth = Chance(0.5f) ? Real(0, 2) : -1;
    }
    void Shape(ContentSizeFitter* f) {
        f->horizontalFit = static_cast<ContentSizeFitter::FitMode>(Int(0, 1));
        f->verticalFit = static_cast<ContentSizeFitter::FitMode>(Int(0, 1));
    }
    void Shape(CanvasGroup* g) {
        g->blocksRaycasts = Chance(0.7f);
        g->ignoreParentGroups = Chance(0.3f);
    }

    // One change of a random kind to a random object of the tree under `root` (never the root
    // itself, which its canvas places).
    void Change(GameObject* root) {
        std::vector<GameObject*> nodes = Nodes(root);
        if (nodes.size() < 2) return Populate(root, 1);
        GameObject* o = nodes[Int(1, static_cast<int>(nodes.size()) - 1)];
        auto* rt = o->GetComponent<RectTransform>();
        switch (Int(0, 17)) {
            case 0:
                rt->sizeDelta = {Real(0, 400), Real(0, 400)};
                break;
            case 1:
                rt->SetAnchors({Real(0, 0.5f), Real(0, 0.5f)}, {Real(0.5f, 1), Real(0.5f, 1)});
                break;
            case 2:
                rt->pivot = {Real(0, 1), Real(0, 1)};
                break;
            case 3:
                o->SetActive(!o->ActiveSelf());
                break;
            case 4:
                Populate(o, 2);
                break;
            case 5:
                DestroyImmediate(o);
                break;
            case 6:
                o->SetSiblingIndex(Int(0, 4));
                break;
            case 7:
                if (auto* g = o->GetComponent<HorizontalOrVerticalLayoutGroup>())
                    Shape(g);
                else if (auto* grid = o->GetComponent<GridLayoutGroup>())
                    Shape(grid);
                else
                    AddSome(o);
                break;
            case 8:
                if (auto* g = o->GetComponent<LayoutGroup>()) g->SetEnabled(!g->Enabled());
                break;
            case 9:
                if (auto* e = o->GetComponent<LayoutElement>())
                    Shape(e);
                else
                    Shape(o->AddComponent<LayoutElement>());
                break;
            case 10:
                o->GetTransform()->SetLocalPosition({Real(-500, 500), Real(-500, 500), 0});
                break;
            case 11:
                rt->SetAnchoredPosition({Real(-300, 300), Real(-300, 300)});
                break;
            case 12: {
                GameObject* to = nodes[Int(0, static_cast<int>(nodes.size()) - 1)];
                if (!Below(to, o)) o->SetParent(to, Chance(0.5f));
                break;
            }
            case 13:
                if (auto* f = o->GetComponent<ContentSizeFitter>())
                    Shape(f);
                else
                    Shape(o->AddComponent<ContentSizeFitter>());
                break;
            case 14:
                rt->sizeDelta.Edit().x = Real(0, 300);
                break;
            case 15:
                if (auto* img = o->GetComponent<Image>()) {
                    if (Chance(0.5f))
                        img->raycastTarget = !img->raycastTarget;
                    else
                        img->SetEnabled(!img->Enabled());
                } else {
                    o->AddComponent<Image>();
                }
                break;
            case 16:
                if (auto* g = o->GetComponent<CanvasGroup>()) {
                    if (Chance(0.7f))
                        Shape(g);
                    else
                        g->SetEnabled(!g->Enabled());
                } else if (auto* m = o->GetComponent<RectMask2D>()) {
                    m->SetEnabled(!m->Enabled());
                } else if (auto* c = o->GetComponent<Canvas>()) {
                    if (Chance(0.5f))
                        c->sortingOrder = Int(-2, 2);
                    else
                        c->overrideSorting = !c->overrideSorting;
                } else {
                    AddSome(o);
                }
                break;
            case 17:
                if (Chance(0.5f))
                    o->GetTransform()->SetLocalRotation(Real(-40, 40));
                else
                    o->GetTransform()->SetLocalScale({Real(0.5f, 1.5f), Real(0.5f, 1.5f), 1});
                break;
        }
    }

    // A fitter under a group that sizes its children fights the group: both write the size
    // every pass, and such a tree never settles.
    bool fitters = true;

private:
    std::mt19937 rng_;
    int next_ = 0;
};

class UIIncrementalTest : public EngineTest {};

// Both trees must have the same shape; `what` names the step for the failure message.
void ExpectSamePlacement(GameObject* a, GameObject* b, const std::string& what) {
    std::vector<GameObject*> na = Nodes(a), nb = Nodes(b);
    ASSERT_EQ(na.size(), nb.size()) << what;
    for (size_t i = 0; i < na.size(); ++i) {
        const Vector3 pa = na[i]->GetTransform()->LocalPosition();
        const Vector3 pb = nb[i]->GetTransform()->LocalPosition();
        auto* ra = na[i]->GetComponent<RectTransform>();
        auto* rb = nb[i]->GetComponent<RectTransform>();
        const std::string at = what + ", object " + na[i]->Name();
        ASSERT_TRUE(pa == pb) << at << ": at (" << pa.x << ", " << pa.y << ") against (" << pb.x
                              << ", " << pb.y << ")";
        ASSERT_TRUE(ra->sizeDelta.Get() == rb->sizeDelta.Get())
            << at << ": size delta " << ra->sizeDelta->x << " x " << ra->sizeDelta->y << " against "
            << rb->sizeDelta->x << " x " << rb->sizeDelta->y;
        ASSERT_TRUE(ra->anchorMin.Get() == rb->anchorMin.Get()) << at;
        ASSERT_TRUE(ra->anchorMax.Get() == rb->anchorMax.Get()) << at;
    }
}

// The pass as it was before it skipped anything: every element laid out.
void MarkEverything(GameObject* root) {
    for (GameObject* o : Nodes(root)) UIElements::LayoutStateOf(o).dirty = true;
}

TEST_F(UIIncrementalTest, LayingOutOnlyWhatChangedPlacesEveryElementAsAFullLayoutDoes) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        Engine::Reset();
        RandomUI buildA(seed), buildB(seed);
        GameObject* a = Canvas::Create("A")->GetGameObject();
        GameObject* b = Canvas::Create("B")->GetGameObject();
        buildA.Populate(a, 0);
        buildB.Populate(b, 0);
        RandomUI passes(seed * 977);
        for (int step = 0; step < 120; ++step) {
            // Several changes between passes, and sometimes a pass that changes nothing.
            const int changes = passes.Int(0, 3);
            for (int i = 0; i < changes; ++i) {
                buildA.Change(a);
                buildB.Change(b);
            }
            MarkEverything(b);
            Canvas::UpdateCanvases();
            ExpectSamePlacement(a, b,
                                "seed " + std::to_string(seed) + ", step " + std::to_string(step));
            if (HasFatalFailure()) return;
        }
    }
}

// The objects a pass reaches that it left marked.
int Marked(GameObject* root) {
    int marked = 0;
    for (GameObject* o : Nodes(root))
        marked += o->ActiveInHierarchy() && UIElements::LayoutStateOf(o).dirty;
    return marked;
}

// Passes until one leaves nothing marked (a fitter over a fitter settles over a few passes).
int PassesToSettle(GameObject* root) {
    for (int passes = 1; passes <= 10; ++passes) {
        Canvas::UpdateCanvases();
        if (Marked(root) == 0) return passes;
    }
    return -1;
}

TEST_F(UIIncrementalTest, PassesOverAnUnchangedScreenLayNothingOut) {
    // Columns of rows, as a long list is built (random trees may never settle: a group that
    // sizes a child by what it asks for, while the child's own group sizes its children by the
    // size it was given, rounds differently each pass, as it always did).
    GameObject* root = Canvas::Create("Screen")->GetGameObject();
    GameObject* grid = CreateUIObject("Grid", root);
    grid->GetComponent<RectTransform>()->Stretch();
    grid->AddComponent<HorizontalLayoutGroup>()->spacing = 4;
    RectTransform* row = nullptr;
    for (int c = 0; c < 3; ++c) {
        GameObject* column = CreateUIObject("Column", grid);
        auto* list = column->AddComponent<VerticalLayoutGroup>();
        list->childControlHeight = false;
        list->childForceExpandHeight = false;
        for (int r = 0; r < 5; ++r) {
            GameObject* item = CreateUIObject("Row", column, {80, 40});
            item->AddComponent<Image>();
            CreateUIObject("Label", item, {80, 40});
            if (c == 1 && r == 2) row = item->GetComponent<RectTransform>();
        }
    }
    EXPECT_GT(PassesToSettle(root), 0);

    // One change marks the changed object and what is above it, nothing beside it.
    row->sizeDelta = {80, 60};
    for (GameObject* o : Nodes(root))
        EXPECT_EQ(UIElements::LayoutStateOf(o).dirty, Below(row->GetGameObject(), o)) << o->Name();
    EXPECT_GT(PassesToSettle(root), 0);
    // Writing what is there already is no change.
    row->sizeDelta = row->sizeDelta.Get();
    row->SetAnchoredPosition(row->AnchoredPosition());
    grid->GetComponent<HorizontalLayoutGroup>()->spacing = 4;
    EXPECT_EQ(Marked(root), 0);
    // A move made straight through the Transform is a change: the column puts the row back.
    const Vector3 placed = row->GetTransform()->LocalPosition();
    row->GetTransform()->SetLocalPosition(placed + Vector3{5, 5, 0});
    EXPECT_GT(Marked(root), 0);
    Canvas::UpdateCanvases();
    EXPECT_TRUE(row->GetTransform()->LocalPosition() == placed);
}

TEST_F(UIIncrementalTest, AMoveThroughTheTransformOfALaidOutElementBecomesItsAnchoredPosition) {
    // Once a pass has placed an element, its rectangle trusts where it last wrote the Transform
    // until the UI hears of a move: a move in world or in local units must still be taken in.
    for (const bool world : {true, false}) {
        Engine::Reset();
        GameObject* root = Canvas::Create("Screen")->GetGameObject();
        auto* parent = CreateUIObject("Parent", root, {400, 200})->GetComponent<RectTransform>();
        auto* child = CreateUIObject("Child", parent->GetGameObject(), {50, 50})
                          ->GetComponent<RectTransform>();
        child->SetAnchors({1, 1}, {1, 1});
        child->SetAnchoredPosition({-25, -25});
        Canvas::UpdateCanvases();
        Transform* t = child->GetTransform();
        ASSERT_TRUE(t->LocalPosition() == Vector3(175, 75, 0));
        if (world)
            t->SetPosition({700, 1000, 0});
        else
            t->SetLocalPosition({160, 40, 0});
        EXPECT_TRUE(child->AnchoredPosition() == Vector2(-40, -60)) << world;
        // Growing the parent keeps the child where it is from its anchor (the top-right corner),
        // through a pass as through a query.
        parent->sizeDelta = {600, 200};
        Canvas::UpdateCanvases();
        EXPECT_TRUE(t->LocalPosition() == Vector3(260, 40, 0)) << world;
        EXPECT_TRUE(child->AnchoredPosition() == Vector2(-40, -60)) << world;
    }
}

// Every hit at the point, as the kept lists find them and as a walk of the trees does.
void ExpectSameHits(Vector2 p, const std::string& what, int& hits) {
    std::vector<GameObject*> flat = EventSystem::RaycastAll(p);
    std::vector<GameObject*> walked = EventSystem::RaycastAllByWalk(p);
    ASSERT_EQ(flat, walked) << what << " at (" << p.x << ", " << p.y << ")";
    ASSERT_EQ(EventSystem::Raycast(p), walked.empty() ? nullptr : walked.front()) << what;
    hits += !walked.empty();
}

TEST_F(UIIncrementalTest, HitTestsOverKeptListsFindWhatAWalkOfTheTreesFinds) {
    int hits = 0, probes = 0;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Engine::Reset();
        RandomUI build(seed);
        // Layers of their own, one under a moved plain object, one sorted above the others.
        GameObject* plain = GameObject::Create("Plain");
        std::vector<GameObject*> layers = {Canvas::Create("Low")->GetGameObject(),
                                           Canvas::Create("High", nullptr, 3)->GetGameObject(),
                                           Canvas::Create("Held", plain)->GetGameObject()};
        for (GameObject* l : layers) build.Populate(l, 0);
        // A cover with a hole over one of the elements, as tutorials place them.
        GameObject* cover = CreateUIObject("Cover", layers[1]);
        cover->GetComponent<RectTransform>()->Stretch();
        Ref<RaycastHole> hole(cover->AddComponent<RaycastHole>());
        Ref<GameObject> coverRef(cover);
        std::vector<GameObject*> low = Nodes(layers[0]);
        hole->target.Reset(low[build.Int(1, static_cast<int>(low.size()) - 1)]);
        cover->SetActive(false);
        Canvas::UpdateCanvases();
        for (int step = 0; step < 40; ++step) {
            const std::string what =
                "seed " + std::to_string(seed) + ", step " + std::to_string(step);
            // The hole places its target before testing it: placed first, so that the lists
            // and the walk see the same places.
            if (RaycastHole* h = hole.Get())
                if (GameObject* t = h->target.Get()) t->GetComponent<RectTransform>()->SyncChain();
            // Probed twice: once as changed (the lists must notice without a layout pass),
            // once laid out.
            for (int pass = 0; pass < 2; ++pass) {
                for (int i = 0; i < 24; ++i, ++probes) {
                    ExpectSameHits(build.Point(), what, hits);
                    if (HasFatalFailure()) return;
                }
                // The centres of elements, which something always covers.
                for (GameObject* o : Nodes(layers[build.Int(0, 2)])) {
                    if (!o->ActiveInHierarchy()) continue;
                    Vector3 c = o->GetComponent<RectTransform>()->WorldCenter();
                    ExpectSameHits({c.x, c.y}, what, hits);
                    ++probes;
                    if (HasFatalFailure()) return;
                }
                Canvas::UpdateCanvases();
            }
            build.Change(layers[build.Int(0, 2)]);
            if (GameObject* c = coverRef.Get(); c && build.Chance(0.1f))
                c->SetActive(!c->ActiveSelf());
            if (build.Chance(0.1f))
                plain->GetTransform()->SetLocalPosition({build.Real(-50, 50), 0, 0});
        }
    }
    // Most probes land on something: the comparison is not one of empty lists.
    EXPECT_GT(hits, probes / 3);
}
}  // namespace
