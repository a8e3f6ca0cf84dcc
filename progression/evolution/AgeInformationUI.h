// One tile of the evolution ladder: an age's icon, name, "timeline-age" label, connector lines
// and reward icons, drawn locked, next or reached by the player's age.
#pragma once

#include <vector>

#include "battle/popups/AgeInformationPopup.h"
#include "core/base/CoreBehaviour.h"
#include "core/ui/RewardObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Age;

class AgeInformationUI : public CoreBehaviour {
public:
    static constexpr float kNextAgeTint = 0.4f;

    const Age* age = nullptr;
    // One reward icon (a template outside the scene).
    const RewardObject* rewardObjectTemplate = nullptr;
    Ref<Transform> backgroundTransform;
    Ref<Transform> rewardsTransform;
    Ref<Image> ageImage;
    Ref<Image> topLine;
    Ref<Image> bottomLine;
    Ref<Text> ageNameText;
    Ref<Text> battleIdText;
    Ref<AgeInformationPopup> ageInformationPopup;
    std::vector<Ref<RewardObject>> rewardObjects;

    // (Re)draws the tile for `shown` with the player's progress.
    void Init(const Age* shown);
    // Grays the image fully or not at all.
    static void SetGrayscale(Image* image, bool grayscale);
    // The tile's tap: the age's information popup.
    void OnOpenAgeInformationPopup();

protected:
    // Each copy binds its own tap.
    void OnCreated() override;
};
