// Builds the tutorials, the story panel and the unlock panel's template by code from
// content/tutorials/tutorials.json, on canvases of their own above the popups, and sets them on
// the tutorial controller.
#pragma once

class TutorialController;

class TutorialLayout {
public:
    // Over the screens, under the tutorials.
    static constexpr int kUnlockPanelCanvasOrder = 140;
    // Over the popups (a tutorial points into them), under the feedback layer.
    static constexpr int kTutorialCanvasOrder = 150;
    static constexpr int kStoryCanvasOrder = 160;

    static void Build(TutorialController* controller);
};
