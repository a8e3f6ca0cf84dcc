// What the attribution stand-in is given (an event, an ad revenue, the start options) and what
// it answers (the attribution, an event's result).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class AttributionEnvironment { Sandbox = 0, Production = 1 };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

// "Sandbox" or "Production".
std::string EnvironmentName(AttributionEnvironment environment);

using AttributionParameters = std::vector<std::pair<std::string, std::string>>;

// Where the install came from, as the service attributes it.
struct AttributionData {
    std::string trackerToken, trackerName, network, campaign, adgroup, creative, clickLabel,
        costType, costCurrency, fbInstallReferrer, adid;
    std::optional<double> costAmount;
    bool operator==(const AttributionData&) const = default;
};

// The answer to one event: the service's message and time, and what it was sent with.
struct AttributionEventResult {
    std::string message, timestamp, adid, eventToken, callbackId;
    // Only for failures: whether the stand-in will send it again (it never does once refused).
    bool willRetry = false;
};

class AttributionEvent {
public:
    explicit AttributionEvent(std::string eventToken) : eventToken_(std::move(eventToken)) {}
    void AddCallbackParameter(const std::string& key, const std::string& value);
    // The id the service counts the event under; one is made when none is set.
    void SetCallbackId(const std::string& id) { callbackId_ = id; }
    const std::string& EventToken() const { return eventToken_; }
    const std::string& CallbackId() const { return callbackId_; }
    const AttributionParameters& CallbackParameters() const { return parameters_; }

private:
    std::string eventToken_;
    std::string callbackId_;
    AttributionParameters parameters_;
};

class AttributionAdRevenue {
public:
    // The mediation SDK the revenue comes through, e.g. "applovin_max_sdk".
    explicit AttributionAdRevenue(std::string source) : source_(std::move(source)) {}
    void SetRevenue(double revenue, const std::string& currency);
    void AddCallbackParameter(const std::string& key, const std::string& value);

    std::string adRevenueNetwork;
    std::string adRevenueUnit;
    std::string adRevenuePlacement;

    const std::string& Source() const { return source_; }
    double Revenue() const { return revenue_; }
    const std::string& Currency() const { return currency_; }
    const AttributionParameters& CallbackParameters() const { return parameters_; }

private:
    std::string source_;
    double revenue_ = 0;
    std::string currency_;
    AttributionParameters parameters_;
};

// What Start is given.
struct AttributionOptions {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    std::function<void(const AttributionData&)> onAttributionChanged;
    std::function<void(const AttributionEventResult&)> onEventSuccess;
    std::function<void(const AttributionEventResult&)> onEventFailure;
};
