// The game's clock and time scale. The clock is the device's until the world-time service has
// answered once in the run, and from then on that answer advanced by the real time since the
// app started. The time scale is normal, paused (for popups that freeze the game) or fast
// (a battle in progress with fast speed on).
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Singleton.h"
#include "engine/time/DateTime.h"

struct HttpResponse;

class TimeController : public SingletonPersistent<TimeController> {
public:
    static constexpr float kNormalTimeScale = 1.0f;
    static constexpr float kPausedTimeScale = 0.0f;
    // Fast speed runs the battle at 1.5 times, not twice, the normal speed.
    static constexpr float kFastTimeScale = 1.5f;
    static constexpr double kRequestTimeoutSeconds = 5.0;
    // The endpoint that answers for the caller's address.
    static constexpr const char* kApiPath = "/api/ip";
    // Overrides the settings file's host; set but empty, no service is asked.
    static constexpr const char* kUrlEnvironment = "LANE_BATTLE_WORLD_TIME_URL";
    // Under the content folder: {"url": "http://host:port"}.
    static constexpr const char* kSettingsFile = "settings/world_time.json";

    // The world-time endpoint, set from the settings when the controller is created; empty
    // when none is configured (the device clock is used).
    std::string API_URL;
    double requestTimeoutSeconds = kRequestTimeoutSeconds;

    // The game's current local time.
    DateTime GetDateTimeNow() const;
    // The same as GetDateTimeNow.
    DateTime GetCurrentDateTime() const { return GetDateTimeNow(); }
    // The date of the game clock at 00:00.
    DateTime GetDateTimeToday() const;
    // The network time has been received in this run.
    bool IsTimeLodaed() const { return timeLoaded_; }

    // Fast (1.5) while the battle is in progress and the player has fast speed on, else
    // normal (1). Popups that froze the game call it when they close.
    void CalculateTimeScale();
    // Stops game time (0). Popups that freeze the game call it when they open.
    void PauseTimeScale();

    // Reads the service's "datetime": the date at the start and the first time of day, joined
    // as "yyyy-MM-dd HH:mm:ss" (the fraction and the zone dropped, so the wall clock of the
    // service with no zone); text without both is parsed as it is.
    static bool TryParseApiDateTime(const std::string& text, DateTime& result);
    // The world-time host: LANE_BATTLE_WORLD_TIME_URL when set, else the services' address of
    // this run (--services-url, LANE_BATTLE_SERVICES_URL) when given, else the settings file's
    // "url".
    static std::string WorldTimeHost();

    // Sends the one request of the run; later calls do nothing. Started on the first frame.
    void GetRealDateTimeFromAPI();

protected:
    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;
    // When the app may not run in the background (Application::RunInBackground false), losing
    // the focus pauses the game and getting it back restores the time scale through
    // CalculateTimeScale, as a phone does; a game a popup had frozen stays frozen.
    void OnAppPaused(bool paused) override;

private:
    void OnWorldTimeAnswer(const HttpResponse& response);

    bool pausedByFocus_ = false;
    float scaleBeforeFocusLoss_ = kNormalTimeScale;

    DateTime _currentDateTime;
    bool timeLoaded_ = false;
    bool fetchStarted_ = false;
    uint64_t requestId_ = 0;
};
