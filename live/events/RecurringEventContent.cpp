/*
 * Reads the recurring events' JSON into one shared list and checks each entry on the way. Load
 * empties the list, then appends an event once its offers and packs have passed. The first bad
 * entry ends the load with false, and the events appended before it stay in the list. Events
 * returns the list itself and not a copy, so references into it hold until the next Load or Clear.
 */
#include "live/events/RecurringEventContent.h"

#include "core/content/GameContent.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace {
// The function-local static is built on first use, so the list is ready whatever the order in
// which other statics start.
std::vector<RecurringEventSpec>& Specs() {
    static std::vector<RecurringEventSpec> specs;
    return specs;
}
}  // namespace

bool RecurringEventContent::Load() {
    Clear();
    auto json = Content::ReadJson(kFile);
    const nlohmann::json* list = nullptr;
    if (json && json->is_object())
        if (auto it = json->find("recurringEvents"); it != json->end() && it->is_array())
            list = &*it;
    // Reached alike for an unreadable file, a root that is not an object and a missing or
    // non-array list. An empty array passes and gives no events.
    if (!list) {
        Log::Error("content/{} must be {{\"recurringEvents\": [...]}}", kFile);
        return false;
    }
    ContentSource source(kFile);
    const std::string where = std::string("content/") + kFile;
    for (auto& entry : *list) {
        RecurringEventSpec spec;
        ReadField(entry, "id", spec.id);
        ReadField(entry, "unlockCondition", spec.unlockCondition);
        ReadField(entry, "resource", spec.resource);
        ReadField(entry, "bonusEnemy", spec.bonusEnemy);
        if (spec.id.empty()) {
            Log::Error("{}: a recurring event needs an id", where);
            return false;
        }
        if (auto offers = entry.find("offers"); offers != entry.end() && offers->is_array())
            for (auto& o : *offers) {
                RecurringEventOfferSpec offer;
                ReadField(o, "price", offer.price);
                if (offer.price < 1) {
                    Log::Error("{} {}: an offer needs a price of at least 1", where, spec.id);
                    return false;
                }
                // A missing rewards key is accepted and leaves the offer's list empty.
                if (auto rewards = o.find("rewards"); rewards != o.end())
                    if (!GameContent::ReadItemStacks(*rewards, offer.rewards,
                                                     where + " " + spec.id))
                        return false;
                spec.offers.push_back(std::move(offer));
            }
        if (auto packs = entry.find("packs"); packs != entry.end() && packs->is_array())
            for (auto& p : *packs) {
                RecurringEventPackSpec pack;
                ReadField(p, "id", pack.id);
                ReadField(p, "amount", pack.amount);
                ReadField(p, "productId", pack.product.id);
                ReadField(p, "title", pack.product.title);
                ReadField(p, "price", pack.product.price);
                if (pack.amount < 1 || pack.product.id.empty()) {
                    Log::Error("{} {}: a pack needs an amount of at least 1 and a product", where,
                               spec.id);
                    return false;
                }
                spec.packs.push_back(std::move(pack));
            }
        // Moved in last, after the checks, so the list never holds a half-read event.
        Specs().push_back(std::move(spec));
    }
    return true;
}

const std::vector<RecurringEventSpec>& RecurringEventContent::Events() {
    return Specs();
}

void RecurringEventContent::Clear() {
    Specs().clear();
}
