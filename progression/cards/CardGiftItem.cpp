/*
 * Turns a collected card gift into a summon. Both entry points, for a single gift and for an
 * amount, lead to Deliver, which flies one icon to the cards button and calls Summon when it
 * lands, or calls it at once when there is nothing to fly from, to or with. The caller's callback
 * runs after the summon on either path. The end position and the placement passed in are not used.
 */
#include "progression/cards/CardGiftItem.h"

#include <limits>

#include "core/audio/AudioController.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "core/screens/MainNavigationButton.h"
#include "core/ui/UIController.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "progression/summon/CardSystemController.h"
#include "progression/summon/SummonedPopup.h"

namespace {
// The cards entry of the navigation bar.
Transform* CardsNavigationIcon() {
    GameStateController* states = GameStateController::CachedInstance();
    // The entry is found by its index, 3, so at least four buttons must exist; reordering the
    // navigation bar moves the target.
    if (!states || states->mainNavigationButtons.size() <= 3) return nullptr;
    MainNavigationButton* nav = states->mainNavigationButtons[3].Get();
    Image* icon = nav ? nav->iconImage.Get() : nullptr;
    return icon ? icon->GetTransform() : nullptr;
}
}  // namespace

void CardGiftItem::ActivateInstantly(Transform* startPos, Transform*,
                                     std::function<void()> iconMoveComplete, const std::string&) {
    Deliver(1, startPos, std::move(iconMoveComplete));
}

void CardGiftItem::Add(int64_t amount, Transform* startPos, Transform*,
                       std::function<void()> iconMoveComplete, const std::string&) {
    if (amount <= 0) return;
    Deliver(amount, startPos, std::move(iconMoveComplete));
}

void CardGiftItem::Deliver(int64_t gifts, Transform* startPos,
                           std::function<void()> iconMoveComplete) const {
    UIController* ui = UIController::CachedInstance();
    Transform* target = CardsNavigationIcon();
    if (!startPos || !ui || !target) {
        Summon(gifts);
        if (iconMoveComplete) iconMoveComplete();
        return;
    }
    if (!collectSfx.empty())
        if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(collectSfx);
    // Content lives for the whole run, so the gift outlives its flying icon.
    const CardGiftItem* self = this;
    // One icon flies however many gifts there are; the number travels in the closure. The callback
    // is moved there too, so it must not be used after this call.
    ui->SpawnIconSlow(this, startPos, target, nullptr, 1,
                      [self, gifts, complete = std::move(iconMoveComplete)] {
                          self->Summon(gifts);
                          if (complete) complete();
                      });
}

void CardGiftItem::SummonCardsWithCurrentLogic() const {
    Summon(1);
}

void CardGiftItem::Summon(int64_t gifts) const {
    PopupController* popups = PopupController::Instance();
    SummonedPopup* popup = popups ? popups->ShowPopup(popups->summonedPopup) : nullptr;
    if (!popup) Log::Error("card gift '{}': the summon result popup could not be opened", id);
    // Three gifts of 10 make 30 draws in one popup. The product is formed in 64 bits and capped to
    // the int range for the call below.
    const int64_t draws = gifts * cardGiftAmount;
    CardSystemController::Instance()->SummonCards(
        static_cast<int>(std::min<int64_t>(draws, std::numeric_limits<int>::max())), popup);
    // The popup has to receive its draws first, so showing the cards comes last.
    if (popup) popup->ShowCards();
}
