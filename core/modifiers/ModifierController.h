// The modifier kinds that change stats and the stat-change bars.
#pragma once

#include "core/base/Singleton.h"

class ModifierController : public Singleton<ModifierController> {
public:
    // Shows by how much the watched stats rose since the last check. The bars come with the
    // stat-change feature; until then the controller only counts the checks asked for.
    void CheckModifierChanges() { ++checks_; }
    int Checks() const { return checks_; }

private:
    int checks_ = 0;
};
