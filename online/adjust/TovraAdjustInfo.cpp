/*
 * Connects the game's SDK to the attribution SDK. Creation loads the table of event names and
 * tokens and the list of tokens already sent, then waits for the SDK's config reply, which starts
 * attribution and attaches the analytics handlers. From then on level starts and ad impressions,
 * and also each successful login, become event names that are looked up in the table; a name
 * without a token sends nothing. Sent tokens, impression counts and last impression days live in
 * KeyValueStore, so they hold across runs.
 */
#include "online/adjust/TovraAdjustInfo.h"

#include <exception>

#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "platform/attribution/Attribution.h"
#include "platform/attribution/AttributionConfig.h"
#include "sdk/ConfigResponse.h"
#include "sdk/JsonHelper.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraCore.h"
#include "sdk/Utils.h"

namespace {
constexpr const char* kAdjustSend = "tovra_adjust_send";

// Keeps empty parts and returns at least one: "a,,b" gives "a", "" and "b", and an empty text
// gives one empty part.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}
}  // namespace

void PTrackingItem::FromJson(const nlohmann::json& j) {
    ReadField(j, "eventName", eventName);
    ReadField(j, "eventToken", eventToken);
}

void TovraAdjustInfo::OnCreated() {
    // A second instance, such as one from a reloaded scene, removes itself before subscribing, so
    // events are not handled twice.
    if (instance_ && instance_.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    instance_.Reset(this);
    // Handlers hold a reference they check on each call instead of a bare pointer, so a late event
    // cannot reach a destroyed object.
    Ref<TovraAdjustInfo> self(this);
    sdkSubscriptions_.Add(TovraBehaviour::OnGetConfig, [self](const ConfigResponse& reply) {
        if (TovraAdjustInfo* live = self.Get()) live->TovraCore_OnGetConfig(reply);
    });
    sdkSubscriptions_.Add(TovraBehaviour::OnLoginSuccess, [self] {
        if (TovraAdjustInfo* live = self.Get()) live->TovraCore_OnLoginSuccess();
    });
    SceneManager::MarkSurviveLoads(GetGameObject());
    LoadPTrackingDict();
    LoadEventSend();
}

void TovraAdjustInfo::OnDestroyed() {
    sdkSubscriptions_.Clear();
    analyticsSubscriptions_.Clear();
}

void TovraAdjustInfo::LoadPTrackingDict() {
    // Cleared first, so a failed load leaves an empty table and named events are dropped, not sent
    // with old tokens.
    dictPtracking.clear();
    if (!std::filesystem::exists(Content::Root() / kTrackingTable)) {
        Log::Error("Cannot load tracking data: file not found.");
        return;
    }
    auto text = Content::ReadText(kTrackingTable);
    if (!text) {
        Log::Error("Cannot load tracking data: file not found.");
        return;
    }
    LoadPTrackingDict(*text);
}

void TovraAdjustInfo::LoadPTrackingDict(const std::string& text) {
    dictPtracking.clear();
    ContentSource source(kTrackingTable);
    const std::vector<PTrackingItem> rows = JsonHelper::ArrayFromJson<PTrackingItem>(text);
    std::map<std::string, int> counts;
    std::vector<std::string> order;
    // Counts each name while keeping the order of first appearance, so duplicates are logged in
    // table order and once per name.
    for (const auto& row : rows)
        if (counts[row.eventName]++ == 0) order.push_back(row.eventName);
    bool duplicated = false;
    for (const auto& name : order)
        if (counts[name] > 1) {
            Log::Error("Duplicate eventName: {} appears {} times", name, counts[name]);
            duplicated = true;
        }
    // One duplicate rejects the whole table: with rows A, B, A, even B gets no token. All
    // duplicates are logged before giving up.
    if (duplicated) return;
    for (const auto& row : rows) dictPtracking[row.eventName] = row;
}

void TovraAdjustInfo::LoadEventSend() {
    // With nothing stored the list holds one empty entry. The first token "abc" is then saved as
    // ",abc", which splits back into the same two entries; SendOnce never looks up an empty token.
    eventOnlyOne = Split(KeyValueStore::GetString(kAdjustSend, ""), ',');
}

void TovraAdjustInfo::TovraCore_OnGetConfig(const ConfigResponse& configResponse) {
    // One start per run: with the SDK's automatic start the reply comes twice, and a second
    // start would attach the analytics handlers again and count every impression twice.
    if (started_) return;
    // Set before the work below, so a start that fails is not retried in this run. Any other
    // environment leaves adjustEnvironment as it was.
    started_ = true;
    if (configResponse.environment == Environment::Development)
        adjustEnvironment = AttributionEnvironment::Sandbox;
    else if (configResponse.environment == Environment::Production)
        adjustEnvironment = AttributionEnvironment::Production;
    TovraBehaviour* sdk = TovraCore::Instance();
    const LoginInfo& login = sdk->GetLoginInfo();
    try {
        // Must run before InitAdjustSdk, since it finds the configuration object that one needs.
        // An exception is only logged, so the parameters and listeners below are still set up.
        SetAdjustInfo();
    } catch (const std::exception& e) {
        Log::Error("SetAdjustInfo error: {}", e.what());
    }
    // Added before the start, so the SDK already has them when it begins; userId follows at login.
    Attribution::AddGlobalCallbackParameter("appId", login.appId);
    Attribution::AddGlobalCallbackParameter("deviceId", login.deviceId);
    Attribution::AddGlobalCallbackParameter("appVersion", login.version);
    Attribution::AddGlobalCallbackParameter("os", std::to_string(login.os));
    InitAdjustSdk(adjustEnvironment);
    SetUpEventListener();
}

void TovraAdjustInfo::SetAdjustInfo() {
    // Registered before the configuration lookup, so the id can be asked for even when the scene
    // has no configuration object.
    TovraCore::Instance()->SetFunctionGetAdjustId(
        [](std::function<void(const std::string&)> answer) {
            Attribution::GetAdid(std::move(answer));
        });
    AttributionConfig* config = FindObjectOfType<AttributionConfig>();
    if (!config) {
        Log::Error("TovraAdjustInfo: the scene has no attribution configuration object");
        return;
    }
    adjustObj.Reset(config);
    config->environment = adjustEnvironment;
    const std::string appToken = config->appToken;
    const std::string environment = EnvironmentName(adjustEnvironment);
    // The version arrives through a callback, so the token and environment are captured by value.
    Attribution::GetSdkVersion([appToken, environment](const std::string& version) {
        TovraCore::Instance()->SetAdjustInfo(AdjustInfo(appToken, environment, version));
    });
}

void TovraAdjustInfo::InitAdjustSdk(AttributionEnvironment environment) {
    AttributionConfig* config = adjustObj.Get();
    // Empty when SetAdjustInfo found no configuration object, which it has already logged.
    if (!config) return;
    // Attribution is started at the end of this method, with the options built here, so a
    // configuration that is not set to manual start is refused.
    if (!config->startManually) {
        Log::Error("Please set Adjust is Start SDK Manually!");
        return;
    }
    if (config->appToken.empty()) {
        Log::Error(
            "TovraAdjustInfo: the attribution app token is empty; enter it in the "
            "attribution settings");
        return;
    }
    AttributionOptions options;
    options.appToken = config->appToken;
    options.environment = environment;
    if (environment == AttributionEnvironment::Sandbox)
        options.logLevel = AttributionLogLevel::Verbose;
    Ref<TovraAdjustInfo> self(this);
    options.onAttributionChanged = [self](const AttributionData& data) {
        if (TovraAdjustInfo* live = self.Get()) live->OnAttributionChangedDelegate(data);
    };
    options.onEventSuccess = [self](const AttributionEventResult& result) {
        if (TovraAdjustInfo* live = self.Get()) live->OnEventSuccess(result);
    };
    options.onEventFailure = [self](const AttributionEventResult& result) {
        if (TovraAdjustInfo* live = self.Get()) live->OnEventFailure(result);
    };
    Attribution::Start(options);
}

// Has no guard of its own against a second call; started_ in the config handler keeps these from
// being attached twice. They are attached even if InitAdjustSdk returned early.
void TovraAdjustInfo::SetUpEventListener() {
    Ref<TovraAdjustInfo> self(this);
    analyticsSubscriptions_.Add(TovraAnalytics::OnMainLevelLog,
                                [self](const std::string& level, LevelTrackingStatus s) {
                                    if (TovraAdjustInfo* live = self.Get())
                                        live->TovraAnalytics_OnMainLevelLog(level, s);
                                });
    analyticsSubscriptions_.Add(TovraAnalytics::OnAdimpressionLog,
                                [self](const std::string& targetLevel, const std::string& adType) {
                                    if (TovraAdjustInfo* live = self.Get())
                                        live->TovraAnalytics_OnAdimpressionLog(targetLevel, adType);
                                });
}

void TovraAdjustInfo::OnAttributionChangedDelegate(const AttributionData& attribution) {
    TovraCore::Instance()->SetInstallChannel(attribution.network);
    // The id comes through a callback, so the attribution is copied into it and does not depend on
    // the caller's reference.
    Attribution::GetAdid([attribution](const std::string& adid) {
        // A missing cost is logged as "0"; a present one takes the text form that Parameter gives
        // numbers.
        const std::string cost = attribution.costAmount
                                     ? Parameter("", *attribution.costAmount).value.value_or("0")
                                     : "0";
        TovraAnalytics::LogEvent(
            "adjust_attribution_log",
            {Parameter("adid", adid), Parameter("network", attribution.network),
             Parameter("adgroup", attribution.adgroup), Parameter("campaign", attribution.campaign),
             Parameter("creative", attribution.creative),
             Parameter("clickLabel", attribution.clickLabel),
             Parameter("trackerName", attribution.trackerName),
             Parameter("trackerToken", attribution.trackerToken),
             Parameter("costType", attribution.costType), Parameter("costAmount", cost),
             Parameter("costCurrency", attribution.costCurrency),
             Parameter("fbInstallReferrer", attribution.fbInstallReferrer)});
    });
}

namespace {
void LogEventResult(const char* name, const AttributionEventResult& result) {
    TovraAnalytics::LogEvent(
        name, {Parameter("adid", result.adid), Parameter("message", result.message),
               Parameter("timestamp", result.timestamp), Parameter("eventToken", result.eventToken),
               Parameter("callbackId", result.callbackId)});
}
}  // namespace

void TovraAdjustInfo::OnEventSuccess(const AttributionEventResult& result) {
    // Delivery results are logged as analytics events in the sandbox only; in production they are
    // dropped.
    if (adjustEnvironment == AttributionEnvironment::Sandbox)
        LogEventResult("adjust_event_success_log", result);
}

void TovraAdjustInfo::OnEventFailure(const AttributionEventResult& result) {
    if (adjustEnvironment == AttributionEnvironment::Sandbox)
        LogEventResult("adjust_event_fail_log", result);
}

// An empty string means there is no token for the name. SendAdjustEvent, AddEventOnlyOne and
// SendOnce all stop on it, so callers need not check.
std::string TovraAdjustInfo::TokenOf(const std::string& eventName) const {
    auto it = dictPtracking.find(eventName);
    return it == dictPtracking.end() ? std::string() : it->second.eventToken;
}

void TovraAdjustInfo::SendAdjustEvent(const std::string& token) {
    if (token.empty()) return;
    Attribution::TrackEvent(AttributionEvent(token));
}

void TovraAdjustInfo::AddEventOnlyOne(const std::string& token) {
    if (token.empty()) return;
    eventOnlyOne.push_back(token);
    std::string joined;
    // Rewrites the whole list, joined with commas, on each addition; a token must therefore
    // contain no comma, or it would be split in two at the next load.
    for (size_t i = 0; i < eventOnlyOne.size(); ++i) joined += (i ? "," : "") + eventOnlyOne[i];
    if (!joined.empty()) KeyValueStore::SetString(kAdjustSend, joined);
}

bool TovraAdjustInfo::SentOnce(const std::string& token) const {
    for (const auto& sent : eventOnlyOne)
        if (sent == token) return true;
    return false;
}

// Once per install's store, and by token, not by name: two names that share a token send one event
// between them.
void TovraAdjustInfo::SendOnce(const std::string& eventName) {
    const std::string token = TokenOf(eventName);
    if (token.empty() || SentOnce(token)) return;
    SendAdjustEvent(token);
    // Recorded after sending, so the next call with this token stops at the check above.
    AddEventOnlyOne(token);
}

void TovraAdjustInfo::TovraAnalytics_OnMainLevelLog(const std::string& level,
                                                    LevelTrackingStatus status) {
    if (status != LevelTrackingStatus::start) return;
    // Level "5" looks up "Start_level_5"; replaying the level sends nothing more.
    SendOnce("Start_level_" + level);
}

void TovraAdjustInfo::DailyImpression(const char* dayName, const char* dayKey) {
    // The server's date without the time of day, so all impressions of one UTC day compare equal
    // and changing the device clock does not open a new day.
    const DateTime today = TovraCore::Instance()->GetServerUtcTime().Date();
    const std::string last = KeyValueStore::GetString(dayKey, "");
    if (!last.empty()) {
        try {
            if (std::stoll(last) == today.Ticks()) return;
        } catch (const std::exception&) {
            // Not a date: this impression is the day's first.
        }
    }
    SendAdjustEvent(TokenOf(dayName));
    // Stored even when dayName has no token, so the day counts as used either way.
    KeyValueStore::SetString(dayKey, std::to_string(today.Ticks()));
}

// One impression can send up to three events: the one for every impression, the one for this exact
// count, and the first of the day.
void TovraAdjustInfo::CountImpression(const char* everyName, const char* countKey,
                                      const char* nthPrefix, const char* dayName,
                                      const char* dayKey) {
    SendAdjustEvent(TokenOf(everyName));
    const int n = KeyValueStore::GetInt(countKey, 0) + 1;
    // With 4 stored and the prefix "Show_reward_", n is 5 and "Show_reward_5" is looked up; counts
    // that the table does not list send nothing but are still counted.
    SendOnce(nthPrefix + std::to_string(n));
    KeyValueStore::SetInt(countKey, n);
    DailyImpression(dayName, dayKey);
}

void TovraAdjustInfo::TovraAnalytics_OnAdimpressionLog(const std::string&,
                                                       const std::string& adType) {
    const std::optional<AdType> type = Utils::GetAdType(adType);
    // An ad type that Utils does not recognise is ignored.
    if (!type) return;
    switch (*type) {
        case AdType::videoReward:
            CountImpression("Reward_impression", "tovra_show_ad_reward", "Show_reward_",
                            "Reward_Impression_day", "tovra_show_ad_reward_last");
            break;
        case AdType::interstitial:
            CountImpression("Inter_impression", "tovra_show_ad_full", "Show_adfull_",
                            "Interstitial_Impression_day", "tovra_show_ad_inter_last");
            break;
        case AdType::banner:
            // Banners keep no running count, so they have no event for the nth impression.
            SendAdjustEvent(TokenOf("Banner_impression"));
            DailyImpression("Banner_Impression_day", "tovra_show_ad_banner_last");
            break;
        default:
            break;
    }
}

void TovraAdjustInfo::TovraCore_OnLoginSuccess() {
    TovraCore* sdk = TovraCore::Instance();
    Attribution::AddGlobalCallbackParameter("userId", sdk->UserId);
    const std::optional<DateTime> installed = sdk->GetInstallDate();
    // Without an install date no retention day can be worked out; the userId parameter is already
    // set by then.
    if (!installed) return;
    // Calendar days, not spans of 24 hours: an install at 23:50 and a login at 00:10 the next day
    // give 1, so "Day1_retention". A login on the install day gives "Day0_retention".
    const int days = (sdk->GetServerUtcTime().Date() - installed->Date()).Days();
    // An install date later than the server's day sends nothing.
    if (days < 0) return;
    // Further logins on the same day find the token already sent.
    SendOnce("Day" + std::to_string(days) + "_retention");
}
