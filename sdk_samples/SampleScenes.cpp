/*
 * Builds the sample scenes in code and lists them by name. A builder lays out a canvas through
 * SampleLayout, then ties it to the scene's component or, in the notification scene, straight to
 * the SDK. The kScenes table pairs scene names with builders, and both Register and Names walk it,
 * so the two agree. The builders ignore their Scene argument, and those other than the main one
 * end by adding the back button.
 */
#include "sdk_samples/SampleScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "sdk/AdInhouseController.h"
#include "sdk/CustomAdsController.h"
#include "sdk/TovraAdViews.h"
#include "sdk/TovraNotificationData.h"
#include "sdk_samples/LeaderboardController.h"
#include "sdk_samples/MainGameUI.h"
#include "sdk_samples/MainSampleController.h"
#include "sdk_samples/SampleIronSourceAdsController.h"
#include "sdk_samples/SampleLayout.h"
#include "sdk_samples/SampleMAXAdsController.h"
#include "sdk_samples/SampleSettings.h"
#include "sdk_samples/Test.h"
#include "sdk_samples/TestAdsController.h"
#include "sdk_samples/TestEventBatch.h"
#include "sdk_samples/TestSetting.h"
#include "sdk_samples/TovraAdsEventController.h"
#include "sdk_samples/TovraDurationSample.h"
#include "sdk_samples/TovraSample.h"

namespace {

// The hub scene: nine text lines above three buttons. The buttons get no click handler here; this
// builder only stores them in MainGameUI, which the controller reaches through gameUI.
void BuildMain(Scene&) {
    GameObject* root = SampleLayout::Screen("Tovra SDK samples");
    auto* ui = root->AddComponent<MainGameUI>();
    float y = 700;
    // Each call places one line and moves the shared y down by 80, so the first sits at 700, the
    // second at 620 and the ninth, txtLog, at 60. The order of the calls below is therefore the
    // order on screen. One more line would land at -20, closing in on the first button at -150.
    auto line = [&](const char* name, const char* initial) {
        Text* text = SampleLayout::AddText(root, name, {0, y});
        text->SetText(initial);
        y -= 80;
        return text;
    };
    ui->txtLoginStatus.Reset(line("txtLoginStatus", "Logging in..."));
    ui->txtUpdateMessage.Reset(line("txtUpdateMessage", ""));
    ui->txtDeviceId.Reset(line("txtDeviceId", ""));
    ui->txtOS.Reset(line("txtOS", ""));
    ui->txtVersion.Reset(line("txtVersion", ""));
    ui->txtPackageName.Reset(line("txtPackageName", ""));
    ui->txtSdkVersion.Reset(line("txtSdkVersion", ""));
    ui->txtIAPRevenue.Reset(line("txtIAPRevenue", ""));
    ui->txtLog.Reset(line("txtLog", ""));
    ui->btnLeaderboard.Reset(
        SampleLayout::AddButton(root, "btnLeaderboard", "Leaderboard", {0, -150}));
    ui->btnAdsInhouse.Reset(
        SampleLayout::AddButton(root, "btnAdsInhouse", "In-house ads", {0, -300}));
    ui->btnNotification.Reset(
        SampleLayout::AddButton(root, "btnNotification", "Notification", {0, -450}));
    // gameUI is set once AddComponent has returned, so code that runs inside AddComponent does not
    // have it yet.
    root->AddComponent<MainSampleController>()->gameUI.Reset(ui);
}

void BuildLeaderboard(Scene&) {
    GameObject* root = SampleLayout::Screen("Leaderboard");
    Text* rows = SampleLayout::AddText(root, "txtLeaderboard", {0, 250}, {1000, 1100}, 34);
    InputField* field = SampleLayout::AddNumberField(root, "inputScore", {-150, -450});
    Button* update =
        SampleLayout::AddButton(root, "btnUpdateScore", "Update", {300, -450}, {360, 110});
    Button* reload = SampleLayout::AddButton(root, "btnReload", "Reload", {300, -600}, {360, 110});
    // Added after its parts exist: it wires them when it is created.
    GameObject* holder = GameObject::Create("Leaderboard", root);
    // Switched off before AddComponent so that the controller's creation step waits for
    // SetActive(true). On an active holder that step would run inside AddComponent, before the
    // four Refs below are set, and would have nothing to wire.
    holder->SetActive(false);
    auto* controller = holder->AddComponent<LeaderboardController>();
    controller->txtLeaderboard.Reset(rows);
    controller->inputScore.Reset(field);
    controller->btnUpdateScore.Reset(update);
    controller->btnReload.Reset(reload);
    holder->SetActive(true);
    SampleLayout::AddBack(root);
}

// Two objects are made without a parent, beside the canvas: the ad manager, with its sources as
// children, and the event logger.
void BuildAds(Scene&) {
    GameObject* root = SampleLayout::Screen("In-house ads");
    // The ad manager with its sources: the in-house network and two outside stand-ins that
    // never have an ad. It survives scene loads, its sources with it.
    GameObject* manager = GameObject::Create("CustomAdsController");
    auto* inHouse =
        GameObject::Create("AdInhouseController", manager)->AddComponent<AdInhouseController>();
    GameObject::Create("SampleIronSourceAdsController", manager)
        ->AddComponent<SampleIronSourceAdsController>();
    GameObject::Create("SampleMAXAdsController", manager)->AddComponent<SampleMAXAdsController>();
    // Comes after the three source children, so they are already below the manager when its
    // component is created. Only the in-house source is also handed over by a direct Ref.
    manager->AddComponent<CustomAdsController>()->adInhouseController.Reset(inHouse);
    GameObject::Create("TovraAdsEventController")->AddComponent<TovraAdsEventController>();

    auto* ads = root->AddComponent<TestAdsController>();
    SampleLayout::AddText(root, "labelTime", {0, 700})->SetText("Play time (s):");
    ads->textTime.Reset(SampleLayout::AddText(root, "textTime", {0, 620}, {1000, 70}, 48));
    // The handlers keep this Ref by value and test it at each click, so a click with the component
    // gone does nothing. A captured raw pointer could not be tested that way.
    Ref<TestAdsController> self(ads);
    SampleLayout::AddButton(root, "ShowVideoAds", "Show video", {0, 200})->onClick.Add([self] {
        if (self) self->ShowVideoAds();
    });
    SampleLayout::AddButton(root, "ShowInterstitial", "Show full-screen", {0, 30})
        ->onClick.Add([self] {
            if (self) self->ShowInterstitial();
        });
    TovraAdViews::CreateIcon(root, {400, -700});
    SampleLayout::AddBack(root);
}

void BuildNotification(Scene&) {
    GameObject* root = SampleLayout::Screen("Notification data");
    Text* result = SampleLayout::AddText(root, "txtResult", {0, 300});
    Ref<Text> shown(result);
    SampleLayout::AddButton(root, "btnClaim", "Claim", {0, 0})->onClick.Add([shown] {
        // The id is read at each click, not when the scene is built. An item gives "Claimed" and
        // an empty optional "Nothing to claim"; a failure with status 404 and message "gone" reads
        // "Claim failed: 404 gone". Both callbacks test the text first, as it may be gone when the
        // answer comes.
        TovraNotificationData::ClaimNotificationData(
            SampleSettings::Load().notificationId,
            [shown](const std::optional<NotificationDataItem>& item) {
                if (shown) shown->SetText(item ? "Claimed" : "Nothing to claim");
            },
            [shown](int64_t status, const std::string& message) {
                if (shown)
                    shown->SetText("Claim failed: " + std::to_string(status) + " " + message);
            });
    });
    SampleLayout::AddBack(root);
}

// The three texts are set after AddComponent returns, which works because TovraSample tests each
// one before writing to it. The keys need no wiring, since its Tick reads them.
void BuildTovraSample(Scene&) {
    GameObject* root = SampleLayout::Screen("TovraSample");
    SampleLayout::AddText(root, "Keys", {0, 760}, {1000, 70}, 30)
        ->SetText("Esc score, Backspace events, Return claims, S/E timer");
    auto* sample = root->AddComponent<TovraSample>();
    sample->txtStatus.Reset(SampleLayout::AddText(root, "txtStatus", {0, 600}));
    sample->txtErrorMessage.Reset(SampleLayout::AddText(root, "txtErrorMessage", {0, 520}));
    sample->txtJsonWriterStatus.Reset(SampleLayout::AddText(root, "txtJsonWriterStatus", {0, 440}));
    Ref<TovraSample> self(sample);
    SampleLayout::AddButton(root, "SendEvent", "Send events", {0, 150})->onClick.Add([self] {
        if (self) self->SendEvent();
    });
    SampleLayout::AddButton(root, "CheckJsonWriter", "Check JSON", {0, 0})->onClick.Add([self] {
        if (self) self->CheckJsonWriter();
    });
    SampleLayout::AddBack(root);
}

void BuildDurationSample(Scene&) {
    GameObject* root = SampleLayout::Screen("TovraDurationSample");
    SampleLayout::AddText(root, "Keys", {0, 600})->SetText("S start, C can-be-done, E done");
    root->AddComponent<TovraDurationSample>();
    SampleLayout::AddBack(root);
}

void BuildTest(Scene&) {
    GameObject* root = SampleLayout::Screen("Test");
    SampleLayout::AddText(root, "Hint", {0, 600})->SetText("The device's facts are in the log");
    root->AddComponent<Test>();
    SampleLayout::AddBack(root);
}

void BuildEventBatch(Scene&) {
    GameObject* root = SampleLayout::Screen("TestEventBatch");
    auto* batch = root->AddComponent<TestEventBatch>();
    Ref<TestEventBatch> self(batch);
    SampleLayout::AddButton(root, "Login", "Login", {0, 150})->onClick.Add([self] {
        if (self) self->Login();
    });
    SampleLayout::AddButton(root, "SendEvent", "Send events", {0, 0})->onClick.Add([self] {
        if (self) self->SendEvent();
    });
    SampleLayout::AddBack(root);
}

void BuildTestSetting(Scene&) {
    GameObject* root = SampleLayout::Screen("TestSetting");
    auto* setting = root->AddComponent<TestSetting>();
    Ref<TestSetting> self(setting);
    SampleLayout::AddButton(root, "SetAdjust", "Set Adjust", {0, 0})->onClick.Add([self] {
        if (self) self->SetAdjust();
    });
    SampleLayout::AddBack(root);
}

// build is a plain function pointer, so a builder must be a free function or a lambda without
// captures.
struct Entry {
    const char* name;
    void (*build)(Scene&);
};
// Stands below the builders because it takes their addresses. A new scene needs one row here to be
// both registered and listed. "MainSampleScene" is also the default in SamplesOptions, so the two
// spellings must stay equal.
const Entry kScenes[] = {
    {"MainSampleScene", BuildMain},
    {"LeaderBoardScene", BuildLeaderboard},
    {"SampleAdsScene", BuildAds},
    {"TestNotification", BuildNotification},
    {"TovraSample", BuildTovraSample},
    {"TovraDurationSample", BuildDurationSample},
    {"Test", BuildTest},
    {"TestEventBatch", BuildEventBatch},
    {"TestSetting", BuildTestSetting},
};

}  // namespace

// Passes pointers on and calls no builder itself. Run it before one of these scenes is asked for
// by name.
void SampleScenes::Register() {
    for (const Entry& e : kScenes) SceneManager::RegisterScene(e.name, e.build);
}

// Copies the names in table order, in the form SamplesOptions::Usage takes.
std::vector<std::string> SampleScenes::Names() {
    std::vector<std::string> names;
    for (const Entry& e : kScenes) names.push_back(e.name);
    return names;
}
