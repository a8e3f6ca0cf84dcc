// The streak character's speech bubble: a tap types out a random line (every line once before
// any repeats; a tap while typing shows the whole line), and each refresh of the popup types a
// farewell line for the level.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

struct ConsecutiveDailyRewardFarewell {
    std::vector<std::string> options;
};

class CommunicationButton : public CoreBehaviour {
public:
    static constexpr double kCharacterDelay = 0.015;

    bool isShowDialog = false;
    bool canCloseDialog = true;
    std::vector<std::string> listDialogLocalizedString;
    Ref<GameObject> dialogObject;
    Ref<Text> dialogContentText;
    RoutineHandle showDialogRoutine;
    int currentTextIndex = 0;
    std::vector<int> usedTextIndices;
    // One entry per level; the last holds the lines for a return after missed days.
    std::vector<ConsecutiveDailyRewardFarewell> listYappingFarewellLocalizedString;

    // The tap handler.
    void ShowMessageDialog();
    void ShowNextRandomText();
    int GetRandomTextIndex();
    void ShowText(const std::string& text);
    void StartTextWritingEffect();
    void StartTextWritingEffect(const std::string& text);
    void StopTextWritingEffect();
    Routine TextWritingEffectRoutine(std::string textToShow);
    void ShowFarewell(int level1Based, bool isMissingDays);
    std::string PickRandomFarewellForLevel(int level1Based, bool isMissingDays) const;
};
