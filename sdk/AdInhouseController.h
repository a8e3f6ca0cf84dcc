// The in-house ad network in a scene: after each login it fetches the ads configuration,
// empties a full creative folder, restores the stored slots and asks for the missing ones;
// it downloads creatives into "<data>/adinhouse", shows them through the video and
// full-screen views, reports shows, and raises five class-wide events.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "sdk/IAdsInterface.h"
#include "sdk/TovraAdsData.h"

class GameObject;

class AdInhouseController : public Behaviour, public IAdsInterface {
public:
    static constexpr const char* keyData = "tovra_ads_inhouse";
    static constexpr size_t kMaxImageBytes = 8u << 20;
    static constexpr size_t kMaxVideoBytes = 32u << 20;

    static AdInhouseController* Instance() { return instance_.Get(); }

    // The four view templates (built by code unless a scene gives its own).
    std::shared_ptr<GameObject> landscapeVideoAdsTemplate, verticalVideoAdsTemplate;
    std::shared_ptr<GameObject> landscapeInterstitialAdsTemplate, verticalInterstitialAdsTemplate;
    // How long a creative's download may take, in seconds.
    double downloadTimeoutSeconds = 30;

    std::string adsFolder;
    TovraAdsStore adsStore;

    // Class-wide events; a listener that throws is skipped, the others still run.
    static inline Action<const TovraAdsData&> OnAdClickEvent;
    static inline Action<const TovraAdsData&> OnAdOpenedEvent;
    static inline Action<const TovraAdsData&> OnAdCloseEvent;
    static inline Action<const TovraAdsData&, const std::exception&> OnAdOpenFailEvent;
    static inline Action<const std::exception&> OnAdLoadFailEvent;

    // IAdsInterface.
    void LoadRewardedVideo() override;
    bool IsVideoRewardAdsReady() override;
    void ShowVideoAds(std::function<void()> onUserEarnedReward,
                      std::function<void()> onAdClosed) override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial(std::function<void()> onAdClosed) override;

    void LoadIconAd() { LoadAds(TovraAdsType::Icon); }
    void LoadBannerAd() { LoadAds(TovraAdsType::Banner); }
    bool IsBannerAdsReady();
    using OpenAd = std::function<void(const TovraAdsData&)>;
    void OnShowIconAd(OpenAd onOpenAd) { ShowAd(TovraAdsType::Icon, std::move(onOpenAd)); }
    void OnShowBannderAd(OpenAd onOpenAd) { ShowAd(TovraAdsType::Banner, std::move(onOpenAd)); }
    void OnShowSquareAd(OpenAd onOpenAd) { ShowAd(TovraAdsType::Square, std::move(onOpenAd)); }
    void OnShowInterstitialAd(OpenAd onOpenAd);
    void OnShowVideoAd(OpenAd onOpenAd);

    // Shows the slot's creative through `onOpenAd` and reports the show; without one raises
    // OnAdLoadFailEvent. Either way the slot is emptied and loaded again.
    void ShowAd(TovraAdsType type, OpenAd onOpenAd);
    const TovraAdsData* GetAdsData(TovraAdsType type) const { return adsStore.GetAdsData(type); }
    // Empties the slot and asks for a campaign of the type; its creatives fill their slots.
    void LoadAds(TovraAdsType type);
    // The click event, then the creative's link in the browser (http and https only).
    void OnClickAd(const TovraAdsData& adsData);
    void OnCLoseAd(const TovraAdsData& adsData);
    static bool IsNetworkEnabled();
    static bool IsLandScape() { return IsLandscapeScreen(); }
    // Deletes every regular file of the folder once it holds `limit` files or more.
    static void RemoveFile(const std::string& folder, int limit);

    // The configuration step (after each login).
    void Configure();
    // Fetches the item into the folder (a temporary file renamed into place), checking that it
    // decodes; `onComplete` runs only for a creative that was written whole.
    void DownloadFile(const AdsItem& item, const std::string& folderPath,
                      std::function<void(const AdsItem&)> onComplete);

    static void ResetForTests();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void SaveStore();
    void Register(const Campaign& campaign, const AdsItem& item, bool save);

    static inline Ref<AdInhouseController> instance_;
    uint64_t loginListener_ = 0;
    // Downloads in flight, cancelled when the controller goes.
    std::vector<uint64_t> downloads_;
};
