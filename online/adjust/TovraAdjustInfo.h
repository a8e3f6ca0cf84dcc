// Connects the attribution SDK to the game-services SDK: at the SDK's first configuration
// reply it starts attribution (in the reply's environment) with the device's identity as
// global parameters and reports its settings; it reports the attribution and, in the sandbox,
// each event's result to the SDK; and it sends the attribution events of the tracking table
// ("p-tracking") at level starts, ad impressions and retention days. Placed in "Loading" and
// kept across scene loads.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/ActionSubscriptions.h"
#include "platform/attribution/AttributionRecords.h"
#include "sdk/AnalyticsRecords.h"

class AttributionConfig;
struct ConfigResponse;

// One row of the tracking table.
struct PTrackingItem {
    std::string eventName;
    std::string eventToken;
    void FromJson(const nlohmann::json& j);
};

class TovraAdjustInfo : public Behaviour {
public:
    static constexpr const char* pluginVersion = "0.0.0.3";
    // Under the content folder.
    static constexpr const char* kTrackingTable = "resources/p-tracking.txt";

    AttributionEnvironment adjustEnvironment = AttributionEnvironment::Production;
    Ref<AttributionConfig> adjustObj;
    std::map<std::string, PTrackingItem> dictPtracking;
    // Tokens of the once-only events this install has sent.
    std::vector<std::string> eventOnlyOne;

    static std::string GetPluginVersion() { return pluginVersion; }

    void TovraCore_OnGetConfig(const ConfigResponse& configResponse);
    void TovraCore_OnLoginSuccess();
    void TovraAnalytics_OnMainLevelLog(const std::string& level, LevelTrackingStatus status);
    void TovraAnalytics_OnAdimpressionLog(const std::string& targetLevel,
                                          const std::string& adType);
    void OnAttributionChangedDelegate(const AttributionData& attribution);
    void OnEventSuccess(const AttributionEventResult& result);
    void OnEventFailure(const AttributionEventResult& result);

    // Reads the tracking table; a missing or duplicated one loads nothing (logged).
    void LoadPTrackingDict();
    void LoadPTrackingDict(const std::string& text);
    // Whether attribution was started by this object (at most once per run).
    bool Started() const { return started_; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void LoadEventSend();
    void SetAdjustInfo();
    void InitAdjustSdk(AttributionEnvironment environment);
    void SetUpEventListener();
    // The table's token of `eventName`, empty when the table has none.
    std::string TokenOf(const std::string& eventName) const;
    void SendAdjustEvent(const std::string& token);
    void AddEventOnlyOne(const std::string& token);
    bool SentOnce(const std::string& token) const;
    // Sends the once-only event of `eventName` unless it went before.
    void SendOnce(const std::string& eventName);
    // The impression counters of one ad kind.
    void CountImpression(const char* everyName, const char* countKey, const char* nthPrefix,
                         const char* dayName, const char* dayKey);
    void DailyImpression(const char* dayName, const char* dayKey);

    // The one glue of the run: "Loading" built again (a cloud restore) makes a second, which
    // removes itself rather than attach its handlers twice.
    static inline Ref<TovraAdjustInfo> instance_;
    bool started_ = false;
    ActionSubscriptions sdkSubscriptions_;
    ActionSubscriptions analyticsSubscriptions_;
};
