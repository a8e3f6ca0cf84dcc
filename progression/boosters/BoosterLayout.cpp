/*
 * Builds the timed boosters' widget trees in code and points each component at the objects made
 * for it. Boosters, modifiers and tickets are looked up by name in BoosterContent, so the content
 * has to be findable before these builders run. BuildButton takes its icons from BuildMiniIcons
 * and copies boosters and icons into two parallel lists that other code indexes by position.
 * BuildPopups makes its popups as templates and hands their ownership to the PopupController. The
 * running state is not decided here: timers and active panels start hidden, and the components'
 * own Init methods show them.
 */
#include "progression/boosters/BoosterLayout.h"

#include <string>

#include "core/modifiers/TimedBoosterStatModifier.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/boosters/TimedBoosterCard.h"
#include "progression/boosters/TimedBoosterPopups.h"
#include "progression/boosters/UIBoosterActive.h"

using namespace UiBuild;

namespace {
// The order matters beyond the layout. A name's position here becomes its index in the button's
// icon list, and the ticket and instant item classes pick their fly target with fixed indices: 0
// for coins, 1 for damage, 2 for food production. Swapping the last two names would send damage
// tickets to the food icon.
const char* const kHudBoosters[] = {"Coin_Gained", "Damage", "Food_Production"};
}  // namespace

std::vector<TimedBoosteIconMini*> BoosterLayout::BuildMiniIcons(GameObject* parent, Vector2 at) {
    std::vector<TimedBoosteIconMini*> out;
    GameObject* row = Box("Icons", parent, {330, 110}, at);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10;
    // With child control off the group places the icons but leaves their sizes alone. Three icons
    // of 100 with two gaps of 10 take 320 of the row's 330 units, so a fourth name would need a
    // wider row.
    layout->childControlWidth = false;
    layout->childControlHeight = false;
    for (const char* name : kHudBoosters) {
        // A name without a booster still gets an icon, with stock sprites and a null booster, so
        // the icons after it keep their positions. TimedBoosteIconMini::Init returns early on that
        // null.
        TimedBooster* booster = BoosterContent::Find(name);
        GameObject* iconObject = CreateUIObject(std::string("Mini_") + name, row, {100, 100});
        Image* image = AddImage(iconObject, booster ? booster->iconSprite : "icon", false);
        auto* look = iconObject->AddComponent<UIStatus>();
        look->image.Reset(image);
        look->onSprite = booster ? booster->iconSprite : "icon";
        // Not running: the same icon in dim greys (scripts/draw-booster-art).
        look->offSprite = booster ? booster->iconSprite + "_off" : "button_gray";
        auto* mini = iconObject->AddComponent<TimedBoosteIconMini>();
        mini->timedBooster = booster;
        mini->iconMini.Reset(look);
        Text* time = Label("Time", iconObject, {110, 40}, {0, -62}, "", 28, true);
        // Hidden until Init finds the booster running; the countdown hides it again at zero.
        time->GetGameObject()->SetActive(false);
        mini->timeText.Reset(time);
        out.push_back(mini);
    }
    return out;
}

TimedBoosterButton* BoosterLayout::BuildButton(GameObject* parent) {
    GameObject* o = Box("TimedBoosterButton", parent, {150, 150});
    AddImage(o, "button_yellow", true);
    auto* button = o->AddComponent<Button>();
    Label("Label", o, {150, 44}, {0, -52}, "Booster/Button", 28);
    AddImage(Box("Icon", o, {84, 84}, {0, 12}), "booster_button", false);
    auto* hud = o->AddComponent<TimedBoosterButton>();
    hud->button.Reset(button);
    for (TimedBoosteIconMini* mini : BoosterLayout::BuildMiniIcons(o, {-250, 0})) {
        // Both lists grow together, null boosters included, so index i means the same booster in
        // each. CheckTimedBooster walks them in parallel and relies on this.
        hud->listTimedBooster.push_back(mini->timedBooster);
        hud->timedBoosteIconMinis.emplace_back(mini);
    }
    GameObject* x2 = Box("X2EventPoints", o, {150, 80}, {0, -120});
    AddImage(x2, "button_red", false);
    Label("Label", x2, {150, 40}, {0, 12}, "Booster/X2Points", 26);
    auto* widget = x2->AddComponent<UIX2EventPoints>();
    widget->timedBooster = BoosterContent::Find("X2_Event_Points");
    // The milestone event's condition comes with the event; until then the widget stays hidden.
    widget->eventUnlockCondition = nullptr;
    widget->timeText.Reset(Label("Time", x2, {150, 34}, {0, -20}, "", 24, true));
    x2->SetActive(false);
    // Button and widget share one booster: the button folds pending instant items into it, then
    // the widget's Init reads its state.
    hud->x2EventPointsTimedBooster = widget->timedBooster;
    hud->x2EventPointsBoosterUI.Reset(widget);
    return hud;
}

void BoosterLayout::BuildPopups(PopupController* popups) {
    // Without a controller nothing could own the templates, so nothing is built.
    if (!popups) return;
    {
        auto parts = PopupLayout::MakeBigPopup<TimedBoostedPopup>("TimedBoostedPopup",
                                                                  "Booster/Title", {960, 1300});
        parts.popup->stackable = false;
        GameObject* column = Box("Cards", parts.panel, {900, 1080}, {0, -60});
        auto* layout = column->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 24;
        // The cards keep their own 320 height. Three of them with two gaps of 24 take 1008 of the
        // column's 1080 units; a fourth would need 1352.
        layout->childControlWidth = false;
        layout->childControlHeight = false;
        layout->childAlignment = TextAnchor::UpperCenter;
        for (const char* name : kHudBoosters) {
            TimedBooster* booster = BoosterContent::Find(name);
            // Unlike the HUD row, the popup leaves out a booster that isn't found. Nothing indexes
            // the cards by position, and the lines below read the booster's sprite and texts.
            if (!booster) continue;
            GameObject* o = CreateUIObject(std::string("Card_") + name, column, {880, 320});
            AddImage(o, "popup_panel", false);
            auto* card = o->AddComponent<TimedBoosterCard>();
            card->timedBooster = booster;
            // Modifier and tickets come from the same name as the booster, so the card's
            // percentage and its ticket list belong to the run it shows. A null modifier is
            // allowed: the card then prints 0%.
            card->timedBoosterStatModifier = BoosterContent::ModifierOf(name);
            card->timedBoosterTickets = BoosterContent::TicketsOf(name);
            AddImage(Box("Icon", o, {180, 180}, {-320, 20}), booster->iconSprite, false);
            Label("Name", o, {560, 70}, {60, 100}, booster->cardNameLocalizedString, 44);
            Label("Infor", o, {560, 70}, {60, 30}, booster->cardInforLocalizedString, 32);
            // The text is a placeholder that TimedBoosterCard::Init replaces when the card is
            // activated.
            card->percentText.Reset(Label("Percent", o, {180, 60}, {-320, -110}, "0%", 44, true));
            Button* claim = MakeButton("ClaimButton", o, {360, 110}, {160, -80}, "button_green",
                                       "Booster/Claim", 40);
            card->btnClaim.Reset(claim);
            // Same size and place as the claim button, because the card shows one or the other:
            // the button while the booster is idle, this panel with its countdown while it runs.
            GameObject* running = Box("Active", o, {360, 110}, {160, -80});
            AddImage(running, "button_yellow", false);
            Label("Label", running, {360, 50}, {0, 22}, "Booster/Active", 32);
            card->timeText.Reset(Label("Time", running, {360, 50}, {0, -24}, "", 36, true));
            running->SetActive(false);
            card->boosterEnableCard.Reset(running);
        }
        // The move comes last, since it gives up the root that the raw pointers above reach into.
        // The references set on the cards point inside this same tree.
        popups->timedBoostedPopup.Set(
            popups->AdoptTemplate<TimedBoostedPopup>(std::move(parts.root)));
    }
    {
        auto parts = PopupLayout::MakeBigPopup<UseTimedBoosterPopup>(
            "UseTimedBoosterPopup", "Booster/UseTitle", {900, 900});
        auto* popup = static_cast<UseTimedBoosterPopup*>(parts.popup);
        GameObject* column = Box("Options", parts.panel, {840, 640}, {0, -60});
        auto* layout = column->AddComponent<VerticalLayoutGroup>();
        layout->spacing = 20;
        layout->childControlWidth = false;
        layout->childControlHeight = false;
        layout->childAlignment = TextAnchor::UpperCenter;
        // The column gets no rows here. The popup receives it as the container, together with a
        // single row template.
        popup->timedBoosterOptionsContainer = column->GetTransform();

        // `row` owns the object until it is moved into AdoptTemplate below, so everything that
        // borrows it through row.get() has to come before that.
        auto row = GameObject::CreateTemplate("TimedBoosterOption");
        row->AddComponent<RectTransform>()->sizeDelta = {820, 200};
        AddImage(row.get(), "popup_panel", false);
        auto* option = row->AddComponent<TimedBoosterOption>();
        option->itemIcon.Reset(
            AddImage(Box("Icon", row.get(), {130, 130}, {-320, 0}), "icon", false));
        option->itemTitle.Reset(Label("Title", row.get(), {360, 60}, {-40, 40}, "", 38));
        option->itemQuantity.Reset(
            Label("Quantity", row.get(), {360, 56}, {-40, -30}, "", 34, true));
        Button* use = MakeButton("Use1TicketButton", row.get(), {240, 110}, {270, 0},
                                 "button_green", "Booster/Use", 40);
        option->use1TicketButton.Reset(StatusOf(use, "button_green"));
        // Set through `popup` while parts.root still owns the popup, so this has to stay ahead of
        // the move of parts.root.
        popup->timedBoosterOptionTemplate =
            popups->AdoptTemplate<TimedBoosterOption>(std::move(row));
        popups->useTimedBoosterPopup.Set(
            popups->AdoptTemplate<UseTimedBoosterPopup>(std::move(parts.root)));
    }
}

// Returns null for a null text. Otherwise the caller gets a label, though its booster is null when
// `cardName` is unknown, and then it has no drop icon either.
UIBoosterActive* BoosterLayout::AttachStatLabel(Text* text, const std::string& cardName) {
    if (!text) return nullptr;
    GameObject* o = text->GetGameObject();
    auto* label = o->AddComponent<UIBoosterActive>();
    label->booster = BoosterContent::Find(cardName);
    label->statValueText.Reset(text);
    // Without a booster the label only ever shows the plain value.
    if (!label->booster) return label;
    GameObject* drop = Box("BoosterDrop", o, {64, 64}, {0, 30});
    const std::string icon = label->booster->iconSprite;
    // The icon lies over the label, so it must not catch pointer input meant for what is beneath
    // it.
    AddImage(drop, icon, false)->raycastTarget = false;
    auto* anim = drop->AddComponent<SkeletonGraphic>();
    // One short hop of the icon, its skin naming the icon.
    auto data = std::make_shared<SkeletonData>();
    // The length comes from the label's own constant, so changing kDropSeconds changes the hop and
    // whatever the label times by it together.
    data->animations.push_back(
        {"animation", UIBoosterActive::kDropSeconds, false, {}, SkeletonPose::Hop});
    // This skin and the label's skinName below must be the same string, which is why both take the
    // one local copy.
    data->skins.push_back(icon);
    anim->skeletonData = std::move(data);
    // The drop plays with the game, so it waits with the label's own game-time wait.
    anim->unscaledTime = false;
    label->boosterDropAnim.Reset(anim);
    label->skinName = icon;
    // Starts hidden, so a label whose booster is idle shows no icon.
    drop->SetActive(false);
    return label;
}
