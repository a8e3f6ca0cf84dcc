// The evolution screen: the ages of the player's timeline as a ladder of tiles (the last age on
// top), the evolve button that buys the next age and grants its rewards, and, in the last age,
// the travel button to the next timeline once the campaign's last battle has been won.
#pragma once

#include <string>
#include <vector>

#include "core/screens/State.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progression/evolution/AgeInformationUI.h"

class Age;
class Timeline;
class VerticalLayoutGroup;

class EvolutionState : public State {
public:
    static constexpr float kBlockSeconds = 1.8f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kShineDelaySeconds = 0.6f;
    static constexpr float kShineSeconds = 1.2f;

    std::string travelToNextTimelineLocalizedString1;
    std::string travelToNextTimelineLocalizedString2;
    const GameObject* portalObjectTemplate = nullptr;
    Ref<Transform> ageInformationUIsGroup;
    Ref<Image> currentAgeBackground;
    Ref<ScrollRect> ageInformationUIsScrollRect;
    Ref<Text> priceToEvolveText;
    Ref<Text> travelToNextTimelineText;
    Ref<ButtonStatus> evolveButton;
    Ref<ButtonStatus> travelToNextTimelineButton;
    const AgeInformationUI* ageInformationUITemplate = nullptr;
    std::vector<Ref<AgeInformationUI>> ageInformationUis;
    // Where the snaps put the current age, from the viewport's centre.
    Vector2 focusOffset{0, 0};

    void UpdateStatus();
    // The evolve button: pays the next age's cost in its item, raises the age and grants the
    // age's rewards. Nothing without the price or in the last age.
    void OnEvolve();
    // The travel button: only in the last age, while travel is allowed and the timeline is not
    // the last one, raises the timeline and reloads "Game".
    void OnTravelToNextTimeline();
    void ShowUserInforPopup();

    const Timeline* CurrentTimeline() const;
    AgeInformationUI* TileOf(int ageId) const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    void Focus(int ageId);
    float BackgroundHeightFor(int ageId) const;
    void PromptForAccount();
};
