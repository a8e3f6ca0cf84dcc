// Shows due feature-unlock panels and tutorials.
#pragma once

#include "core/base/Singleton.h"

class TutorialController : public Singleton<TutorialController> {
public:
    // A tutorial is on screen; the login calendars wait until it is over.
    bool tutorialShowing = false;
};
