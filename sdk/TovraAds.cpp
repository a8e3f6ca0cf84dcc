/*
 * Talks to the in-house ads service: builds the URLs on the ads domain, sends the requests and
 * turns the replies into records. Configuration, campaigns and the choice of side are plain GETs
 * through ClientRequest, while show and click reports are POSTs that need the SDK object to
 * prepare and start them. GetConfig and GetAdSource hide failures behind a default value, so their
 * callers need no error path; LoadAds and ActionAds hand failures to the caller's errorCallback.
 */
#include "sdk/TovraAds.h"

#include <charconv>

#include "engine/content/Content.h"
#include "sdk/ClientRequest.h"
#include "sdk/DomainHelper.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraRequestResolver.h"

std::string TovraAdsTypeName(TovraAdsType type) {
    switch (type) {
        case TovraAdsType::Icon:
            return "Icon";
        case TovraAdsType::Banner:
            return "Banner";
        case TovraAdsType::Square:
            return "Square";
        case TovraAdsType::AdFullPortrait:
            return "AdFullPortrait";
        case TovraAdsType::AdFullLandscape:
            return "AdFullLandscape";
        case TovraAdsType::VideoAdPortrait:
            return "VideoAdPortrait";
        case TovraAdsType::VideoAdLandscape:
            return "VideoAdLandscape";
    }
    // Reached only by a value cast from a number outside the enum, such as 9, which gives "9". The
    // switch has no default, so a compiler can warn when a new member is not handled.
    return std::to_string(static_cast<int>(type));
}

bool IsVideoType(TovraAdsType type) {
    return type == TovraAdsType::VideoAdPortrait || type == TovraAdsType::VideoAdLandscape;
}

void AdsItem::FromJson(const nlohmann::json& j) {
    ReadField(j, "type", type);
    ReadField(j, "url", url);
    ReadField(j, "name", name);
    ReadField(j, "installLink", installLink);
}

nlohmann::ordered_json AdsItem::ToJson() const {
    return {{"type", type}, {"url", url}, {"name", name}, {"installLink", installLink}};
}

void Campaign::FromJson(const nlohmann::json& j) {
    ReadField(j, "id", id);
    ReadField(j, "ads", ads);
}

void TovraAds::AdsConfig::FromJson(const nlohmann::json& j) {
    ReadField(j, "fileLimitCount", fileLimitCount);
    ReadField(j, "enableFirstRequestAds", enableFirstRequestAds);
}

std::string TovraAds::GetConfigUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainAds, "/api/ads/config");
}
// The {0} is filled by the caller with the enum's number, not its name: VideoAdPortrait asks for
// type=6. Renumbering TovraAdsType would therefore change what is requested.
std::string TovraAds::LoadAdsUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainAds, "/api/ads/load?type={0}");
}
std::string TovraAds::ActionAdsUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainAds, "/api/ads/interact");
}
std::string TovraAds::GetAdSourceUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainAds, "/api/ads/getAdSource?type={0}");
}

void TovraAds::GetConfig(std::function<void(const AdsConfig&)> callBack) {
    ClientRequest::SendText(
        GetConfigUrl(), "GET",
        [callBack](const std::string& text) {
            AdsConfig config;
            try {
                config.FromJson(ClientRequest::RequireJsonObject(text));
            } catch (const std::exception&) {
                // Parsing may throw after some fields were already read, so the record is reset as
                // a whole; the callback gets either the parsed configuration or the plain
                // defaults, not a mixture.
                config = AdsConfig{};
            }
            if (!callBack) return;
            // A callback that throws is run a second time, so it must be able to start over after
            // a partly finished first run.
            try {
                callBack(config);
            } catch (const std::exception&) {
                callBack(AdsConfig{});
            }
        },
        [callBack](int64_t, const std::string&) {
            if (callBack) callBack(AdsConfig{});
        });
}

// An empty reply is a valid answer and reaches onComplete as nullopt. A body that is not a JSON
// object throws before onComplete is called, so it is not mistaken for "no campaign".
void TovraAds::LoadAds(TovraAdsType type,
                       std::function<void(const std::optional<Campaign>&)> onComplete,
                       TovraErrorCallback errorCallback) {
    ClientRequest::SendText(
        ClientRequest::Fill(LoadAdsUrl(), {std::to_string(static_cast<int>(type))}), "GET",
        [onComplete](const std::string& text) {
            std::optional<Campaign> campaign;
            if (!text.empty()) {
                campaign.emplace();
                campaign->FromJson(ClientRequest::RequireJsonObject(text));
            }
            if (onComplete) onComplete(campaign);
        },
        std::move(errorCallback));
}

void TovraAds::ActionAds(ActionAdsData::AdsActionType act, TovraAdsType type,
                         const std::string& campId, std::function<void()> onComplete,
                         TovraErrorCallback errorCallback) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    // Without the SDK object nothing is sent and neither callback runs, so do not make later work
    // depend on hearing back.
    if (!sdk) return;
    RequestInfo request(ActionAdsUrl(), "POST");
    // The resolver works on the request together with its JSON body, so this has to come before
    // the request is moved into StartRequest.
    sdk->GetRequestResolver().Resolve(
        request,
        ActionAdsData(campId, static_cast<int32_t>(act), static_cast<int32_t>(type)).ToJson());
    sdk->StartRequest<std::string>(
        std::move(request),
        [onComplete](const std::string&) {
            if (onComplete) onComplete();
        },
        std::move(errorCallback), true);
}

// The whole text must be one decimal number that fits 32 bits. "0" gives InHouse and "7" is kept
// as 7, while " 1", "1x" and "99999999999" all give OutHouse.
AdSourceType TovraAds::ParseAdSource(const std::string& text) {
    int32_t value = 0;
    // from_chars stops at the first character that is no digit and still reports success, so "1x"
    // would pass as 1 without the check of `end` below.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return AdSourceType::OutHouse;
    // The enum has a fixed underlying type of int32_t, so the cast is well defined for every
    // value, named or not.
    return static_cast<AdSourceType>(value);
}

void TovraAds::GetAdSource(TovraAdsType type, std::function<void(AdSourceType)> onComplete) {
    if (!TovraBehaviour::GetInstance()) {
        // Nobody to ask: the outside sources go first, and the caller still hears.
        if (onComplete) onComplete(AdSourceType::OutHouse);
        return;
    }
    ClientRequest::SendText(
        ClientRequest::Fill(GetAdSourceUrl(), {std::to_string(static_cast<int>(type))}), "GET",
        [onComplete](const std::string& text) {
            if (onComplete) onComplete(ParseAdSource(text));
        },
        [onComplete](int64_t, const std::string&) {
            // A failed request becomes an ordinary answer, so a show waiting for it goes on with
            // the outside sources.
            if (onComplete) onComplete(AdSourceType::OutHouse);
        });
}
