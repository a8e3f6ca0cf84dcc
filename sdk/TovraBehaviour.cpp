// The SDK object's machinery: pipeline failures, configuration, login, relogin, clock, reports.
#include "sdk/TovraBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/files/DataFolder.h"
#include "engine/store/KeyValueStore.h"
#include "sdk/DomainHelper.h"
#include "sdk/EventBackgroundService.h"
#include "sdk/EventUploadSettings.h"
#include "sdk/ReadFileService.h"
#include "sdk/ReadLoginService.h"
#include "sdk/SaveLoginService.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraApp.h"
#include "sdk/TovraDuration.h"
#include "sdk/TovraRequestResolver.h"
#include "sdk/TovraTester.h"
#include "sdk/TovraUser.h"

namespace {

// The engine layer carries no version of its own; the SDK reports this one for it.
constexpr const char* kEngineVersion = "lane-engine 0.1";
constexpr const char* kCountryCodeKey = "CountryCode";
constexpr const char* kInstallChannelKey = "tovra_install_channel";

std::string ReasonPhrase(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

// What the transport says about an exchange that did not succeed, as an HTTP client's error
// text reads: the engine's error when no reply came, else the status line.
std::string TransportError(const HttpResponse& response) {
    if (!response.error.empty()) return response.error;
    std::string reason = ReasonPhrase(response.status);
    return "HTTP/1.1 " + std::to_string(response.status) + (reason.empty() ? "" : " " + reason);
}

int32_t ClampInterval(int32_t milliseconds) {
    return std::max(milliseconds, TovraBehaviour::kMinBackgroundIntervalMs);
}

}  // namespace

TovraBehaviour::TovraBehaviour() {
    _sdkVersion.engineVersion = kEngineVersion;
}

TovraBehaviour::~TovraBehaviour() = default;

TovraBehaviour* TovraBehaviour::GetInstance() {
    return _instance.Get();
}

void TovraBehaviour::SetInstance(TovraBehaviour* instance) {
    _instance.Reset(instance);
}

void TovraBehaviour::ResetForTests() {
    OnLoginSuccess.Clear();
    OnMaintain.Clear();
    OnApiError.Clear();
    OnGetConfig.Clear();
    _currentConfig.reset();
    _instance.Reset();
    _reloginRoutine.Reset();
    requestQueue.Clear();
    eventJournal.Close();
    _journalLeftovers.clear();
    cycleHookForTests = nullptr;
    flushPageHookForTests = nullptr;
    TovraAnalytics::ResetForTests();
    EventUploadSettings::ResetForTests();
}

void TovraBehaviour::SetRequestTimeOut(int32_t seconds) {
    // A time-out of 0 would mean "no limit" to the HTTP client: a hung service would then hold
    // a request forever.
    _requestTimeOut = std::max(seconds, 1);
}

void TovraBehaviour::SetBackgroundInterval(int32_t milliseconds) {
    _backgroundInterval = ClampInterval(milliseconds);
}

void TovraBehaviour::SetBackgroundIntervalMax(int32_t milliseconds) {
    _backgroundIntervalMax = ClampInterval(milliseconds);
}

// ---- Creation, start, clock ----

void TovraBehaviour::OnCreated() {
    Ref<TovraBehaviour> self(this);
    _sceneListener = SceneManager::AddSceneLoadedListener([self](Scene& scene) {
        if (TovraBehaviour* live = self.Get()) live->OnSceneLoaded(scene);
    });
    if (!_instance) _instance.Reset(this);
    DomainHelper::SetDomain(_environment);
    _applicationFolder = DataFolder::Current().string();
    // From now on every logged event has a copy on disk.
    if (!_applicationFolder.empty() && !eventJournal.IsOpen())
        _journalLeftovers = eventJournal.Open(_applicationFolder);
}

void TovraBehaviour::OnDestroyed() {
    SceneManager::RemoveSceneLoadedListener(_sceneListener);
    if (_backgroundTaskRuner) _backgroundTaskRuner->RequestStop();
}

void TovraBehaviour::OnSceneLoaded(Scene& scene) {
    try {
        TovraAnalytics::CounterLog({CounterItem(scene.Name(), 1)}, "scene_active", "", "", "", "");
    } catch (const std::exception&) {
        // Loading a scene never fails because of its report.
    }
}

void TovraBehaviour::OnActivated() {
    if (!_clockRoutine) _clockRoutine = StartRoutine(IECountTime());
}

Routine TovraBehaviour::IECountTime() {
    while (true) {
        co_await WaitForSecondsRealtime(1.0);
        ++TimeCount;
    }
}

void TovraBehaviour::OnStarted() {
    TovraTotalTimePlay::GetInstance().OnLoadGame();
    TovraTaskQuestDuration::GetInstance().OnLoadGame();
    TovraLevelDuration::GetInstance().OnLoadGame();
    TovraLevelMiniGameDuration::GetInstance().OnLoadGame();
    TovraSessionTime::GetInstance().OnLoadGame();
    DurationWatcher::GetInstance().OnLoadGame();
    SingleDurationWatcher::GetInstance().OnLoadGame();
    if (!_journalLeftovers.empty()) {
        std::vector<std::filesystem::path> leftovers = std::move(_journalLeftovers);
        _journalLeftovers.clear();
        EventBackgroundService::RecoverJournal(this, leftovers);
    }
    if (!_backgroundTaskRuner) {
        _backgroundTaskRuner = std::make_unique<ScheduledTaskRunnerService>(_backgroundInterval);
        StartRoutine(
            _backgroundTaskRuner->StartAsync(this, [this] { return DoWorkBackgroundAsync(); }));
    }
}

void TovraBehaviour::Tick() {
    // Game time, as a fixed step would count it.
    const float step = Time::DeltaTime();
    _timeSendScore += step;
    if (Constants::DelaySendTimePlay > 0) {
        _timePlay += step;
        if (_timePlay >= static_cast<float>(Constants::DelaySendTimePlay)) {
            TovraAnalytics::TimePlayRealTimeLog(_timePlay);
            _timePlay = 0;
        }
    }
}

void TovraBehaviour::OnAppPaused(bool paused) {
    if (paused) {
        TovraAnalytics::SessionTimeLog(IsNewUser);
        EventBackgroundService::SaveEventQueueToFileSync(this);
    }
    TovraLevelDuration::GetInstance().OnApplicationPause(paused);
    TovraLevelMiniGameDuration::GetInstance().OnApplicationPause(paused);
    TovraTaskQuestDuration::GetInstance().OnApplicationPause(paused);
    TovraSessionTime::GetInstance().OnApplicationPause(paused);
    DurationWatcher::GetInstance().OnApplicationPause(paused);
    SingleDurationWatcher::GetInstance().OnApplicationPause(paused);
    TovraTotalTimePlay::GetInstance().OnApplicationPause(paused);
    if (!paused) TovraSessionTime::Restart();
}

void TovraBehaviour::OnAppQuit() {
    TovraLevelDuration::GetInstance().OnApplicationQuit();
    TovraLevelMiniGameDuration::GetInstance().OnApplicationQuit();
    TovraTaskQuestDuration::GetInstance().OnApplicationQuit();
    TovraSessionTime::GetInstance().OnApplicationQuit();
    DurationWatcher::GetInstance().OnApplicationQuit();
    TovraTotalTimePlay::GetInstance().OnApplicationQuit();
    SingleDurationWatcher::GetInstance().OnApplicationQuit();
    TovraAnalytics::SessionTimeLog(IsNewUser);
    // What no cycle uploaded waits in the offline files for the next run.
    EventBackgroundService::SaveEventQueueToFileSync(this);
    if (_backgroundTaskRuner) _backgroundTaskRuner->RequestStop();
}

// ---- Event queue and background upload ----

void TovraBehaviour::AddLogRequestToQueue(EventItem item) {
    uint64_t segment = eventJournal.Append(item);
    requestQueue.Enqueue({std::move(item), segment});
}

void TovraBehaviour::AddToBatch(std::vector<QueuedEvent>& batch, QueuedEvent item) {
    item.item.AddParameter(Parameter("installChannel", GetInstallChannel()));
    batch.push_back(std::move(item));
}

int32_t TovraBehaviour::BackoffDelayMilliseconds() const {
    const int64_t cap =
        std::max(EventUploadSettings::Current().backoffCapMs, _backgroundIntervalMax);
    int64_t delay = _backgroundIntervalMax;
    for (int32_t i = 1; i < _badCycles && delay < cap; ++i) delay *= 2;
    return static_cast<int32_t>(std::min(delay, cap));
}

int32_t TovraBehaviour::NextBadCycleDelay() {
    ++_badCycles;
    std::uniform_real_distribution<double> spread(0.8, 1.2);
    return static_cast<int32_t>(BackoffDelayMilliseconds() * spread(_jitter));
}

Routine TovraBehaviour::DoWorkBackgroundAsync() {
    bool good = false;
    bool failed = false;
    try {
        if (cycleHookForTests) cycleHookForTests();
    } catch (const std::exception& e) {
        LogError(std::string("the background cycle failed: ") + e.what());
        failed = true;
    }
    if (!failed) {
        auto flushed = std::make_shared<bool>(false);
        RoutineHandle flush =
            StartRoutine(EventBackgroundService::SendOrSaveEventQueueToFile(this, false, flushed));
        auto flushDone = WaitFor(flush);
        co_await flushDone;
        good = *flushed;
    }
    if (!good) {
        if (_backgroundTaskRuner) _backgroundTaskRuner->SetDelayMiliseconds(NextBadCycleDelay());
        co_return;
    }
    _badCycles = 0;
    if (_backgroundTaskRuner) _backgroundTaskRuner->SetDelayMiliseconds(_backgroundInterval);
    if (_applicationFolder.empty()) co_return;
    RoutineHandle files = StartRoutine(ReadFileService::ReadFiles(
        _applicationFolder,
        [this](std::vector<EventItem> batch) {
            return SendEventBatchBackgroundThread(std::move(batch));
        },
        _fileLimitDay));
    auto filesDone = WaitFor(files);
    co_await filesDone;
    RoutineHandle logins = StartRoutine(ReadLoginService::ReadFile(
        _applicationFolder, [this](const LoginInfo& login) { return SendLoginBackGround(login); }));
    auto loginsDone = WaitFor(logins);
    co_await loginsDone;
}

std::shared_ptr<BackgroundRequest> TovraBehaviour::SendEventBatchBackgroundThread(
    std::vector<EventItem> batch) {
    return EventBackgroundService::SendEventBatchBackgroundThread(this, batch);
}

std::shared_ptr<BackgroundRequest> TovraBehaviour::SendLoginBackGround(const LoginInfo& loginData) {
    return EventBackgroundService::SendLoginBackGround(this, loginData);
}

std::shared_ptr<BackgroundRequest> TovraBehaviour::SendRequestAsync(
    RequestInfo requestInfo, std::function<void()> errorCallback, bool forceLogin,
    std::function<bool(bool ok, int32_t status)> accept) {
    auto fail = [&](int32_t status) {
        if (errorCallback) errorCallback();
        return BackgroundRequest::Finished(accept ? accept(false, status) : false, status);
    };
    if (!NetworkReachability::IsReachable(requestInfo.GetApiUrl())) return fail(502);
    if (forceLogin && _tovraToken.empty()) return fail(401);
    requestInfo.SetTimeout(EventUploadSettings::Current().requestTimeOut);
    auto result = std::make_shared<BackgroundRequest>();
    HttpRequest request;
    try {
        request = requestInfo.ToWebRequest(_tovraToken);
    } catch (const std::exception& e) {
        if (_logRuntime) LogException(e);
        return fail(500);
    }
    Ref<TovraBehaviour> self(this);
    HttpClient::Send(std::move(request), [self, requestInfo, errorCallback, accept,
                                          result](const HttpResponse& response) {
        bool ok = false;
        int32_t status = 0;
        TovraBehaviour* sdk = self.Get();
        try {
            if (!sdk) {
                status = response.NetworkError() ? 502 : static_cast<int32_t>(response.status);
            } else if (response.NetworkError()) {
                // No reply at all (refused, dropped, timed out): nothing was decided there.
                sdk->LogRequestInfo(requestInfo, 0);
                status = 502;
                if (errorCallback) errorCallback();
            } else {
                status = static_cast<int32_t>(response.status);
                sdk->LogRequestInfo(requestInfo, response.status);
                if (status >= 200 && status < 300) {
                    if (requestInfo.callback) requestInfo.callback(response.body);
                    ok = true;
                } else if (status == 401) {
                    auto now = std::chrono::steady_clock::now();
                    if (now - sdk->_loginTimestamp > std::chrono::seconds(5)) {
                        sdk->_loginTimestamp = now;
                        sdk->RequestRelogin();
                    }
                    if (errorCallback) errorCallback();
                } else {
                    std::string reason = ReasonPhrase(status);
                    sdk->LogError(reason.empty() ? "HTTP " + std::to_string(status) : reason);
                    if (errorCallback) errorCallback();
                }
            }
        } catch (const std::exception& e) {
            ok = false;
            status = 500;
            if (sdk && sdk->_logRuntime) sdk->LogException(e);
        }
        result->ok = accept ? accept(ok, status) : ok;
        result->status = status;
        result->done = true;
    });
    return result;
}

void TovraBehaviour::OnApplicationPause() {
    TovraTotalTimePlay::GetInstance().OnApplicationPause();
    TovraSessionTime::GetInstance().OnApplicationPause();
}

void TovraBehaviour::OnApplicationResume() {
    TovraTotalTimePlay::GetInstance().OnApplicationResume();
    TovraSessionTime::GetInstance().OnApplicationResume();
}

int32_t TovraBehaviour::GetTotalTimePlay() {
    return TovraTotalTimePlay::GetTotalTimePlay();
}

// ---- Pipeline ----

TovraBehaviour::PendingExchange::~PendingExchange() {
    // The routine that waited is gone (its owner was destroyed or disabled): the reply would
    // have nobody to go to.
    if (!done && id != 0) HttpClient::Cancel(id);
}

std::shared_ptr<TovraBehaviour::PendingExchange> TovraBehaviour::BeginExchange(
    const RequestInfo& requestInfo) {
    auto exchange = std::make_shared<PendingExchange>();
    exchange->token = _tovraToken;
    std::weak_ptr<PendingExchange> weak = exchange;
    exchange->id = HttpClient::Send(requestInfo.ToWebRequest(_tovraToken),
                                    [weak](const HttpResponse& response) {
                                        if (auto live = weak.lock()) {
                                            live->response = response;
                                            live->done = true;
                                        }
                                    });
    return exchange;
}

void TovraBehaviour::InvokeErrorCallback(const RequestInfo& requestInfo, int64_t statusCode,
                                         const std::string& error,
                                         const TovraErrorCallback& errorCallback) {
    if (!OnApiError.Empty()) OnApiError.Invoke(requestInfo.GetApiUrl(), statusCode, error);
    if (errorCallback) errorCallback(statusCode, error);
}

void TovraBehaviour::HandleFailedExchange(const RequestInfo& requestInfo,
                                          const HttpResponse& response,
                                          const TovraErrorCallback& onError) {
    if (response.NetworkError()) {
        InvokeErrorCallback(requestInfo, 502, "Connection Error", onError);
        return;
    }
    std::optional<ErrorMessage> errorMessage;
    if (!response.body.empty()) {
        ErrorMessage read;
        std::string message;
        if (TovraSerializer::Deserialize<ErrorMessage>(response.body, read, message))
            errorMessage = read;
    }
    const long status = response.status;
    if (status == 401) {
        InvokeErrorCallback(requestInfo, 401, "Unauthorized", onError);
        ClearToken();
        ReloginAfterUnauthorized();
        return;
    }
    if (status == 600) {
        ClearToken();
        std::string message = errorMessage ? errorMessage->Message : "";
        OnMaintain.Invoke(message);
        InvokeErrorCallback(requestInfo, 600, message, onError);
        return;
    }
    const std::string transportError = TransportError(response);
    try {
        if (errorMessage) {
            InvokeErrorCallback(requestInfo, status, errorMessage->Message, onError);
            LogError(errorMessage->Message);
        } else {
            InvokeErrorCallback(requestInfo, status, transportError, onError);
            LogError(transportError);
        }
    } catch (const std::exception& e) {
        InvokeErrorCallback(requestInfo, status, e.what(), onError);
        LogError(transportError);
    }
}

void TovraBehaviour::NoteTokenAnswer(const std::string& token, const HttpResponse& response) {
    if (token.empty() || response.NetworkError() || response.status == 401) return;
    _unauthorizedReloginDelay = 0;
}

void TovraBehaviour::ReloginAfterUnauthorized() {
    if (_unauthorizedReloginWaiting) return;
    double delay = _unauthorizedReloginDelay;
    _unauthorizedReloginDelay =
        delay <= 0 ? kReloginFirstDelaySeconds : std::min(delay * 2, kReloginMaxDelaySeconds);
    if (delay <= 0) {
        Login();
        return;
    }
    _unauthorizedReloginWaiting = true;
    StartRoutine(IEReloginAfter(delay));
}

Routine TovraBehaviour::IEReloginAfter(double seconds) {
    // Real time, like the relogin loop: a paused game still gets its session back.
    co_await WaitForSecondsRealtime(seconds);
    _unauthorizedReloginWaiting = false;
    Login();
}

void TovraBehaviour::WarnFailure(const std::string& kind, const std::string& line) {
    if (!_reportedFailures.insert(kind).second) return;
    LogWarning(line);
}

void TovraBehaviour::ClearFailures(const std::string& operation) {
    for (auto it = _reportedFailures.begin(); it != _reportedFailures.end();) {
        if (it->rfind(operation + ":", 0) == 0)
            it = _reportedFailures.erase(it);
        else
            ++it;
    }
}

void TovraBehaviour::HandleException(const RequestInfo& requestInfo, const std::exception& e,
                                     const TovraErrorCallback& onError) {
    try {
        InvokeErrorCallback(requestInfo, 500, e.what(), onError);
    } catch (const std::exception& again) {
        LogError(std::string("an error callback failed: ") + again.what());
    }
    if (_logRuntime) LogException(e);
}

// ---- Configuration ----

void TovraBehaviour::SetEnvironment(Environment environment) {
    _environment = environment;
    DomainHelper::SetDomain(environment);
}

void TovraBehaviour::GetConfig(std::function<void(const ConfigResponse&)> onSuccess,
                               const std::string& deviceId) {
    _loginInfo = GetLoginInfo(_appId);
    if (!deviceId.empty()) _loginInfo->deviceId = deviceId;
    std::string url = DomainHelper::GetConfigUrl() +
                      "?appId=" + Utils::EscapeUrl(_loginInfo->appId) +
                      "&deviceId=" + Utils::EscapeUrl(_loginInfo->deviceId) +
                      "&platform=" + std::to_string(_loginInfo->os);
    RequestInfo request(url, "GET");
    request.SetTimeout(5);
    if (!NetworkReachability::IsReachable(url)) {
        WarnFailure("config:offline",
                    "Tovra configuration: no network; using the default configuration");
        ApplyDefaultConfig(onSuccess);
        return;
    }
    StartRequest<std::string>(
        std::move(request),
        [this, onSuccess](const std::string& text) { ApplyConfig(text, onSuccess); },
        [this, onSuccess](int64_t status, const std::string& message) {
            WarnFailure("config:" + std::to_string(status),
                        "Tovra configuration failed (" + std::to_string(status) + " " + message +
                            "); using the default configuration");
            ApplyDefaultConfig(onSuccess);
        },
        false);
}

void TovraBehaviour::ApplyConfig(const std::string& text,
                                 const std::function<void(const ConfigResponse&)>& onSuccess) {
    try {
        ConfigResponse answer = ConfigResponse::Parse(text);
        // Intervals of 0 or below would make the background loop spin.
        answer.backgroundInterval = ClampInterval(answer.backgroundInterval);
        answer.backgroundIntervalMax = ClampInterval(answer.backgroundIntervalMax);
        SetEnvironment(answer.environment);
        _enableLogError = answer.enableLogError;
        if (answer.domains) DomainHelper::SetDomain(*answer.domains);
        _backgroundInterval = answer.backgroundInterval;
        _backgroundIntervalMax = answer.backgroundIntervalMax;
        if (_backgroundTaskRuner) _backgroundTaskRuner->SetDelayMiliseconds(_backgroundInterval);
        ClearFailures("config");
        if (!OnGetConfig.Empty()) OnGetConfig.Invoke(answer.Clone());
        if (onSuccess) onSuccess(answer);
        _currentConfig = answer;
    } catch (const std::exception& e) {
        LogError(std::string("GetConfig Error2: ") + e.what());
        ApplyFallbackConfig(onSuccess);
    }
}

void TovraBehaviour::ApplyFallbackConfig(
    const std::function<void(const ConfigResponse&)>& onSuccess) {
    ConfigResponse fallback;
    fallback.data = "";
    SetEnvironment(Environment::Production);
    _currentConfig = fallback;
    // The completion has had its answer already; a second failure ends here, so that it runs
    // twice at most and nothing reaches the caller of GetConfig.
    try {
        if (!OnGetConfig.Empty()) OnGetConfig.Invoke(fallback.Clone());
        if (onSuccess) onSuccess(fallback);
    } catch (const std::exception& e) {
        LogError(std::string("GetConfig Error3: ") + e.what());
    }
}

void TovraBehaviour::ApplyDefaultConfig(
    const std::function<void(const ConfigResponse&)>& onSuccess) {
    ConfigResponse fallback;
    SetEnvironment(Environment::Production);
    _currentConfig = fallback;
    // SDK calls never throw to their callers, and the caller's completion must run even when a
    // listener of the notification fails.
    try {
        if (!OnGetConfig.Empty()) OnGetConfig.Invoke(fallback.Clone());
    } catch (const std::exception& e) {
        LogError(std::string("GetConfig listener failed: ") + e.what());
    }
    try {
        if (onSuccess) onSuccess(fallback);
    } catch (const std::exception& e) {
        LogError(std::string("GetConfig completion failed: ") + e.what());
    }
}

// ---- Login ----

LoginInfo& TovraBehaviour::GetLoginInfo() {
    if (!_loginInfo) _loginInfo = GetLoginInfo(_appId);
    _loginInfo->userClassify = _userClassify;
    return *_loginInfo;
}

void TovraBehaviour::Init() {
    _sdkVersion.tovraSdk = GetTovraSDKVersion();
    StartLogin(GetLoginInfo());
}

void TovraBehaviour::Init(const std::string& deviceId) {
    _loginInfo = GetLoginInfo(_appId);
    _loginInfo->deviceId = deviceId;
    Init();
}

void TovraBehaviour::StartLogin(LoginInfo record) {
    LogUtil::Log(std::string("Tovra Environment: ") + EnvironmentName(_environment));
    record.installChannel = GetInstallChannel();
    _loginInfo = std::move(record);
    DomainHelper::SetDomain(_environment);
    ClearToken();
    _retryCount = _loginRetry <= 0 ? 2147483647 : _loginRetry;
    // A wait for a relogin after 401 may have been cut short with its routine; a new start
    // must not find it still marked as waiting.
    _unauthorizedReloginWaiting = false;
    Login();
    // One relogin loop serves the whole process: starting another with every Init would
    // multiply the relogin requests.
    if (!_reloginRoutine) _reloginRoutine = StartRoutine(IETryRelogin());
}

void TovraBehaviour::Login() {
    if (!_loginInfo) return;
    _loginInfo->appId = TrimText(_loginInfo->appId);
    if (!_loginInfo->IsValid()) return;
    if (_retryCount <= 0) return;
    --_retryCount;
    _loginInfo->countryCode = KeyValueStore::GetString(kCountryCodeKey);
    if (_loginInfo->countryCode.empty()) {
        StartRoutine(GetCountryCode([this](const std::string& country) {
            if (!_loginInfo) return;
            _loginInfo->countryCode = country;
            KeyValueStore::SetString(kCountryCodeKey, country);
            SendLogin(true);
        }));
    } else {
        SendLogin(false);
    }
}

void TovraBehaviour::SendLogin(bool afterLookup) {
    StartLoginRequest([this, afterLookup](int64_t status, const std::string& message) {
        OnLoginFailed(afterLookup, status, message);
    });
}

RoutineHandle TovraBehaviour::StartLoginRequest(
    std::function<void(int64_t, const std::string&)> onFailure) {
    RequestInfo request(DomainHelper::GetLoginUrl(), "POST");
    GetRequestResolver().Resolve(request, *_loginInfo);
    RequestInfo sent = request;
    return StartRequest<std::string>(
        std::move(request),
        [this, onFailure, sent](const std::string& bytes) {
            LoginResponse response;
            std::string message;
            if (!TovraSerializer::Deserialize<LoginResponse>(bytes, response, message)) {
                // Like a reply that never came: the next attempt may get a whole one.
                InvokeErrorCallback(sent, 502, message, onFailure);
                return;
            }
            ProcessLoginInfo(response);
        },
        onFailure, false);
}

void TovraBehaviour::OnLoginFailed(bool afterLookup, int64_t status, const std::string& message) {
    WarnFailure("login:" + std::to_string(status), "Tovra login failed (" + std::to_string(status) +
                                                       " " + message + "); trying again in 10 s");
    if (_loginInfo) SaveLoginService::WriteFileSync(_applicationFolder, *_loginInfo);
    if (afterLookup) {
        if (_logRuntime) LogError("Fail to login: " + std::to_string(status) + " " + message);
    } else if (status == 500) {
        // The service broke on this record: sending it again would break it again.
        _retryCount = 0;
    }
    ScheduleLogin();
}

void TovraBehaviour::ScheduleLogin() {
    Invoke("Login", kLoginRetrySeconds, [this] { Login(); });
}

void TovraBehaviour::SetToken(const std::string& token) {
    LogUtil::AddSecret(token);
    _tovraToken = token;
}

void TovraBehaviour::ClearToken() {
    _tovraToken.clear();
}

void TovraBehaviour::ProcessLoginInfo(const LoginResponse& response) {
    try {
        if (response.accessToken.empty()) {
            WarnFailure("login:no token",
                        "Tovra login answered without a token; trying again in 10 s");
            ScheduleLogin();
            return;
        }
        std::string token = response.accessToken;
        token.erase(std::remove(token.begin(), token.end(), ' '), token.end());
        SetToken(token);
        // A session that works again earns a whole budget: refusals long ago must not leave the
        // next outage without retries.
        _retryCount = _loginRetry <= 0 ? 2147483647 : _loginRetry;
        ClearFailures("login");
        // A service that sends no time must not drag the SDK's clock back to year 1.
        if (response.utcTime > 0) {
            DateTime server = DateTime::FromTicks(response.utcTime, DateTimeKind::Utc);
            _diffSecondWithServer = (server - DateTime::UtcNow()).TotalSeconds();
        } else if (_logRuntime) {
            LogWarning("login answer without server time; the device clock is kept");
        }
        _shouldRelogin = false;
        _isTest = response.isTest;
        IsAllowTracking = response.allowTracking;
        UserId = response.userId;
        IsNewUser = response.isNew;
        if (response.createdAt > 0)
            _installDate = DateTime::FromTicks(response.createdAt, DateTimeKind::Utc);
        if (response.logBatchSize > 0) Constants::LogBatchSize = response.logBatchSize;
        if (response.delayTimeSendScore > 0)
            Constants::DelayTimeSendScore = response.delayTimeSendScore;
        if (response.delaySendTimePlay > 0)
            Constants::DelaySendTimePlay = response.delaySendTimePlay;
        try {
            OnLoginSuccess.Invoke();
        } catch (const std::exception&) {
            // A listener's failure is its own; the login stands.
        }
        if (_isTest) TovraTester::SendAppInfo(_appInfo);
        TovraApp::SetSDKVersion(_sdkVersion, nullptr, nullptr);
        if (_logRuntime) Log("Tovra login succeeded for user " + UserId);
    } catch (const std::exception& e) {
        ScheduleLogin();
        if (_logRuntime) LogException(e);
    }
}

Routine TovraBehaviour::GetCountryCode(std::function<void(const std::string&)> callback) {
    std::string country;
    try {
        HttpRequest request;
        request.method = "GET";
        request.url = DomainHelper::FormatUrl(_geoLocationBase, "/json");
        request.timeoutSeconds = _requestTimeOut;
        auto exchange = std::make_shared<PendingExchange>();
        std::weak_ptr<PendingExchange> weak = exchange;
        exchange->id = HttpClient::Send(std::move(request), [weak](const HttpResponse& r) {
            if (auto live = weak.lock()) {
                live->response = r;
                live->done = true;
            }
        });
        auto replied = WaitUntil([exchange] { return exchange->done; });
        co_await replied;
        const HttpResponse& response = exchange->response;
        if (!response.NetworkError() && response.status >= 200 && response.status < 300) {
            nlohmann::json j = nlohmann::json::parse(response.body, nullptr, false);
            if (j.is_object() && j.contains("country") && j["country"].is_string())
                country = j["country"].get<std::string>();
        } else {
            LogError("GetCountryCode Error: " + TransportError(response));
        }
    } catch (const std::exception&) {
        country.clear();
    }
    callback(country);
}

Routine TovraBehaviour::IETryRelogin() {
    double delay = 0;
    while (true) {
        if (!_loginInfo || !_loginInfo->IsValid()) co_return;
        if (!_shouldRelogin) {
            delay = 0;
            co_await WaitForSecondsRealtime(0.1);
            continue;
        }
        // A refusing service gets a growing pause between relogins, never a request per frame.
        if (delay > 0) co_await WaitForSecondsRealtime(delay);
        if (!_shouldRelogin) continue;
        RoutineHandle sending = StartLoginRequest(nullptr);
        auto sent = WaitFor(sending);
        co_await sent;
        delay =
            delay <= 0 ? kReloginFirstDelaySeconds : std::min(delay * 2, kReloginMaxDelaySeconds);
        co_await WaitForSecondsRealtime(0.1);
    }
}

DateTime TovraBehaviour::GetServerUtcTime() const {
    return DateTime::UtcNow().AddSeconds(_diffSecondWithServer);
}

void TovraBehaviour::SendAppInfo() {
    if (_isTest) TovraTester::SendAppInfo(_appInfo);
}

// ---- Identity and details ----

void TovraBehaviour::SetUserClassify(const std::string& userClassify) {
    if (!_userClassify.empty()) {
        LogError("UserClassify is set only once");
        return;
    }
    _userClassify = userClassify;
}

void TovraBehaviour::SetInstallChannel(const std::string& installChannel) {
    if (installChannel.empty()) return;
    _installChannel = installChannel;
    KeyValueStore::SetString(kInstallChannelKey, installChannel);
    if (IsLoggedIn()) TovraUser::UpdateInstallChannel(installChannel, _userClassify, nullptr);
}

std::string TovraBehaviour::GetInstallChannel() {
    if (_installChannel.empty()) _installChannel = KeyValueStore::GetString(kInstallChannelKey);
    return _installChannel;
}

void TovraBehaviour::SetAdjustInfo(const AdjustInfo& info) {
    _sdkVersion.adjustSdk = info.sdkVersion;
    _appInfo.adjustInfo = info;
}
void TovraBehaviour::SetIronSourceInfo(const IronSourceInfo& info) {
    _sdkVersion.ironSourceSdk = info.sdkVersion;
    _appInfo.ironSourceInfo = info;
}
void TovraBehaviour::SetMAXInfo(const MAXInfo& info) {
    _sdkVersion.maxSdk = info.sdkVersion;
    _appInfo.maxInfo = info;
}
void TovraBehaviour::SetAdmobInfo(const AdmobInfo& info, const std::string& versionSdk) {
    _sdkVersion.admobSdk = versionSdk;
    _appInfo.admobInfo = info;
}
void TovraBehaviour::SetFacebookInfo(const FacebookInfo& info, const std::string& versionSdk) {
    _sdkVersion.facebookSdk = versionSdk;
    _appInfo.facebookInfo = info;
}
void TovraBehaviour::SetFirebaseInfo(const std::string& versionSdk) {
    _sdkVersion.firebaseSdk = versionSdk;
}

void TovraBehaviour::SetFunctionGetAdjustId(std::function<std::string()> getter) {
    _getAdjustIdFunc = std::move(getter);
    Invoke("InvokeGetAdjustId", _adjustInvokeTime, [this] { InvokeGetAdjustId(); });
}

void TovraBehaviour::SetFunctionGetAdjustId(
    std::function<void(std::function<void(const std::string&)>)> getter) {
    _getAdjustIdFunc2 = std::move(getter);
    Invoke("InvokeGetAdjustId", _adjustInvokeTime, [this] { InvokeGetAdjustId(); });
}

void TovraBehaviour::InvokeGetAdjustId() {
    auto sendId = [this](const std::string& id) {
        if (IsLoggedIn()) TovraUser::SetUserProperties({{"tovraid", id}});
    };
    auto retry = [this] {
        ++_retryAdjustCount;
        if (_retryAdjustCount <= _retryAdjustNum)
            Invoke("InvokeGetAdjustId", _adjustInvokeTime, [this] { InvokeGetAdjustId(); });
    };
    std::string id = GetTovraId();
    if (!id.empty()) {
        sendId(id);
        return;
    }
    if (_getAdjustIdFunc2) {
        Ref<TovraBehaviour> self(this);
        _getAdjustIdFunc2([self, sendId, retry](const std::string& found) {
            TovraBehaviour* live = self.Get();
            if (!live) return;
            live->_tovraId = found;
            if (!found.empty() && live->IsLoggedIn())
                sendId(found);
            else
                retry();
        });
        return;
    }
    retry();
}

std::string TovraBehaviour::GetTovraId() {
    if (!_tovraId.empty()) return _tovraId;
    return GetAdjustId();
}

std::string TovraBehaviour::GetAdjustId() {
    if (!_getAdjustIdFunc) return "";
    try {
        return _getAdjustIdFunc();
    } catch (const std::exception&) {
        return "";
    }
}
