// Every skill card and the battle's skill buttons.
#pragma once

#include "core/base/Singleton.h"

class SkillCardController : public Singleton<SkillCardController> {
protected:
    // Deliberately does not register itself: the first use finds the scene's instance.
    void OnCreated() override {}
};
