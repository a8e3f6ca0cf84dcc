/*
 * Builds the two scenes of the game in code and registers their builders by name. "Loading" gets
 * the shared services, such as data, audio, time, scene transitions and the online controllers,
 * and last the loading screen itself; "Game" gets the controllers of play. Components are created
 * first and then have their public fields filled in and their child objects attached. The builders
 * read GameContent, so the content has to be loaded before a scene is.
 */
#include "core/scenes/GameScenes.h"

#include "battle/BattleController.h"
#include "battle/skills/SkillCardController.h"
#include "cards/support/SupportCardController.h"
#include "core/audio/AudioController.h"
#include "core/content/GameContent.h"
#include "core/data/DataController.h"
#include "core/game/GameController.h"
#include "core/modifiers/ModifierController.h"
#include "core/popups/PopupController.h"
#include "core/remote/EventDataController.h"
#include "core/remote/InAppUpdateController.h"
#include "core/scenes/Loading.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/screens/GameStateController.h"
#include "core/time/TimeController.h"
#include "core/tutorial/TutorialController.h"
#include "core/ui/UIController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "live/daily_mission/DailyMissionController.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/RecurringEventController.h"
#include "live/events/SurvivalEventController.h"
#include "live/notifications/PushNotificationController.h"
#include "online/BattleInfo.h"
#include "online/ads/AdsController.h"
#include "online/ads/MaxAdsController.h"
#include "online/analytics/TovraController.h"
#include "online/chat/NewMessageNotifier.h"
#include "online/chat/RealtimeDatabaseController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "progression/boosters/TestTimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/cards/CardController.h"
#include "progression/items/Item.h"
#include "progression/summon/CardSystemController.h"

namespace {
// Creates an object of the given name in the scene with one component T on it, and returns the
// component so that the caller can fill its fields. Child objects are hung under it through
// GetGameObject().
template <class T>
T* Place(Scene& scene, const char* name) {
    return GameObject::Create(name, &scene)->AddComponent<T>();
}

// Hands the loaded content to the data controller. GameStartup::Boot calls GameContent::Load
// before it loads the first scene, and this relies on that order.
void FillDataController(DataController* data) {
    data->limitedTimeline = GameContent::LimitedTimeline();
    data->items = GameContent::Items();
    data->timelines = GameContent::Timelines();
    data->preBattleUpgrades = GameContent::PreBattleUpgrades();
    // Items are looked up by these exact names, so renaming one in the content means changing it
    // here too.
    data->coin = GameContent::FindItem("Coin");
    data->gem = GameContent::FindItem("Gem");
    data->enhancementPotion = GameContent::FindItem("EnhancementPotion");
    data->purpleTicket = GameContent::FindItem("PurpleTicket");
    // These are keys with a group and a name, not text to display.
    data->noInternetLocalizedString = "Notification/NoInternet";
    data->signInSuccessfullyLocalizedString = "Notification/SignedIn";
    data->signOutSuccessfullyLocalizedString = "Notification/SignedOut";
    data->saveDataSuccessfullyLocalizedString = "Notification/Saved";
    data->dayLocalizedString = "Time/Day";
    data->hourLocalizedString = "Time/Hour";
    data->minuteLocalizedString = "Time/Minute";
    data->secondLocalizedString = "Time/Second";
}
}  // namespace

// Other code loads the scenes by these exact names: GameStartup::Boot asks for "Loading", and both
// the loading screen and SceneTransitionController::ReloadGame ask for "Game".
void GameScenes::Register() {
    SceneManager::RegisterScene("Loading", BuildLoading);
    SceneManager::RegisterScene("Game", BuildGame);
}

void GameScenes::BuildLoading(Scene& scene) {
    auto* data = Place<DataController>(scene, "DataController");
    FillDataController(data);
    // Hangs under the data controller's object and starts inactive, so it stays hidden until
    // something activates it.
    GameObject* loadingStatus = GameObject::Create("LoadingStatusCanvas", data->GetGameObject());
    loadingStatus->SetActive(false);
    data->loadingStatusCanvas = loadingStatus;

    Place<PopupController>(scene, "PopupController");

    auto* audio = Place<AudioController>(scene, "AudioController");
    // Music and effects have a source each, so that the loop setting applies to the music alone.
    auto* music = GameObject::Create("Music", audio->GetGameObject())->AddComponent<AudioSource>();
    music->loop = true;
    audio->musicSource = music;
    audio->sfxSource =
        GameObject::Create("Sfx", audio->GetGameObject())->AddComponent<AudioSource>();

    Place<TimeController>(scene, "TimeController");

    auto* transition = Place<SceneTransitionController>(scene, "SceneTransitionController");
    GameObject* background = GameObject::Create("LoadSceneBackground", transition->GetGameObject());
    // The group must sit on the background object itself, where
    // SceneTransitionController::BackgroundGroup looks for it. The background starts transparent
    // and inactive, the same state in which a finished transition leaves it.
    background->AddComponent<CanvasGroup>()->alpha = 0;
    background->SetActive(false);
    transition->loadSceneBackground = background;

    Place<EventDataController>(scene, "EventDataController");
    Place<InAppUpdateController>(scene, "InAppUpdateController");
    auto* firebase = Place<FirebaseServiceController>(scene, "FirebaseServiceController");
    // The handler keeps a Ref and tests it at the time of the call, so a configuration load that
    // arrives after the data controller is gone does nothing. A captured raw pointer would dangle
    // there.
    Ref<DataController> dataRef(data);
    // Subscribed while the scene is being built, so that loads announced from then on reach
    // DataController::LoadRemoteConfig.
    firebase->onFireBaseRemoteConfigLoad.Add([dataRef] {
        if (DataController* live = dataRef.Get()) live->LoadRemoteConfig();
    });
    Place<TovraController>(scene, "TovraController");
    Place<AdsController>(scene, "AdsController");
    Place<MaxAdsController>(scene, "MaxAdsController");
    Place<PushNotificationController>(scene, "PushNotificationController");

    GameObject* screen = GameObject::Create("LoadingScreen", &scene);
    auto* loading = screen->AddComponent<Loading>();
    auto* slider = GameObject::Create("LoadingSlider", screen)->AddComponent<Slider>();
    // The three references have to be set before Loading::OnStarted runs, since it writes the
    // version at once and starts the routines for the bar and the dots. A reference left unset is
    // skipped there without an error.
    loading->loadingSlider = slider;
    auto* text = GameObject::Create("LoadingText", screen)->AddComponent<Text>();
    // Loading fills the parameter "x" of this term with one to three dots, and that of the version
    // term with the running version.
    text->SetTerm("Loading/Text");
    loading->loadingText = text;
    auto* version = GameObject::Create("VersionText", screen)->AddComponent<Text>();
    version->SetTerm("Loading/Version");
    loading->versionText = version;
}

// Serves the first entry from the loading screen as well as each ReloadGame. State that must
// outlive a reload therefore does not belong on objects placed here.
void GameScenes::BuildGame(Scene& scene) {
    Place<UIController>(scene, "UIController");
    // The music name is the only field set here; the other controllers are placed as they are.
    Place<GameController>(scene, "GameController")->homeMusic = "home_music";
    Place<GameStateController>(scene, "GameStateController");
    Place<BattleController>(scene, "BattleController");
    Place<BattleInfo>(scene, "BattleInfo");
    Place<SupportCardController>(scene, "SupportCardController");
    Place<SkillCardController>(scene, "SkillCardController");
    Place<CardSystemController>(scene, "CardSystemController");
    Place<CardController>(scene, "CardController");
    Place<DailyMissionController>(scene, "DailyMissionController");
    Place<TutorialController>(scene, "TutorialController");
    Place<RecurringEventController>(scene, "RecurringEventController");
    Place<MilestoneEventController>(scene, "MilestoneEventController");
    Place<SurvivalEventController>(scene, "SurvivalEventController");
    Place<ModifierController>(scene, "ModifierController");
    Place<RealtimeDatabaseController>(scene, "RealtimeDatabaseController");
    Place<NewMessageNotifier>(scene, "NewMessageNotifier");
    Place<TimedBoosterButton>(scene, "TimedBoosterButton");
    Place<TestTimedBooster>(scene, "TestTimedBooster");
}
