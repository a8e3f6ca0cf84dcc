// The pointer through hit-testing: who gets a press, a click, a long press, a drag and drop and
// the wheel; canvas groups, masks and layers; clicks by name; keys and typed text.
#include <string>
#include <vector>

#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RaycastHole.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/EngineTest.h"

namespace {
// Tests pointer, key, text and wheel input from the queue to the component that reacts to it. A
// typical test builds UI objects on the fixture's canvas, queues simulated input, steps the engine
// once and compares what the handlers noted in this shared list. Recorder notes raw pointer
// events, while the buttons made by the fixture note their onClick, so an empty list means the
// input reached none of them. The order of entries matters, because several tests compare the
// whole list. Since the list is global, it is emptied before each test and again between the parts
// of a test.
std::vector<std::string> events;

// Notes every pointer event it gets.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public ILongPressHandler {
public:
    // Handed out by LongPressSeconds, so a test can change the wait of one recorder after creating
    // it.
    float longPress = 0.5f;
    void OnPointerDown(PointerEventData&) override { events.push_back(Name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back(Name() + ".up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back(Name() + ".click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back(Name() + ".begin"); }
    void OnDrag(PointerEventData&) override {
        // Repeated drags in a row collapse into one entry, so the expected lists don't depend on
        // how many steps a drag is simulated in. Another event in between would start a new entry.
        if (events.empty() || events.back() != Name() + ".drag") events.push_back(Name() + ".drag");
    }
    void OnEndDrag(PointerEventData&) override { events.push_back(Name() + ".end"); }
    void OnDrop(PointerEventData&) override { events.push_back(Name() + ".drop"); }
    float LongPressSeconds() const override { return longPress; }
    void OnLongPress(PointerEventData&) override { events.push_back(Name() + ".long"); }
};

// Fixture with one canvas and helpers for placing elements on it. Positions are given from the
// canvas centre both when placing an element and, through At, when pointing at it, so the same
// pair of numbers serves for both.
class InputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The list outlives the fixture, so entries of an earlier test would otherwise show up in
        // this one.
        events.clear();
        canvas = Canvas::Create("Canvas");
    }
    // A button with an image, `size` at `pos` (anchored, from the canvas centre).
    Button* MakeButton(const char* name, GameObject* parent, Vector2 pos,
                       Vector2 size = {200, 100}) {
        // CreateUIObject takes the size before the position, the reverse of this helper's own
        // order.
        GameObject* o = CreateUIObject(name, parent, size, pos);
        o->AddComponent<Image>();
        Button* b = o->AddComponent<Button>();
        // Captures the bare pointer, not a copy of the text, so the name must live as long as the
        // button. The string literals passed by the tests do.
        b->onClick.Add([name] { events.push_back(std::string(name) + ".onClick"); });
        return b;
    }
    Image* MakeImage(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
        return CreateUIObject(name, parent, size, pos)->AddComponent<Image>();
    }
    Recorder* MakeRecorder(const char* name, GameObject* parent, Vector2 pos, Vector2 size) {
        // The image gives the recorder an area that the pointer can hit. The object is then looked
        // up again by name, so names under one parent should differ.
        MakeImage(name, parent, pos, size);
        return parent->FindChild(name)->AddComponent<Recorder>();
    }
    // Turns an offset from the centre of the 1080 x 1920 canvas into a pointer position: {40, 0}
    // becomes {580, 960}.
    static Vector2 At(Vector2 fromCentre) { return Vector2{540, 960} + fromCentre; }
    // Simulated input waits for an engine step, so a test calls this before it looks at the
    // results.
    void Frame() { Engine::Step(kFrame); }
    GameObject* Root() { return canvas->GetGameObject(); }
    Canvas* canvas = nullptr;
};

TEST_F(InputTest, AClickGoesToTheTopMostElementOnly) {
    MakeButton("Under", Root(), {0, 0});
    // Both are 200 wide: Under spans x -100 to 100 and Over -50 to 150. So 40 lies in both, and
    // -80 in Under alone. Over is on top because it was added later.
    MakeButton("Over", Root(), {50, 0});
    Input::SimulateClick(At({40, 0}));  // where both are
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Over.onClick"}));
    events.clear();
    Input::SimulateClick(At({-80, 0}));  // only the one below
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Under.onClick"}));
}

TEST_F(InputTest, AHoleInACoverLetsPressesThroughOnlyOverItsTarget) {
    MakeButton("Under", Root(), {0, 0});
    Button* target = MakeButton("Target", Root(), {0, 0});
    MakeButton("Other", Root(), {0, 300});
    // Order 50 puts this canvas above the fixture's, so the full-size cover would take each press
    // if it had no hole.
    Canvas* top = Canvas::Create("Tutorial", nullptr, 50);
    auto* hole =
        CreateUIObject("Hole", top->GetGameObject(), {1080, 1920})->AddComponent<RaycastHole>();
    hole->target.Reset(target->GetGameObject());
    // The expected events of each row are complete: an empty list means that the cover swallowed
    // the click.
    struct Case {
        const char* what;
        Vector2 at;
        bool targetShown;
        std::vector<std::string> got;
    } cases[] = {
        {"over the target", {0, 0}, true, {"Target.onClick"}},
        {"over another button", {0, 300}, true, {}},
        {"target hidden: no hole, not even over what lay under it", {0, 0}, false, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        // In the last row the target is hidden while Under still lies at the same place. Nothing
        // may be clicked, which shows that the hole depends on its target being shown and not just
        // on the target's rectangle.
        target->GetGameObject()->SetActive(c.targetShown);
        Input::SimulateClick(At(c.at));
        Frame();
        EXPECT_EQ(events, c.got);
    }
    // Showing the target again leaves the missing reference as the one reason for the cover to
    // block.
    hole->target.Reset(nullptr);
    target->GetGameObject()->SetActive(true);
    events.clear();
    Input::SimulateClick(At({0, 0}));
    Frame();
    EXPECT_TRUE(events.empty()) << "without a target the cover has no hole";
}

TEST_F(InputTest, LayersHitInSortingOrderWhateverTheirCreationOrder) {
    Canvas* top = Canvas::Create("Top", nullptr, 10);
    MakeImage("Cover", top->GetGameObject(), {0, 0}, {400, 400});
    // Added after the cover, so going by creation order would wrongly favour the button.
    MakeButton("Button", Root(), {0, 0});
    Input::SimulateClick(At({0, 0}));
    Frame();
    // The cover has an image but no handler: it takes the click and notes nothing.
    EXPECT_TRUE(events.empty());
    // The order is changed on a live canvas, and the next hit test has to follow it.
    top->sortingOrder = -1;
    Input::SimulateClick(At({0, 0}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Button.onClick"}));
}

TEST_F(InputTest, CoversLetThePointerThroughOnlyWhenTheySayNotToBlock) {
    Button* button = MakeButton("Button", Root(), {0, 0});
    // Added after the button and larger than it (400 x 400 over 200 x 100), so the cover lies on
    // top at the point clicked.
    GameObject* cover = CreateUIObject("Cover", Root(), {400, 400});
    cover->AddComponent<Image>();
    auto* group = cover->AddComponent<CanvasGroup>();
    // The last two rows hide the cover, so a missing click there can come only from the button's
    // own flag or its group. When groupOnButton is true, that group is made not interactable.
    struct Case {
        const char* what;
        bool coverActive, blocks, buttonInteractable, groupOnButton;
        bool clicked;
    } cases[] = {
        {"cover blocks", true, true, true, false, false},
        {"cover lets through", true, false, true, false, true},
        {"cover hidden", false, true, true, false, true},
        {"button not interactable", false, true, false, false, false},
        {"group above the button not interactable", false, true, true, true, false},
    };
    // Sits on the button's own object and stays there for all rows; the loop only switches its
    // flag.
    auto* buttonGroup = button->GetGameObject()->AddComponent<CanvasGroup>();
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        cover->SetActive(c.coverActive);
        group->blocksRaycasts = c.blocks;
        button->interactable = c.buttonInteractable;
        // Inverted: the case field says that the group disables the button, while the component's
        // flag says that it allows input.
        buttonGroup->interactable = !c.groupOnButton;
        Input::SimulateClick(At({0, 0}));
        Frame();
        EXPECT_EQ(!events.empty(), c.clicked);
    }
}

TEST_F(InputTest, AClickOnALabelReachesItsButton) {
    Button* b = MakeButton("Button", Root(), {0, 0});
    auto* label = CreateUIObject("Label", b->GetGameObject(), {150, 60})->AddComponent<Text>();
    label->text = "OK";
    // The hit test returns the label, the topmost element here, and not the button. The click then
    // has to climb from the label to its parent to find a handler.
    EXPECT_EQ(EventSystem::Raycast(At({0, 0})), label->GetGameObject());
    Input::SimulateClick(At({0, 0}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Button.onClick"}));
}

TEST_F(InputTest, PressAndReleaseAcrossFramesReportTheirFramesAndClickOnlyOnTheSameObject) {
    MakeRecorder("A", Root(), {0, 0}, {200, 200});
    MakeRecorder("B", Root(), {0, 400}, {200, 200});
    Input::SimulatePress(At({0, 0}));
    Frame();
    // PointerDown holds just for the frame in which the press arrives, while PointerHeld stays
    // true until the release.
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    Frame();
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerHeld());
    Input::SimulateRelease(At({0, 0}));
    Frame();
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "A.up", "A.click"}));

    // Released over another object: the press ends, but no click.
    events.clear();
    // Press and release are queued for the same frame and must still be handled in order. The up
    // goes to A, which got the press, and B hears nothing although the pointer ends over it.
    Input::SimulatePress(At({0, 0}));
    Input::SimulateRelease(At({0, 400}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"A.down", "A.up"}));
}

TEST_F(InputTest, LongPressFiresOnceAfterItsRealTimeAndTakesTheClick) {
    Recorder* r = MakeRecorder("Hold", Root(), {0, 0}, {200, 200});
    r->longPress = 0.5f;
    Time::SetTimeScale(0);  // a paused game still feels a long press
    Input::SimulatePress(At({0, 0}));
    Frame();
    // 0.45 s is still short of the 0.5 s limit, and the 0.1 s that follows crosses it.
    RunSeconds(0.45);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Hold.long"), 0);
    RunSeconds(0.1);
    // Held for another second to show that the long press does not repeat.
    RunSeconds(1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Hold.long"), 1);
    Input::SimulateRelease(At({0, 0}));
    Frame();
    // The up is the last entry: after a long press the release brings no click.
    EXPECT_EQ(events.back(), "Hold.up");

    // A short press is a click, not a long press.
    events.clear();
    Input::SimulatePress(At({0, 0}));
    Frame();
    RunSeconds(0.2);
    Input::SimulateRelease(At({0, 0}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Hold.down", "Hold.up", "Hold.click"}));
}

TEST_F(InputTest, DragAndDropRunsInOrderAndADraggedPressIsNoClick) {
    MakeRecorder("Card", Root(), {0, -300}, {150, 200});
    MakeRecorder("Slot", Root(), {0, 300}, {300, 300});
    // Card and Slot are 600 units apart, far beyond the drag threshold. The five steps show up as
    // one Card.drag, because the recorder merges repeats.
    Input::SimulateDrag(At({0, -300}), At({0, 300}), 5);
    Frame();
    // The drop goes to the object under the pointer at release, before the dragged object gets its
    // end. An end handler can therefore rely on the drop having been handled.
    EXPECT_EQ(events, (std::vector<std::string>{"Card.down", "Card.begin", "Card.drag", "Card.up",
                                                "Slot.drop", "Card.end"}));
    // A move under the threshold is no drag, and the release still clicks.
    events.clear();
    Input::SimulateDrag(At({0, -300}), At({5, -300}), 2);
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Card.down", "Card.up", "Card.click"}));
}

TEST_F(InputTest, ClickByNameGoesThroughHitTestingLikeAMouse) {
    GameObject* panel = CreateUIObject("Popup", Root(), {600, 600});
    panel->AddComponent<Image>();
    // Spans 150 to 250 on both axes, inside the popup, whose edges are 300 from the centre.
    MakeButton("Close", panel, {200, 200}, {100, 100});
    // A path narrows the search by parent; the bare name used further down finds the same button.
    EXPECT_TRUE(Input::ClickByName("Popup/Close"));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Close.onClick"}));

    // Something drawn over it takes the click, as it would from a person.
    events.clear();
    MakeImage("Shade", Root(), {0, 0}, {1080, 1920});
    // True means that the object was found and a click was sent to its place, not that the object
    // received it. The shade, added last, covers the whole canvas and takes the click.
    EXPECT_TRUE(Input::ClickByName("Close"));
    Frame();
    EXPECT_TRUE(events.empty());

    panel->SetActive(false);
    // An object under an inactive parent counts as not found, just like a name that doesn't exist.
    EXPECT_FALSE(Input::ClickByName("Close"));
    EXPECT_FALSE(Input::ClickByName("Nothing/Here"));
}

TEST_F(InputTest, MasksHideTheirContentFromThePointer) {
    GameObject* view = CreateUIObject("View", Root(), {300, 300});
    // The view reaches 150 from its centre, so the button at y 400 lies wholly outside the mask
    // and cannot be hit, though it is active.
    view->AddComponent<RectMask2D>();
    MakeButton("Inside", view, {0, 0}, {100, 100});
    MakeButton("Outside", view, {0, 400}, {100, 100});
    // Both clicks are handled in one step; the missing first entry shows that the masked one was
    // dropped.
    Input::SimulateClick(At({0, 400}));
    Input::SimulateClick(At({0, 0}));
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Inside.onClick"}));
}

TEST_F(InputTest, WorldSpaceCanvasesAreHitWhereTheWorldIsShown) {
    Canvas* world = Canvas::Create("World");
    world->renderMode = RenderMode::WorldSpace;
    auto* rt = world->GetComponent<RectTransform>();
    rt->sizeDelta = {4, 4};
    // Two world units at 100 canvas units each put the centre 200 to the right. The 1 x 1 object
    // then spans x 150 to 250, so the canvas centre misses it.
    world->GetTransform()->SetPosition({2, 0, 0});
    // Without a camera a world unit is 100 canvas units from the centre of the canvas.
    GameObject* o = CreateUIObject("Unit", world->GetGameObject(), {1, 1});
    o->AddComponent<Image>();
    EXPECT_EQ(EventSystem::Raycast(At({200, 0})), o);
    EXPECT_EQ(EventSystem::Raycast(At({0, 0})), nullptr);
}

TEST_F(InputTest, ScrollViewFollowsDragsAndTheWheelWithinItsContent) {
    GameObject* view = CreateUIObject("Scroll", Root(), {400, 400});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content stops where the drag ends, so its position can be checked
    // exactly.
    scroll->inertia = false;
    auto* content = CreateUIObject("Content", view, {400, 1200})->GetComponent<RectTransform>();
    // Anchored along the view's top edge with the pivot at its own top: y 0 shows the start of the
    // content, and y grows as it scrolls. The x anchors stretch it, so a size delta of 0 means the
    // view's full width.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1200};
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    // Lays the canvas out now, so the position can be read before any frame has run.
    Canvas::UpdateCanvases();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);

    Input::SimulateDrag(At({0, -100}), At({0, 300}), 8);  // pull the content up by 400
    Frame();
    EXPECT_NEAR(content->AnchoredPosition().y, 400, 0.5f);
    // The content is 1200 high in a view of 400, so it can travel 800. Having moved 400, it stands
    // at 1 - 400 / 800 = 0.5, where 1 is the top and 0 the end.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-3f);

    Input::SimulateMove(At({0, 0}));  // the wheel turns what the pointer is over
    Input::QueueScroll({0, -100});    // far past the end: clamped
    Frame();
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3f);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);
}

TEST_F(InputTest, SliderFollowsThePointerAndTogglesInAGroupExcludeEachOther) {
    GameObject* so = CreateUIObject("Slider", Root(), {400, 40});
    so->AddComponent<Image>();
    auto* slider = so->AddComponent<Slider>();
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    // Starts outside the slider's values, so a callback that never ran would show.
    float seen = -1;
    slider->onValueChanged.Add([&](float v) { seen = v; });
    // The slider spans x -200 to 200, so 100 is 300 of 400 along: 0.75 of 10 is 7.5.
    Input::SimulateClick(At({100, 0}));  // three quarters along
    Frame();
    EXPECT_EQ(slider->Value(), 8);  // 7.5 rounds to whole numbers
    EXPECT_EQ(seen, 8);
    slider->interactable = false;
    // The left end would ask for a value of 0; a slider that isn't interactable must keep its 8.
    Input::SimulateClick(At({-200, 0}));
    Frame();
    EXPECT_EQ(slider->Value(), 8);

    GameObject* groupObject = CreateUIObject("Tabs", Root());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        // The toggles sit at x 0 and 200, at y 500, clear of the slider at the centre.
        GameObject* t = CreateUIObject(i ? "T1" : "T0", groupObject, {100, 100}, {i * 200.0f, 500});
        t->AddComponent<Image>();
        toggles[i] = t->AddComponent<Toggle>();
        toggles[i]->group = group;
    }
    // Set from code, so the click below has a toggle to switch off.
    toggles[0]->SetIsOn(true);
    Input::SimulateClick(At({200, 500}));
    Frame();
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    Input::SimulateClick(At({200, 500}));  // the one on stays on
    Frame();
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(group->ActiveToggle(), toggles[1]);
}

TEST_F(InputTest, InputFieldTakesTypedTextWithinItsRulesAndEndsOnReturnOrAPressElsewhere) {
    GameObject* fo = CreateUIObject("Field", Root(), {600, 100});
    fo->AddComponent<Image>();
    auto* field = fo->AddComponent<InputField>();
    auto* shown = CreateUIObject("Text", fo, {600, 100})->AddComponent<Text>();
    field->textComponent = shown;
    // Counts characters, not bytes: the é takes two bytes in UTF-8, yet all five letters of
    // "héllo" fit.
    field->characterLimit = 5;
    std::vector<std::string> ended;
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });

    Input::SimulateText("ignored");  // not focused yet
    Frame();
    EXPECT_EQ(field->GetText(), "");
    Input::SimulateClick(At({0, 0}));
    Frame();
    EXPECT_TRUE(field->IsFocused());
    Input::SimulateText("héllo world");
    Frame();
    EXPECT_EQ(field->GetText(), "héllo");
    EXPECT_EQ(shown->text, "héllo");
    Input::SimulateKey(Key::Backspace);
    Frame();
    EXPECT_EQ(field->GetText(), "héll");
    // Return gives up the focus and reports the text once through onEndEdit.
    Input::SimulateKey(Key::Return);
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"héll"}));

    field->contentType = ContentType::IntegerNumber;
    field->SetText("");
    Input::SimulateClick(At({0, 0}));
    Frame();
    // The letter is dropped while the sign and the digits stay, which leaves "-123", four
    // characters and within the limit of five.
    Input::SimulateText("-12a3");
    Frame();
    EXPECT_EQ(field->GetText(), "-123");
    Input::SimulateClick(At({0, 600}));  // nothing there, but it takes the focus away
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.back(), "-123");
}

TEST_F(InputTest, KeysAndScrollLastOneFrame) {
    Input::SimulateKey(Key::Escape);
    Frame();
    // Escape counts as the back button, and for a single frame.
    EXPECT_TRUE(Input::BackPressed());
    Frame();
    EXPECT_FALSE(Input::BackPressed());
    Input::QueueScroll({0, 2});
    Frame();
    EXPECT_EQ(Input::ScrollDelta(), Vector2(0, 2));
    Frame();
    EXPECT_EQ(Input::ScrollDelta(), Vector2(0, 0));
}

TEST_F(InputTest, AHandlerThatDestroysItsObjectEndsThePressCleanly) {
    Button* b = MakeButton("Gone", Root(), {0, 0});
    // Runs in addition to the listener that notes the click, so the one expected entry comes from
    // the click that destroys the button.
    b->onClick.Add([b] { Destroy(b->GetGameObject()); });
    Input::SimulateClick(At({0, 0}));
    // Queued before the first click is handled, so it arrives when the button is already being
    // destroyed and must not fire it again.
    Input::SimulateClick(At({0, 0}));
    Frame();
    Frame();
    EXPECT_EQ(Input::FindUIObject("Gone"), nullptr);
    EXPECT_EQ(std::count(events.begin(), events.end(), "Gone.onClick"), 1);
}
}  // namespace
