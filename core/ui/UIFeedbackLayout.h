// Builds the main scene's UI roots and the feedback templates by code: the main canvas, the
// screen blocker, the feedback layer (notification bars and flying icons, above the popups)
// and the templates of the bar, the flying icon and the floating texts (content/ui/
// feedback.json), all set on the UI controller.
#pragma once

#include <string>

class FloatingText;
class UIController;

class UIFeedbackLayout {
public:
    static constexpr int kMainCanvasOrder = 0;
    // Over the screens, under the popups.
    static constexpr int kBlockScreenOrder = 90;
    // Over the popups, under the scene fade.
    static constexpr int kFeedbackCanvasOrder = 200;
    static constexpr const char* kContentFile = "ui/feedback.json";

    // Makes the canvases under the active scene's root and fills the controller's fields.
    static void Build(UIController* ui);
    // A floating-text template of the file's section `name` (its colour, size, length), kept
    // by the controller: for the features that float texts of their own.
    static const FloatingText* FloatingTextOf(UIController* ui, const std::string& name);
};
