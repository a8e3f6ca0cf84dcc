// The builders' enumeration names.
#include "sdk/AnalyticsRecords.h"

// The switch has no default, so a number cast into the type that matches no member leaves it and
// is written as digits. A member added to LevelTrackingStatus needs its own case here, or it too
// comes out as a number.
std::string EnumName(LevelTrackingStatus value) {
    switch (value) {
        case LevelTrackingStatus::start:
            return "start";
        case LevelTrackingStatus::win:
            return "win";
        case LevelTrackingStatus::lose:
            return "lose";
        case LevelTrackingStatus::quit:
            return "quit";
    }
    return std::to_string(static_cast<int>(value));
}

std::string EnumName(TaskQuestStatus value) {
    switch (value) {
        case TaskQuestStatus::start:
            return "start";
        case TaskQuestStatus::candone:
            return "candone";
        case TaskQuestStatus::done:
            return "done";
    }
    // Reached only when no case matched: a value cast from 7 comes out as "7".
    return std::to_string(static_cast<int>(value));
}

// AdType numbers its members from 1, so a zero-initialised value matches no case and gives "0",
// not "interstitial".
std::string EnumName(AdType value) {
    switch (value) {
        case AdType::interstitial:
            return "interstitial";
        case AdType::videoReward:
            return "videoReward";
        case AdType::banner:
            return "banner";
        case AdType::interstitialReward:
            return "interstitialReward";
        case AdType::native:
            return "native";
        case AdType::appOpenAd:
            return "appOpenAd";
        case AdType::collapsibleBanner:
            return "collapsibleBanner";
        case AdType::MREC:
            return "MREC";
        case AdType::offerWall:
            return "offerWall";
        case AdType::banner300x250:
            return "banner300x250";
    }
    return std::to_string(static_cast<int>(value));
}

// These names keep the capitals of the enumerators, unlike those of the functions above, and
// AdPlatform also starts at 1, so 0 gives "0".
std::string EnumName(AdPlatform value) {
    switch (value) {
        case AdPlatform::Ironsource:
            return "Ironsource";
        case AdPlatform::Applovin:
            return "Applovin";
        case AdPlatform::GoogleMobileAds:
            return "GoogleMobileAds";
    }
    return std::to_string(static_cast<int>(value));
}
