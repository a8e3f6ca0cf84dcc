/*
 * Fills the mastery buttons with costs, counts and an on or off state. Each Init takes a snapshot
 * of the node, the store or the currency held, so it has to be called again after any of these
 * change. The ad skips are kept in the key-value store under fixed keys, not in the button, which
 * is why every node draws on the same daily count.
 */
#include "progression/mastery/MasteryButtons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/screens/GameStateController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "progression/items/Item.h"
#include "progression/mastery/MasteryNode.h"
#include "progression/mastery/MasteryNodeObject.h"
#include "progression/mastery/MasteryState.h"

namespace {
// Without a cost or its item, the icon and text keep what they showed before.
void ShowCost(const ItemStack* cost, Image* icon, Text* text) {
    if (!cost || !cost->item) return;
    if (icon) icon->SetSprite(cost->item->iconSprite);
    if (text)
        text->SetText(Utilities::ConvertNumber(static_cast<double>(cost->CalculatedAmount())));
}
}  // namespace

void UpgradeMasteryNodeLevelButton::Init(MasteryNode* node) {
    if (!node) return;
    MasteryState* screen = nullptr;
    if (GameStateController* states = GameStateController::CachedInstance())
        screen = states->masteryState.Get();
    // With no mastery screen to ask, the button is switched off.
    if (ButtonStatus* s = buttonStatus.Get()) s->Init(screen && screen->CanUpgradeLevel(node));
    // At the top level there is no next cost to show, so the old icon and text stay.
    if (node->Level() < node->MaxLevel())
        ShowCost(node->ResourceRequireToUpgrade(), resourceIconImage.Get(),
                 costToUpgradeText.Get());
}

int SkipTimeMasteryNodeButton::AdsAmount() {
    return KeyValueStore::GetInt("Skip_Time_Mastery_Node_Button_Ads_Amount", 0);
}
void SkipTimeMasteryNodeButton::SetAdsAmount(int value) {
    KeyValueStore::SetInt("Skip_Time_Mastery_Node_Button_Ads_Amount", value);
}
DateTime SkipTimeMasteryNodeButton::TimeResetAds() {
    return StoredValues::GetDate("Skip_Time_Mastery_Node_Button_Time_Reset_Ads");
}
void SkipTimeMasteryNodeButton::SetTimeResetAds(const DateTime& value) {
    StoredValues::SetDate("Skip_Time_Mastery_Node_Button_Time_Reset_Ads", value);
}

void SkipTimeMasteryNodeButton::Init() {
    // The refill sets the count instead of adding to it, so with a maximum of 3, one unused skip
    // becomes 3, not 4. The next reset date must be stored along with it, or the next Init would
    // refill again.
    if (DataController::IsDailyResetDue(TimeResetAds())) {
        SetAdsAmount(maxAdsAmountDaily);
        SetTimeResetAds(DataController::NextDailyReset());
    }
    const int left = AdsAmount();
    if (Text* t = adsAmountText.Get())
        t->SetText(std::to_string(left) + "/" + std::to_string(maxAdsAmountDaily));
    // A stored count of zero or above the current maximum switches the button off.
    if (ButtonStatus* s = buttonStatus.Get()) s->Init(left > 0 && left <= maxAdsAmountDaily);
}

int64_t CompleteUpgradeMasteryNodeLevelButton::PriceFor(double remainingSeconds) {
    // 88 seconds are 1.47 minutes, which round to 1.5, then to 2, and cost 60. 20 seconds round to
    // 0.3, then to 0, and cost nothing. Negative time counts as zero.
    return kPricePerMinute * Utilities::RoundTo<int64_t>(std::max(0.0, remainingSeconds) / 60, 1);
}

void CompleteUpgradeMasteryNodeLevelButton::Init(MasteryNodeObject* tile) {
    MasteryNode* node = tile ? tile->node : nullptr;
    if (!node || !node->IsUpgrading()) return;
    // Stored once, so the price shown and the price checked against the currency are the same
    // number.
    resourceAmount = PriceFor(node->RemainingSeconds(MasteryNode::Now()));
    Item* currency = node->resourceRequireToComplete;
    if (Image* icon = resourceIconImage.Get(); icon && currency)
        icon->SetSprite(currency->iconSprite);
    if (Text* t = resourceAmountText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(resourceAmount)));
    // Holding exactly the price is enough; without a currency the button is off.
    if (ButtonStatus* s = buttonStatus.Get())
        s->Init(currency && currency->Quantity() >= resourceAmount);
}

// Unlike the level button, this one shows the node's cost without comparing levels first.
void UpgradeMasteryNodeButton::Init(MasteryNode* masteryNode) {
    if (masteryNode)
        ShowCost(masteryNode->ResourceRequireToUpgrade(), resourceIconImage.Get(),
                 resourceAmountText.Get());
}
