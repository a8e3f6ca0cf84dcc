/*
 * Keeps the in-house creatives in seven optional slots and converts them to and from one JSON
 * text. UpdateAdsData and ResetAds go through Slot, which turns a numeric type into a member. The
 * getters go through Available, which checks the disk on each call and gives null for a creative
 * whose file is gone. ToJsonText and FromJsonText walk the slots by index, where index i stands
 * for type i + 1.
 */
#include "sdk/TovraAdsData.h"

#include <filesystem>
#include <system_error>

#include "engine/ui/Canvas.h"

namespace {
// These strings are the keys of the stored JSON, and their order has to agree with Slot and with
// the array in ToJsonText: index 3, "adFullPortrait", is type 4. Renaming one makes FromJsonText
// read an already stored slot as empty.
const char* const kSlotNames[] = {"icon",           "banner",          "square",
                                  "adFullPortrait", "adFullLandscape", "videoPortrait",
                                  "videoLandscape"};
}  // namespace

bool TovraAdsData::IsAdsAvaiable() const {
    if (filePath.empty()) return false;
    std::error_code ec;
    // symlink_status does not follow links, so a symbolic link counts as unavailable even when its
    // target is a regular file. With the error code passed in, a missing or unreadable path gives
    // false instead of an exception.
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(filePath, ec));
}

nlohmann::ordered_json TovraAdsData::ToJson() const {
    return {{"id", id},
            {"type", static_cast<int>(type)},
            {"fileName", fileName},
            {"urlRedirect", urlRedirect},
            {"filePath", filePath}};
}

bool IsSafeAdFileName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    // The loop variable is unsigned because isalnum is undefined for negative values, which a
    // plain char can hold for bytes above 127.
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '.' || c == '_' || c == '-')) return false;
    return true;
}

bool IsLandscapeScreen() {
    return CanvasScaler::ScreenWidth() >= CanvasScaler::ScreenHeight();
}

// Gives null for a number outside 1 to 7. ResetAds and UpdateAdsData test for that; FromJsonText
// does not need to, since its index plus one stays in range.
std::optional<TovraAdsData>* TovraAdsStore::Slot(int type) {
    switch (type) {
        case 1:
            return &icon;
        case 2:
            return &banner;
        case 3:
            return &square;
        case 4:
            return &adFullPortrait;
        case 5:
            return &adFullLandscape;
        case 6:
            return &videoPortrait;
        case 7:
            return &videoLandscape;
    }
    return nullptr;
}

namespace {
// The pointer refers into the store itself, so resetting the slot or destroying the store ends its
// validity, and a later update changes what it shows. Copy the creative to keep it longer.
const TovraAdsData* Available(const std::optional<TovraAdsData>& slot) {
    return slot && slot->IsAdsAvaiable() ? &*slot : nullptr;
}
}  // namespace

const TovraAdsData* TovraAdsStore::GetIconAd() const {
    return Available(icon);
}
const TovraAdsData* TovraAdsStore::GetBannerAd() const {
    return Available(banner);
}
const TovraAdsData* TovraAdsStore::GetSquareAd() const {
    return Available(square);
}
const TovraAdsData* TovraAdsStore::GetInterstitialAd() const {
    // The orientation is read at the moment of the call, and there is no fallback: on a landscape
    // screen a cached portrait creative alone still gives null.
    return Available(IsLandScape() ? adFullLandscape : adFullPortrait);
}
const TovraAdsData* TovraAdsStore::GetVideoAd() const {
    return Available(IsLandScape() ? videoLandscape : videoPortrait);
}

const TovraAdsData* TovraAdsStore::GetAdsData(TovraAdsType type) const {
    switch (type) {
        case TovraAdsType::Icon:
            return GetIconAd();
        case TovraAdsType::Banner:
            return GetBannerAd();
        case TovraAdsType::Square:
            return GetSquareAd();
        // Both orientations lead to the same getter, so the creative returned may carry the other
        // type than the one asked for.
        case TovraAdsType::AdFullPortrait:
        case TovraAdsType::AdFullLandscape:
            return GetInterstitialAd();
        case TovraAdsType::VideoAdPortrait:
        case TovraAdsType::VideoAdLandscape:
            return GetVideoAd();
    }
    return nullptr;
}

void TovraAdsStore::ResetAds(int type) {
    if (auto* slot = Slot(type)) slot->reset();
}

void TovraAdsStore::UpdateAdsData(const Campaign& campaign, const AdsItem& item,
                                  const std::string& folder) {
    // An earlier creative in the slot is replaced as a whole. Whether the file exists is not
    // checked here; the getters find that out later.
    auto* slot = Slot(item.type);
    if (!slot) return;
    *slot = TovraAdsData{campaign.id, static_cast<TovraAdsType>(item.type), item.name,
                         item.installLink, (std::filesystem::path(folder) / item.name).string()};
}

std::string TovraAdsStore::ToJsonText() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // Has to list the slots in the same order as kSlotNames, because the loop pairs the two by
    // index.
    const std::optional<TovraAdsData>* slots[] = {&icon,           &banner,          &square,
                                                  &adFullPortrait, &adFullLandscape, &videoPortrait,
                                                  &videoLandscape};
    for (int i = 0; i < 7; ++i)
        j[kSlotNames[i]] = *slots[i] ? (*slots[i])->ToJson() : nlohmann::ordered_json();
    // The replace handler substitutes invalid UTF-8 in a stored string; the default handler would
    // throw and lose the whole text.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<TovraAdsStore> TovraAdsStore::FromJsonText(const std::string& text,
                                                         const std::string& folder,
                                                         std::string* error) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // handles together with valid JSON that is not an object.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        if (error) *error = "the stored in-house ads are not a JSON object";
        return std::nullopt;
    }
    TovraAdsStore store;
    for (int i = 0; i < 7; ++i) {
        auto it = j.find(kSlotNames[i]);
        // A missing, null or malformed entry empties just its own slot; the other slots are still
        // read.
        if (it == j.end() || !it->is_object()) continue;
        TovraAdsData data;
        // A missing or non-string member becomes an empty string. For fileName or filePath that
        // makes the check below drop the entry, while an empty id or urlRedirect is accepted.
        auto text = [&](const char* name) {
            auto m = it->find(name);
            return m != it->end() && m->is_string() ? m->get<std::string>() : std::string();
        };
        data.id = text("id");
        data.fileName = text("fileName");
        data.urlRedirect = text("urlRedirect");
        data.filePath = text("filePath");
        // Without an integer type the slot's position decides: index 2, "square", gives 3.
        auto type = it->find("type");
        data.type = static_cast<TovraAdsType>(
            type != it->end() && type->is_number_integer() ? type->get<int>() : i + 1);
        // Only a plain name inside the creative folder: a stored path elsewhere (edited, or
        // from an older build) must not make the ads read or delete any other file.
        if (data.filePath.empty() || !IsSafeAdFileName(data.fileName) ||
            data.filePath != (std::filesystem::path(folder) / data.fileName).string())
            continue;
        *store.Slot(i + 1) = std::move(data);
    }
    return store;
}
