/*
 * Fills the use-booster popup with a row for each ticket and turns a press on a row into booster
 * time. SpawnTimedBoosterOptions copies the row template, a copy binds its own button when it is
 * created, and Init then hands it the ticket, the card and the popup. A press goes back through
 * those three: the card gets the time, the ticket loses one and the popup closes. A row keeps its
 * ticket as a plain pointer, so the ticket must outlive the row.
 */
#include "progression/boosters/TimedBoosterPopups.h"

#include <string>

#include "battle/popups/ButtonBinding.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "progression/boosters/TimedBoosterCard.h"
#include "progression/boosters/TimedBoosterItems.h"

std::string TimedBoosterOption::GetQuantityLocalizedText() const {
    const int64_t owned = ticket ? ticket->Quantity() : 0;
    LocalizedTextInfor text("UI_Owned");
    text.localizedParameterValues.push_back({"x", std::to_string(owned)});
    const std::string line = Utilities::GetLocalizedString(text);
    return owned <= 0 ? "<color=#FF2626>" + line + "</color>" : line;
}

std::string TimedBoosterOption::GetTitleLocalizedText() const {
    std::string title = Utilities::GetLocalizedString("UI_Speedup_{0}_Minutes_Ticket_Title");
    // Whole-number division: a boosterTime of 1800 gives 30 and 90 gives 1, while a missing ticket
    // gives 0.
    const std::string minutes = std::to_string(ticket ? ticket->boosterTime / 60 : 0);
    // A translation without the placeholder is returned unchanged; otherwise the first placeholder
    // is filled.
    if (auto at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, minutes);
    return title;
}

void TimedBoosterOption::OnCreated() {
    CoreBehaviour::OnCreated();
    if (ButtonStatus* status = use1TicketButton.Get())
        BindClick(status->button, this, &TimedBoosterOption::OnClickUse1Ticket);
}

void TimedBoosterOption::Init(TimedBoosterTicket* option, TimedBoosterCard* card,
                              UseTimedBoosterPopup* owner) {
    ticket = option;
    timedBoosterCard.Reset(card);
    popup.Reset(owner);
    if (!ticket) return;
    if (Image* icon = itemIcon.Get()) icon->SetSprite(ticket->iconSprite);
    if (Text* t = itemTitle.Get()) t->SetTerm(ticket->nameLocalizedString);
    if (Text* t = itemQuantity.Get()) t->SetText(GetQuantityLocalizedText());
    // The button state is taken once, when the row is filled, so the click handler reads the
    // quantity afresh.
    if (ButtonStatus* b = use1TicketButton.Get()) b->Init(ticket->Quantity() > 0);
}

void TimedBoosterOption::OnClickUse1Ticket() {
    // The button is off at 0, and a press that got through anyway uses nothing.
    if (!ticket || ticket->Quantity() <= 0) return;
    if (TimedBoosterCard* card = timedBoosterCard.Get())
        card->OnActivateBooster(ticket->boosterTime);
    ticket->Spend(1, nullptr, "");
    if (UseTimedBoosterPopup* p = popup.Get()) p->Close();
}

void UseTimedBoosterPopup::SpawnTimedBoosterOptions(const std::vector<TimedBoosterTicket*>& tickets,
                                                    TimedBoosterCard* card) {
    // Old rows go first, so a second call replaces the list instead of adding to it, and a missing
    // container or template leaves it empty.
    for (const Ref<TimedBoosterOption>& o : options)
        if (TimedBoosterOption* option = o.Get()) Destroy(option->GetGameObject());
    options.clear();
    Transform* container = timedBoosterOptionsContainer.Get();
    if (!container || !timedBoosterOptionTemplate) return;
    for (TimedBoosterTicket* ticket : tickets) {
        TimedBoosterOption* row =
            Instantiate(timedBoosterOptionTemplate, container->GetGameObject());
        if (!row) continue;
        row->Init(ticket, card, this);
        options.emplace_back(row);
    }
}
