/*
 * Chooses the banner's sentence from the previous and current streak levels and fades it in or
 * out. Show activates the object before starting its tweens, and Hide deactivates it again once
 * the text has shrunk.
 */
#include "live/daily_reward/StreakInformation.h"

#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/localization/Localization.h"
#include "engine/tween/Tween.h"

std::string StreakInformation::GetQuantityLocalizedText(int previousLevel, int currentLevel) const {
    if (previousLevel == 0 && currentLevel == 0)
        return Utilities::GetLocalizedString(day1LocalizedString);
    // Staying on the last level has its own text, as there is no further day to name.
    if (previousLevel == kMaxLevel && currentLevel == kMaxLevel)
        return Utilities::GetLocalizedString(maxStreakLocalizedString);
    LocalizedTextInfor text(previousLevel < currentLevel ? streakUpLocalizedString
                                                         : streakDownLocalizedString);
    // Levels 2 to 3 give x = 3 and y = 4 in the streak-up text; levels 4 to 0 give x = 5 and y = 1
    // in the streak-down text.
    text.SetParameter("x", std::to_string(previousLevel + 1));
    text.SetParameter("y", std::to_string(currentLevel + 1));
    return Utilities::GetLocalizedString(text);
}

void StreakInformation::Show(int previousLevel, int currentLevel) {
    GetGameObject()->SetActive(true);
    Text* text = streakContentText.Get();
    if (text) text->SetText(GetQuantityLocalizedText(previousLevel, currentLevel));
    if (CanvasGroup* g = canvasGroup.Get()) Tween::Fade(g, 1, 0.5f).SetUpdate(true);
    if (text) Tween::Scale(text->GetTransform(), 1.0f, 0.3f).SetUpdate(true);
}

void StreakInformation::Hide() {
    if (CanvasGroup* g = canvasGroup.Get()) Tween::Fade(g, 0, 0.3f).SetUpdate(true);
    // The tween may finish after the banner is gone, so the callback holds a reference and checks
    // it first.
    Ref<StreakInformation> self(this);
    auto deactivate = [self] {
        if (StreakInformation* live = self.Get()) live->GetGameObject()->SetActive(false);
    };
    if (Text* text = streakContentText.Get())
        Tween::Scale(text->GetTransform(), 0.0f, 0.3f).SetUpdate(true).OnComplete(deactivate);
    else
        deactivate();
}
