// The SDK object: the session state (settings, login record, bearer token, server clock), the
// request pipeline every client sends through, the configuration request, the login with its
// retries and relogin loop, the seconds clock of the duration trackers and the notifications.
#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/events/Action.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/time/DateTime.h"
#include "sdk/BackgroundRequest.h"
#include "sdk/ConfigResponse.h"
#include "sdk/Constants.h"
#include "sdk/EventJournal.h"
#include "sdk/EventQueue.h"
#include "sdk/LogUtil.h"
#include "sdk/LoginInfo.h"
#include "sdk/LoginResponse.h"
#include "sdk/RequestInfo.h"
#include "sdk/ScheduledTaskRunnerService.h"
#include "sdk/SdkRecords.h"
#include "sdk/TovraSerializer.h"
#include "sdk/Utils.h"

class Scene;
class TovraRequestResolver;

using TovraErrorCallback = std::function<void(int64_t status, const std::string& message)>;

class TovraBehaviour : public Behaviour {
public:
    // The shortest background interval the SDK accepts, from settings or the configuration.
    static constexpr int32_t kMinBackgroundIntervalMs = 1000;
    // The relogin loop waits this long after its first failed relogin, doubling up to the cap.
    static constexpr double kReloginFirstDelaySeconds = 1.0;
    static constexpr double kReloginMaxDelaySeconds = 60.0;
    static constexpr double kLoginRetrySeconds = 10.0;

    TovraBehaviour();
    ~TovraBehaviour() override;

    static TovraBehaviour* GetInstance();
    static void SetInstance(TovraBehaviour* instance);

    // The SDK's notifications (class-wide).
    static inline Action<> OnLoginSuccess;
    static inline Action<const std::string&> OnMaintain;
    static inline Action<const std::string&, int64_t, const std::string&> OnApiError;
    static inline Action<const ConfigResponse&> OnGetConfig;

    // Settings and identity.
    void SetAppId(const std::string& appId) { _appId = appId; }
    const std::string& GetAppId() const { return _appId; }
    void SetLogRuntime(bool on) { _logRuntime = on; }
    bool AllowLogRuntime() const { return _logRuntime; }
    void SetRequestTimeOut(int32_t seconds);
    int32_t GetRequestTimeOut() const { return _requestTimeOut; }
    void SetBackgroundInterval(int32_t milliseconds);
    void SetBackgroundIntervalMax(int32_t milliseconds);
    int32_t GetBackgroundInterval() const { return _backgroundInterval; }
    int32_t GetBackgroundIntervalMax() const { return _backgroundIntervalMax; }
    void SetLoginRetry(int32_t attempts) { _loginRetry = attempts; }
    void SetRequestContentType(RequestContentType type) { _requestContentType = type; }
    RequestContentType GetRequestContentType() const { return _requestContentType; }
    void SetUserClassify(const std::string& userClassify);
    const std::string& GetUserClassify() const { return _userClassify; }
    void SetInstallChannel(const std::string& installChannel);
    std::string GetInstallChannel();
    // The public IP-geolocation service's base address (its "/json" is asked).
    void SetGeoLocationBase(const std::string& base) { _geoLocationBase = base; }

    // Mediation and attribution details for the reports.
    void SetAdjustInfo(const AdjustInfo& info);
    void SetIronSourceInfo(const IronSourceInfo& info);
    void SetMAXInfo(const MAXInfo& info);
    void SetAdmobInfo(const AdmobInfo& info, const std::string& versionSdk);
    void SetFacebookInfo(const FacebookInfo& info, const std::string& versionSdk);
    void SetFirebaseInfo(const std::string& versionSdk);
    const AppInfo& GetAppInfo() const { return _appInfo; }
    const SDKVersion& GetSDKVersion() const { return _sdkVersion; }

    // Attribution id.
    void SetFunctionGetAdjustId(std::function<std::string()> getter);
    void SetFunctionGetAdjustId(
        std::function<void(std::function<void(const std::string&)>)> getter);
    void InvokeGetAdjustId();
    std::string GetTovraId();
    std::string GetAdjustId();

    // State.
    const std::string& GetAccessToken() const { return _tovraToken; }
    bool IsLoggedIn() const { return !_tovraToken.empty(); }
    Environment GetEnvironment() const { return _environment; }
    std::optional<DateTime> GetInstallDate() const { return _installDate; }
    bool IsTestDevice() const { return _isTest; }
    DateTime GetServerUtcTime() const;
    double GetDiffSecondWithServer() const { return _diffSecondWithServer; }
    static std::string GetTovraSDKVersion() { return kTovraSdkVersion; }
    static const std::optional<ConfigResponse>& GetCurrentConfig() { return _currentConfig; }
    const std::string& GetApplicationFolder() const { return _applicationFolder; }
    int32_t GetRetryCount() const { return _retryCount; }
    bool ShouldRelogin() const { return _shouldRelogin; }
    float GetTimeSendScore() const { return _timeSendScore; }
    void SetTimeSendScore(float seconds) { _timeSendScore = seconds; }
    // Whether a progress-event score may leave now: at most one per DelayTimeSendScore seconds.
    bool IsAllowSendScore() const {
        return _timeSendScore >= static_cast<float>(Constants::DelayTimeSendScore);
    }
    void ResetTimeSendScore() { _timeSendScore = 0; }
    std::string UserId;
    bool IsNewUser = false;
    bool IsAllowTracking = false;
    // The seconds clock of the duration trackers: +1 per real second while frames run.
    int32_t TimeCount = 0;
    int32_t GetTotalTimePlay();

    // Configuration (default answer when offline or on any failure; `onSuccess` always runs).
    virtual void GetConfig(std::function<void(const ConfigResponse&)> onSuccess,
                           const std::string& deviceId = "");
    void SetEnvironment(Environment environment);

    // Login.
    virtual void Init();
    virtual void Init(const std::string& deviceId);
    LoginInfo& GetLoginInfo();
    void Login();
    void ProcessLoginInfo(const LoginResponse& response);
    // Asks the relogin loop to log in again (the background upload does when its token is
    // refused); cleared by the next successful login.
    void RequestRelogin() { _shouldRelogin = true; }
    // Sends the test-device report again when this device is a test device.
    void SendAppInfo();

    // Full-screen ad marks: the time an ad takes is credited to session and play time.
    void OnApplicationPause();
    void OnApplicationResume();

    // The request pipeline: a routine to start on this object (see StartRequest). It checks
    // reachability (504) and, when `forceAuthen`, the token (403), sends once with the SDK's
    // time-out and headers, decodes the reply as T and reports every failure as a status and a
    // message after raising OnApiError.
    template <class T>
    Routine SendRequest(RequestInfo requestInfo, std::function<void(const T&)> onSuccess,
                        TovraErrorCallback onError, bool forceAuthen);
    template <class T>
    RoutineHandle StartRequest(RequestInfo requestInfo, std::function<void(const T&)> onSuccess,
                               TovraErrorCallback onError, bool forceAuthen) {
        return StartRoutine(SendRequest<T>(std::move(requestInfo), std::move(onSuccess),
                                           std::move(onError), forceAuthen));
    }
    void InvokeErrorCallback(const RequestInfo& requestInfo, int64_t statusCode,
                             const std::string& error, const TovraErrorCallback& errorCallback);

    virtual TovraRequestResolver& GetRequestResolver() = 0;

    // The SDK object's log operations (through LogUtil, so secrets are scrubbed).
    virtual void Log(const std::string& message) { LogUtil::Log(message); }
    virtual void LogError(const std::string& message) { LogUtil::LogError(message); }
    virtual void LogWarning(const std::string& message) { LogUtil::LogWarning(message); }
    virtual void LogException(const std::exception& e) { LogUtil::LogException(e); }
    virtual void LogRequestInfo(const RequestInfo& info, long code) {
        LogUtil::LogRequestInfo(this, info, code);
    }

    // ---- Analytics events: the queue, its journal and the background upload ----

    // The events waiting for upload, and their copy on disk (class-wide).
    static inline EventQueue requestQueue;
    static inline EventJournal eventJournal;
    // Journals the event, then queues it.
    static void AddLogRequestToQueue(EventItem item);
    // Sets the event's "installChannel" and appends it to the batch.
    void AddToBatch(std::vector<QueuedEvent>& batch, QueuedEvent item);
    // One background cycle: the queue flush, then (when it went well) the offline event files
    // and the saved logins. Its pause: the background interval after a good cycle; after bad
    // ones the maximum interval, doubling per further bad cycle up to the back-off cap, each
    // with up to 20 % of jitter.
    Routine DoWorkBackgroundAsync();
    std::shared_ptr<BackgroundRequest> SendEventBatchBackgroundThread(std::vector<EventItem> batch);
    std::shared_ptr<BackgroundRequest> SendLoginBackGround(const LoginInfo& loginData);
    // One request of the background path on the engine's client; the result is filled on the
    // main thread: 502 offline, no reply or time-out (the upload time-out of the settings),
    // 401 without a token when `forceLogin` (and a 401 reply raises the relogin flag at most
    // once per 5 s), 500 when handling the reply threw. `accept` may turn a status into done.
    std::shared_ptr<BackgroundRequest> SendRequestAsync(
        RequestInfo requestInfo, std::function<void()> errorCallback, bool forceLogin,
        std::function<bool(bool ok, int32_t status)> accept = nullptr);
    ScheduledTaskRunnerService* GetBackgroundRunner() { return _backgroundTaskRuner.get(); }
    // The pause the next bad cycle would get before jitter.
    int32_t BackoffDelayMilliseconds() const;
    // Test hooks: run at the start of every cycle / before every page of a flush; a throw
    // there stands for any failure of the cycle.
    static inline std::function<void()> cycleHookForTests;
    static inline std::function<void()> flushPageHookForTests;

    // Clears the class-wide state (notifications, configuration, instance, relogin loop, the
    // event queue and journal).
    static void ResetForTests();

protected:
    // The login record factory.
    virtual LoginInfo GetLoginInfo(const std::string& appId) = 0;
    void OnCreated() override;
    void OnActivated() override;
    void OnStarted() override;
    void Tick() override;
    void OnDestroyed() override;
    void OnAppPaused(bool paused) override;
    void OnAppQuit() override;

private:
    // One exchange on the engine's client; cancelled if the routine waiting on it goes away.
    struct PendingExchange {
        uint64_t id = 0;
        bool done = false;
        HttpResponse response;
        // The token the request carried (empty for none).
        std::string token;
        ~PendingExchange();
    };
    std::shared_ptr<PendingExchange> BeginExchange(const RequestInfo& requestInfo);
    // The error paths of the pipeline after a reply (or none) that is not a success.
    void HandleFailedExchange(const RequestInfo& requestInfo, const HttpResponse& response,
                              const TovraErrorCallback& onError);
    void HandleException(const RequestInfo& requestInfo, const std::exception& e,
                         const TovraErrorCallback& onError);

    // A reply to a call that needs the token: anything but 401 shows the token works, which
    // ends the back-off of the relogins after 401.
    void NoteTokenAnswer(const std::string& token, const HttpResponse& response);
    // After a 401: one login, at once the first time, then after 1 s doubling to 60 s while
    // the tokens keep being refused. Refusals that arrive while one waits add nothing.
    void ReloginAfterUnauthorized();
    Routine IEReloginAfter(double seconds);
    // One warning line per kind of failure until the operation succeeds again, so that a
    // release build says why it is offline without a line per retry.
    void WarnFailure(const std::string& kind, const std::string& line);
    void ClearFailures(const std::string& operation);

    void ApplyConfig(const std::string& text,
                     const std::function<void(const ConfigResponse&)>& onSuccess);
    void ApplyDefaultConfig(const std::function<void(const ConfigResponse&)>& onSuccess);
    // The default answer after an answer that failed to apply; a completion that throws again
    // is logged, never passed on.
    void ApplyFallbackConfig(const std::function<void(const ConfigResponse&)>& onSuccess);
    void StartLogin(LoginInfo record);
    void SendLogin(bool afterLookup);
    // A login request whose answer is decoded here: an answer that does not decode is a failed
    // exchange (`onFailure` with 502), not a service error that would end the attempts.
    RoutineHandle StartLoginRequest(std::function<void(int64_t, const std::string&)> onFailure);
    void OnLoginFailed(bool afterLookup, int64_t status, const std::string& message);
    void ScheduleLogin();
    void SetToken(const std::string& token);
    void ClearToken();
    Routine GetCountryCode(std::function<void(const std::string&)> callback);
    Routine IETryRelogin();
    Routine IECountTime();
    void OnSceneLoaded(Scene& scene);
    int32_t NextBadCycleDelay();

    static inline Ref<TovraBehaviour> _instance;
    static inline std::optional<ConfigResponse> _currentConfig;
    // One relogin loop per process, whichever SDK object runs it.
    static inline RoutineHandle _reloginRoutine;

    std::string _appId;
    int32_t _loginRetry = 10;
    bool _logRuntime = false;
    int32_t _requestTimeOut = 2;
    int32_t _backgroundInterval = 5000;
    int32_t _backgroundIntervalMax = 10000;
    int32_t _fileLimitDay = 15;
    Environment _environment = Environment::Production;
    std::optional<LoginInfo> _loginInfo;
    std::string _tovraToken;
    std::string _userClassify;
    int32_t _retryCount = 0;
    bool _shouldRelogin = false;
    RequestContentType _requestContentType = RequestContentType::Json;
    double _diffSecondWithServer = 0;
    float _timeSendScore = 0;
    bool _isTest = false;
    bool _enableLogError = false;
    std::function<std::string()> _getAdjustIdFunc;
    std::function<void(std::function<void(const std::string&)>)> _getAdjustIdFunc2;
    int32_t _retryAdjustNum = 5;
    int32_t _retryAdjustCount = 0;
    int32_t _adjustInvokeTime = 30;
    std::string _installChannel;
    AppInfo _appInfo;
    SDKVersion _sdkVersion;
    std::string _tovraId;
    std::string _applicationFolder;
    std::optional<DateTime> _installDate;
    std::string _geoLocationBase;
    RoutineHandle _clockRoutine;
    std::unique_ptr<ScheduledTaskRunnerService> _backgroundTaskRuner;
    float _timePlay = 0;
    // When a background 401 last raised the relogin flag (monotonic: a clock change must not
    // block or repeat relogins).
    std::chrono::steady_clock::time_point _loginTimestamp =
        std::chrono::steady_clock::now() - std::chrono::hours(24);
    int32_t _badCycles = 0;
    // The jitter's own source: the game's seeded one must not be drawn from by the SDK.
    std::mt19937 _jitter{std::random_device{}()};
    uint64_t _sceneListener = 0;
    // Journal segments of an earlier run, turned into offline files at the start.
    static inline std::vector<std::filesystem::path> _journalLeftovers;
    double _unauthorizedReloginDelay = 0;
    bool _unauthorizedReloginWaiting = false;
    std::set<std::string> _reportedFailures;
};

template <class T>
Routine TovraBehaviour::SendRequest(RequestInfo requestInfo,
                                    std::function<void(const T&)> onSuccess,
                                    TovraErrorCallback onError, bool forceAuthen) {
    if (!NetworkReachability::IsReachable(requestInfo.GetApiUrl())) {
        InvokeErrorCallback(requestInfo, 504, "Network is not available", onError);
        co_return;
    }
    if (forceAuthen && !IsLoggedIn()) {
        InvokeErrorCallback(requestInfo, 403, "Tovra is not Init", onError);
        co_return;
    }
    requestInfo.SetTimeout(_requestTimeOut);
    std::shared_ptr<PendingExchange> exchange = BeginExchange(requestInfo);
    // A named awaiter: a temporary one holding a lambda is destroyed twice by this compiler.
    auto replied = WaitUntil([exchange] { return exchange->done; });
    co_await replied;
    const HttpResponse response = std::move(exchange->response);
    // Only a call that needs the token tells whether the services took it.
    if (forceAuthen) NoteTokenAnswer(exchange->token, response);
    try {
        LogRequestInfo(requestInfo, response.status);
        if (!response.NetworkError() && response.status >= 200 && response.status < 300) {
            if (!onSuccess) co_return;
            T value{};
            std::string message;
            if (!TovraSerializer::Deserialize<T>(response.body, value, message)) {
                InvokeErrorCallback(requestInfo, 500, message, onError);
                co_return;
            }
            onSuccess(value);
            co_return;
        }
        HandleFailedExchange(requestInfo, response, onError);
    } catch (const std::exception& e) {
        HandleException(requestInfo, e, onError);
    }
}
