// The rating prompt: five stars; the first rating of the install pays 40 gems, and five stars
// open the app's store page.
#pragma once

#include <vector>

#include "core/popups/BigPopup.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

class AppRatingPopup : public BigPopup {
public:
    static constexpr int kFirstRatingGems = 40;
    static constexpr const char* kPlacement = "rating_first_time";
    static constexpr float kHandDelaySeconds = 4.583f;
    static constexpr float kStarStepSeconds = 0.04f;
    static constexpr float kAfterStarsSeconds = 0.517f;

    // A pointer hint shown when no star is pressed for a while.
    Ref<GameObject> hand;
    // Shows the first-rating gift.
    Ref<GameObject> giftBadge;
    // Five buttons; each one's second child is its lit star.
    std::vector<Ref<Button>> starButtons;

    // "FirstTimeRate" holds 1: the player has rated and got the gift.
    static bool RatingFirstTime();
    static void SetRatingFirstTime(bool value);

    // Star button 0 to 4.
    void OnRating(int starId);
    // The app's page in the store, over https through the system browser.
    static void DirectlyOpen();
    bool Rated() const { return rated_; }

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    Routine ShowHandLater();
    Routine Rate(int starId);
    void LightStar(int index, bool lit);
    bool rated_ = false;
};
