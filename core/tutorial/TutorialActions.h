// The named actions a tutorial's steps call, registered by the features that own them (the
// composition root registers the game's), so that the steps stay content.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/tutorial/TutorialStep.h"

class DialogTutorial;
class GameObject;
class Tutorial;

struct TutorialActionCall {
    Tutorial* tutorial = nullptr;
    const TutorialAction* action = nullptr;
    // What the running step points at, when it points at something and it is on screen.
    GameObject* target = nullptr;
    // The running step's dialog, when it has one.
    DialogTutorial* dialog = nullptr;
};

class TutorialActions {
public:
    using Handler = std::function<void(const TutorialActionCall&)>;

    // Replaces an action of the same name.
    static void Register(const std::string& name, Handler handler);
    static bool Has(const std::string& name);
    // Runs the action; false (logged) for a name nobody registered.
    static bool Run(const TutorialActionCall& call);
    static std::vector<std::string> Names();
    // The tutorials' own actions ("CompleteTutorial", "TutDone"); registered once per run.
    static void RegisterCore();
};
