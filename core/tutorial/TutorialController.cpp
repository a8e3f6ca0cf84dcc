#include "core/tutorial/TutorialController.h"

#include "core/unlock/UnlockCondition.h"
#include "engine/events/EventBus.h"

void TutorialController::ShowUnlockNewFeaturePanel(UnlockCondition* unlockCondition,
                                                   const std::string& eventName) {
    if (unlockCondition) unlockCondition->SetUnlockPanelShowed(true);
    if (!eventName.empty()) EventBus::Emit(eventName);
}
