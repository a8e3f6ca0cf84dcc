// Cloud analytics: named events with text, integer and floating parameters. The events of one
// frame go to the backend in one POST at the start of the next frame; while one is on its way,
// the later events wait for its answer and go together, so the backend stores them in the order
// they were logged. Without a backend they are dropped. Send failures are not reported to the
// caller.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

class CloudAnalytics {
public:
    static CloudAnalytics& DefaultInstance();
    static void ResetDefaultInstance();
    ~CloudAnalytics();

    // Standard names the analytics service knows.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kEventEarnVirtualCurrency = "earn_virtual_currency";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kParameterValue = "value";
    static constexpr const char* kParameterItemName = "item_name";

    void LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters = {});
    // A user property, sent with every later batch of events.
    void SetUserProperty(const std::string& name, const std::string& value);
    // Events logged and not sent yet.
    size_t Pending() const { return pending_.size(); }

private:
    CloudAnalytics() = default;
    void Flush();

    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };
    std::vector<Event> pending_;
    std::map<std::string, std::string> userProperties_;
    bool flushPosted_ = false;
    // The batch on its way, and until when its answer is awaited.
    uint64_t lastBatch_ = 0;
    std::optional<uint64_t> inFlight_;
    std::chrono::steady_clock::time_point inFlightUntil_{};
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
