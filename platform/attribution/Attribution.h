// The attribution SDK's place: started once with an app token, it opens a session with the
// attribution service (which gives the device its adid and attribution), then sends events and
// ad revenue with the global callback parameters of the moment. Every report gets a callback
// id and is written to "<data>/attribution/pending.json" before it is sent; one that does not
// reach the service (no network, a 5xx) stays there and goes again with the same id, after a
// while or at the next run. Callbacks come from the frame loop, never inside the call.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/attribution/AttributionRecords.h"
#include "platform/attribution/AttributionSettings.h"

class Attribution {
public:
    // Reports tracked before this wait for it. A second Start in a process is ignored.
    static void Start(const AttributionOptions& options);
    static bool IsStarted();
    static const AttributionSettings& Settings();

    static void TrackEvent(const AttributionEvent& event);
    static void TrackAdRevenue(const AttributionAdRevenue& adRevenue);
    // Sent with every later report; a name given again takes the new value.
    static void AddGlobalCallbackParameter(const std::string& key, const std::string& value);

    // The device's adid, once the service has given one (the callback waits for it).
    static void GetAdid(std::function<void(const std::string&)> callback);
    // The version of this stand-in, through the callback in a later frame.
    static void GetSdkVersion(std::function<void(const std::string&)> callback);
    static std::string SdkVersion();
    // The last attribution the service gave, kept across runs.
    static std::optional<AttributionData> GetAttribution();

    // Reports written but not yet taken by the service.
    static size_t PendingCount();
    // Their JSON bodies, oldest first, each with "kind" ("event" or "ad_revenue") added.
    static std::vector<std::string> PendingBodies();
    // Sends what is pending now (the session first when it is missing).
    static void RetryNow();
    // Called once a frame by the stand-in's own object: retries on its timer.
    static void Update();

    // Forgets everything but the files (tests).
    static void ResetForTests();
};
