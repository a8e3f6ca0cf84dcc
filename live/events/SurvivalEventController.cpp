#include "live/events/SurvivalEventController.h"

#include <string>

#include "engine/ui/Text.h"

void SurvivalEventController::UpdateExpTexts() {
    if (Text* t = expText.Get()) t->SetText(std::to_string(expCollected));
}
