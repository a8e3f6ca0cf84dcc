/*
 * Builds in code the objects that the tutorial classes work on: the unlock panel's template, the
 * story panel and one hidden object tree per tutorial definition. Build creates them on separate
 * canvases and wires them to the controller. The content must be loaded first, since the trees are
 * made once from the lists as they stand; with empty lists only the canvases, the panel template
 * and an empty story come out. Most parts start inactive, and taps come back to the running
 * tutorial through FinishStep.
 */
#include "core/tutorial/TutorialLayout.h"

#include <memory>

#include "core/screens/UiBuild.h"
#include "core/tutorial/DialogTutorial.h"
#include "core/tutorial/StoryPanel.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialContent.h"
#include "core/tutorial/TutorialController.h"
#include "core/tutorial/UnlockNewFeaturePanel.h"
#include "engine/animation/Skeleton.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastHole.h"
#include "engine/ui/SkeletonGraphic.h"

using namespace UiBuild;

namespace {
constexpr Color kDim{0.05f, 0.04f, 0.1f, 0.55f};
constexpr Color kInk{0.17f, 0.13f, 0.2f, 1};

// Wraps clips given in code in skeleton data of their own, so no animation file is needed.
// Unscaled time keeps the graphic moving while a tutorial has the game paused.
SkeletonGraphic* AddSkeleton(GameObject* o, std::vector<SkeletonAnimationClip> clips,
                             const std::string& starting, bool loop) {
    auto data = std::make_shared<SkeletonData>();
    data->animations = std::move(clips);
    auto* g = o->AddComponent<SkeletonGraphic>();
    g->skeletonData = data;
    g->state.SetData(data);
    g->startingAnimation = starting;
    g->startingLoop = loop;
    g->unscaledTime = true;
    return g;
}

// The hand and the ring that frame the running press step's target; sized to it each frame.
GameObject* Pointer(GameObject* root) {
    GameObject* pointer = CreateUIObject("TutorialPointer", root);
    Anchor(pointer, {0, 0}, {0.5f, 0.5f}, {});
    AddImage(Stretched("Ring", pointer), "tutorial_ring", false);
    GameObject* hand = Box("Hand", pointer, {150, 150});
    Anchor(hand, {0.75f, 0.2f}, {0.2f, 0.85f}, {});
    AddImage(hand, "tutorial_hand", false);
    AddSkeleton(hand, {{"point", 0.8f, true, {}, SkeletonPose::Bob}}, "point", true);
    pointer->SetActive(false);
    return pointer;
}

// The final return is the "bottom" case; the content check lets no fourth value through.
Vector2 DialogPosition(const std::string& at) {
    if (at == "top") return {0, 560};
    if (at == "middle") return {0, 80};
    return {0, -520};
}

// Places the speaker and the speech box from one height. For "top" that is 560, which puts the box
// at (150, 560) and the character at (-360, 600), to its left and 40 higher.
DialogTutorial* Dialog(GameObject* root, const TutorialStep& step, size_t index) {
    GameObject* o = Stretched("TutorialDialog_" + std::to_string(index), root);
    // A dialog takes every tap (a dimmed screen); a press step's words let presses through.
    if (step.kind == TutorialStepKind::Dialog) AddImage(o, "white", true)->color = kDim;
    auto* dialog = o->AddComponent<DialogTutorial>();
    dialog->dialogLocalizedString = step.textTerm;
    const Vector2 at = DialogPosition(step.dialogAt);

    GameObject* character = Box("Character", o, {300, 300}, {-360, at.y + 40});
    AddImage(character, "tutorial_character", false);
    dialog->characterSkeletonGraphic.Reset(
        AddSkeleton(character,
                    {{"start", 1.0f, false, {}, SkeletonPose::Hop},
                     {"idle", 1.6f, true, {}, SkeletonPose::Bob}},
                    "", true));

    GameObject* box = Box("SpeechBox", o, {700, 300}, {150, at.y});
    AddImage(box, "speech_box", false);
    Text* words = Label("DialogText", box, {620, 230}, {10, 10}, "", 38, true);
    words->color = kInk;
    words->alignment = TextAnchor::UpperLeft;
    dialog->dialogContentText.Reset(words);
    dialog->dialogObject.Reset(box);
    // Only a dialog step goes on by a tap anywhere, so only it gets the hint. On a press step the
    // words stay without one, because the target is what has to be pressed.
    if (step.kind == TutorialStepKind::Dialog) {
        Text* hint = Label("TapHint", box, {400, 44}, {130, -100}, "Tutorial/TapToContinue", 28);
        hint->color = kInk;
        dialog->tapObject.Reset(hint->GetGameObject());
    }
    o->SetActive(false);
    return dialog;
}

// The returned tutorial is inactive and has its own blocker, pointer and tap button, while the
// story panel is shared with the others. The steps are copied in, so the tutorial does not depend
// on the definition afterwards.
Tutorial* BuildTutorial(GameObject* canvas, const TutorialDefinition& definition,
                        StoryPanel* story) {
    GameObject* root = Stretched("Tutorial_" + definition.id, canvas);
    auto* tutorial = root->AddComponent<Tutorial>();
    tutorial->id = definition.id;
    tutorial->steps = definition.steps;
    tutorial->storyPanel.Reset(story);

    auto* hole = Stretched("TutorialBlocker", root)->AddComponent<RaycastHole>();
    // Alpha 0 keeps the blocker invisible; it is here to stop presses, not to dim the screen.
    hole->color = {0, 0, 0, 0};
    tutorial->hole.Reset(hole);
    tutorial->pointer.Reset(Pointer(root));

    GameObject* tap = CreateUIObject("TutorialTapTarget", root);
    Anchor(tap, {0, 0}, {0.5f, 0.5f}, {});
    // Invisible as well, but it still takes presses, which is how a press step can keep the press
    // from the real control beneath it.
    AddImage(tap, "white", true)->color = {1, 1, 1, 0};
    auto* tapButton = tap->AddComponent<Button>();
    tap->SetActive(false);
    tutorial->tapTarget.Reset(tapButton);
    // The button and dialog callbacks capture this Ref, not the pointer, and check it on each
    // call, so a late event after the tutorial is gone does nothing.
    Ref<Tutorial> self(tutorial);
    tapButton->onClick.Add([self] {
        if (Tutorial* live = self.Get()) live->FinishStep();
    });

    // Each step adds exactly one entry to `dialogs`, an empty one if it has no words. Skipping the
    // empty entry would shift the later dialogs onto the wrong steps.
    for (size_t i = 0; i < definition.steps.size(); ++i) {
        const TutorialStep& step = definition.steps[i];
        if (step.textTerm.empty()) {
            tutorial->dialogs.emplace_back();
            continue;
        }
        DialogTutorial* dialog = Dialog(root, step, i);
        const int index = static_cast<int>(i);
        // The index test ties a dialog to its own step: if the dialog of step 0 reports completion
        // while step 1 is running, the call is ignored and step 1 is not skipped. A press step's
        // dialog gets no listener, so its words cannot finish the step.
        if (step.kind == TutorialStepKind::Dialog)
            dialog->completeEvent.Add([self, index] {
                if (Tutorial* live = self.Get(); live && live->CurrentStep() == index)
                    live->FinishStep();
            });
        tutorial->dialogs.emplace_back(dialog);
    }
    root->SetActive(false);
    return tutorial;
}

// One panel serves all tutorials, on a canvas of its own. Pages are built hidden and in content
// order, so a page's index here is its index in the file.
StoryPanel* BuildStory() {
    Canvas* canvas = Canvas::Create("StoryCanvas", static_cast<GameObject*>(nullptr),
                                    TutorialLayout::kStoryCanvasOrder);
    GameObject* root = Stretched("StoryPanel", canvas->GetGameObject());
    AddImage(root, "story_background", true);
    auto* story = root->AddComponent<StoryPanel>();
    const auto& pages = TutorialContent::StoryPages();
    for (size_t i = 0; i < pages.size(); ++i) {
        StoryPage page;
        GameObject* o = Stretched("StoryPage_" + std::to_string(i), root);
        const auto& pictures = pages[i].pictures;
        for (size_t j = 0; j < pictures.size(); ++j) {
            // Two pictures a page, one above the other.
            const float y = pictures.size() == 1 ? 160.0f : (j == 0 ? 470.0f : -190.0f);
            // A lone picture sits at 160. Two sit at 470 and -190, which is 660 apart; at 620 high
            // each, that leaves a gap of 40 between them.
            GameObject* p = Box("StoryPicture_" + std::to_string(i) + "_" + std::to_string(j), o,
                                {960, 620}, {0, y});
            AddImage(p, pictures[j].sprite, false);
            // The clip lasts exactly the picture's seconds, and the same number is stored in the
            // page entry below; the two must stay equal for the timing to match the animation.
            SkeletonGraphic* g = AddSkeleton(
                p, {{"show", pictures[j].seconds, false, {}, SkeletonPose::Bob}}, "show", false);
            // Built frozen and hidden, so that its animation, which plays once, is not used up
            // before the picture is on screen.
            g->freeze = true;
            p->SetActive(false);
            page.pictures.push_back({pictures[j].seconds, Ref<SkeletonGraphic>(g)});
        }
        if (!pages[i].textTerm.empty()) {
            Text* words = Label("StoryText", o, {960, 130}, {0, -600}, pages[i].textTerm, 42);
            words->color = Color::White();
        }
        // The tap text is created for each page, with or without words, and starts hidden even
        // inside its page, so showing the page does not show it.
        Text* hint = Label("StoryTapText", o, {900, 60}, {0, -770}, "Story/TapToContinue", 34);
        hint->GetGameObject()->SetActive(false);
        page.tapText.Reset(hint);
        page.pageObject.Reset(o);
        o->SetActive(false);
        story->pages.push_back(std::move(page));
    }
    root->SetActive(false);
    return story;
}

// Makes the pattern that the controller copies for each unlocked feature. The caller receives
// ownership and must keep the object alive for as long as copies may be made from it.
std::unique_ptr<GameObject> UnlockPanelTemplate() {
    auto root = GameObject::CreateTemplate("UnlockNewFeaturePanel");
    root->AddComponent<RectTransform>()->Stretch();
    AddImage(root.get(), "white", true)->color = {0.05f, 0.04f, 0.1f, 0.78f};
    auto* panel = root->AddComponent<UnlockNewFeaturePanel>();
    GameObject* glow = Box("UnlockGlow", root.get(), {620, 620}, {0, 160});
    AddImage(glow, "unlock_glow", false);
    panel->unlockSkeleton.Reset(AddSkeleton(glow,
                                            {{"vibrate", 0.867f, false, {}, SkeletonPose::Tilt},
                                             {"unlock", 0.8f, false, {}, SkeletonPose::Hop},
                                             {"idle", 2.0f, true, {}, SkeletonPose::Bob}},
                                            "", true));
    // Same centre as the glow and added after it, so the 300 wide icon lies in the middle of the
    // 620 wide glow.
    GameObject* icon = Box("NewFeatureIcon", root.get(), {300, 300}, {0, 160});
    panel->newFeatureIconImage.Reset(AddImage(icon, "", false));
    GameObject* ribbon = Box("UnlockRibbon", root.get(), {820, 170}, {0, -220});
    AddImage(ribbon, "unlock_ribbon", false);
    Label("Title", ribbon, {640, 110}, {0, 12}, "Unlock/NewFeature", 58);
    panel->ribbon.Reset(ribbon);
    Text* text = Label("UnlockedText", root.get(), {900, 110}, {0, -380}, "", 52, true);
    panel->unlockedText.Reset(text);
    return root;
}
}  // namespace

// Fills the fields that the controller's first pass reads in OnCreated. If that pass ran earlier
// it would find no tutorials to show and no panel template, and would mark a newly unlocked
// feature as celebrated without a panel.
void TutorialLayout::Build(TutorialController* controller) {
    if (!controller) return;
    Canvas* panels = Canvas::Create("UnlockPanelCanvas", static_cast<GameObject*>(nullptr),
                                    kUnlockPanelCanvasOrder);
    GameObject* group = Stretched("UnlockNewFeaturePanelGroup", panels->GetGameObject());
    controller->unlockNewFeaturePanelGroupTransform.Reset(group->GetTransform());
    auto panelTemplate = UnlockPanelTemplate();
    // The pointer is taken before ownership moves on the next statement. The move hands over the
    // object without relocating it, so the pointer stays good; without AdoptTemplate the template
    // would be destroyed when Build returns.
    controller->unlockNewFeaturePanelTemplate =
        panelTemplate->GetComponent<UnlockNewFeaturePanel>();
    controller->AdoptTemplate(std::move(panelTemplate));

    StoryPanel* story = BuildStory();
    Canvas* canvas =
        Canvas::Create("TutorialCanvas", static_cast<GameObject*>(nullptr), kTutorialCanvasOrder);
    for (const TutorialDefinition& definition : TutorialContent::Tutorials()) {
        Tutorial* tutorial = BuildTutorial(canvas->GetGameObject(), definition, story);
        // The named field is what the controller's rules use, and the list below is for code that
        // needs all tutorials at once. Both refer to the same object.
        if (Ref<Tutorial>* field = controller->TutorialField(definition.field))
            field->Reset(tutorial);
        controller->tutorials.emplace_back(tutorial);
    }
}
