/*
 * Assembles the "Loading" and "Game" scenes in code. Register gives the scene manager one builder
 * for each; a builder places the controllers on objects of their own, fills them from the content
 * registries, and passes them to the layout classes that create the interface. Controllers travel
 * as the pointers Place returns. The loading scene also ties the arrival of the remote config to
 * the controllers that depend on it. The registries must be filled before a builder runs, because
 * the lists are taken from them at that moment.
 */
#include "game/scenes/GameScenes.h"

#include <algorithm>

#include "battle/BattleController.h"
#include "battle/popups/BattlePopupLayout.h"
#include "battle/screen/BattleScreenLayout.h"
#include "battle/screen/BattleState.h"
#include "battle/skills/SkillButtonLayout.h"
#include "battle/skills/SkillCardController.h"
#include "cards/skill/SkillCardContent.h"
#include "cards/support/SupportCardContent.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardLayout.h"
#include "core/audio/AudioController.h"
#include "core/content/GameContent.h"
#include "core/data/DataController.h"
#include "core/game/GameController.h"
#include "core/modifiers/CardStatModifier.h"
#include "core/modifiers/MasteryModifier.h"
#include "core/modifiers/ModifierBarLayout.h"
#include "core/modifiers/ModifierController.h"
#include "core/modifiers/ModifierValueChange.h"
#include "core/popups/AdNotReadyYetPopup.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/remote/EventDataController.h"
#include "core/remote/InAppUpdateController.h"
#include "core/scenes/Loading.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/screens/GameStateController.h"
#include "core/time/TimeController.h"
#include "core/tutorial/TutorialController.h"
#include "core/tutorial/TutorialLayout.h"
#include "core/ui/UIController.h"
#include "core/ui/UIFeedbackLayout.h"
#include "core/unlock/UnlockConditionContent.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/screens/ScreensLayout.h"
#include "live/daily_mission/DailyMissionController.h"
#include "live/daily_mission/DailyMissionLayout.h"
#include "live/daily_reward/DailyRewardLayout.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/MilestoneEventLayout.h"
#include "live/events/RecurringEventController.h"
#include "live/events/RecurringEventLayout.h"
#include "live/events/SurvivalEventContent.h"
#include "live/events/SurvivalEventController.h"
#include "live/events/SurvivalEventLayout.h"
#include "live/notifications/PushNotificationController.h"
#include "online/BattleInfo.h"
#include "online/account/AccountPopupLayout.h"
#include "online/adjust/TovraAdjustInfo.h"
#include "online/ads/AdsController.h"
#include "online/ads/MaxAdsController.h"
#include "online/analytics/TovraController.h"
#include "online/chat/ChatLayout.h"
#include "online/chat/NewMessageNotifier.h"
#include "online/chat/OnlineChatPopup.h"
#include "online/chat/RealtimeDatabaseController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/menu/MenuLayout.h"
#include "online/profile/ProfileLayout.h"
#include "online/store/PurchaseController.h"
#include "platform/attribution/Attribution.h"
#include "platform/attribution/AttributionConfig.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/BoosterLayout.h"
#include "progression/boosters/TestTimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/cards/CardController.h"
#include "progression/cards/CardsScreenLayout.h"
#include "progression/cards/StatCardContent.h"
#include "progression/dungeons/DungeonContent.h"
#include "progression/dungeons/DungeonLayout.h"
#include "progression/items/Item.h"
#include "progression/mastery/MasteryContent.h"
#include "progression/skills/SkillsScreenLayout.h"
#include "progression/skills/SkillsState.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/SummonContent.h"
#include "progression/summon/SummonLayout.h"

namespace {
// Makes a new object in the scene with one component on it and returns the component, which the
// builders then wire up directly instead of searching for it.
template <class T>
T* Place(Scene& scene, const char* name) {
    return GameObject::Create(name, &scene)->AddComponent<T>();
}

// The stat groups whose rises the stat-change bars show after an upgrade: the army's damage,
// health and base health, as the mastery tree raises them (percentages).
std::vector<ModifierValueChange> WatchedStatGroups() {
    // Builds the groups in two passes: first the fixed stats with their mastery modifiers, then
    // the stat cards, which either join one of those groups or open a new one.
    std::vector<ModifierValueChange> groups;
    // The position in this table is also the position in groups, which the second pass uses to
    // find a stat's group again.
    const std::pair<const char*, const char*> watched[] = {{"Ally_Damage", "icon_damage"},
                                                           {"Ally_Health", "icon_health"},
                                                           {"Base_Health", "icon_base_health"}};
    for (const auto& [stat, icon] : watched) {
        ModifierValueChange group;
        group.typeModifierString = "%";
        group.statIconSprite = icon;
        // A stat the mastery tree does not raise still gets its group, only without a modifier.
        // Skipping the group would shift the later ones and break the match by position.
        if (Modifier* modifier = MasteryContent::ModifierOf(stat))
            group.modifiers.push_back(modifier);
        groups.push_back(std::move(group));
    }
    // Every stat a stat card raises is watched: with the group above of the same name, else in
    // a group of its own, with the card's unit, icon and description.
    for (const std::string& stat : StatCardContent::Stats()) {
        const StatCardEffect* effect = StatCardContent::EffectOf(stat);
        // The stat is a std::string, so this compares the text and not the pointers.
        auto same = std::find_if(std::begin(watched), std::end(watched),
                                 [&](const auto& w) { return stat == w.first; });
        ModifierValueChange* group = nullptr;
        if (same != std::end(watched)) {
            // "Ally_Health" is found at position 1 and joins groups[1], while "Dodge" is not in
            // the table, so the search ends at std::end and a new group is opened for it.
            group = &groups[static_cast<size_t>(same - std::begin(watched))];
        } else {
            groups.emplace_back();
            // Growing the vector can move its elements, so this pointer is good only until the
            // next emplace_back. It is fetched anew for each stat.
            group = &groups.back();
            group->typeModifierString = effect->typeModifierString;
            group->statIconSprite = effect->statIconSprite;
        }
        // The three fixed groups start without a description and take it from the card here. One
        // that is already set is not replaced.
        if (group->statDescriptionLocalizedString.empty())
            group->statDescriptionLocalizedString = effect->statDescriptionLocalizedString;
        // A stat raised by both sources ends up with two modifiers in one group, the mastery one
        // first and the card's after it.
        group->modifiers.push_back(StatCardContent::ModifierOf(stat));
    }
    return groups;
}

// Hands the loaded content to the controller that lives on from the loading scene. The lists are
// taken as they are now, so the content has to be complete before this runs.
void FillDataController(DataController* data) {
    data->limitedTimeline = GameContent::LimitedTimeline();
    data->items = GameContent::Items();
    data->timelines = GameContent::Timelines();
    data->preBattleUpgrades = GameContent::PreBattleUpgrades();
    for (PlayProgressUnlockCondition* c : UnlockConditionContent::PlayProgressConditions())
        data->playProgressUnlockConditions.push_back(c);
    data->unlockConditionsShowPanel = UnlockConditionContent::ShowPanelConditions();
    data->masteryNodes = MasteryContent::Nodes();
    data->masteryUnlockConditions = MasteryContent::UnlockConditions();
    data->dungeons = DungeonContent::Dungeons();
    // These names must match the item ids in items.json; renaming an item there means changing it
    // here too.
    data->coin = GameContent::FindItem("Coin");
    data->gem = GameContent::FindItem("Gem");
    data->enhancementPotion = GameContent::FindItem("EnhancementPotion");
    data->purpleTicket = GameContent::FindItem("PurpleTicket");
    // From here on the values are localization terms, not texts to show, and each has to exist in
    // the localization data.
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

namespace {
// The words come from a localization term such as "Loading/Title", so no visible text is written
// in the code. Position and size are in the parent's canvas units.
Text* AddText(GameObject* parent, const char* name, Vector2 size, Vector2 position,
              const char* term, float fontSize) {
    GameObject* o = CreateUIObject(name, parent, size, position);
    auto* text = o->AddComponent<Text>();
    text->SetTerm(term);
    text->useParameters = true;
    text->fontSize = fontSize;
    return text;
}

// The loading screen: a title, the bar that runs for 4.5 s, the dots and the version.
void BuildLoadingScreen(Scene& scene) {
    // The canvas is a root of its own, not a child of a persistent controller. It sorts at 0, well
    // below the fade canvas at 1000, so the fade can cover it.
    Canvas* canvas = Canvas::Create("LoadingCanvas", static_cast<GameObject*>(nullptr), 0);
    GameObject* screen = canvas->GetGameObject();
    // The component sits on the canvas object itself. Its slider and texts are assigned further
    // down, as soon as each has been created.
    auto* loading = screen->AddComponent<Loading>();
    GameObject* background = CreateUIObject("Background", screen);
    background->GetComponent<RectTransform>()->Stretch();
    background->AddComponent<Image>()->SetSprite("loading_background");

    AddText(screen, "Title", {900, 200}, {0, 420}, "Loading/Title", 110);

    GameObject* bar = CreateUIObject("LoadingSlider", screen, {800, 56}, {0, -500});
    bar->AddComponent<Image>()->SetSprite("slider_track");
    // The fill sits in an area stretched over the track, and is itself stretched over that area,
    // so a full bar covers the 800 by 56 track.
    GameObject* fillArea = CreateUIObject("FillArea", bar);
    fillArea->GetComponent<RectTransform>()->Stretch();
    GameObject* fill = CreateUIObject("Fill", fillArea);
    fill->GetComponent<RectTransform>()->Stretch();
    fill->AddComponent<Image>()->SetSprite("slider_fill");
    auto* slider = bar->AddComponent<Slider>();
    // The slider shows its value by resizing this rectangle, so the fill has to exist before the
    // slider is wired.
    slider->fillRect = fill->GetComponent<RectTransform>();
    // The bar only shows progress; the player must not be able to drag it.
    slider->interactable = false;
    loading->loadingSlider = slider;

    loading->loadingText = AddText(screen, "LoadingText", {600, 80}, {0, -600}, "Loading/Text", 44);
    loading->versionText =
        AddText(screen, "VersionText", {600, 60}, {0, -880}, "Loading/Version", 30);
    (void)scene;
}
}  // namespace

void GameScenes::Register() {
    // Only the functions are stored here. The scenes are built when the scene manager calls them,
    // and the names are the ones used to load them.
    SceneManager::RegisterScene("Loading", BuildLoading);
    SceneManager::RegisterScene("Game", BuildGame);
}

// Places the data controller and its content first, then popups, sound, time, the fade and the
// online services, and the visible loading screen last, when the controllers behind it are in
// place.
void GameScenes::BuildLoading(Scene& scene) {
    auto* data = Place<DataController>(scene, "DataController");
    FillDataController(data);
    GameObject* loadingStatus = GameObject::Create("LoadingStatusCanvas", data->GetGameObject());
    // Starts switched off, and as a child of the data controller's object it shares that object's
    // lifetime.
    loadingStatus->SetActive(false);
    data->loadingStatusCanvas = loadingStatus;

    auto* popups = Place<PopupController>(scene, "PopupController");
    // The canvas is created before the popup builders run. They receive only the controller, so
    // what they attach their popups to has to be reachable through it by then.
    PopupLayout::CreatePopupCanvas(popups);
    BattlePopupLayout::Build(popups);
    AdNotReadyYetPopup::Register(popups);
    AccountPopupLayout::Build(popups);
    MenuLayout::BuildPopups(popups);
    ProfileLayout::BuildPopups(popups);
    DailyRewardLayout::BuildCalendars(popups);
    BoosterLayout::BuildPopups(popups);
    SummonLayout::BuildPopups(popups);
    SkillsScreenLayout::BuildPopups(popups);
    CardsScreenLayout::BuildPopups(popups);
    SupportCardLayout::BuildPopups(popups);
    DungeonLayout::BuildPopups(popups);
    MilestoneEventLayout::BuildPopups(popups);
    RecurringEventLayout::BuildPopups(popups);

    auto* audio = Place<AudioController>(scene, "AudioController");
    // Music and effects get separate sources, so the loop set for the music does not make effects
    // repeat.
    auto* music = GameObject::Create("Music", audio->GetGameObject())->AddComponent<AudioSource>();
    music->loop = true;
    audio->musicSource = music;
    audio->sfxSource =
        GameObject::Create("Sfx", audio->GetGameObject())->AddComponent<AudioSource>();

    Place<TimeController>(scene, "TimeController");

    auto* transition = Place<SceneTransitionController>(scene, "SceneTransitionController");
    // The fade covers everything, so its canvas sorts above every other.
    Canvas* fadeCanvas = Canvas::Create("LoadSceneCanvas", transition->GetGameObject(), 1000);
    GameObject* background = CreateUIObject("LoadSceneBackground", fadeCanvas->GetGameObject());
    background->GetComponent<RectTransform>()->Stretch();
    background->AddComponent<Image>()->color = Color::Black();
    // The image is opaque black and the transparency sits in the group, which starts at 0 on an
    // inactive object. A fade therefore has to activate the object and raise the alpha before
    // anything shows.
    background->AddComponent<CanvasGroup>()->alpha = 0;
    background->SetActive(false);
    transition->loadSceneBackground = background;

    auto* eventData = Place<EventDataController>(scene, "EventDataController");
    eventData->eventUnlockConditions = UnlockConditionContent::EventConditions();
    eventData->milestoneEventUnlockConditions = UnlockConditionContent::MilestoneEventConditions();
    eventData->survivalEventEnemyWaves = SurvivalEventContent::Phases();
    Place<InAppUpdateController>(scene, "InAppUpdateController");
    auto* firebase = Place<FirebaseServiceController>(scene, "FirebaseServiceController");
    // The callbacks below keep a Ref and ask it again when they run. The config can arrive long
    // after this function has returned, and if the controller is gone by then Get gives null and
    // the callback does nothing.
    Ref<DataController> dataRef(data);
    firebase->onFireBaseRemoteConfigLoad.Add([dataRef] {
        if (DataController* live = dataRef.Get()) live->LoadRemoteConfig();
    });
    Ref<EventDataController> eventDataRef(eventData);
    firebase->onFireBaseRemoteConfigLoad.Add([eventDataRef] {
        if (EventDataController* live = eventDataRef.Get()) {
            // The order matters: the unlock conditions are loaded once this controller has taken
            // in the new config.
            live->LoadRemoteConfig();
            live->LoadMilestoneEventUnlockConditions();
        }
    });
    Place<TovraController>(scene, "TovraController");
    auto* ads = Place<AdsController>(scene, "AdsController");
    auto* maxAds = Place<MaxAdsController>(scene, "MaxAdsController");
    Ref<AdsController> adsRef(ads);
    firebase->onFireBaseRemoteConfigLoad.Add([adsRef] {
        if (AdsController* live = adsRef.Get()) live->LoadRemoteConfig();
    });
    Ref<MaxAdsController> maxAdsRef(maxAds);
    // No ads are started while the scene is built. Init waits for the config event, and this
    // callback is added after the one that gives AdsController its config.
    firebase->onFireBaseRemoteConfigLoad.Add([maxAdsRef] {
        if (MaxAdsController* live = maxAdsRef.Get()) live->Init();
    });
    // The attribution SDK's object, started by the glue at the SDK's configuration reply.
    GameObject* attribution = GameObject::Create("TovraAdjustInfo", &scene);
    auto* attributionConfig = attribution->AddComponent<AttributionConfig>();
    attributionConfig->appToken = Attribution::Settings().appToken;
    // Token and flag are set before the companion component joins the object. Without the flag,
    // the start would not be left to the glue.
    attributionConfig->startManually = true;
    attribution->AddComponent<TovraAdjustInfo>();
    Place<PushNotificationController>(scene, "PushNotificationController");

    BuildLoadingScreen(scene);
}

// Works in two stages: all controllers are placed and given their content, then the battlefield,
// screens and widgets are built around them. A new controller belongs in the first stage, so that
// every layout can receive it.
void GameScenes::BuildGame(Scene& scene) {
    auto* ui = Place<UIController>(scene, "UIController");
    UIFeedbackLayout::Build(ui);
    Place<GameController>(scene, "GameController")->homeMusic = "home_music";
    auto* states = Place<GameStateController>(scene, "GameStateController");
    auto* battle = Place<BattleController>(scene, "BattleController");
    auto* battleInfo = Place<BattleInfo>(scene, "BattleInfo");
    auto* supportCards = Place<SupportCardController>(scene, "SupportCardController");
    SupportCardContent::Fill(supportCards);
    // The condition is looked up by id, so the id constant must name one that the unlock content
    // knows.
    supportCards->unlockCondition =
        UnlockConditionContent::Find(SupportCardContent::kUnlockConditionId);
    auto* skillCards = Place<SkillCardController>(scene, "SkillCardController");
    SummonContent::Apply(Place<CardSystemController>(scene, "CardSystemController"));
    Place<CardController>(scene, "CardController")->cards = StatCardContent::Cards();
    auto* dailyMissions = Place<DailyMissionController>(scene, "DailyMissionController");
    auto* tutorials = Place<TutorialController>(scene, "TutorialController");
    auto* recurringEvents = Place<RecurringEventController>(scene, "RecurringEventController");
    auto* milestoneEvents = Place<MilestoneEventController>(scene, "MilestoneEventController");
    auto* survival = Place<SurvivalEventController>(scene, "SurvivalEventController");
    auto* modifiers = Place<ModifierController>(scene, "ModifierController");
    ModifierBarLayout::Build(modifiers, ui);
    // The groups are collected from the mastery and stat card registries now; modifiers registered
    // later would not be watched.
    modifiers->modifierValueChanges = WatchedStatGroups();
    Place<RealtimeDatabaseController>(scene, "RealtimeDatabaseController");
    auto* chatNotifier = Place<NewMessageNotifier>(scene, "NewMessageNotifier");
    auto* purchases = Place<PurchaseController>(scene, "PurchaseController");
    Place<TestTimedBooster>(scene, "TestTimedBooster")->timedBoosters = BoosterContent::Boosters();
    // The battlefield and the screens, once every controller of the scene is in place. Those
    // controllers are handed over as placed: while the scene is built, a singleton lookup still
    // gives the scene being left.
    BattleScreenLayout::BuildBattlefield(scene, battle, ui);
    // The screens hang on the state controller from here on. The calls below read its battle and
    // skills states, so none of them can move above this line.
    ScreensLayout::Build(states, ui, purchases);
    // The skill buttons are told the battle screen's object, or null when there is no battle
    // state, because a missing state must not be dereferenced here.
    SkillButtonLayout::Build(skillCards, ui,
                             states->battleState ? states->battleState->GetGameObject() : nullptr);
    SupportCardLayout::BuildBattle(supportCards, ui, states->battleState.Get());
    TutorialLayout::Build(tutorials);
    // A new player starts with cards in the first slots. They stand in for the cards the skill
    // summon tutorial would grant: that tutorial here only points at the shop.
    if (SkillsState* skills = states->skillsState.Get())
        SkillCardContent::GiveStarterSlots(skills->Slots());
    // The daily content's widgets sit on the start view of the home screen. The controller is
    // handed over as placed: singleton lookups do not see a scene still being built.
    if (BattleState* home = states->battleState.Get())
        if (GameObject* start = home->startUI.Get()) {
            // Reached only with both a home state and its start view. Without either, these four
            // builders are skipped and the rest of the scene is still built.
            DailyMissionLayout::Build(start, dailyMissions);
            DailyRewardLayout::BuildButtons(start, home);
            MenuLayout::BuildHomeButton(start, home);
            ProfileLayout::BuildHomeBar(start, home, battleInfo);
        }
    // Outside the check above, so this and the builders after it also run when the battle state is
    // missing, and are then passed null for it.
    SurvivalEventLayout::Build(survival, states->battleState.Get(), ui);
    ChatLayout::Build(scene, states->battleState.Get(), states, chatNotifier);
    // Last on the start view: a paid milestone step darkens the screen over everything else.
    RecurringEventLayout::BuildEvents(states->battleState.Get(), recurringEvents, ui, purchases);
    MilestoneEventLayout::BuildEvents(states->battleState.Get(), milestoneEvents, ui);
}
