// The streak banner of the login streak: how the level changed today, faded in and out.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

class StreakInformation : public CoreBehaviour {
public:
    // The last level of a seven-level streak.
    static constexpr int kMaxLevel = 6;

    Ref<Text> streakContentText;
    std::string day1LocalizedString;
    std::string streakUpLocalizedString;
    std::string streakDownLocalizedString;
    std::string maxStreakLocalizedString;
    Ref<CanvasGroup> canvasGroup;

    void Show(int previousLevel, int currentLevel);
    void Hide();
    // The banner's text for a change between two 0-based levels (day numbers are 1-based).
    std::string GetQuantityLocalizedText(int previousLevel, int currentLevel) const;
};
