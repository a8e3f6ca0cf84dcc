/*
 * Checks the reward first, then fills the icon, amount and mark, so a refused Init leaves the
 * widget as it was.
 */
#include "core/ui/RewardObject.h"

#include <algorithm>
#include <cmath>

#include "core/data/ItemStack.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "progression/items/Item.h"

namespace {
// NaN is tested apart because std::clamp would pass it through; it counts as full colour. Other
// values are clamped, so 1.5 becomes 1 and -0.2 becomes 0.
void Gray(Image* image, float amount) {
    if (image) image->grayscale = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}
}  // namespace

bool RewardObject::Init(const ItemStack& reward, bool collected, float grayscaleAmount) {
    Text* amount = amountText.Get();
    if (!reward.item || !amount) {
        Log::Error("RewardObject '{}': {}", Name(),
                   !reward.item ? "the reward has no item" : "no amount text");
        return false;
    }
    Gray(backgroundImage.Get(), grayscaleAmount);
    if (Image* icon = iconImage.Get()) {
        icon->SetSprite(reward.item->iconSprite);
        Gray(icon, grayscaleAmount);
    }
    amount->SetText(Utilities::ConvertNumber(static_cast<double>(reward.CalculatedAmount())));
    if (GameObject* mark = collectedObject.Get()) mark->SetActive(collected);
    return true;
}
