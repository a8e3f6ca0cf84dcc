/*
 * Reports one paid impression to three services in turn: Firebase, the attribution service and
 * Tovra's own analytics. The overload taking a record unpacks it and hands over to the one taking
 * separate values, which calls the three trackers. Each tracker has its own condition for what it
 * sends, so one that sends nothing does not hold back the next. No state is kept between
 * impressions.
 */
#include "online/max/MAXImpressionTracking.h"

#include "online/firebase/FirebaseServiceController.h"
#include "platform/attribution/Attribution.h"
#include "platform/cloud/CloudAnalytics.h"
#include "sdk/TovraAnalytics.h"

void MAXImpressionTracking::LogImpression(const AdInfo* impressionData,
                                          const ImpressionTextGetter& getTargetLevel,
                                          const ImpressionTextGetter& getGroup,
                                          const ImpressionTextGetter& getSubGroup,
                                          const ImpressionTextGetter& getUserType) {
    // Checked before the fields are read below; the getters are passed on without being called.
    if (!impressionData) return;
    LogImpression(impressionData->networkName, impressionData->adUnitIdentifier,
                  impressionData->adFormat, impressionData->placement, impressionData->revenue,
                  getTargetLevel, getGroup, getSubGroup, getUserType);
}

void MAXImpressionTracking::LogImpression(
    const std::string& adSource, const std::string& adUnitName, const std::string& adFormat,
    const std::string& placement, double revenue, const ImpressionTextGetter& getTargetLevel,
    const ImpressionTextGetter& getGroup, const ImpressionTextGetter& getSubGroup,
    const ImpressionTextGetter& getUserType) {
    // Revenue is passed on unscaled and labelled as US dollars, here and for the attribution
    // record, so the caller must supply it in that currency.
    FirebaseImpressionTracking::LogImpression("AppLovin", adSource, adUnitName, adFormat, revenue,
                                              "USD");
    // A new record for each impression, so a placement or callback parameter from an earlier one
    // cannot carry over.
    AttributionAdRevenue record("applovin_max_sdk");
    AdjustImpressionTracking::LogImpression(record, adSource, adUnitName, adFormat, revenue, "USD",
                                            placement);
    // This tracker takes no ad unit, placement or currency; it gets the getters instead, which the
    // other two do not need.
    TovraImpressionTracking::LogImpression("AppLovin", adSource, adFormat, revenue, getTargetLevel,
                                           getGroup, getSubGroup, getUserType);
}

void FirebaseImpressionTracking::LogImpression(const std::string& ad_platform,
                                               const std::string& ad_source,
                                               const std::string& ad_unit_name,
                                               const std::string& ad_format, double revenue,
                                               const std::string& currencyCode) {
    FirebaseServiceController* firebase = FirebaseServiceController::Instance();
    // An impression that arrives before Firebase is ready is dropped for this service, not queued
    // for later.
    if (!firebase || !firebase->IsFirebaseReady()) return;
    // These are the event and parameter names Google Analytics predefines for ad revenue; a
    // renamed parameter would be treated as a custom one. The revenue goes in as a number, with
    // its currency beside it.
    CloudAnalytics::DefaultInstance().LogEvent("ad_impression", {{"ad_platform", ad_platform},
                                                                 {"ad_source", ad_source},
                                                                 {"ad_unit_name", ad_unit_name},
                                                                 {"ad_format", ad_format},
                                                                 {"value", revenue},
                                                                 {"currency", currencyCode}});
}

// Fills the caller's record and sends it. The tracking call comes last because fields set after it
// would miss the report.
void AdjustImpressionTracking::LogImpression(AttributionAdRevenue& record,
                                             const std::string& adSource,
                                             const std::string& adUnitName,
                                             const std::string& adFormat, double revenue,
                                             const std::string& currencyCode,
                                             const std::string& placement) {
    record.SetRevenue(revenue, currencyCode);
    record.adRevenueNetwork = adSource;
    record.adRevenueUnit = adUnitName;
    // Left unset when empty, so the report does not carry a blank placement.
    if (!placement.empty()) record.adRevenuePlacement = placement;
    record.AddCallbackParameter("ad_format", adFormat);
    Attribution::TrackAdRevenue(record);
}

void TovraImpressionTracking::LogImpression(const std::string& adPlatform,
                                            const std::string& adSource,
                                            const std::string& adFormat, double revenue,
                                            const ImpressionTextGetter& getTargetLevel,
                                            const ImpressionTextGetter& getGroup,
                                            const ImpressionTextGetter& getSubGroup,
                                            const ImpressionTextGetter& getUserType) {
    if (!getTargetLevel) return;
    const std::string targetLevel = getTargetLevel();
    // A missing getter gives an empty text. The test is needed because calling an empty
    // std::function throws std::bad_function_call.
    const std::string group = getGroup ? getGroup() : "";
    const std::string subGroup = getSubGroup ? getSubGroup() : "";
    const std::string userType = getUserType ? getUserType() : "";
    // The user type goes between group and sub-group here, unlike the order of the getters. All
    // three are strings, so a swap would compile and mix up the reported values.
    TovraAnalytics::AdImpressionLog(targetLevel, adPlatform, adSource, adFormat, revenue, group,
                                    userType, subGroup);
}
