/*
 * Draws one ally template as a shop frame and sells it for coins. Init binds the template and
 * listens to its price item's quantity event, which redraws the frame through UpdateUI until
 * another Init or destruction. The booster events are followed only while the frame is active and
 * refresh just the damage label. Ownership is read from DataController on each call and is not
 * cached here.
 */
#include "battle/controls/FrameBuyCharacter.h"

#include <algorithm>
#include <cmath>

#include "battle/popups/ButtonBinding.h"
#include "battle/units/Ally.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/events/EventBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/boosters/UIBoosterActive.h"
#include "progression/items/Item.h"

void FrameBuyCharacter::Init(Ally* allyTemplate) {
    // Must come before ListenToPriceItem, which overwrites the event name and token needed to
    // remove the old listener.
    StopListeningToPriceItem();
    ally = allyTemplate;
    UpdateValueWithBoosters();
    ListenToPriceItem();
    UpdateUI();
}

void FrameBuyCharacter::ListenToPriceItem() {
    if (!ally || !ally->price.item) return;
    listenedEvent_ = ally->price.item->OnQuantityChangeString();
    Ref<FrameBuyCharacter> self(this);
    priceToken_ = EventBus::StartListening(listenedEvent_, [self] {
        if (FrameBuyCharacter* live = self.Get()) live->UpdateUI();
    });
}

// A token of 0 means nothing is listened to, so this may run on a fresh frame or twice in a row.
void FrameBuyCharacter::StopListeningToPriceItem() {
    if (priceToken_) EventBus::StopListening(listenedEvent_, priceToken_);
    priceToken_ = 0;
    listenedEvent_.clear();
}

bool FrameBuyCharacter::Owned() const {
    if (!ally) return false;
    DataController* data = DATA();
    if (!data) return false;
    std::vector<int> ids = data->AlliesOpenedId();
    return std::find(ids.begin(), ids.end(), ally->id) != ids.end();
}

int64_t FrameBuyCharacter::Price() const {
    return ally ? ally->price.CalculatedAmount() : 0;
}

void FrameBuyCharacter::UpdateUI() {
    if (!ally) return;
    const bool owned = Owned();
    const int64_t price = Price();
    Item* currency = ally->price.item;
    if (Text* t = priceText.Get()) t->SetText(Utilities::ConvertNumber(static_cast<double>(price)));
    if (Image* i = characterImage.Get()) {
        i->SetSprite(ally->icon);
        i->color =
            owned ? Color{1, 1, 1, 1} : Color{kNotOwnedGrey, kNotOwnedGrey, kNotOwnedGrey, 1};
    }
    if (Image* i = resourceImage.Get(); i && currency) i->SetSprite(currency->iconSprite);
    if (ButtonStatus* b = buyButton.Get()) {
        // Holding exactly the price is enough: 100 coins for a price of 100 turns the button on. A
        // kind with no price item gets it off.
        b->Init(currency && currency->Quantity() >= price);
        b->GetGameObject()->SetActive(!owned);
    }
    if (UIStatus* look = background.Get()) look->Init(owned);
    if (Text* t = healthStatValueText.Get()) {
        // The base value is worked out on a clone, not on the template's own stat, because this is
        // for display only.
        Stat health = ally->health.CloneStat();
        health.CalculateBaseValue(health.baseValue, 0, kLargestStat);
        t->SetText(Utilities::ConvertNumber(std::round(health.GetCalculatedBaseValue())));
    }
}

void FrameBuyCharacter::UpdateValueWithBoosters() {
    if (!ally) return;
    // Both numbers are rounded before formatting, so the label compares whole damage values.
    const double damage = std::round(ally->MaxWeaponDamage());
    const double unboosted = std::round(ally->MaxWeaponDamageWithoutTimedBoosters());
    UIBoosterActive* label = damageStatUIBoosterActive.Get();
    if (!label) return;
    // The before/after display only for a kind that fights with the booster's help.
    if (label->IsActiveAndEnabled() && Owned())
        label->Init(Utilities::ConvertNumber(unboosted), Utilities::ConvertNumber(damage));
    else
        label->UpdateValueAfterBooster(Utilities::ConvertNumber(damage));
}

void FrameBuyCharacter::BuyCharacter() {
    // The Owned test keeps a second press from paying again for the same kind.
    if (!ally || !ally->price.item || Owned()) return;
    DataController* data = DATA();
    Item* coin = data ? data->coin : nullptr;
    if (!coin) return;
    const int64_t price = Price();
    // The price is paid in coins; without the funds nothing changes.
    if (coin->Quantity() < price) return;
    // Ownership is recorded before the coins are spent, so a redraw set off by the coin change
    // already finds the kind owned and hides the button.
    data->AddNewAllyOpenedId(ally->id);
    coin->Spend(price, nullptr, "buy_character");
    // A free kind emits no change of the coins, so the frame redraws itself.
    UpdateUI();
}

void FrameBuyCharacter::OnCreated() {
    if (ButtonStatus* status = buyButton.Get())
        BindClick(status->button, this, &FrameBuyCharacter::BuyCharacter);
}

void FrameBuyCharacter::OnActivated() {
    Ref<FrameBuyCharacter> self(this);
    // One handler serves both events, since it reads the current damage again and need not know
    // whether the booster began or ended.
    auto refresh = [self] {
        if (FrameBuyCharacter* live = self.Get()) live->UpdateValueWithBoosters();
    };
    boosterOnToken_ = EventBus::StartListening("OnActivateTimedBoosterDamage", refresh);
    boosterOffToken_ = EventBus::StartListening("OnDeactivateTimedBoosterDamage", refresh);
}

void FrameBuyCharacter::OnDeactivated() {
    EventBus::StopListening("OnActivateTimedBoosterDamage", boosterOnToken_);
    EventBus::StopListening("OnDeactivateTimedBoosterDamage", boosterOffToken_);
    boosterOnToken_ = boosterOffToken_ = 0;
}

void FrameBuyCharacter::OnDestroyed() {
    StopListeningToPriceItem();
}
