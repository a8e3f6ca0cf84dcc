/*
 * Runs a press on a summon button from the check of its cost to the refreshed panel. The paid
 * buttons check that a draw can succeed, take their payment, and then share
 * SummonButton::OnSummon, which opens the popup, draws and reveals. The free button does its own
 * draw from a pool but grants through the same controller. Init is virtual and recomputes the
 * label and pressable state, so it runs again after each summon.
 */
#include "progression/summon/SummonButtons.h"

#include <algorithm>
#include <vector>

#include "core/audio/AudioController.h"
#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/popups/PopupController.h"
#include "core/time/TimeController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Random.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "online/ads/AdsController.h"
#include "progression/cards/Card.h"
#include "progression/items/Item.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/CardTierInfor.h"
#include "progression/summon/SummonUI.h"
#include "progression/summon/SummonedPopup.h"

namespace {
Item* GemItem() {
    DataController* data = DataController::Instance();
    return data ? data->gem : nullptr;
}
}  // namespace

void SummonButton::Init() {
    Utilities::SetLocalizedParameterValue(summonAmountText.Get(), "x",
                                          std::to_string(summonAmount));
}

void SummonButton::PlaySummonMusic() const {
    if (summonMusic.empty()) return;
    if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(summonMusic);
}

SummonedPopup* SummonButton::OpenResultPopup() const {
    PopupController* popups = PopupController::Instance();
    SummonedPopup* popup = popups ? popups->ShowPopup(popups->summonedPopup) : nullptr;
    if (!popup) Log::Error("the summon result popup could not be opened");
    return popup;
}

void SummonButton::RefreshSummonUI() const {
    if (SummonUI* panel = summonUI.Get()) panel->Init();
}

// The popup must be open before the draw, because cards are added to it one by one, and ShowCards
// comes after the last of them. Without a popup the cards are still granted. Init resolves to the
// derived button's version, which shows the new balance or count.
void SummonButton::OnSummon() {
    PlaySummonMusic();
    SummonedPopup* popup = OpenResultPopup();
    CardSystemController::Instance()->SummonCards(summonAmount, popup);
    if (popup) popup->ShowCards();
    Init();
    RefreshSummonUI();
}

void SummonWithGemButton::OnActivated() {
    Init();
    if (Item* gem = GemItem()) {
        // The listener holds a Ref and looks the button up when the event fires, so an event that
        // finds the button gone does nothing.
        Ref<SummonWithGemButton> self(this);
        gemListener_ = EventBus::StartListening(gem->OnQuantityChangeString(), [self] {
            if (SummonWithGemButton* live = self.Get()) live->Init();
        });
    }
}

void SummonWithGemButton::OnDeactivated() {
    if (Item* gem = GemItem()) EventBus::StopListening(gem->OnQuantityChangeString(), gemListener_);
    gemListener_ = 0;
}

void SummonWithGemButton::Init() {
    SummonButton::Init();
    if (Text* text = priceText.Get()) text->SetText(std::to_string(price));
    Item* gem = GemItem();
    const bool on =
        gem && gem->Quantity() >= price && CardSystemController::Instance()->AnyGroupReady();
    if (ButtonStatus* b = button.Get()) b->Init(on);
}

void SummonWithGemButton::OnSummon() {
    Item* gem = GemItem();
    // Nothing is paid for a summon that could only come back empty.
    if (!gem || gem->Quantity() < price || !CardSystemController::Instance()->AnyGroupReady())
        return;
    // Payment comes before the draw, so the Init at the end of the base summon already sees the
    // reduced gems. The checks above repeat those of Init because the state may have changed since
    // the button was last refreshed.
    gem->Spend(price, nullptr, kPlacement);
    SummonButton::OnSummon();
}

// The id is part of the key, so buttons with different ids count separately. Before the first
// refill the count reads 0.
int32_t SummonWithAdsButton::NumberOfSummon() const {
    return KeyValueStore::GetInt("Ads_Summon_Button_" + std::to_string(id) + "_Number", 0);
}
void SummonWithAdsButton::SetNumberOfSummon(int32_t value) {
    KeyValueStore::SetInt("Ads_Summon_Button_" + std::to_string(id) + "_Number", value);
}
DateTime SummonWithAdsButton::TimeReset() const {
    return StoredValues::GetDate("Ads_Summon_Button_" + std::to_string(id) + "_Time_Reset");
}
void SummonWithAdsButton::SetTimeReset(const DateTime& value) {
    StoredValues::SetDate("Ads_Summon_Button_" + std::to_string(id) + "_Time_Reset", value);
}

void SummonWithAdsButton::Init() {
    SummonButton::Init();
    // The refill sets the count and does not add to it, so unused summons and skipped days do not
    // pile up. Storing the next reset time keeps later calls from refilling again the same day.
    if (DataController::IsDailyResetDue(TimeReset())) {
        SetNumberOfSummon(maxNumberOfSummon);
        SetTimeReset(DataController::NextDailyReset());
    }
    const int32_t left = NumberOfSummon();
    if (Text* text = numberOfSummonText.Get())
        text->SetText(std::to_string(left) + "/" + std::to_string(maxNumberOfSummon));
    // A stored count above the maximum also turns the button off: with 5 stored and a maximum of 3
    // it stays off until the next refill.
    const bool on =
        left > 0 && left <= maxNumberOfSummon && CardSystemController::Instance()->AnyGroupReady();
    if (ButtonStatus* b = button.Get()) b->Init(on);
}

void SummonWithAdsButton::OnSummon() {
    const int32_t left = NumberOfSummon();
    if (left <= 0 || left > maxNumberOfSummon || !CardSystemController::Instance()->AnyGroupReady())
        return;
    AdsController* ads = AdsController::Instance();
    if (!ads) return;
    Ref<SummonWithAdsButton> self(this);
    ads->ShowRewardedAd(
        {},
        [self] {
            // The button may be gone by the time the ad ends; then neither the count nor any card
            // changes.
            SummonWithAdsButton* live = self.Get();
            if (!live) return;
            live->SetNumberOfSummon(live->NumberOfSummon() - 1);
            // The qualified call runs the shared summon; a plain OnSummon would dispatch back here
            // and ask for another ad. The count is lowered first so that the refresh shows what is
            // left.
            live->SummonButton::OnSummon();
        },
        kPlacement);
}

void SummonFreeButton::OnSummon() {
    CardSystemController* system = CardSystemController::Instance();
    std::vector<Card*> pool;
    for (const CardTierInfor* tier : system->cardTierInfors) {
        // A tier without a group at this index adds nothing to the pool.
        if (summonItemId < 0 || static_cast<size_t>(summonItemId) >= tier->cardsFollowTiers.size())
            continue;
        for (Card* card : tier->cardsFollowTiers[static_cast<size_t>(summonItemId)].cards)
            if (card && card->isFree && card->isSummonableItem) pool.push_back(card);
    }
    // A popup opened for fewer cards than it promises would never reveal and never close.
    if (summonAmount <= 0 || pool.size() < static_cast<size_t>(summonAmount)) {
        Log::Error(
            "free summon: {} cards in the pool of group {} for a summon of {}; nothing "
            "drawn",
            pool.size(), summonItemId, summonAmount);
        return;
    }
    PlaySummonMusic();
    SummonedPopup* popup = OpenResultPopup();
    for (int32_t n = 0; n < summonAmount; ++n) {
        const size_t pick = static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())));
        Card* card = pool[pick];
        // Removing the picked card is what prevents repeats. The size check above guarantees that
        // the pool lasts for all draws.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        system->GrantSummoned(card, popup);
        // The insurance moves only when every card of the group is ready: an insured group's card
        // restarts the counter, another group's card lowers it by one.
        if (const CardsFollowTier* group = system->GetCardsFollowTier(card);
            group && group->AllReady())
            system->UpdateInsurance(group->haveSummonInsurance);
    }
    if (popup) popup->ShowCards();
    Init();
    RefreshSummonUI();
}
