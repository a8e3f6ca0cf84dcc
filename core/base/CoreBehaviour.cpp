/*
 * Implements the accessors through which the game's scripts reach the controllers. Each one simply
 * forwards to the controller's own Instance(), so nothing is stored in the behaviour and a call
 * reflects the instance current at that moment. What a missing controller leads to depends on its
 * base: Singleton searches the scene and then makes one, while SingletonPersistent returns null.
 * The controllers' headers are included here because the calls need the full classes, which the
 * header just declares.
 */
#include "core/base/CoreBehaviour.h"

#include "battle/BattleController.h"
#include "battle/skills/SkillCardController.h"
#include "cards/support/SupportCardController.h"
#include "core/audio/AudioController.h"
#include "core/data/DataController.h"
#include "core/game/GameController.h"
#include "core/modifiers/ModifierController.h"
#include "core/popups/PopupController.h"
#include "core/remote/EventDataController.h"
#include "core/remote/InAppUpdateController.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/screens/GameStateController.h"
#include "core/time/TimeController.h"
#include "core/tutorial/TutorialController.h"
#include "core/ui/UIController.h"
#include "live/daily_mission/DailyMissionController.h"
#include "live/events/MilestoneEventController.h"
#include "live/events/RecurringEventController.h"
#include "live/events/SurvivalEventController.h"
#include "live/notifications/PushNotificationController.h"
#include "online/BattleInfo.h"
#include "online/ads/AdsController.h"
#include "online/ads/MaxAdsController.h"
#include "online/analytics/TovraController.h"
#include "online/chat/RealtimeDatabaseController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "progression/cards/CardController.h"
#include "progression/summon/CardSystemController.h"

// Asking for a controller this way can create it. Code that should do nothing without one, such as
// SupportCardUI::SpawnCardIcon, uses UIController::CachedInstance() instead.
UIController* CoreBehaviour::UIC() const {
    return UIController::Instance();
}
GameController* CoreBehaviour::GC() const {
    return GameController::Instance();
}
GameStateController* CoreBehaviour::GAME_STATE() const {
    return GameStateController::Instance();
}
// Callers test the result for null, as AudioController::OnStarted does before reading the
// switches.
DataController* CoreBehaviour::DATA() const {
    return DataController::Instance();
}
// AudioController is a SingletonPersistent, so this is null until its creation hook has run.
AudioController* CoreBehaviour::AUDIO() const {
    return AudioController::Instance();
}
AdsController* CoreBehaviour::ADS() const {
    return AdsController::Instance();
}
MaxAdsController* CoreBehaviour::MAX_ADS() const {
    return MaxAdsController::Instance();
}
PopupController* CoreBehaviour::POPUP() const {
    return PopupController::Instance();
}
DailyMissionController* CoreBehaviour::DAILY_MISSION() const {
    return DailyMissionController::Instance();
}
TutorialController* CoreBehaviour::TUTORIAL() const {
    return TutorialController::Instance();
}
InAppUpdateController* CoreBehaviour::IN_APP_UPDATE() const {
    return InAppUpdateController::Instance();
}
// The loaders in DataController accept null here and use the built-in texts instead.
FirebaseServiceController* CoreBehaviour::FIREBASE_SERVICE() const {
    return FirebaseServiceController::Instance();
}
TimeController* CoreBehaviour::TIME_CONTROLLER() const {
    return TimeController::Instance();
}
TovraController* CoreBehaviour::TOVRA_CONTROLLER() const {
    return TovraController::Instance();
}
SupportCardController* CoreBehaviour::SUPPORT_CARD() const {
    return SupportCardController::Instance();
}
// SupportCardWizardTower takes CachedInstance() instead, so its pick makes no controller where
// none exists.
SkillCardController* CoreBehaviour::SKILL_CONTROLLER() const {
    return SkillCardController::Instance();
}
CardSystemController* CoreBehaviour::CARD_SYSTEM() const {
    return CardSystemController::Instance();
}
// Tornado's push uses BattleController::CachedInstance() for the same reason: outside a battle it
// should find nothing.
BattleController* CoreBehaviour::BATTLE() const {
    return BattleController::Instance();
}
PushNotificationController* CoreBehaviour::PUSH_NOTIFICATION() const {
    return PushNotificationController::Instance();
}
CardController* CoreBehaviour::CARD_CONTROLLER() const {
    return CardController::Instance();
}
EventDataController* CoreBehaviour::EVENT_DATA() const {
    return EventDataController::Instance();
}
RecurringEventController* CoreBehaviour::RECURRING_EVENT() const {
    return RecurringEventController::Instance();
}
MilestoneEventController* CoreBehaviour::MILESTONE_EVENT() const {
    return MilestoneEventController::Instance();
}
SurvivalEventController* CoreBehaviour::SURVIVAL_EVENT() const {
    return SurvivalEventController::Instance();
}
SceneTransitionController* CoreBehaviour::SCENE_TRANSITION() const {
    return SceneTransitionController::Instance();
}
ModifierController* CoreBehaviour::MODIFIER_CONTROLLER() const {
    return ModifierController::Instance();
}
RealtimeDatabaseController* CoreBehaviour::REALTIME_DATABASE() const {
    return RealtimeDatabaseController::Instance();
}
BattleInfo* CoreBehaviour::BATTLE_INFOR() const {
    return BattleInfo::Instance();
}
