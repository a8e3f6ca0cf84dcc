// One paid ad impression fanned out to the cloud analytics, the attribution service and the
// SDK. The four getters (target level, group, sub-group, user type) are read only when the
// SDK's log is built; any of them may be absent.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdInfo.h"

class AttributionAdRevenue;

using ImpressionTextGetter = std::function<std::string()>;

class MAXImpressionTracking {
public:
    // An absent record does nothing.
    static void LogImpression(const AdInfo* impressionData,
                              const ImpressionTextGetter& getTargetLevel,
                              const ImpressionTextGetter& getGroup,
                              const ImpressionTextGetter& getSubGroup,
                              const ImpressionTextGetter& getUserType);
    static void LogImpression(const std::string& adSource, const std::string& adUnitName,
                              const std::string& adFormat, const std::string& placement,
                              double revenue, const ImpressionTextGetter& getTargetLevel,
                              const ImpressionTextGetter& getGroup,
                              const ImpressionTextGetter& getSubGroup,
                              const ImpressionTextGetter& getUserType);
};

// The cloud analytics' "ad_impression", once the cloud service is ready.
class FirebaseImpressionTracking {
public:
    static void LogImpression(const std::string& ad_platform, const std::string& ad_source,
                              const std::string& ad_unit_name, const std::string& ad_format,
                              double revenue, const std::string& currencyCode);
};

// The attribution service's ad revenue; the placement only when there is one.
class AdjustImpressionTracking {
public:
    static void LogImpression(AttributionAdRevenue& record, const std::string& adSource,
                              const std::string& adUnitName, const std::string& adFormat,
                              double revenue, const std::string& currencyCode,
                              const std::string& placement);
};

// The SDK's "ad_impression_log"; nothing at all without a target-level getter.
class TovraImpressionTracking {
public:
    static void LogImpression(const std::string& adPlatform, const std::string& adSource,
                              const std::string& adFormat, double revenue,
                              const ImpressionTextGetter& getTargetLevel,
                              const ImpressionTextGetter& getGroup,
                              const ImpressionTextGetter& getSubGroup,
                              const ImpressionTextGetter& getUserType);
};
