#include "platform/cloud/CloudAnalytics.h"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/log/Log.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudHttp.h"
#include "platform/device/DeviceInfo.h"

namespace {
std::unique_ptr<CloudAnalytics>& Instance() {
    static std::unique_ptr<CloudAnalytics> instance;
    return instance;
}
}  // namespace

CloudAnalytics& CloudAnalytics::DefaultInstance() {
    if (!Instance()) Instance().reset(new CloudAnalytics());
    return *Instance();
}

void CloudAnalytics::ResetDefaultInstance() {
    Instance().reset();
}

CloudAnalytics::~CloudAnalytics() {
    *alive_ = false;
}

void CloudAnalytics::LogEvent(const std::string& name, std::vector<AnalyticsParameter> parameters) {
    if (!CloudSettings::IsUsableUrl(CloudApp::Settings().backendUrl)) return;
    pending_.push_back({name, std::move(parameters)});
    if (flushPosted_) return;
    flushPosted_ = true;
    std::weak_ptr<bool> alive = alive_;
    MainThreadQueue::Post([this, alive] {
        if (!alive.expired()) Flush();
    });
}

void CloudAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties_[name] = value;
}

void CloudAnalytics::Flush() {
    flushPosted_ = false;
    if (pending_.empty()) return;
    // One batch on its way at a time: a later one sent beside it could reach the backend first
    // and store its events ahead of earlier ones. The events wait for the answer; one that
    // never comes (the HTTP client shut down) holds them no longer than the request could take.
    const auto now = std::chrono::steady_clock::now();
    if (inFlight_ && now < inFlightUntil_) return;
    nlohmann::json events = nlohmann::json::array();
    for (const Event& event : pending_) {
        nlohmann::json params = nlohmann::json::object();
        for (const auto& p : event.parameters)
            std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
        events.push_back({{"name", event.name}, {"params", params}});
    }
    size_t count = pending_.size();
    pending_.clear();
    nlohmann::json body = {{"appInstanceId", DeviceInfo::DeviceUniqueIdentifier()},
                           {"events", events}};
    if (!userProperties_.empty()) body["userProperties"] = userProperties_;
    const uint64_t batch = ++lastBatch_;
    inFlight_ = batch;
    inFlightUntil_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(CloudHttp::kTimeoutSeconds + 1));
    std::weak_ptr<bool> alive = alive_;
    CloudHttp::Send("POST", "/cloud/v1/analytics/events", body.dump(), {},
                    CloudHttp::kTimeoutSeconds, [this, alive, batch, count](const HttpResponse& r) {
                        if (r.status != 200)
                            Log::Debug("cloud analytics: {} events not delivered ({})", count,
                                       r.status ? std::to_string(r.status) : r.error);
                        if (alive.expired() || inFlight_ != batch) return;
                        inFlight_.reset();
                        // What was logged meanwhile goes now, in one batch.
                        Flush();
                    });
}
