// Loads from the ad service, the one ad on screen, and the events they raise.
#include "platform/ads/AdMediation.h"

#include <map>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "platform/ads/AdPanel.h"
#include "platform/device/DeviceInfo.h"

namespace {

// Load state of one ad unit, walked by Load and emptied by Show. Loading and ready are never both
// set: Load refuses while either holds, and a reply clears loading before it fills ready.
struct UnitState {
    bool loading = false;
    // Zero when no request is out; ResetForTests cancels whatever is not zero.
    uint64_t requestId = 0;
    // Filled for rewarded ads and interstitials only. Show moves the ad out before displaying it,
    // so one loaded ad is shown at most once.
    std::optional<AdInfo> ready;
};

// The ad on screen, with its own copy of the ad, because the unit's ready slot is already empty by
// then.
struct ShowState {
    int kind = 0;
    std::string adUnitId;
    AdInfo ad;
    Ref<AdPanel> panel;
    // Set by PanelRewardDue, so one show raises at most one reward.
    bool rewardGranted = false;
};

// Everything the SDK remembers apart from the event lists. Keeping it in one struct lets
// ResetForTests replace it with a single assignment.
struct State {
    // Work posted or sent under an older generation is dropped (a reset came between).
    uint64_t generation = 1;
    bool initStarted = false;
    bool initialized = false;
    std::optional<AdMediationSettings> settings;
    // Keyed by kind and unit id, so one id loaded in two formats has two independent entries.
    std::map<std::pair<int, std::string>, UnitState> units;
    std::optional<ShowState> showing;
};

// The static is built on first use, so a call made during start-up does not depend on the order in
// which files initialise their globals.
State& S() {
    static State state;
    return state;
}

// Runs `work` at the start of the next frame, unless a reset came first.
void Later(std::function<void()> work) {
    // The generation is read when the work is posted and compared when it runs. Work posted under
    // 1 is dropped if a reset has made it 2 meanwhile.
    const uint64_t generation = S().generation;
    MainThreadQueue::Post([generation, work = std::move(work)] {
        if (S().generation == generation) work();
    });
}

// The numbers follow the order of AdMediation::Kind. That enum is private to the class, so the
// helpers in this namespace take the kind as an int.
const char* FormatOf(int kind) {
    switch (kind) {
        case 0:
            return "REWARDED";
        case 1:
            return "INTER";
        case 2:
            return "BANNER";
        default:
            return "MREC";
    }
}

// The path is appended to servicesUrl as it stands, so it must begin with a slash. Callers check
// first that the address is not empty.
HttpRequest JsonPost(const std::string& path, const nlohmann::json& body, double timeout) {
    HttpRequest request;
    request.method = "POST";
    request.url = AdMediation::Settings().servicesUrl + path;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body.dump();
    request.timeoutSeconds = timeout;
    return request;
}

// The load's answer as an ad, or the error the load fails with.
std::variant<AdInfo, AdErrorInfo> ReadLoad(const std::string& adUnitId, int kind,
                                           const HttpResponse& response) {
    // The code starts as Unspecified, so the failures below that only set a message are reported
    // with -1.
    AdErrorInfo error;
    if (response.NetworkError()) {
        error.code = response.timedOut ? AdErrorInfo::Timeout : AdErrorInfo::NoNetwork;
        error.message = response.timedOut ? "the ad service did not answer in time"
                                          : "the ad service cannot be reached";
        return error;
    }
    // Set before the answer is judged, so a refusal, a no-fill and a malformed ad all carry the
    // HTTP status. The network errors above keep 0.
    error.mediatedNetworkErrorCode = static_cast<int>(response.status);
    // With exceptions turned off, a body that is not JSON parses to a discarded value, which
    // is_object() below rejects.
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (response.status != 200 || !json.is_object()) {
        error.message = "the ad service answered " + std::to_string(response.status);
        return error;
    }
    // An answer without a "fill" field counts as no fill.
    if (json.value("fill", false) != true) {
        error.code = AdErrorInfo::NoFill;
        error.message = "No Fill";
        return error;
    }
    AdInfo ad;
    ad.adUnitIdentifier = adUnitId;
    ad.adFormat = FormatOf(kind);
    // A missing field or one of another type reads as an empty string, which the check at the end
    // turns into an error where the field is required.
    const auto text = [&](const char* name) {
        auto it = json.find(name);
        return it != json.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    ad.adId = text("adId");
    ad.networkName = text("networkName");
    // The format named by the service wins over the one asked for.
    if (!text("adFormat").empty()) ad.adFormat = text("adFormat");
    auto number = [&](const char* name) {
        auto it = json.find(name);
        return it != json.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    ad.revenue = number("revenue");
    ad.durationSeconds = number("durationSeconds");
    ad.failDisplay = json.value("failDisplay", false) == true;
    ad.creativeIdentifier = ad.adId;
    // A fill of {"fill": true, "networkName": "N"} is refused because its adId is empty. One
    // without revenue or duration passes with 0 for both, while a negative number fails the
    // comparison.
    if (ad.adId.empty() || ad.networkName.empty() || !(ad.revenue >= 0) ||
        !(ad.durationSeconds >= 0)) {
        error.message = "the ad service's fill is not an ad";
        return error;
    }
    return ad;
}

// Banners and MRECs count as shown once loaded, so their revenue is raised right after the load.
// For the other two kinds Show raises it.
void RaiseLoaded(int kind, const std::string& unit, const AdInfo& ad) {
    switch (kind) {
        case 0:
            AdMediation::Rewarded.OnAdLoadedEvent.Invoke(unit, ad);
            break;
        case 1:
            AdMediation::Interstitial.OnAdLoadedEvent.Invoke(unit, ad);
            break;
        case 2:
            AdMediation::Banner.OnAdLoadedEvent.Invoke(unit, ad);
            AdMediation::Banner.OnAdRevenuePaidEvent.Invoke(unit, ad);
            break;
        default:
            AdMediation::MRec.OnAdLoadedEvent.Invoke(unit, ad);
            AdMediation::MRec.OnAdRevenuePaidEvent.Invoke(unit, ad);
            break;
    }
}

void RaiseLoadFailed(int kind, const std::string& unit, const AdErrorInfo& error) {
    switch (kind) {
        case 0:
            AdMediation::Rewarded.OnAdLoadFailedEvent.Invoke(unit, error);
            break;
        case 1:
            AdMediation::Interstitial.OnAdLoadFailedEvent.Invoke(unit, error);
            break;
        case 2:
            AdMediation::Banner.OnAdLoadFailedEvent.Invoke(unit, error);
            break;
        default:
            AdMediation::MRec.OnAdLoadFailedEvent.Invoke(unit, error);
            break;
    }
}

// Show is reached only with kinds 0 and 1, so whatever is not rewarded is an interstitial.
void RaiseDisplayFailed(int kind, const std::string& unit, const AdErrorInfo& error,
                        const AdInfo& ad) {
    if (kind == 0)
        AdMediation::Rewarded.OnAdDisplayFailedEvent.Invoke(unit, error, ad);
    else
        AdMediation::Interstitial.OnAdDisplayFailedEvent.Invoke(unit, error, ad);
}

}  // namespace

std::string AdMediation::GetSdkVersion() {
    return "1.0.0";
}

// Loaded on first use and then kept in the shared state. The reference must not be held across
// ResetForTests, which destroys the settings; the next call reads them again.
const AdMediationSettings& AdMediation::Settings() {
    if (!S().settings) S().settings = AdMediationSettings::Load();
    return *S().settings;
}

bool AdMediation::IsInitialized() {
    return S().initialized;
}

void AdMediation::InitializeSdk() {
    // Set before the request goes out, so a second call made while the service is still answering
    // sends nothing.
    if (S().initStarted) return;
    S().initStarted = true;
    const AdMediationSettings& settings = Settings();
    auto report = [](AdMediationConfiguration configuration) {
        // Set before the event, so a listener that asks IsInitialized already gets true.
        S().initialized = true;
        OnSdkInitializedEvent.Invoke(configuration);
    };
    // Used as it is when there is no service, and as the base of the answer when there is one.
    AdMediationConfiguration offline{true, "", GetSdkVersion()};
    if (settings.servicesUrl.empty()) {
        // Put off a frame so that the event does not arrive inside this call.
        Later([report, offline] { report(offline); });
        return;
    }
    // The reply does not pass through Later, so it has to carry and compare the generation itself.
    const uint64_t generation = S().generation;
    HttpClient::Send(JsonPost("/ads/v1/init",
                              {{"sdkKey", settings.sdkKey},
                               {"sdkVersion", GetSdkVersion()},
                               {"instance", DeviceInfo::DeviceUniqueIdentifier()}},
                              settings.loadTimeoutSeconds),
                     [generation, report, offline](const HttpResponse& response) {
                         if (S().generation != generation) return;
                         // A failed report still starts the SDK. On a 503 a warning is logged and
                         // listeners get success, an empty country code and version "1.0.0".
                         AdMediationConfiguration configuration = offline;
                         const auto json = nlohmann::json::parse(response.body, nullptr, false);
                         if (response.status == 200 && json.is_object())
                             configuration.countryCode = json.value("countryCode", "");
                         else
                             Log::Warning("AdMediation: the start report was not taken ({})",
                                          response.NetworkError()
                                              ? response.error
                                              : std::to_string(response.status));
                         report(configuration);
                     });
}

// Asks the service for one ad and raises either loaded or load failed. The unit's entry is created
// on its first load.
void AdMediation::Load(Kind kind, const std::string& adUnitId) {
    UnitState& unit = S().units[{static_cast<int>(kind), adUnitId}];
    if (unit.loading || unit.ready) return;
    const int k = static_cast<int>(kind);
    const AdMediationSettings& settings = Settings();
    // The unit id is judged first: an empty id gives "no ad unit id" even when there is no service
    // either. Loading stays false here, so a later load is tried afresh.
    if (adUnitId.empty() || settings.servicesUrl.empty()) {
        AdErrorInfo error{adUnitId.empty() ? AdErrorInfo::Unspecified : AdErrorInfo::NoNetwork,
                          adUnitId.empty() ? "no ad unit id" : "no ad service is configured", 0};
        Later([k, adUnitId, error] { RaiseLoadFailed(k, adUnitId, error); });
        return;
    }
    // Set before sending, so a repeated load does nothing until the reply clears it.
    unit.loading = true;
    const uint64_t generation = S().generation;
    unit.requestId = HttpClient::Send(JsonPost("/ads/v1/load",
                                               {{"adUnitId", adUnitId},
                                                {"format", FormatOf(k)},
                                                {"instance", DeviceInfo::DeviceUniqueIdentifier()}},
                                               settings.loadTimeoutSeconds),
                                      [generation, k, adUnitId](const HttpResponse& response) {
                                          // This has to come before the lookup below, which would
                                          // otherwise create an entry in the state made by the
                                          // reset.
                                          if (S().generation != generation) return;
                                          UnitState& state = S().units[{k, adUnitId}];
                                          // Cleared before any event is raised, so a listener told
                                          // of a failure can start the next load from inside its
                                          // handler.
                                          state.loading = false;
                                          state.requestId = 0;
                                          auto result = ReadLoad(adUnitId, k, response);
                                          if (auto* error = std::get_if<AdErrorInfo>(&result)) {
                                              RaiseLoadFailed(k, adUnitId, *error);
                                              return;
                                          }
                                          AdInfo ad = std::get<AdInfo>(result);
                                          // Banners and MRECs are shown as soon as they load.
                                          if (k >= 2)
                                              ReportImpression(ad, "display");
                                          else
                                              state.ready = ad;
                                          // Raised last, when ready is already filled, so a
                                          // listener can show the ad straight away. It gets the
                                          // local copy, which stays valid when Show empties the
                                          // slot.
                                          RaiseLoaded(k, adUnitId, ad);
                                      });
}

// Either refuses with a display failure or opens the panel. Both outcomes are announced on a later
// frame.
void AdMediation::Show(Kind kind, const std::string& adUnitId) {
    const int k = static_cast<int>(kind);
    UnitState& unit = S().units[{k, adUnitId}];
    // Stands in for the ad in failure events when none is loaded, so that listeners still learn
    // the unit and format.
    AdInfo described;
    described.adUnitIdentifier = adUnitId;
    described.adFormat = FormatOf(k);
    // Checked before readiness, so while an ad is up the error is AlreadyShowing whether or not
    // this unit has one loaded.
    if (S().showing) {
        // The ad on screen keeps going; this show is refused and its ad stays ready.
        AdInfo ad = unit.ready.value_or(described);
        Later([k, adUnitId, ad] {
            RaiseDisplayFailed(k, adUnitId, {AdErrorInfo::AlreadyShowing, "an ad is on screen", 0},
                               ad);
        });
        return;
    }
    if (!unit.ready) {
        Later([k, adUnitId, described] {
            RaiseDisplayFailed(k, adUnitId, {AdErrorInfo::NotReady, "no ad is ready", 0},
                               described);
        });
        return;
    }
    AdInfo ad = *unit.ready;
    // Emptied before failDisplay is looked at, so an ad that fails to display is used up too and
    // the unit needs a new load.
    unit.ready.reset();
    if (ad.failDisplay) {
        Later([k, adUnitId, ad] {
            RaiseDisplayFailed(
                k, adUnitId, {AdErrorInfo::DisplayFailed, "the ad could not be displayed", 0}, ad);
        });
        return;
    }
    ShowState show;
    show.kind = k;
    show.adUnitId = adUnitId;
    show.ad = ad;
    show.panel.Reset(AdPanel::Open(ad.networkName, ad.durationSeconds, k == 0));
    // Set now, although the displayed event waits a frame: IsShowingAd is true when this returns,
    // and a second show in the same frame is refused.
    S().showing = show;
    ReportImpression(ad, "display");
    Later([k, adUnitId, ad] {
        if (k == 0) {
            Rewarded.OnAdDisplayedEvent.Invoke(adUnitId, ad);
            Rewarded.OnAdRevenuePaidEvent.Invoke(adUnitId, ad);
        } else {
            Interstitial.OnAdDisplayedEvent.Invoke(adUnitId, ad);
            Interstitial.OnAdRevenuePaidEvent.Invoke(adUnitId, ad);
        }
    });
}

// The panel calls this when its countdown ends, for interstitials as well; the kind check drops
// those.
void AdMediation::PanelRewardDue() {
    if (!S().showing || S().showing->kind != 0 || S().showing->rewardGranted) return;
    S().showing->rewardGranted = true;
    // Copied because the panel may be closed before the event is delivered. The reward still
    // arrives then.
    const AdInfo ad = S().showing->ad;
    const std::string unit = S().showing->adUnitId;
    ReportImpression(ad, "reward");
    // The reward carries the defaults of AdReward: label "reward", amount 1.
    Later([unit, ad] { Rewarded.OnAdReceivedRewardEvent.Invoke(unit, AdReward{}, ad); });
}

// A click leaves the ad open and is not limited to one: each press is reported and raised again.
void AdMediation::PanelClicked() {
    if (!S().showing) return;
    const ShowState show = *S().showing;
    ReportImpression(show.ad, "click");
    Later([show] {
        if (show.kind == 0)
            Rewarded.OnAdClickedEvent.Invoke(show.adUnitId, show.ad);
        else
            Interstitial.OnAdClickedEvent.Invoke(show.adUnitId, show.ad);
    });
}

// Ends the show. Closing before the countdown is over raises hidden without a reward, since
// PanelRewardDue does nothing once showing is empty.
void AdMediation::PanelClosed() {
    if (!S().showing) return;
    const ShowState show = *S().showing;
    // The copy above must be taken first. Clearing the slot here makes a second close do nothing
    // and lets a listener of the hidden event show another ad.
    S().showing.reset();
    // The game's time comes back before anyone hears that the ad is gone.
    if (AdPanel* panel = show.panel.Get()) panel->CloseAndRestore();
    ReportImpression(show.ad, "hidden");
    Later([show] {
        if (show.kind == 0)
            Rewarded.OnAdHiddenEvent.Invoke(show.adUnitId, show.ad);
        else
            Interstitial.OnAdHiddenEvent.Invoke(show.adUnitId, show.ad);
    });
}

// Sent once and not repeated: a failure is only logged. The reply touches no shared state, so it
// needs no generation check.
void AdMediation::ReportImpression(const AdInfo& ad, const std::string& event) {
    const AdMediationSettings& settings = Settings();
    if (settings.servicesUrl.empty() || ad.adId.empty()) return;
    HttpClient::Send(
        JsonPost("/ads/v1/impressions", {{"adId", ad.adId}, {"event", event}},
                 settings.loadTimeoutSeconds),
        [event](const HttpResponse& response) {
            if (response.status != 200)
                Log::Warning(
                    "AdMediation: the '{}' impression was not taken ({})", event,
                    response.NetworkError() ? response.error : std::to_string(response.status));
        });
}

void AdMediation::LoadRewardedAd(const std::string& adUnitId) {
    Load(Kind::Rewarded, adUnitId);
}
bool AdMediation::IsRewardedAdReady(const std::string& adUnitId) {
    // Uses find, because indexing would add an entry for each unit merely asked about. The 0 is
    // Kind::Rewarded.
    auto it = S().units.find({0, adUnitId});
    return it != S().units.end() && it->second.ready.has_value();
}
void AdMediation::ShowRewardedAd(const std::string& adUnitId) {
    Show(Kind::Rewarded, adUnitId);
}
void AdMediation::LoadInterstitial(const std::string& adUnitId) {
    Load(Kind::Interstitial, adUnitId);
}
bool AdMediation::IsInterstitialReady(const std::string& adUnitId) {
    // The 1 is Kind::Interstitial, matching the key that Load writes.
    auto it = S().units.find({1, adUnitId});
    return it != S().units.end() && it->second.ready.has_value();
}
void AdMediation::ShowInterstitial(const std::string& adUnitId) {
    Show(Kind::Interstitial, adUnitId);
}
void AdMediation::CreateBanner(const std::string& adUnitId) {
    Load(Kind::Banner, adUnitId);
}
void AdMediation::CreateMRec(const std::string& adUnitId) {
    Load(Kind::MRec, adUnitId);
}

bool AdMediation::IsShowingAd() {
    return S().showing.has_value();
}

// Requests are cancelled and the panel closed first, while the old state still holds their ids and
// reference. Closing the panel also gives the game its time scale back.
void AdMediation::ResetForTests() {
    for (auto& [key, unit] : S().units)
        if (unit.requestId) HttpClient::Cancel(unit.requestId);
    if (S().showing)
        if (AdPanel* panel = S().showing->panel.Get()) panel->CloseAndRestore();
    // A fresh State starts at 1 again, so the next number is kept aside. From generation 3 the
    // reset goes on to 4; left at 1, work posted under the first generation would run.
    const uint64_t generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
    // The events are static members outside State, so they have to be emptied separately.
    OnSdkInitializedEvent.Clear();
    Rewarded = RewardedEvents{};
    Interstitial = InterstitialEvents{};
    Banner = BannerEvents{};
    MRec = BannerEvents{};
}
