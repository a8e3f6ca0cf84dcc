// The base behaviour of the game's scripts: one accessor per controller.
#pragma once

#include "engine/core/GameObject.h"

// Pointers need no more than these declarations. Including the controllers' headers instead would
// close a circle: AudioController.h, for one, includes Singleton.h, which includes this header. A
// new accessor needs its class declared here and its header included in the .cpp file.
class UIController;
class GameController;
class GameStateController;
class DataController;
class AudioController;
class AdsController;
class MaxAdsController;
class PopupController;
class DailyMissionController;
class TutorialController;
class InAppUpdateController;
class FirebaseServiceController;
class TimeController;
class TovraController;
class SupportCardController;
class SkillCardController;
class CardSystemController;
class BattleController;
class PushNotificationController;
class CardController;
class EventDataController;
class RecurringEventController;
class MilestoneEventController;
class SurvivalEventController;
class SceneTransitionController;
class ModifierController;
class RealtimeDatabaseController;
class BattleInfo;

// Scene accessors never return null (a bare controller is made when the scene has none);
// persistent accessors return null before their controller exists.
class CoreBehaviour : public Behaviour {
public:
    // The accessors are const because they leave the behaviour itself unchanged; the controller
    // they return can still be modified. Fetch it when needed rather than keeping the pointer,
    // since a scene's controller may be replaced when another scene loads.
    UIController* UIC() const;
    GameController* GC() const;
    GameStateController* GAME_STATE() const;
    DataController* DATA() const;
    // This can be null early in start-up, so test it before playing a sound.
    AudioController* AUDIO() const;
    AdsController* ADS() const;
    MaxAdsController* MAX_ADS() const;
    PopupController* POPUP() const;
    DailyMissionController* DAILY_MISSION() const;
    TutorialController* TUTORIAL() const;
    InAppUpdateController* IN_APP_UPDATE() const;
    FirebaseServiceController* FIREBASE_SERVICE() const;
    TimeController* TIME_CONTROLLER() const;
    TovraController* TOVRA_CONTROLLER() const;
    SupportCardController* SUPPORT_CARD() const;
    SkillCardController* SKILL_CONTROLLER() const;
    CardSystemController* CARD_SYSTEM() const;
    BattleController* BATTLE() const;
    PushNotificationController* PUSH_NOTIFICATION() const;
    CardController* CARD_CONTROLLER() const;
    EventDataController* EVENT_DATA() const;
    RecurringEventController* RECURRING_EVENT() const;
    MilestoneEventController* MILESTONE_EVENT() const;
    SurvivalEventController* SURVIVAL_EVENT() const;
    SceneTransitionController* SCENE_TRANSITION() const;
    ModifierController* MODIFIER_CONTROLLER() const;
    RealtimeDatabaseController* REALTIME_DATABASE() const;
    BattleInfo* BATTLE_INFOR() const;
};
