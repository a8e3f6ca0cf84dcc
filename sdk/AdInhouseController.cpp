/*
 * Loads, stores and shows the in-house ads. After login, Configure cleans the ads folder, restores
 * the saved list and may request the kinds that are absent. LoadAds asks for a campaign of one
 * type, registers the files already on disk and downloads the others; a download is registered
 * only once it has decoded and been written whole. Showing goes through ShowAd, which hands the
 * stored creative to an opener and then requests the next ad of that type. Network callbacks can
 * outlive the controller, so they hold a Ref and check it first.
 */
#include "sdk/AdInhouseController.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/render/PngInfo.h"
#include "engine/render/Texture2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/video/VideoPlayer.h"
#include "platform/browser/UrlOpener.h"
#include "sdk/DomainHelper.h"
#include "sdk/TovraAdViews.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraInterstitialAds.h"
#include "sdk/TovraVideoAds.h"

namespace fs = std::filesystem;

namespace {

// The orientation is read at each call, so turning the screen changes which type the next load or
// show uses.
TovraAdsType VideoType() {
    return IsLandscapeScreen() ? TovraAdsType::VideoAdLandscape : TovraAdsType::VideoAdPortrait;
}
TovraAdsType FullScreenType() {
    return IsLandscapeScreen() ? TovraAdsType::AdFullLandscape : TovraAdsType::AdFullPortrait;
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    // symlink_status does not follow links, so a link to a file does not count; a missing path
    // gives false instead of an exception.
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

// Whether the bytes are a creative the views can show: a picture within the picture limits,
// or a film strip whose frame table reads.
bool Decodes(const std::string& bytes, bool video, std::string& why) {
    Texture2D texture;
    if (!video) return texture.LoadImage(bytes, &why, AdInhouseController::kMaxImageBytes);
    auto info = PngInfo::Read(bytes, &why);
    if (!info) return false;
    // A video is a PNG that carries its frame table in a text entry. The table is checked before
    // the image is decoded, so a strip without one is turned down early.
    auto table = info->texts.find("lane-video");
    int frames = 0, cols = 0;
    double fps = 0;
    if (table == info->texts.end() ||
        !VideoPlayer::ParseStripInfo(table->second, frames, fps, cols)) {
        why = "the video has no valid frame table";
        return false;
    }
    return texture.LoadImage(bytes, &why, AdInhouseController::kMaxVideoBytes);
}

// Writes the bytes to a new temporary file in the folder (never through an existing entry)
// and renames it over the target, so a reader sees the old file or the whole new one.
bool WriteWhole(const fs::path& folder, const std::string& name, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(fs::symlink_status(folder, ec))) return false;
    static std::mt19937_64 random{std::random_device{}()};
    // The temporary file lies in the target folder, which keeps the rename within one file system
    // and therefore atomic.
    fs::path temp = folder / (".tmp-" + std::to_string(random()) + "-" + name);
    // O_EXCL makes the open fail if the name already exists, so nothing already there is ever
    // written through.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t written = 0;
    while (written < bytes.size()) {
        // write() may take fewer bytes than asked, so the loop goes on from where it stopped; an
        // error or a zero result leaves `written` short, which the size comparison below catches.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // The data is flushed before the rename, so the final name is not given to contents that
    // failed to reach the disk.
    bool ok = written == bytes.size() && ::fsync(fd) == 0;
    // close() stands first in the condition so the descriptor is closed even when an earlier step
    // failed.
    ok = ::close(fd) == 0 && ok;
    // rename() replaces the directory entry itself: a symlink of that name is replaced, not
    // followed.
    if (!ok || ::rename(temp.c_str(), (folder / name).c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

void AdInhouseController::ResetForTests() {
    instance_.Reset(nullptr);
    OnAdClickEvent.Clear();
    OnAdOpenedEvent.Clear();
    OnAdCloseEvent.Clear();
    OnAdOpenFailEvent.Clear();
    OnAdLoadFailEvent.Clear();
}

void AdInhouseController::OnStarted() {
    // The first controller started stays the instance; a later one destroys its own object before
    // it subscribes or sets anything up.
    if (AdInhouseController* other = instance_.Get(); other && other != this) {
        Destroy(GetGameObject());
        return;
    }
    instance_.Reset(this);
    adsFolder = (DataFolder::Current() / "adinhouse").string();
    if (!landscapeVideoAdsTemplate) landscapeVideoAdsTemplate = TovraAdViews::VideoTemplate(true);
    if (!verticalVideoAdsTemplate) verticalVideoAdsTemplate = TovraAdViews::VideoTemplate(false);
    if (!landscapeInterstitialAdsTemplate)
        landscapeInterstitialAdsTemplate = TovraAdViews::InterstitialTemplate(true);
    if (!verticalInterstitialAdsTemplate)
        verticalInterstitialAdsTemplate = TovraAdViews::InterstitialTemplate(false);
    Ref<AdInhouseController> self(this);
    loginListener_ = TovraBehaviour::OnLoginSuccess.Add([self] {
        if (self) self->Configure();
    });
    // The login may have come before this object started, in which case the listener just added
    // would not hear of it; the state is therefore checked as well.
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (sdk && sdk->IsLoggedIn()) Configure();
}

void AdInhouseController::OnDestroyed() {
    // A destroyed controller must not be called by the next login.
    if (loginListener_) TovraBehaviour::OnLoginSuccess.Remove(loginListener_);
    loginListener_ = 0;
    for (uint64_t id : downloads_) HttpClient::Cancel(id);
    downloads_.clear();
    // A duplicate destroyed by OnStarted passes through here too, and must not unregister the live
    // controller.
    if (instance_.Get() == this) instance_.Reset(nullptr);
}

void AdInhouseController::Configure() {
    Ref<AdInhouseController> self(this);
    TovraAds::GetConfig([self](const TovraAds::AdsConfig& config) {
        if (!self) return;
        // The cleanup runs before the saved list is read, so the list is read against the folder
        // as the cleanup left it.
        RemoveFile(self->adsFolder, config.fileLimitCount);
        std::string text = KeyValueStore::GetString(keyData, "");
        if (!text.empty()) {
            std::string error;
            if (auto stored = TovraAdsStore::FromJsonText(text, self->adsFolder, &error))
                self->adsStore = std::move(*stored);
            else
                Log::Error("in-house ads: {}", error);
        }
        if (!config.enableFirstRequestAds) return;
        if (!self->adsStore.GetIconAd()) self->LoadAds(TovraAdsType::Icon);
        if (!self->adsStore.GetInterstitialAd()) self->LoadInterstitial();
        if (!self->adsStore.GetVideoAd()) self->LoadRewardedVideo();
    });
}

// Clears the folder in one go instead of trimming it: with a limit of 20, 19 files all stay and 20
// files are all removed. A limit of 0 or less removes whatever files there are. Subfolders and
// symlinks are neither counted nor deleted, and a folder that is itself a link is left alone.
void AdInhouseController::RemoveFile(const std::string& folder, int limit) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(fs::symlink_status(folder, ec))) return;
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path());
    if (files.empty() || static_cast<int64_t>(files.size()) < limit) return;
    for (const auto& file : files) fs::remove(file, ec);
}

void AdInhouseController::LoadAds(TovraAdsType type) {
    // The type is reset before the request goes out, so until a file is registered, or if no
    // campaign comes back, the old ad is not offered.
    adsStore.ResetAds(static_cast<int>(type));
    Ref<AdInhouseController> self(this);
    TovraAds::LoadAds(
        type,
        [self](const std::optional<Campaign>& campaign) {
            if (!self || !campaign) return;
            for (const AdsItem& item : campaign->ads) {
                // The name comes from the server's reply and becomes part of a path, so it is
                // checked before it is joined to the folder.
                if (!IsSafeAdFileName(item.name)) {
                    Log::Warning("in-house ads: campaign {} names an unsafe file; skipped",
                                 campaign->id);
                    continue;
                }
                // Later code casts this number to TovraAdsType, so values outside 1 to 7 are
                // dropped here.
                if (item.type < 1 || item.type > 7) continue;
                // A file on disk is matched by name alone, with no look at its contents. It is
                // registered in memory without saving; the saved list is rewritten when a download
                // completes.
                if (IsRegularFile(fs::path(self->adsFolder) / item.name)) {
                    self->Register(*campaign, item, false);
                    continue;
                }
                // The reply's campaign is only lent for this callback, while the download ends
                // later; the copy carries the id and leaves out the list of ads.
                Campaign owner{campaign->id, {}};
                self->DownloadFile(item, self->adsFolder, [self, owner](const AdsItem& done) {
                    if (self) self->Register(owner, done, true);
                });
            }
        },
        nullptr);
}

void AdInhouseController::Register(const Campaign& campaign, const AdsItem& item, bool save) {
    adsStore.UpdateAdsData(campaign, item, adsFolder);
    if (save) SaveStore();
}

void AdInhouseController::SaveStore() {
    KeyValueStore::SetString(keyData, adsStore.ToJsonText());
}

void AdInhouseController::DownloadFile(const AdsItem& item, const std::string& folderPath,
                                       std::function<void(const AdsItem&)> onComplete) {
    if (!IsSafeAdFileName(item.name)) return;
    const bool video = IsVideoType(static_cast<TovraAdsType>(item.type));
    HttpRequest request;
    request.url = item.url;
    request.timeoutSeconds = downloadTimeoutSeconds;
    // The size cap depends on the kind and matches the limit that Decodes applies to the body
    // afterwards.
    request.maxBodyBytes = video ? kMaxVideoBytes : kMaxImageBytes;
    Ref<AdInhouseController> self(this);
    // The callback needs the request's id, which is known only once Send returns, so both share
    // one heap value that is filled in afterwards.
    auto id = std::make_shared<uint64_t>(0);
    *id = HttpClient::Send(std::move(request), [self, id, item, folderPath, video,
                                                onComplete](const HttpResponse& response) {
        // A finished request leaves the list whatever its outcome, so OnDestroyed cancels only
        // those still open.
        if (self) std::erase(self->downloads_, *id);
        if (response.NetworkError() || response.status < 200 || response.status >= 300) {
            Log::Error("in-house ads: download of {} failed: {}", item.name,
                       response.error.empty() ? "HTTP " + std::to_string(response.status)
                                              : response.error);
            return;
        }
        std::string why;
        // Decoding comes before writing: a broken body must never become a file, because LoadAds
        // would later accept it by its name.
        if (!Decodes(response.body, video, why)) {
            Log::Warning("in-house ads: {} is not a usable creative: {}", item.name, why);
            return;
        }
        if (!WriteWhole(folderPath, item.name, response.body)) {
            Log::Warning("in-house ads: {} could not be written", item.name);
            return;
        }
        if (self && onComplete) onComplete(item);
    });
    downloads_.push_back(*id);
}

// Runs the opener on the stored ad of this type, or raises the load-fail event when there is none.
// In both cases a new load follows, so a failed show also prepares the next try. An exception from
// the opener becomes OnAdOpenFailEvent and does not reach the caller.
void AdInhouseController::ShowAd(TovraAdsType type, OpenAd onOpenAd) {
    const TovraAdsData* found = adsStore.GetAdsData(type);
    if (!found) {
        std::runtime_error failure("Load Ad " + TovraAdsTypeName(type) + " failed");
        OnAdLoadFailEvent.InvokeCatching(failure);
    } else {
        // Copied because the opener can run code that changes the store, and `creative` is still
        // needed after it returns.
        TovraAdsData creative = *found;
        if (onOpenAd) {
            try {
                onOpenAd(creative);
            } catch (const std::exception& e) {
                OnAdOpenFailEvent.InvokeCatching(creative, e);
            }
        }
        TovraAds::ActionAds(ActionAdsData::AdsActionType::Show, creative.type, creative.id);
    }
    LoadAds(type);
}

void AdInhouseController::OnShowInterstitialAd(OpenAd onOpenAd) {
    ShowAd(FullScreenType(), std::move(onOpenAd));
}
void AdInhouseController::OnShowVideoAd(OpenAd onOpenAd) {
    ShowAd(VideoType(), std::move(onOpenAd));
}

void AdInhouseController::LoadRewardedVideo() {
    LoadAds(VideoType());
}
void AdInhouseController::LoadInterstitial() {
    LoadAds(FullScreenType());
}

// The creative is a local file, yet the ad counts as ready only while the ad domain can be
// reached. Asking does not start a load.
bool AdInhouseController::IsVideoRewardAdsReady() {
    return IsNetworkEnabled() && adsStore.GetVideoAd();
}
bool AdInhouseController::IsInterstitialAdsReady() {
    return IsNetworkEnabled() && adsStore.GetInterstitialAd();
}
bool AdInhouseController::IsBannerAdsReady() {
    return IsNetworkEnabled() && adsStore.GetBannerAd();
}

void AdInhouseController::ShowVideoAds(std::function<void()> onUserEarnedReward,
                                       std::function<void()> onAdClosed) {
    // Capturing `this` directly works because ShowAd calls the opener before it returns and does
    // not keep it.
    ShowAd(VideoType(), [this, onUserEarnedReward, onAdClosed](const TovraAdsData& creative) {
        // The view follows the creative's own type, not the screen's present orientation.
        const auto& view = creative.type == TovraAdsType::VideoAdLandscape
                               ? landscapeVideoAdsTemplate
                               : verticalVideoAdsTemplate;
        // ShowAd catches this and reports it through OnAdOpenFailEvent; neither callback is run by
        // this path.
        if (!view) throw std::runtime_error("no video view to show the ad in");
        TovraVideoAds::Spawn(*view, creative, onUserEarnedReward, onAdClosed);
    });
}

void AdInhouseController::ShowInterstitial(std::function<void()> onAdClosed) {
    ShowAd(FullScreenType(), [this, onAdClosed](const TovraAdsData& creative) {
        const auto& view = creative.type == TovraAdsType::AdFullLandscape
                               ? landscapeInterstitialAdsTemplate
                               : verticalInterstitialAdsTemplate;
        if (!view) throw std::runtime_error("no full-screen view to show the ad in");
        TovraInterstitialAds::Spawn(*view, creative, onAdClosed);
    });
}

void AdInhouseController::OnClickAd(const TovraAdsData& adsData) {
    // Listeners hear of the click before the link is opened.
    OnAdClickEvent.InvokeCatching(adsData);
    UrlOpener::Current().Open(adsData.urlRedirect);
}

void AdInhouseController::OnCLoseAd(const TovraAdsData& adsData) {
    OnAdCloseEvent.InvokeCatching(adsData);
}

bool AdInhouseController::IsNetworkEnabled() {
    return NetworkReachability::IsReachable(DomainHelper::domainAds);
}
