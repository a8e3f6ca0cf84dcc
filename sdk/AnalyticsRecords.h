// The small plain records of the analytics builders and the in-house ad reports, and the
// enumerations the builders write.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/Constants.h"

// One entry of the counter event; the member name keeps the services' spelling.
struct CounterItem {
    std::string paramterName;
    int64_t value = 0;
    CounterItem(std::string paramterName, int64_t value)
        : paramterName(std::move(paramterName)), value(value) {}
    nlohmann::ordered_json ToJson() const {
        return {{"paramterName", paramterName}, {"value", value}};
    }
};

enum class AdsActionType { Show = 1, Click = 2 };

// One report of an in-house ad: the campaign, what happened (an AdsActionType) and the ad type.
struct ActionAdsData {
    enum class AdsActionType { Show = 1, Click = 2 };
    std::string campId;
    int32_t act = 0;
    int32_t type = 0;
    ActionAdsData(std::string campId, int32_t act, int32_t type)
        : campId(std::move(campId)), act(act), type(type) {}
    nlohmann::ordered_json ToJson() const {
        return {{"campId", campId}, {"act", act}, {"type", type}};
    }
};

enum class LevelTrackingStatus { start = 0, win = 1, lose = 2, quit = 3 };
enum class TaskQuestStatus { start = 0, candone = 1, done = 2 };
enum class AdActionType { start = 0, show = 1, click = 2, view = 3, end = 4 };
enum class FlowType { earn = 1, spend = 2 };
enum class AdPlatform { Ironsource = 1, Applovin = 2, GoogleMobileAds = 3 };

// Member names as the builders write them; a value that is no member gives its number.
std::string EnumName(LevelTrackingStatus value);
std::string EnumName(TaskQuestStatus value);
std::string EnumName(AdType value);
std::string EnumName(AdPlatform value);
