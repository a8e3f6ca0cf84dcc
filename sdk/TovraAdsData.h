// The in-house creatives kept on the device: one cached creative (`TovraAdsData`) and the seven
// slots that hold at most one each (`TovraAdsStore`), stored as one JSON text.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/TovraAds.h"

struct TovraAdsData {
    std::string id;
    TovraAdsType type = TovraAdsType::Icon;
    std::string fileName, urlRedirect, filePath;

    // A path is set and a regular file is there.
    bool IsAdsAvaiable() const;
    std::string GetAdsPath() const { return filePath; }
    nlohmann::ordered_json ToJson() const;
};

// A creative's cache name: one plain name of [A-Za-z0-9._-], 1 to 100 characters, not starting
// with "." (so never "..", a hidden file or a path).
bool IsSafeAdFileName(const std::string& name);

// Whether the screen is landscape now: a square screen counts as landscape.
bool IsLandscapeScreen();

class TovraAdsStore {
public:
    std::optional<TovraAdsData> icon, banner, square, adFullPortrait, adFullLandscape,
        videoPortrait, videoLandscape;

    // Types 1 to 3 their own slot, 4 and 5 the full-screen slot of the current orientation,
    // 6 and 7 its video slot; only an available creative is returned.
    const TovraAdsData* GetAdsData(TovraAdsType type) const;
    const TovraAdsData* GetIconAd() const;
    const TovraAdsData* GetBannerAd() const;
    const TovraAdsData* GetSquareAd() const;
    const TovraAdsData* GetInterstitialAd() const;
    const TovraAdsData* GetVideoAd() const;
    static bool IsLandScape() { return IsLandscapeScreen(); }

    // Empties the slot of exactly that type; other values do nothing.
    void ResetAds(int type);
    // The item into the slot of its type (types outside 1 to 7 are ignored).
    void UpdateAdsData(const Campaign& campaign, const AdsItem& item, const std::string& folder);

    // The seven slots by name, each null or the creative.
    std::string ToJsonText() const;
    // Reads the stored text; a slot whose file is not a safe name directly inside `folder`
    // reads as empty. Nothing (with `error`) when the text is not such a JSON object.
    static std::optional<TovraAdsStore> FromJsonText(const std::string& text,
                                                     const std::string& folder, std::string* error);

private:
    std::optional<TovraAdsData>* Slot(int type);
};
