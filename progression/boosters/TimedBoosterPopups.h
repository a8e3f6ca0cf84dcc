// The boosters popup (the booster cards), the use-booster popup that lists a booster's tickets,
// and one ticket row with its use button.
#pragma once

#include <string>
#include <vector>

#include "core/popups/BigPopup.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TimedBoosterCard;
class TimedBoosterTicket;
class UseTimedBoosterPopup;

class TimedBoostedPopup : public BigPopup {};

class TimedBoosterOption : public CoreBehaviour {
public:
    TimedBoosterTicket* ticket = nullptr;
    Ref<TimedBoosterCard> timedBoosterCard;
    Ref<UseTimedBoosterPopup> popup;
    Ref<Text> itemTitle;
    Ref<Text> itemQuantity;
    Ref<ButtonStatus> use1TicketButton;
    Ref<Image> itemIcon;

    void Init(TimedBoosterTicket* option, TimedBoosterCard* card, UseTimedBoosterPopup* owner);
    // "UI_Owned" with the quantity, red at 0 or less.
    std::string GetQuantityLocalizedText() const;
    std::string GetTitleLocalizedText() const;
    // Uses one ticket on the card's booster and closes the popup.
    void OnClickUse1Ticket();

protected:
    // Copies of the row bind their own use button.
    void OnCreated() override;
};

class UseTimedBoosterPopup : public BigPopup {
public:
    const TimedBoosterOption* timedBoosterOptionTemplate = nullptr;
    Ref<Transform> timedBoosterOptionsContainer;
    std::vector<Ref<TimedBoosterOption>> options;

    void SpawnTimedBoosterOptions(const std::vector<TimedBoosterTicket*>& tickets,
                                  TimedBoosterCard* card);
};
