// A source of rewarded videos, as the SDK's ad manager and the game's mediation controllers see it.
#pragma once

#include <functional>

class IVideoRewardAd {
public:
    virtual ~IVideoRewardAd() = default;
    // Asks the source to fetch a video; a source already loading or ready does nothing.
    virtual void LoadRewardedVideo() = 0;
    // Whether a video can be shown now.
    virtual bool IsVideoRewardAdsReady() = 0;
    // Shows the ready video. `onUserEarnedReward` runs when the source grants the reward,
    // `onAdClosed` when the video leaves the screen; with nothing ready neither ever runs.
    // Either may be empty.
    virtual void ShowVideoAds(std::function<void()> onUserEarnedReward,
                              std::function<void()> onAdClosed) = 0;
};
