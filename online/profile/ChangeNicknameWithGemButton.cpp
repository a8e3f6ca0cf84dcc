/*
 * Shows the rename price and keeps the button's state in step with the gem count. Init does the
 * whole refresh, once on activation and again on each quantity event until deactivation.
 */
#include "online/profile/ChangeNicknameWithGemButton.h"

#include <string>

#include "core/data/DataController.h"
#include "engine/events/EventBus.h"
#include "progression/items/Item.h"

void ChangeNicknameWithGemButton::OnActivated() {
    CoreBehaviour::OnActivated();
    Init();
    DataController* data = DATA();
    if (!data || !data->gem) return;
    Ref<ChangeNicknameWithGemButton> self(this);
    gemToken_ = EventBus::StartListening(data->gem->OnQuantityChangeString(), [self] {
        if (ChangeNicknameWithGemButton* live = self.Get()) live->Init();
    });
}

void ChangeNicknameWithGemButton::OnDeactivated() {
    // Token 0 means no subscription, as when the gem item was absent on activation.
    if (gemToken_)
        if (DataController* data = DATA(); data && data->gem)
            EventBus::StopListening(data->gem->OnQuantityChangeString(), gemToken_);
    gemToken_ = 0;
    CoreBehaviour::OnDeactivated();
}

void ChangeNicknameWithGemButton::Init() {
    if (Text* t = priceText.Get()) t->SetText(std::to_string(price));
    DataController* data = DATA();
    // Missing data counts as not affordable; at a price of 50, 50 gems suffice and 49 do not.
    const bool affordable = data && data->gem && data->gem->Quantity() >= price;
    if (ButtonStatus* b = button.Get()) b->Init(affordable);
}
