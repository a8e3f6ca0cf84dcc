/*
 * Builds the recurring events' widgets in two passes over the same content list. BuildPopups makes
 * a pack popup and a shop popup per event and stores the shops by position; BuildEvents creates
 * the event objects and picks each one's shop by that same position, so it has to run second and
 * with the list unchanged. Click handlers keep Refs and check them at click time, so a click does
 * nothing once its popup or event is gone.
 */
#include "live/events/RecurringEventLayout.h"

#include <memory>
#include <string>

#include "battle/content/BattleTemplates.h"
#include "battle/popups/FlyingRewardPanel.h"
#include "battle/screen/BattleState.h"
#include "core/content/GameContent.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "core/ui/UIFeedbackLayout.h"
#include "core/unlock/UnlockConditionContent.h"
#include "core/utilities/Utilities.h"
#include "core/widgets/ButtonPress.h"
#include "engine/log/Log.h"
#include "live/events/BuyRecurringEventResourcePopup.h"
#include "live/events/RecurringEvent.h"
#include "live/events/RecurringEventContent.h"
#include "live/events/RecurringEventController.h"
#include "live/events/RecurringEventPopup.h"
#include "online/store/PurchaseController.h"
#include "progression/items/Resource.h"

using namespace UiBuild;

namespace {
// Gives the button its press component, pointed back at the button, and returns the same pointer
// so that a MakeButton call can be wrapped in place.
Button* Pressable(Button* b) {
    b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
    return b;
}

// Null when the item found is not a Resource; dynamic_cast also passes a null on. BuildPopups goes
// on with a null currency, while BuildEvents refuses the event.
Resource* CurrencyOf(const RecurringEventSpec& spec) {
    return dynamic_cast<Resource*>(GameContent::FindItem(spec.resource));
}

// Takes null so that popups can be built for an event whose currency did not resolve.
std::string IconOf(const Item* item) {
    return item ? item->iconSprite : "";
}

// The counter in the form both popups use. The "0" is a placeholder; in the shop, Init sets the
// item again and has the bar write its text.
ItemQuantityBar* CurrencyBar(GameObject* parent, Vector2 position, Resource* currency) {
    GameObject* bar = Box("ResourceBar", parent, {300, 90}, position);
    AddImage(bar, "top_bar", false);
    GameObject* icon = Box("Icon", bar, {76, 76}, {-105, 0});
    AddImage(icon, IconOf(currency), false);
    auto* quantity = bar->AddComponent<ItemQuantityBar>();
    quantity->item = currency;
    quantity->icon.Reset(icon);
    quantity->quantityText.Reset(Label("Amount", bar, {200, 80}, {40, 0}, "0", 42, true));
    return quantity;
}

// Assembles the shop template: a main view with clock, counter and offer cards, and a how-to-play
// view in the same panel. packs is kept as a bare pointer, so that template has to exist first and
// outlive the shop.
std::unique_ptr<GameObject> MakeShop(const RecurringEventSpec& spec, Resource* currency,
                                     const BuyRecurringEventResourcePopup* packs) {
    auto parts = PopupLayout::MakeBigPopup<RecurringEventPopup>("RecurringEventPopup",
                                                                "Recurring/Title", {980, 1300});
    auto* popup = static_cast<RecurringEventPopup*>(parts.popup);
    popup->buyResourcePopup = packs;
    GameObject* panel = parts.panel;
    GameObject* main = Box("MainUI", panel, {980, 1100}, {0, -60});
    popup->mainUi.Reset(main);
    GameObject* clock = Box("Time", main, {500, 60}, {0, 470});
    AddImage(Box("Icon", clock, {50, 50}, {-150, 0}), "icon_clock", false);
    popup->timeText.Reset(Label("TimeText", clock, {300, 60}, {40, 0}, "", 36, true));
    popup->resourceBar.Reset(CurrencyBar(main, {0, 370}, currency));
    Ref<RecurringEventPopup> self(popup);
    for (size_t i = 0; i < spec.offers.size(); ++i) {
        const RecurringEventOfferSpec& o = spec.offers[i];
        // Two columns, with the row from integer division: offers 0 and 1 stand at y 160, offers 2
        // and 3 at 160 - 330 = -170, even indices at x -220 and odd ones at x 220.
        const Vector2 at{i % 2 == 0 ? -220.0f : 220.0f, 160.0f - 330.0f * (i / 2)};
        GameObject* card = Box("Offer_" + std::to_string(i), main, {410, 310}, at);
        AddImage(card, "popup_header", false);
        auto* offer = card->AddComponent<BuyRecurringEventItemButton>();
        offer->resourceAmount = o.price;
        offer->rewards = o.rewards;
        GameObject* rewards = Box("Rewards", card, {380, 120}, {0, 60});
        offer->rewardsTransform.Reset(rewards->GetTransform());
        // The card pictures just the first stack, while a purchase grants the whole rewards list.
        // An empty list or a first stack without an item leaves the card without a picture.
        if (!o.rewards.empty() && o.rewards[0].item) {
            AddImage(Box("Icon", rewards, {100, 100}, {-70, 0}), IconOf(o.rewards[0].item), false);
            Label("Amount", rewards, {200, 80}, {70, 0},
                  Utilities::ConvertNumber(static_cast<double>(o.rewards[0].CalculatedAmount())),
                  44, true);
        }
        Button* buy = Pressable(MakeButton("BuyItemButton_" + std::to_string(i), card, {300, 100},
                                           {0, -80}, "button_green"));
        AddImage(Box("Currency", buy->GetGameObject(), {56, 56}, {-90, 0}), IconOf(currency),
                 false);
        Text* price = Label("Price", buy->GetGameObject(), {180, 80}, {30, 0}, "0", 40, true);
        offer->resourceAmountText.Reset(price);
        // The status gets the buy button's own image and price label. Its on sprite is the one the
        // button is built with, so an affordable offer looks as built.
        auto* status = buy->GetGameObject()->AddComponent<UIStatus>();
        status->image.Reset(buy->GetGameObject()->GetComponent<Image>());
        status->onSprite = "button_green";
        status->offSprite = "button_gray";
        status->text.Reset(price);
        offer->uiStatus.Reset(status);
        Ref<BuyRecurringEventItemButton> offerRef(offer);
        buy->onClick.Add([self, offerRef] {
            if (RecurringEventPopup* live = self.Get()) live->BuyItem(offerRef.Get());
        });
        popup->buyItemButtons.emplace_back(offer);
    }
    Label("Info", main, {880, 120}, {0, -450}, "Recurring/Info", 30);

    GameObject* howTo = Box("HowToPlayUI", panel, {900, 1000}, {0, -60});
    Label("Text", howTo, {860, 800}, {0, 80}, "Recurring/HowToPlay", 34);
    Button* back = Pressable(MakeButton("HideHowToPlayButton", howTo, {320, 110}, {0, -420},
                                        "button_green", "Recurring/Back", 40));
    back->onClick.Add([self] {
        if (RecurringEventPopup* live = self.Get()) live->HideHowToPlayUi();
    });
    // Hidden once its children are in place; ShowHowToPlayUi and HideHowToPlayUi then swap it with
    // the main view.
    howTo->SetActive(false);
    popup->howToPlayUi.Reset(howTo);
    // The help button hangs on the panel and not on the main view, so it stays when the two views
    // are swapped.
    Button* help = Pressable(
        MakeButton("HowToPlayButton", panel, {110, 110}, {-400, 560}, "button_yellow", "", 50));
    Label("Mark", help->GetGameObject(), {110, 110}, {}, "?", 60, true);
    help->onClick.Add([self] {
        if (RecurringEventPopup* live = self.Get()) live->ShowHowToPlayUi();
    });
    // parts.root is a member, which a plain return would try to copy; a unique_ptr can only be
    // moved.
    return std::move(parts.root);
}

// Builds the pack popup with one card below another: pack 0 at y 160, pack 1 at 160 - 240 = -80,
// pack 2 at -320. Object names carry the pack's id, while the place follows the content order.
std::unique_ptr<GameObject> MakePacks(const RecurringEventSpec& spec, Resource* currency) {
    auto parts = PopupLayout::MakeBigPopup<BuyRecurringEventResourcePopup>(
        "BuyRecurringEventResourcePopup", "Recurring/PacksTitle", {900, 1100});
    auto* popup = static_cast<BuyRecurringEventResourcePopup*>(parts.popup);
    // Opened over the shop, which stays on screen below it.
    popup->resourceBar.Reset(CurrencyBar(parts.panel, {0, 360}, currency));
    Ref<BuyRecurringEventResourcePopup> self(popup);
    for (size_t i = 0; i < spec.packs.size(); ++i) {
        const RecurringEventPackSpec& p = spec.packs[i];
        GameObject* card = Box("Pack_" + std::to_string(p.id), parts.panel, {800, 220},
                               {0, 160.0f - 240.0f * static_cast<float>(i)});
        AddImage(card, "popup_header", false);
        auto* pack = card->AddComponent<RecurringEventPack>();
        pack->id = p.id;
        pack->resourceAmount = p.amount;
        // This id ties the card to the store product that BuildEvents registers from the same
        // pack.
        pack->productId = p.product.id;
        GameObject* icon = Box("Icon", card, {110, 110}, {-300, 0});
        pack->resourceIconImage.Reset(AddImage(icon, IconOf(currency), false));
        Label("Amount", card, {240, 90}, {-110, 0},
              Utilities::ConvertNumber(static_cast<double>(p.amount)), 48, true);
        Button* buy =
            Pressable(MakeButton("BuyPackButton_" + std::to_string(p.id), card, {260, 110},
                                 {230, 0}, "button_green", p.product.price, 40));
        pack->buyButton.Reset(buy);
        Ref<RecurringEventPack> packRef(pack);
        buy->onClick.Add([self, packRef] {
            if (BuyRecurringEventResourcePopup* live = self.Get()) live->BuyPack(packRef.Get());
        });
        popup->packs.emplace_back(pack);
    }
    return std::move(parts.root);
}

// The reward that crosses the battle screen: from the left edge to the right in 9 s.
std::unique_ptr<GameObject> MakeFlyingPanel(Resource* currency) {
    auto root = GameObject::CreateTemplate("FlyingRewardPanel");
    root->AddComponent<RectTransform>()->Stretch();
    auto* panel = root->AddComponent<FlyingRewardPanel>();
    // The picture begins exactly on the Start marker at x -640. The End marker lies at x 640 on
    // the same height, so the path is level and 1280 units long.
    GameObject* flying = CreateUIObject("FlyingReward", root.get(), {150, 150}, {-640, 330});
    AddImage(flying, IconOf(currency), true);
    flying->AddComponent<Button>();
    panel->rewardObject.Reset(flying);
    panel->startTransform.Reset(
        CreateUIObject("Start", root.get(), {10, 10}, {-640, 330})->GetTransform());
    panel->endTransform.Reset(
        CreateUIObject("End", root.get(), {10, 10}, {640, 330})->GetTransform());
    panel->rewardsIconSprite = "event_art";
    return root;
}
}  // namespace

void RecurringEventLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    for (const RecurringEventSpec& spec : RecurringEventContent::Events()) {
        Resource* currency = CurrencyOf(spec);
        // Packs first, because the shop keeps a pointer to the adopted pack template.
        PopupTemplate<BuyRecurringEventResourcePopup> packs;
        packs.Set(popups->AdoptTemplate<BuyRecurringEventResourcePopup>(MakePacks(spec, currency)));
        popups->buyRecurringEventResourcePopups.push_back(packs);
        PopupTemplate<RecurringEventPopup> field;
        field.Set(
            popups->AdoptTemplate<RecurringEventPopup>(MakeShop(spec, currency, packs.Get())));
        // Pushed for each event, even one whose currency is null, so that position i here stays
        // position i in the content.
        popups->recurringEventPopups.push_back(field);
    }
}

// Creates the live events on the battle screen. Without a start view or a controller nothing is
// built, and no store product is registered either. The popup controller, the play view and the
// purchase controller may be missing; then just the parts that depend on them are left out.
void RecurringEventLayout::BuildEvents(BattleState* home, RecurringEventController* controller,
                                       UIController* ui, PurchaseController* purchases) {
    GameObject* start = home ? home->startUI.Get() : nullptr;
    if (!start || !controller) return;
    PopupController* popups = PopupController::Instance();
    const auto& specs = RecurringEventContent::Events();
    for (size_t i = 0; i < specs.size(); ++i) {
        const RecurringEventSpec& spec = specs[i];
        auto* gate =
            dynamic_cast<EventUnlockCondition*>(UnlockConditionContent::Find(spec.unlockCondition));
        Resource* currency = CurrencyOf(spec);
        // The gate has to be an event condition but not a milestone one, and the currency has to
        // resolve. A refused event is logged and passed over together with its button and packs,
        // while the others are still built.
        if (!gate || dynamic_cast<MilestoneEventUnlockCondition*>(gate) || !currency) {
            Log::Error("recurring event '{}': needs an event condition and a currency", spec.id);
            continue;
        }
        // On the screen itself: its battle routines run while the play view is up.
        auto* event = GameObject::Create("RecurringEvent_" + spec.id, home->GetGameObject())
                          ->AddComponent<RecurringEvent>();
        event->id = spec.id;
        event->unlockCondition = gate;
        event->resource = currency;
        event->enemyTemplate = BattleTemplates::FindEnemy(spec.bonusEnemy);
        // Matched by position. The size check covers a popup list shorter than the content;
        // eventPopup then stays null.
        if (popups && i < popups->recurringEventPopups.size())
            event->eventPopup = popups->recurringEventPopups[i].Get();
        event->resourceFloatingTextTemplate = UIFeedbackLayout::FloatingTextOf(ui, "eventCurrency");
        if (ui) {
            const GameObject* panel = ui->AdoptTemplate(MakeFlyingPanel(currency));
            event->flyingPanelTemplate = panel ? panel->GetComponent<FlyingRewardPanel>() : nullptr;
        }
        if (GameObject* play = home->playUI.Get())
            event->flyingPanelParentTransform.Reset(play->GetTransform());

        // Buttons stack downwards by 110: y 480 for the first event, 370 for the second. A refused
        // event leaves its place empty, as i still counts it.
        Button* button =
            Pressable(MakeButton("RecurringEventButton", start, {100, 100},
                                 {470, 480 - 110.0f * static_cast<float>(i)}, "button"));
        AddImage(Box("Icon", button->GetGameObject(), {64, 64}, {0, 8}), IconOf(currency), false);
        // Under the profile portrait, right of the camp's flag; the countdown on the button's
        // lower edge, as the milestone event's, held to the screen's right edge: a long one
        // (weeks of days) grows inwards instead of running off the screen.
        Text* time =
            Label("TimeText", button->GetGameObject(), {136, 34}, {-12, -44}, "", 22, true);
        time->alignment = TextAnchor::MiddleRight;
        event->timeText.Reset(time);
        event->eventButton.Reset(button->GetGameObject());
        Ref<RecurringEvent> self(event);
        button->onClick.Add([self] {
            if (RecurringEvent* live = self.Get()) live->ShowEventPopup();
        });
        controller->events.emplace_back(event);

        // One store product per pack; an order finished without the pack popup (at the next
        // start) is granted here, with the same placement.
        if (purchases)
            for (const RecurringEventPackSpec& pack : spec.packs) {
                purchases->SetProduct(pack.product);
                const std::string placement = RecurringEventPack::Placement(spec.id, pack.id);
                const int64_t amount = pack.amount;
                // Amount and placement are captured by value and the currency by pointer, so the
                // grant needs neither the spec nor a popup when it runs later. Where the shop's
                // BuyItem passes a transform, Add gets null here.
                purchases->SetGrant(pack.product.id, [currency, amount, placement] {
                    currency->Add(amount, nullptr, nullptr, {}, placement);
                    return true;
                });
            }
    }
}
