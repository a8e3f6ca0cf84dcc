// A tutorial's steps as the designer writes them (content/tutorials/tutorials.json): what a step
// shows, what it points at and which named actions run when it opens and when it is done.
#pragma once

#include <string>
#include <vector>

enum class TutorialStepKind {
    // A character says something; a tap once the text is written continues.
    Dialog,
    // A pointer shows a control; only a press there continues.
    Press,
    // The story panel runs (once per save); its end continues.
    Story,
};

// A named action (TutorialActions) with its argument as written ("true", "1.5"; may be empty).
struct TutorialAction {
    std::string name;
    std::string arg;

    bool ArgBool() const { return arg == "true" || arg == "1"; }
    float ArgFloat(float fallback = 0) const;
};

struct TutorialStep {
    TutorialStepKind kind = TutorialStepKind::Dialog;
    // The UI object pointed at (a name or an "a/b/c" path, as Input::FindUIObject takes it).
    std::string target;
    // The character's words; a press step without text shows only the pointer.
    std::string textTerm;
    // Press steps: true lets the press reach the control itself; false takes it over the
    // control's place and runs only the step's actions (a free upgrade in place of a paid one).
    bool passThrough = true;
    // False when an opening action shows the dialog itself (later, or after something else).
    bool showDialog = true;
    // Where the speech box sits: "top", "middle" or "bottom".
    std::string dialogAt = "bottom";
    std::vector<TutorialAction> onStart;
    std::vector<TutorialAction> onComplete;
};
