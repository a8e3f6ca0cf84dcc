/*
 * Builds the object trees of the in-house ad views in code and gives the views their shared
 * helpers. Both templates start from the same root with a backdrop, add the media, the countdown
 * and the buttons, and store pointers to these parts in the view component, which finds its
 * controls through them. The buttons are created without handlers, which Wire adds. LoadPicture
 * turns a cached creative into a texture, and OpenClickThrough handles a press on an ad.
 */
#include "sdk/TovraAdViews.h"

#include "engine/core/GameObject.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "platform/browser/UrlOpener.h"
#include "sdk/AdInhouseController.h"
#include "sdk/TovraAdsIcon.h"
#include "sdk/TovraInterstitialAds.h"
#include "sdk/TovraVideoAds.h"

namespace {

// The media's rectangle: the largest of that shape that fits the portrait canvas.
Vector2 MediaSize(bool landscape) {
    // A 16:9 picture across the full width of 1080 is 1080 * 9 / 16 = 607.5 high, rounded up to
    // 608. A portrait one fills 1080 x 1920.
    return landscape ? Vector2{1080, 608} : Vector2{1080, 1920};
}

std::shared_ptr<GameObject> Root(const std::string& name) {
    // CreateTemplate's result gives up its ownership here and the shared pointer takes it over, so
    // the whole tree lives as long as the returned pointer or a copy of it.
    std::shared_ptr<GameObject> root(GameObject::CreateTemplate(name).release());
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<Canvas>()->sortingOrder = TovraAdViews::kSortingOrder;
    GameObject* backdrop = CreateUIObject("Backdrop", root.get());
    backdrop->GetComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->SetSprite("blocker");
    return root;
}

GameObject* AddButton(GameObject* parent, const char* name, const char* sprite, Vector2 size,
                      Vector2 position, const char* label) {
    GameObject* button = CreateUIObject(name, parent, size, position);
    button->AddComponent<Image>()->SetSprite(sprite);
    button->AddComponent<Button>();
    auto* text = CreateUIObject("Label", button, size)->AddComponent<Text>();
    text->SetText(label);
    text->fontSize = 48;
    // The label covers the whole button, so it must not catch raycasts itself; they are left to
    // the button's own image.
    text->raycastTarget = false;
    return button;
}

// The ring and its number, upper right.
std::pair<Image*, Text*> AddCountDown(GameObject* parent) {
    // Centred on the same point as the close button that both templates add, {440, 840}; move the
    // two together.
    GameObject* ring = CreateUIObject("CountDown", parent, {120, 120}, {440, 840});
    auto* image = ring->AddComponent<Image>();
    image->SetSprite("circle");
    // Dark, so that the white number on it reads over any creative.
    image->color = Color{0.17f, 0.13f, 0.2f, 0.85f};
    // A radial fill lets a part of the ring be drawn, as a countdown needs.
    image->type = ImageType::Filled;
    image->fillMethod = FillMethod::Radial360;
    // Neither the ring nor its number takes raycasts, so they do not catch a press meant for
    // something at the same place.
    image->raycastTarget = false;
    auto* text = CreateUIObject("Seconds", ring, {120, 120})->AddComponent<Text>();
    text->fontSize = 52;
    text->raycastTarget = false;
    return {image, text};
}

}  // namespace

std::shared_ptr<GameObject> TovraAdViews::VideoTemplate(bool landscape) {
    auto root = Root(landscape ? "TovraVideoAdsLandscape" : "TovraVideoAdsVertical");
    auto* view = root->AddComponent<TovraVideoAds>();
    GameObject* media = CreateUIObject("Video", root.get(), MediaSize(landscape));
    // The video surface ignores presses; in this template they belong to the install and close
    // buttons.
    media->AddComponent<RawImage>()->raycastTarget = false;
    view->videoPlayer.Reset(media->AddComponent<VideoPlayer>());
    auto [ring, seconds] = AddCountDown(root.get());
    view->countDownCircle.Reset(ring);
    view->countDownText.Reset(seconds);
    view->closeBtn.Reset(
        AddButton(root.get(), "btnClose", "button_close", {110, 110}, {440, 840}, "X"));
    view->installBtn.Reset(
        AddButton(root.get(), "btnInstall", "button_green", {420, 130}, {0, -760}, "Install"));
    // These are the dimensions of the full-size video, not of its rectangle on the canvas: a
    // landscape one is 1920 x 1080 here but is laid out at 1080 x 608.
    if (landscape)
        view->width = 1920, view->height = 1080;
    else
        view->width = 1080, view->height = 1920;
    return root;
}

std::shared_ptr<GameObject> TovraAdViews::InterstitialTemplate(bool landscape) {
    auto root = Root(landscape ? "TovraInterstitialAdsLandscape" : "TovraInterstitialAdsVertical");
    auto* view = root->AddComponent<TovraInterstitialAds>();
    GameObject* media = CreateUIObject("AdsImage", root.get(), MediaSize(landscape));
    view->adsImage.Reset(media->AddComponent<RawImage>());
    // There is no install button in this template. The picture carries a Button itself and keeps
    // its raycasts, so the whole image can be pressed.
    media->AddComponent<Button>();
    auto [ring, seconds] = AddCountDown(root.get());
    view->countDownCircle.Reset(ring);
    view->countDownText.Reset(seconds);
    view->closeBtn.Reset(
        AddButton(root.get(), "btnClose", "button_close", {110, 110}, {440, 840}, "X"));
    return root;
}

// Unlike the templates, the widget is created directly under the parent and comes back as a plain
// pointer, so the caller does not own it.
GameObject* TovraAdViews::CreateIcon(GameObject* parent, Vector2 position) {
    GameObject* widget = CreateUIObject("TovraAdsIcon", parent, {180, 180}, position);
    auto* icon = widget->AddComponent<TovraAdsIcon>();
    GameObject* frame = CreateUIObject("IconBackground", widget, {180, 180});
    frame->AddComponent<Image>()->SetSprite("panel");
    // 160 inside a frame of 180 leaves a border of 10 units on each side.
    GameObject* picture = CreateUIObject("Icon", frame, {160, 160});
    icon->adsImage.Reset(picture->AddComponent<RawImage>());
    // The Button sits on the picture and not on the returned widget, so a handler has to be wired
    // to the object of adsImage.
    picture->AddComponent<Button>();
    icon->iconBackground.Reset(frame);
    return widget;
}

void TovraAdViews::Wire(GameObject* button, std::function<void()> onClick) {
    if (!button) return;
    // The handler is added to those already there. Wiring the same button twice makes one press
    // run both, so wire each button once per view.
    if (auto* b = button->GetComponent<Button>()) b->onClick.Add(std::move(onClick));
}

std::shared_ptr<Texture2D> TovraAdViews::LoadPicture(const TovraAdsData& creative) {
    // A creative that is not available gives null without a log line; only a failed read or decode
    // below is logged.
    if (!creative.IsAdsAvaiable()) return nullptr;
    std::string why;
    auto bytes = Files::ReadAll(creative.GetAdsPath(), &why);
    auto picture = std::make_shared<Texture2D>();
    // The order matters: the bytes are tested before they are dereferenced. Both steps write their
    // reason into `why`, so the warning names the one that failed. The byte limit handed to
    // LoadImage is the in-house controller's own.
    if (!bytes || !picture->LoadImage(*bytes, &why, AdInhouseController::kMaxImageBytes)) {
        Log::Warning("in-house ads: {} cannot be shown: {}", creative.fileName, why);
        return nullptr;
    }
    return picture;
}

void TovraAdViews::OpenClickThrough(const TovraAdsData& creative) {
    // A controller takes over the whole click, and the return keeps the steps below from running a
    // second time for the same press.
    if (AdInhouseController* controller = AdInhouseController::Instance()) {
        controller->OnClickAd(creative);
        return;
    }
    // Without a controller, listeners hear of the click before the link is opened.
    AdInhouseController::OnAdClickEvent.InvokeCatching(creative);
    UrlOpener::Current().Open(creative.urlRedirect);
}
