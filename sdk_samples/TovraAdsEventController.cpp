/*
 * Turns the in-house ad events into log lines. OnStarted subscribes to the static events and keeps
 * the ids they return; OnDestroyed uses those ids to unsubscribe, so a new subscription needs its
 * own id field and its own Remove.
 */
#include "sdk_samples/TovraAdsEventController.h"

#include "engine/log/Log.h"
#include "sdk/AdInhouseController.h"

namespace {
std::string JsonOf(const TovraAdsData& data) {
    // Indent -1 keeps the record on one line. The replace handler swaps invalid UTF-8 for a
    // replacement character, where the default one would throw out of the log handler.
    return data.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

void TovraAdsEventController::OnStarted() {
    click_ = AdInhouseController::OnAdClickEvent.Add(
        [](const TovraAdsData& d) { Log::Info("Click Ad: {}", JsonOf(d)); });
    opened_ = AdInhouseController::OnAdOpenedEvent.Add(
        [](const TovraAdsData& d) { Log::Info("Opened Ad: {}", JsonOf(d)); });
    close_ = AdInhouseController::OnAdCloseEvent.Add(
        [](const TovraAdsData& d) { Log::Info("Close Ad: {}", JsonOf(d)); });
    openFail_ = AdInhouseController::OnAdOpenFailEvent.Add(
        [](const TovraAdsData& d, const std::exception& e) {
            Log::Error("Open Ad {} fail: {}", d.fileName, e.what());
        });
    loadFail_ = AdInhouseController::OnAdLoadFailEvent.Add(
        [](const std::exception& e) { Log::Error("exception: {}", e.what()); });
}

void TovraAdsEventController::OnDestroyed() {
    AdInhouseController::OnAdClickEvent.Remove(click_);
    AdInhouseController::OnAdOpenedEvent.Remove(opened_);
    AdInhouseController::OnAdCloseEvent.Remove(close_);
    AdInhouseController::OnAdOpenFailEvent.Remove(openFail_);
    AdInhouseController::OnAdLoadFailEvent.Remove(loadFail_);
}
