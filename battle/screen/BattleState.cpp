/*
 * Drives the battle screen from its start view through one fight to the result popup. OnShow and
 * ChooseBattle go through StartGame, which clears the field and builds the map, bases and ally
 * frames of the chosen battle. StartBattle can run only once those bases stand; it swaps the start
 * view for the play view and starts the enemy waves. The death callbacks hooked onto the two bases
 * lead to OnBattleFinish, which saves progress and opens the popup. Battles and ages share one
 * index into the timeline's age list, and callbacks reach the screen through a Ref that may come
 * back null.
 */
#include "battle/screen/BattleState.h"

#include <algorithm>

#include "battle/BattleUI.h"
#include "battle/campaign/Map.h"
#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/popups/LosePopup.h"
#include "battle/popups/PauseBattlePopup.h"
#include "battle/popups/WinPopup.h"
#include "battle/popups/X2SpeedPopup.h"
#include "battle/screen/BattleAnalytics.h"
#include "battle/screen/BattleRun.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardInventoryBtn.h"
#include "core/audio/AudioController.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "live/daily_mission/DailyMissionController.h"
#include "live/daily_reward/DailyRewardBtn.h"
#include "live/daily_reward/DailyRewardPopup.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/RecurringEventController.h"
#include "online/chat/NewMessageNotifier.h"
#include "online/chat/OnlineChatPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/menu/AppRatingPopup.h"
#include "online/menu/MenuPopup.h"
#include "online/menu/NewVersionPopup.h"
#include "online/profile/UserInforPopup.h"
#include "online/settings/SettingPopup.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/boosters/TimedBoosterPopups.h"

namespace {
// Views and buttons are optional: a reference that resolves to nothing is skipped, so callers need
// no check of their own.
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Builds the save key of one battle's play counter. The underscore keeps the pairs apart: timeline
// 1 with battle 12 gives Play_count_1_12, timeline 11 with battle 2 gives Play_count_11_2.
// Changing the format would orphan the counters already saved.
std::string PlayCountKey(int timeline, int battle) {
    return "Play_count_" + std::to_string(timeline) + "_" + std::to_string(battle);
}

// A scene without a tutorial controller counts as one where no tutorial is showing, so notices are
// not held back there.
bool TutorialShowing() {
    TutorialController* tutorial = TutorialController::CachedInstance();
    return tutorial && tutorial->tutorialShowing;
}

// Until the spawn tutorial is completed a battle starts with 2 more food. A scene without the
// tutorials' objects reads the same flag from the save.
bool SpawnUnitTutorialCompleted() {
    const TutorialController* tutorials = TutorialController::CachedInstance();
    if (const Tutorial* spawn = tutorials ? tutorials->spawnUnitTutorial.Get() : nullptr)
        return spawn->Completed();
    return KeyValueStore::GetInt(Tutorial::CompletedKey(Tutorial::kSpawnUnitId), 0) == 1;
}
}  // namespace

// Null means there is no save model or no timeline loaded. AgeAt passes that null on, so most of
// the screen checks only the age it asked for.
const Timeline* BattleState::CurrentTimelineContent() const {
    DataController* data = DATA();
    if (!data || data->timelines.empty()) return nullptr;
    return data->timelines[data->TimelineId()];
}

// Looks up an age for two different uses: with a battle index it gives the opponent's age, with
// CurrentAge() the player's own. An index outside the list gives null, which callers treat as "no
// such battle". With six ages, 0 to 5 are valid and 6 gives null.
const Age* BattleState::AgeAt(int index) const {
    const Timeline* t = CurrentTimelineContent();
    if (!t || index < 0 || static_cast<size_t>(index) >= t->ages.size()) return nullptr;
    return t->ages[index];
}

void BattleState::OnShow() {
    State::OnShow();
    DataController* data = DATA();
    BattleController* battle = BATTLE();
    battle->SetDifficultyLocalizeText(battleIdText.Get());
    // Each show starts on the newest unlocked battle, whatever was picked in the chooser before.
    battleIdChoose = data ? data->CurrentBattleIndex() : 0;
    StartGame(battleIdChoose);
    if (RecurringEventController* recurring = RECURRING_EVENT()) recurring->InitEvents();
    // The tutorials of a freshly loaded scene start after this show, in the same frame: the
    // notices wait for that frame, so that a tutorial holds them back instead of being covered
    // by them (the news over the battle button would leave a new player nothing to press).
    StopRoutine(noticesRoutine_);
    noticesRoutine_ = StartRoutine(ShowNoticesAfterTutorials());
    ShowX2SpeedButton();
    battle->ShowBattleUI(battleUITransform.Get());
    if (TimedBoosterButton* boosters = timedBoosterButton.Get()) {
        if (Button* b = boosters->button.Get()) b->interactable = true;
        // Instant booster items granted elsewhere (evolution rewards) fold in here.
        boosters->CheckTimedBooster();
    }
    UpdateMenuNoticeIcon();
    // The listeners below can outlive this call, so they hold a Ref and resolve it on each event;
    // when it gives null the event is ignored.
    Ref<BattleState> self(this);
    menuNoticeToken_ = EventBus::StartListening("MenuNoticeChange", [self] {
        if (BattleState* live = self.Get()) live->UpdateMenuNoticeIcon();
    });
    Show(startUI, true);
    Show(playUI, false);
    // The support cards are reset before SetExpCollected, because the bar takes its fill from the
    // card controller and would otherwise show the state from before the reset.
    SUPPORT_CARD()->ResetBeforeStartBattle();
    SetExpCollected();
    if (MilestoneEventController* milestone = MILESTONE_EVENT()) milestone->InitEvents();
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE()) {
        // An earlier subscription is dropped before a new one is added, so repeated shows without
        // a hide between them do not leave several handlers running.
        if (remoteConfigToken_) firebase->onFireBaseRemoteConfigLoad.Remove(remoteConfigToken_);
        remoteConfigToken_ = firebase->onFireBaseRemoteConfigLoad.Add([self] {
            if (BattleState* live = self.Get()) live->UpdateOnlineChatButton();
        });
    }
    UpdateOnlineChatButton();
    ShowDailyContent();
}

// Opens the one-time notices of the start view, one frame after the show. Each notice checks for a
// running tutorial again by itself, and a notice held back leaves its saved flag untouched, so it
// gets another chance on a later show.
Routine BattleState::ShowNoticesAfterTutorials() {
    co_await NextFrame();
    // The player may have started a fight during the awaited frame; none of the notices may open
    // over it.
    if (BATTLE()->status != BattleStatus::None) co_return;
    ShowNewVersionPopup();
    DataController* data = DATA();
    // The speed offer opens once, after the speed tutorial, while the player has no speed time
    // and no pack.
    if (data && data->X2SpeedTime() == 0 &&
        KeyValueStore::GetInt("Showed_X2_Speed_Popup", 0) == 0 &&
        KeyValueStore::GetInt("Tutorial_X2_Speed_Button_Completed", 0) == 1 && !TutorialShowing()) {
        ShowX2SpeedPopup();
        KeyValueStore::SetInt("Showed_X2_Speed_Popup", 1);
        // The button's visibility depends on the flag saved just above, so this refresh has to
        // follow the write; before it the button would stay hidden.
        ShowX2SpeedButton();
    }
    // The rating prompt opens once per install, after the gems-for-coins tutorial, to a player
    // who has not rated.
    if (KeyValueStore::GetInt("Showed_App_Rating_Popup", 0) == 0 &&
        KeyValueStore::GetInt("Tutorial_Exchange_Gems_For_Coins_Pack_Completed", 0) == 1 &&
        !TutorialShowing() && !AppRatingPopup::RatingFirstTime()) {
        ShowRatingPopup();
        KeyValueStore::SetInt("Showed_App_Rating_Popup", 1);
    }
}

// The speed button appears only after the speed offer has been shown once, and only while
// X2SpeedTime() is zero or more; a negative value hides it. StartBattle hides it for the fight.
void BattleState::ShowX2SpeedButton() {
    DataController* data = DATA();
    Show(x2SpeedButton, data && data->X2SpeedTime() >= 0 &&
                            KeyValueStore::GetInt("Showed_X2_Speed_Popup", 0) == 1);
}

// Undoes the subscriptions made in OnShow and ShowDailyContent. Tokens go back to 0 because 0
// means "not subscribed" to the checks made before removing a handler.
void BattleState::OnHide() {
    State::OnHide();
    StopDailyContentListeners();
    EventBus::StopListening("MenuNoticeChange", menuNoticeToken_);
    menuNoticeToken_ = 0;
    if (FirebaseServiceController* firebase = FIREBASE_SERVICE(); firebase && remoteConfigToken_)
        firebase->onFireBaseRemoteConfigLoad.Remove(remoteConfigToken_);
    remoteConfigToken_ = 0;
}

void BattleState::UpdateMenuNoticeIcon() {
    PopupController* popups = POPUP();
    GameObject* icon = menuNoticeIcon.Get();
    if (!icon || !popups || !popups->menuPopup) return;
    icon->SetActive(popups->menuPopup.Get()->HaveNotice());
}

void BattleState::ShowNewVersionPopup() {
    PopupController* popups = POPUP();
    // The flag lives on the popup controller, so the news opens once for that controller and not
    // once per show. The tutorial check comes before the flag is set, so a tutorial delays the
    // news without using it up.
    if (!popups || popups->isShowNewVersionPopup || TutorialShowing()) return;
    popups->isShowNewVersionPopup = true;
    popups->ShowPopup(popups->newVersionPopup);
}

void BattleState::ShowMenuPopup() {
    PopupController* popups = POPUP();
    if (!popups) return;
    MenuPopup* menu = popups->ShowPopup(popups->menuPopup);
    GameObject* button = menuButton.Get();
    if (!menu || !button) return;
    // The panel is moved to the menu button after the popup is opened, since ShowPopup returns the
    // instance whose panel has to be placed.
    if (GameObject* panel = menu->menuPanel.Get())
        panel->GetTransform()->SetPosition(button->GetTransform()->Position());
}

void BattleState::ShowSettingPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->settingPopup);
}

void BattleState::ShowRatingPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->appRatingPopup);
}

void BattleState::ShowUserInforPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->userInforPopup);
}

void BattleState::UpdateOnlineChatButton() {
    // The remote configuration can arrive at any time, so a screen that is not active leaves the
    // button and the events alone; OnShow calls this method again.
    if (!IsActiveAndEnabled()) return;
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    if (GameObject* chat = onlineChatBtn.Get(); chat && firebase)
        chat->SetActive(firebase->IsOnlineChatEnabled());
    // The events' windows may have just arrived with the remote configuration.
    if (RecurringEventController* recurring = RecurringEventController::CachedInstance())
        recurring->InitEvents();
    if (MilestoneEventController* milestone = MilestoneEventController::CachedInstance())
        milestone->InitEvents();
}

void BattleState::ShowChatOnlinePopup() {
    OnlineChatPopup* panel = onlineChatPopup.Get();
    if (!panel) return;
    // The notifier is given the panel before the panel opens, so it already knows the chat while
    // OnOpen runs.
    if (NewMessageNotifier* notifier = NewMessageNotifier::CachedInstance())
        notifier->onlineChatState.Reset(panel);
    panel->OnOpen();
}

// Looks for a chest that is earned but not yet taken in the ages fromAge to toAge, both ends
// included. An empty range, where fromAge is greater than toAge, gives false, and ages that do not
// exist are skipped.
bool BattleState::HasCollectableChest(int fromAge, int toAge) const {
    for (int i = fromAge; i <= toAge; ++i)
        if (const Age* age = AgeAt(i))
            for (BattleChest* chest : age->battleChests)
                if (chest && chest->CanCollect() && !chest->Collected()) return true;
    return false;
}

// Greys the arrow as well as disabling it. The arrow stays visible at the ends of the range;
// StartGame hides both arrows only when there is nothing to choose between.
void BattleState::SetArrow(Button* arrow, bool pressable) {
    if (!arrow) return;
    arrow->interactable = pressable;
    if (auto* image = arrow->GetGameObject()->GetComponent<Image>())
        image->color = pressable ? Color{1, 1, 1, 1} : Color{kArrowGrey, kArrowGrey, kArrowGrey, 1};
}

// Rebuilds the start view for one battle and returns whether its map and both bases were placed.
// It always clears the previous battlefield first, so it can be called again for each change of
// battle.
bool BattleState::StartGame(int battleIndex) {
    Reset();
    DataController* data = DATA();
    const Timeline* t = CurrentTimelineContent();
    const int unlocked = data ? data->CurrentBattleIndex() : 0;
    const int ages = t ? static_cast<int>(t->ages.size()) : 0;
    // With only battle 0 unlocked there is nothing to page through, so both arrows disappear
    // instead of turning grey.
    if (previousBattleButton) previousBattleButton->GetGameObject()->SetActive(unlocked != 0);
    if (nextBattleButton) nextBattleButton->GetGameObject()->SetActive(unlocked != 0);
    // The marks tell the player that a chest waits on either side of the shown battle. With six
    // ages and battle 2 shown, the left mark covers battles 0 to 1 and the right one battles 3 to
    // 5; at the first or last battle the mark on that side is off.
    Show(previousBattleChestNotification,
         battleIndex > 0 && HasCollectableChest(0, battleIndex - 1));
    Show(nextBattleChestNotification,
         battleIndex < ages - 1 && HasCollectableChest(battleIndex + 1, ages - 1));
    const Age* shown = AgeAt(battleIndex);
    if (BattleChestsProgressBar* bar = battleChestsProgressBar.Get()) {
        // A static empty list lets the reference below bind to a lasting object when the battle
        // does not exist, and the chest bar is then hidden.
        static const std::vector<BattleChest*> kNone;
        const std::vector<BattleChest*>& chests = shown ? shown->battleChests : kNone;
        bar->GetGameObject()->SetActive(!chests.empty());
        bar->Init(chests);
    }
    // Players count battles from 1 while the index starts at 0: index 2 of six ages fills in x = 3
    // and y = 6.
    if (Text* number = battleNumberText.Get()) {
        Utilities::SetLocalizedParameterValue(number, "x", std::to_string(battleIndex + 1));
        Utilities::SetLocalizedParameterValue(number, "y", std::to_string(ages));
    }
    SetArrow(nextBattleButton.Get(), battleIndex < unlocked);
    SetArrow(previousBattleButton.Get(), battleIndex > 0);
    // The missing battle is reported only after the arrows are set, so the player can still page
    // back to one that exists.
    if (!shown) {
        Log::Error("battle screen: timeline {} has no battle {}",
                   data ? data->CurrentTimeline() : 0, battleIndex);
        return false;
    }
    const bool placed = SpawnMapAndBaseUnit(battleIndex);
    InstantiateFrameBuyCharacter();
    return placed;
}

// Empties the battlefield and the ally frames. The base references are reset as well, because
// CannotStartReason takes a set reference as proof that the bases stand.
void BattleState::Reset() {
    for (BaseUnit* base :
         {static_cast<BaseUnit*>(allyBase_.Get()), static_cast<BaseUnit*>(enemyBase_.Get())})
        if (base) Destroy(base->GetGameObject());
    BattleRun::ClearField();
    allyBase_.Reset();
    enemyBase_.Reset();
    for (const Ref<FrameBuyCharacter>& frame : listFrameBuyCharacter)
        if (FrameBuyCharacter* f = frame.Get()) Destroy(f->GetGameObject());
    listFrameBuyCharacter.clear();
}

// Mixes two ages: the map and the enemy base come from the battle being fought, the ally base from
// the player's current age. Returning early leaves both base references empty after Reset, and
// that keeps StartBattle from running on a half-built field.
bool BattleState::SpawnMapAndBaseUnit(int battleIndex) {
    DataController* data = DATA();
    BattleController* battle = BATTLE();
    const Age* fought = AgeAt(battleIndex);
    const Age* own = AgeAt(data ? data->CurrentAge() : 0);
    if (!fought || !own || !fought->map || !own->baseAllyUnit || !fought->baseEnemyUnit) {
        Log::Error("battle screen: battle {} lacks its map or a base", battleIndex);
        return false;
    }
    GameObject* maps = battle->mapsTransform ? battle->mapsTransform->GetGameObject() : nullptr;
    Map* map = Instantiate(fought->map, maps);
    battle->map.Reset(map);
    if (!map || !map->baseAllyPos || !map->baseEnemyPos) {
        Log::Error("battle screen: the map of battle {} has no base positions", battleIndex);
        return false;
    }
    Transform* bases = battle->basesTransform.Get();
    // The cast gives null when the spawned unit is not an ally base. The result is stored in the
    // controller and in this screen; Reset destroys the base through the screen's reference.
    auto* ally =
        dynamic_cast<BaseAlly*>(own->baseAllyUnit->Spawn(map->baseAllyPos->Position(), bases, 0));
    battle->baseAlly.Reset(ally);
    allyBase_.Reset(ally);
    Ref<BattleState> self(this);
    if (ally)
        ally->onDie.Add([self] {
            if (BattleState* live = self.Get()) live->OnAllyBaseDie();
        });
    auto* enemy = dynamic_cast<BaseEnemy*>(
        fought->baseEnemyUnit->Spawn(map->baseEnemyPos->Position(), bases, 0));
    battle->baseEnemy.Reset(enemy);
    enemyBase_.Reset(enemy);
    if (enemy) {
        // The base value is calculated before the bar's text is set, since the text shows the
        // calculated value.
        enemy->health.CalculateBaseValue(enemy->health.baseValue, 0, kLargestStat);
        if (HealthBar* bar = enemy->healthBar.Get())
            bar->SetAmountText(enemy->health.GetCalculatedBaseValue());
        enemy->onDie.Add([self] {
            if (BattleState* live = self.Get()) live->OnEnemyBaseDie();
        });
    }
    // The bars show once the fight starts.
    ShowBaseHealthBars(false);
    // Both bases are needed. If either is null, StartGame reports false and CannotStartReason
    // refuses the fight.
    return ally && enemy;
}

void BattleState::ShowBaseHealthBars(bool shown) {
    for (BaseUnit* base :
         {static_cast<BaseUnit*>(allyBase_.Get()), static_cast<BaseUnit*>(enemyBase_.Get())})
        if (base)
            if (HealthBar* bar = base->healthBar.Get()) bar->GetGameObject()->SetActive(shown);
}

// Makes one frame for each ally of the player's own age, whether or not the ally is opened yet;
// ShowBattleUI is where the opened ones are picked out. Old frames are destroyed first, so calling
// it again does not double the row.
void BattleState::InstantiateFrameBuyCharacter() {
    for (const Ref<FrameBuyCharacter>& frame : listFrameBuyCharacter)
        if (FrameBuyCharacter* f = frame.Get()) Destroy(f->GetGameObject());
    listFrameBuyCharacter.clear();
    DataController* data = DATA();
    const Age* own = AgeAt(data ? data->CurrentAge() : 0);
    if (!own || !frameBuyCharacterTemplate) return;
    // Without a group object the frames go directly under the screen's own object.
    GameObject* group =
        groupFrameBuyCharacterUI ? groupFrameBuyCharacterUI->GetGameObject() : GetGameObject();
    for (Ally* ally : own->allies) {
        FrameBuyCharacter* frame = Instantiate(frameBuyCharacterTemplate, group);
        if (!frame) continue;
        frame->Init(ally);
        listFrameBuyCharacter.emplace_back(frame);
    }
}

// Moves the choice by amount and rebuilds the field only if the choice changed. With battles up to
// 3 unlocked, battle 2 plus 5 is clamped to 3, and a further step forward from 3 returns early
// without respawning anything.
void BattleState::ChooseBattle(int amount) {
    DataController* data = DATA();
    // The unlocked index is raised to at least 0 below because std::clamp requires its lower bound
    // not to exceed the upper one.
    const int unlocked = data ? data->CurrentBattleIndex() : 0;
    // The arrows only move inside the unlocked range, whatever calls this.
    const int next = std::clamp(battleIdChoose + amount, 0, std::max(0, unlocked));
    if (next == battleIdChoose) return;
    battleIdChoose = next;
    StartGame(battleIdChoose);
}

// Collects the conditions for a fight in one place; any text returned is a refusal that
// StartBattle logs. The order matters: the save model and both ages are checked before later lines
// read through them.
std::string BattleState::CannotStartReason() const {
    DataController* data = DATA();
    if (!data) return "no save model";
    const Age* fought = AgeAt(battleIdChoose);
    const Age* own = AgeAt(data->CurrentAge());
    if (!fought || !own) return "the timeline has no such battle or age";
    if (!allyBase_ || !enemyBase_ || !BATTLE()->map) return "the battlefield is not in place";
    if (own->allies.empty()) return "the age has no army";
    if (!fought->enemyWave || fought->enemyWave->enemyWaves.empty())
        return "the battle has no enemy waves";
    if (BATTLE()->status != BattleStatus::None)
        return "a battle has already been fought on this screen";
    return "";
}

// Begins the chosen fight, or logs the reason and returns false before anything has changed. The
// pointers read after the check need no tests, because CannotStartReason has already proved them
// to be set.
bool BattleState::StartBattle() {
    std::string reason = CannotStartReason();
    if (!reason.empty()) {
        Log::Error("battle {} cannot start: {}", battleIdChoose, reason);
        return false;
    }
    DataController* data = DATA();
    BattleController* battle = BATTLE();
    const Age* fought = AgeAt(battleIdChoose);
    const Age* own = AgeAt(data->CurrentAge());
    // The battle and timeline are remembered at the start, so that the play counter, the analytics
    // and the chest check at the end refer to the battle that was really fought.
    foughtBattle_ = battleIdChoose;
    foughtTimeline_ = data->CurrentTimeline();

    BattleRun::Begin();
    if (AudioController* audio = AUDIO()) audio->PlayMusic(startBattleMusic);
    // The chooser is closed for the fight: a change of battle would go through StartGame and
    // destroy the bases in use.
    if (previousBattleButton) previousBattleButton->GetGameObject()->SetActive(false);
    if (nextBattleButton) nextBattleButton->GetGameObject()->SetActive(false);
    ShowBaseHealthBars(true);
    battle->alliesJoinBattle = own->allies;
    battle->enemiesJoinBattle = fought->enemies;
    Show(startUI, false);
    Show(playUI, true);
    Show(coinCollectedObject, true);
    SUPPORT_CARD()->InitSupportCardsBtn();
    SetExpCollectedText(1);
    Show(pauseButton, true);
    Show(x2SpeedButton, false);
    Show(menuButton, false);
    // Timed boosters cannot be opened from this button during a fight; OnShow makes it pressable
    // again.
    if (TimedBoosterButton* boosters = timedBoosterButton.Get())
        if (Button* b = boosters->button.Get()) b->interactable = false;
    BattleAnalytics::LevelStart(foughtTimeline_, foughtBattle_);
    if (Text* t = coinsCollectedText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(coinsCollected)));
    if (RecurringEventController* recurring = RECURRING_EVENT())
        recurring->SpawnUnit(fought->enemyWave->enemyWaves, battleIdChoose);
    Ref<BattleState> self(this);
    // HookEnemy runs through this callback for the enemies it reports, which is how kills reach
    // the events and the daily mission.
    battle->StartSpawnEnemy(fought->enemies, fought->enemyWave->enemyWaves, nullptr,
                            [self](Enemy* enemy) {
                                if (BattleState* live = self.Get()) live->HookEnemy(enemy);
                            });
    ShowBattleUI();
    battle->ScanPathGraph();
    if (Button* profile = userInforBarBtn.Get()) profile->interactable = false;
    SUPPORT_CARD()->ResetBeforeStartBattle();
    SetExpCollected();
    return true;
}

// Attaches the rewards for a kill to one enemy. The controllers are looked up when the enemy dies,
// not when it is hooked, so one that is absent by then is simply skipped.
void BattleState::HookEnemy(Enemy* enemy) {
    if (!enemy) return;
    Ref<Enemy> fallen(enemy);
    enemy->onDie.Add([fallen] {
        if (auto* milestone = MilestoneEventController::CachedInstance())
            milestone->SetPointsEarnedByKillEnemy(fallen.Get());
        if (auto* recurring = RecurringEventController::CachedInstance()) {
            recurring->SetEventScore(1);
            recurring->SetEnemySpawnPercent(1);
        }
        // Defeat-enemies daily mission.
        if (auto* missions = DailyMissionController::CachedInstance())
            missions->ChangeProgressValue(1, 1);
    });
}

// Prepares the player's side of the fight: spawn buttons, starting food, food production and skill
// cards. It reads the save model without a check, so it must run after CannotStartReason has
// passed, as it does in StartBattle.
void BattleState::ShowBattleUI() {
    DataController* data = DATA();
    BattleController* battle = BATTLE();
    const Age* own = AgeAt(data->CurrentAge());
    std::vector<Ally*> bought;
    std::vector<int> opened = data->AlliesOpenedId();
    // Walking the age's army instead of the list of opened ids keeps the buttons in army order and
    // drops opened allies that belong to other ages.
    if (own)
        for (Ally* ally : own->allies)
            if (ally && std::find(opened.begin(), opened.end(), ally->id) != opened.end())
                bought.push_back(ally);
    battle->CreateAllySpawnButton(bought);
    // Starting food grows by 2 for each age: at age index 3 it is 6, or 8 while the spawn tutorial
    // is not completed.
    battle->ChangeFood(2 * static_cast<int64_t>(data->CurrentAge()));
    if (!SpawnUnitTutorialCompleted()) battle->ChangeFood(2);
    const float rate = foodProduction.GetCalculatedValue();
    BattleRun::StartFood(rate);
    battle->InitSkillCard();
}

// Only the first base to fall decides the battle. Once the status has left InProgress, the fall of
// the other base gives no result and no event score.
void BattleState::OnAllyBaseDie() {
    if (BATTLE()->status != BattleStatus::InProgress) return;
    // Finishing comes before the chest check: a lost battle can still earn chests for the damage
    // done to the enemy base.
    OnBattleFinish(BattleStatus::Lose);
    CheckBattleRewardsAttackBase();
    if (RecurringEventController* recurring = RECURRING_EVENT()) recurring->SetEventScore(2);
}

// Mirrors OnAllyBaseDie for a win and also reports the fallen base to the milestone event and
// raises the recurring event's spawn percentage.
void BattleState::OnEnemyBaseDie() {
    if (BATTLE()->status != BattleStatus::InProgress) return;
    OnBattleFinish(BattleStatus::Win);
    CheckBattleRewardsAttackBase();
    if (MilestoneEventController* milestone = MILESTONE_EVENT())
        milestone->SetPointsEarnedByKillBase(enemyBase_.Get());
    if (RecurringEventController* recurring = RECURRING_EVENT()) {
        recurring->SetEventScore(3);
        recurring->SetEnemySpawnPercent(1);
    }
}

// Records the result once, then opens the result popup by way of the fallen base's destruction.
// Anything other than Win or Lose is ignored.
void BattleState::OnBattleFinish(BattleStatus battleStatus) {
    BattleController* battle = BATTLE();
    // One battle, one result: whatever lands after the end changes nothing.
    if (battle->status != BattleStatus::InProgress) return;
    if (battleStatus != BattleStatus::Win && battleStatus != BattleStatus::Lose) return;
    DataController* data = DATA();
    BattleRun::Finish(battleStatus);
    battle->ClearItemsDropTransform();
    AudioController* audio = AUDIO();
    if (SupportCardInventoryBtn* cardsButton = SUPPORT_CARD()->supportCardInventoryBtn.Get())
        cardsButton->GetGameObject()->SetActive(false);

    const int t = foughtTimeline_;
    const int b = foughtBattle_;
    const std::string key = PlayCountKey(t, b);
    // The counter holds the finished plays before the first win, and -1 from then on. Two losses
    // take it from 0 to 2; a win on the third play reports 2 to FirstWin and stores -1, after
    // which neither the count nor FirstWin runs again.
    const int p = KeyValueStore::GetInt(key, 0);
    if (p >= 0) KeyValueStore::SetInt(key, p + 1);
    const bool won = battleStatus == BattleStatus::Win;
    if (audio) audio->PlaySfx(won ? winBattleMusic : loseBattleMusic);
    if (won && p >= 0) {
        BattleAnalytics::FirstWin(t, b, p);
        KeyValueStore::SetInt(key, -1);
    }
    BattleAnalytics::LevelFinish(t, b, won);
    if (won && data) {
        const Timeline* timeline = CurrentTimelineContent();
        const int ages = timeline ? static_cast<int>(timeline->ages.size()) : 0;
        // The unlocked index is read before it is advanced, so both checks below judge the state
        // from before this win.
        const int unlocked = data->CurrentBattleIndex();
        // The next timeline opens when the player is in the last age and the last battle is
        // already unlocked. With six ages both indexes must be 5; a win in battle 4 that unlocks
        // battle 5 does not open it yet.
        if (data->CurrentAge() + 1 == ages && unlocked + 1 == ages && !data->CanGoToNextTimeline())
            data->SetCanGoToNextTimeline(true);
        // Only a win in the newest battle unlocks another; replaying an older one changes nothing.
        // The bound keeps the index inside the timeline: with six ages it stops at 5.
        if (b == unlocked && unlocked < ages - 1) data->SetCurrentBattleIndex(unlocked + 1);
    }
    BaseUnit* fallen =
        won ? static_cast<BaseUnit*>(enemyBase_.Get()) : static_cast<BaseUnit*>(allyBase_.Get());
    Ref<BattleState> self(this);
    auto open = [self, won] {
        if (BattleState* live = self.Get()) live->OpenResultPopup(won);
    };
    // The popup is handed to the base's destruction as a callback. Without a base to destroy it
    // opens at once, so the player is not left on a finished battle.
    if (fallen)
        fallen->OnDestruction(open);
    else
        open();
    BattleRun::FinishUnits();
}

void BattleState::OpenResultPopup(bool won) {
    PopupController* popups = POPUP();
    if (!popups) {
        Log::Error("no popup controller to show the battle's result");
        return;
    }
    // Popups still open from the fight, such as the pause popup, are closed first so that the
    // result is not stacked on them.
    popups->DisableAllPopup();
    if (won)
        popups->ShowPopup(popups->winPopup);
    else
        popups->ShowPopup(popups->losePopup);
}

// Marks the attack chests of the fought battle that the enemy base's remaining health qualifies
// for. It only grants: a chest earned in an earlier fight is not withdrawn after a weaker one.
void BattleState::CheckBattleRewardsAttackBase() {
    const Age* fought = AgeAt(foughtBattle_);
    if (!fought) return;
    BaseEnemy* enemy = enemyBase_.Get();
    // A fallen base has lost all its health; its stats are already cleared.
    const bool gone = !enemy || enemy->isDeath;
    const float current = gone ? 0 : enemy->health.GetCurrentValue();
    // A fallen base is passed as 0 of 1, which reads as no health left while keeping the maximum
    // above zero. A base that survives with 40 of 100 is passed as exactly those values.
    const float max = gone ? 1 : enemy->health.GetCalculatedBaseValue();
    for (BattleChest* chest : fought->battleChests)
        if (auto* attack = dynamic_cast<BattleChestAttackBase*>(chest))
            if (attack->Qualifies(current, max)) attack->SetCanCollect(true);
}

// Without an active coin booster the plain count is returned. Otherwise the modifiers are applied
// to a local copy whose base is the current count, so asking repeatedly does not compound the
// bonus or alter the stored value.
int64_t BattleState::GetCoinsWithBoosters() const {
    if (!timedBoosterCoinsCollected || !timedBoosterCoinsCollected->IsActive())
        return coinsCollected;
    ModifiableValue<int64_t> withBooster = coinsCollectedModifiable;
    withBooster.baseValue = coinsCollected;
    return withBooster.GetCalculatedValue();
}

// Shows amount plus the selections already made in this age: StartBattle passes 1, so after two
// selections the text reads 3. Without a card controller the selections count as 0.
void BattleState::SetExpCollectedText(int amount) {
    SupportCardController* cards = SupportCardController::CachedInstance();
    const int selections = cards ? cards->selectionsInCurrentAge : 0;
    if (Text* t = enemyExpCollectedText.Get()) t->SetText(std::to_string(amount + selections));
}

void BattleState::SetExpCollected() {
    Image* fill = expFillCollectedImage.Get();
    if (!fill) return;
    // A fill animation still running is stopped first; otherwise two tweens would drive the same
    // image towards different values.
    Tween::KillOf(fill);
    SupportCardController* cards = SupportCardController::CachedInstance();
    Tween::FillAmount(fill, cards ? cards->GetExpCollectedPercentage() : 0, 0.25f).SetUpdate(true);
}

void BattleState::OnOpenPausePopup() {
    // Pausing makes sense only during a fight; before the start and after the result the button
    // does nothing.
    if (BATTLE()->status != BattleStatus::InProgress) return;
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->pauseBattlePopup);
}

void BattleState::ShowTimedBoosterPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->timedBoostedPopup);
}

void BattleState::ShowX2SpeedPopup() {
    if (PopupController* popups = POPUP()) popups->ShowPopup(popups->x2SpeedPopup);
}

void BattleState::ShowDailyContent() {
    if (DailyMissionController* missions = DAILY_MISSION()) missions->Init();
    InitDailyRewardBtn();
    QueueDailyReward();
    // Old listeners are removed before new ones are added, so that a repeated show does not make
    // one event run its handler twice.
    StopDailyContentListeners();
    Ref<BattleState> self(this);
    receiveDailyRewardToken_ = EventBus::StartListening("ReceiveDailyReward", [self] {
        if (BattleState* live = self.Get()) live->InitDailyRewardBtn();
    });
    showDailyRewardToken_ = EventBus::StartListening("ShowDailyReward", [self] {
        if (BattleState* live = self.Get()) live->QueueDailyReward();
    });
}

// Starts at most one waiting routine. Requests that arrive while it waits are covered by it,
// because it checks every calendar when it wakes.
void BattleState::QueueDailyReward() {
    // The tutorials' "ShowDailyReward" can come while the result popup of the battle just
    // fought is still closing over the reloaded scene: the calendars wait for it, as on show.
    if (dailyRewardRoutine_.IsRunning() || !IsActiveAndEnabled()) return;
    dailyRewardRoutine_ = StartRoutine(ShowDailyRewardWhenNoPopup());
}

Routine BattleState::ShowDailyRewardWhenNoPopup() {
    co_await WaitUntil([] {
        PopupController* popups = PopupController::Instance();
        return !popups || popups->Stack().empty();
    });
    // Only on the start view: a wait that outlasts the start of a battle opens nothing.
    if (BATTLE()->status != BattleStatus::None) co_return;
    ShowDailyReward();
}

void BattleState::StopDailyContentListeners() {
    if (receiveDailyRewardToken_)
        EventBus::StopListening("ReceiveDailyReward", receiveDailyRewardToken_);
    if (showDailyRewardToken_) EventBus::StopListening("ShowDailyReward", showDailyRewardToken_);
    receiveDailyRewardToken_ = showDailyRewardToken_ = 0;
}

// The position in this list ties a button to its calendar: DailyRewardDue uses the same index in
// the controller's list, so the two lists must keep the same order.
void BattleState::InitDailyRewardBtn() {
    for (size_t i = 0; i < dailyRewardButtons.size(); ++i)
        if (DailyRewardBtn* button = dailyRewardButtons[i].Get()) button->Init(static_cast<int>(i));
}

// Decides whether a calendar should open by itself: it must be unlocked, have rewards left, not be
// collected today, and meet no tutorial, fight or open copy of itself. An index without a calendar
// gives false.
bool BattleState::DailyRewardDue(int index) const {
    PopupController* popups = PopupController::Instance();
    if (!popups || index < 0 || static_cast<size_t>(index) >= popups->dailyRewardPopups.size())
        return false;
    const DailyRewardPopup* calendar = popups->dailyRewardPopups[index].Get();
    const TutorialController* tutorials = TutorialController::CachedInstance();
    // The screen's show and the tutorials' "ShowDailyReward" may both ask in one scene start:
    // a calendar already on screen is not opened again (its tile would pay twice).
    for (const Ref<BigPopup>& open : popups->Stack())
        if (const auto* shown = dynamic_cast<const DailyRewardPopup*>(open.Get());
            calendar && shown && shown->id == calendar->id && !shown->isClosing)
            return false;
    // Not over a fight: a survival run starts on this screen while a calendar may still wait
    // for the popups to go.
    const BattleController* battle = BattleController::CachedInstance();
    if (battle && battle->status != BattleStatus::None) return false;
    return calendar && calendar->IsUnlocked() && !calendar->TodayCollected() &&
           !calendar->CollectAllRewards() && !(tutorials && tutorials->tutorialShowing);
}

void BattleState::ShowDailyReward() {
    PopupController* popups = POPUP();
    if (!popups) return;
    // DailyRewardDue also checks the index against the controller's list, so the access below
    // stays in range even with more buttons than calendars. Several calendars can open in one
    // pass.
    for (size_t i = 0; i < dailyRewardButtons.size(); ++i)
        if (DailyRewardDue(static_cast<int>(i))) popups->ShowPopup(popups->dailyRewardPopups[i]);
}

// Opens a calendar by its id on request. Unlike DailyRewardDue it does not ask whether today's
// reward was collected, so the player can look at the calendar again the same day. The search ends
// at the first matching id, even if that calendar is locked.
void BattleState::ShowDailyRewardPopup(const std::string& popupId) {
    PopupController* popups = POPUP();
    if (!popups) return;
    for (const auto& field : popups->dailyRewardPopups) {
        const DailyRewardPopup* calendar = field.Get();
        if (!calendar || calendar->id != popupId) continue;
        if (calendar->IsUnlocked() && !calendar->CollectAllRewards()) popups->ShowPopup(field);
        return;
    }
}

// Shows or hides the first spawn button for the spawn tutorial. While the list is empty, as when
// no ally has a button, there is nothing to switch and the call returns.
void BattleState::ActiveSpawnUnit0ButtonTutorial(bool active) {
    BattleUI* ui = BATTLE()->battleUI.Get();
    if (!ui || ui->listSpawnAllyButton.empty()) return;
    if (SpawnAllyButton* first = ui->listSpawnAllyButton[0].Get())
        first->GetGameObject()->SetActive(active);
}
