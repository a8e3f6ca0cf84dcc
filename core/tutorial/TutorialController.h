// Shows due feature-unlock panels and tutorials. The tutorials come with their own feature;
// what other screens ask of the controller is here.
#pragma once

#include <string>

#include "core/base/Singleton.h"

class UnlockCondition;

class TutorialController : public Singleton<TutorialController> {
public:
    // A tutorial is on screen: prompts and offers wait.
    bool tutorialShowing = false;

    // Shows the panel of a feature that has just been unlocked, then emits `eventName` when
    // one is given. Without the tutorials' panels the feature is only remembered as shown.
    virtual void ShowUnlockNewFeaturePanel(UnlockCondition* unlockCondition,
                                           const std::string& eventName = "");
};
