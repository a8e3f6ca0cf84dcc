/*
 * Builds the event's user interface in code and wires it to the controller. Build fills the
 * controller from SurvivalEventContent, adds the hidden run view to the home screen, creates the
 * popup templates and puts the entry button on the start view. Templates are assembled as
 * unique_ptr trees, handed to UIController::AdoptTemplate, and from then on referred to by plain
 * pointers. A template that another one points to is therefore adopted first: star, then card,
 * then choice popup. The content has to be loaded before Build, since items, upgrades and the
 * unlock condition are looked up once while building.
 */
#include "live/events/SurvivalEventLayout.h"

#include <memory>
#include <string>

#include "battle/healthbar/BossHealthBar.h"
#include "battle/popups/ButtonBinding.h"
#include "battle/screen/BattleState.h"
#include "battle/upgrades/PreBattleUpgradeUi.h"
#include "core/content/GameContent.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/ItemQuantityBar.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockConditionContent.h"
#include "core/widgets/AdButton.h"
#include "core/widgets/ButtonPress.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "live/events/ChooseSurvivalUpgradeOptionsPopup.h"
#include "live/events/SurvivalEventContent.h"
#include "live/events/SurvivalEventController.h"
#include "live/events/SurvivalEventPhaseNode.h"
#include "live/events/SurvivalEventPhaseProgressBar.h"
#include "live/events/SurvivalEventPopup.h"
#include "live/events/SurvivalEventPreBattleUpgrade.h"
#include "live/events/SurvivalEventResultPopup.h"
#include "live/events/SurvivalUpgradeOptionObject.h"
#include "progression/boosters/BoosterLayout.h"
#include "progression/boosters/UIBoosterActive.h"
#include "progression/items/Item.h"

using namespace UiBuild;

namespace {
// Adds the ButtonPress component and returns the same button, so it can wrap a MakeButton call in
// place. The button must not be null.
Button* Pressed(Button* b) {
    b->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(b);
    return b;
}

// The layout places the children but leaves their sizes alone, as control and forced expansion are
// both off. Children must therefore bring their own size, and a row with too many of them runs
// past its box.
GameObject* Row(const std::string& name, GameObject* parent, Vector2 size, Vector2 position,
                float spacing) {
    GameObject* row = Box(name, parent, size, position);
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = spacing;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    return row;
}

// The caller takes ownership and has to adopt the result before keeping a pointer to it. The "1"
// is a placeholder for the phase number.
std::unique_ptr<GameObject> NodeTemplate() {
    auto root = GameObject::CreateTemplate("PhaseNode");
    root->AddComponent<RectTransform>()->sizeDelta = {110, 110};
    auto* node = root->AddComponent<SurvivalEventPhaseNode>();
    // The node keeps both sprite names for its two looks; the image starts with the normal one, so
    // a renamed normal sprite has to be changed in two places here.
    node->normalWave = "survival_phase_normal";
    node->bossWave = "survival_phase_boss";
    node->backgroundImage.Reset(AddImage(root.get(), "survival_phase_normal", false));
    node->waveIdText.Reset(Label("Number", root.get(), {110, 110}, {0, -4}, "1", 46, true));
    return root;
}

// One option card: background, icon, description, a star per level and the "can rise" mark.
std::unique_ptr<GameObject> CardTemplate(const GameObject* star) {
    auto root = GameObject::CreateTemplate("SurvivalOptionCard");
    root->AddComponent<RectTransform>()->sizeDelta = {290, 520};
    auto* card = root->AddComponent<SurvivalUpgradeOptionObject>();
    // As with the phase node, the card holds the names of both backgrounds and starts with the
    // normal one.
    card->normalBackground = "survival_card";
    card->maxLevelBackground = "survival_card_max";
    card->backgroundImage.Reset(AddImage(root.get(), "survival_card", true));
    card->button.Reset(root->AddComponent<Button>());
    card->optionIconImage.Reset(AddImage(Box("Icon", root.get(), {180, 180}, {0, 120}), "", false));
    card->optionIconImage->preserveAspect = true;
    card->optionDescriptionText.Reset(
        Label("Description", root.get(), {260, 190}, {0, -90}, "", 28, true));
    // Five stars of 44 with gaps of 2 take 228 of the 270 width. Six would need 274 and stick out,
    // so an option with more levels needs smaller stars or a wider row.
    GameObject* stars = Row("Stars", root.get(), {270, 50}, {0, -215}, 2);
    card->starsParentTransform.Reset(stars->GetTransform());
    // The card stores just a pointer to the star, so the star must already be adopted and has to
    // live as long as the card template.
    card->starObjectTemplate = star;
    GameObject* mark = Box("CanUpgrade", root.get(), {64, 64}, {105, 215});
    AddImage(mark, "icon_upgrade", false);
    card->canUpgradeIcon.Reset(mark);
    return root;
}

// A star: the filled look, with the empty look over it as its first child.
std::unique_ptr<GameObject> StarTemplate() {
    auto root = GameObject::CreateTemplate("Star");
    root->AddComponent<RectTransform>()->sizeDelta = {44, 44};
    AddImage(root.get(), "star_full", false);
    AddImage(Stretched("Empty", root.get()), "star_empty", false);
    return root;
}

// Shared by the win and the lose popup. T must offer coinsCollectedText, x2CoinButton and
// exitButton, and `out` receives the component of the adopted template, not of a popup on screen.
template <class T>
void ResultPopup(UIController* ui, const char* name, const char* title, const T** out) {
    auto parts = PopupLayout::MakeBigPopup<T>(name, title, {900, 820});
    auto* popup = static_cast<T*>(parts.popup);
    // With the standard close button hidden, the doubling and collect buttons below are the
    // controls the player has left.
    if (parts.closeButton) parts.closeButton->GetGameObject()->SetActive(false);
    Label("Caption", parts.panel, {800, 70}, {0, 170}, "Survival/CoinsEarned", 40);
    GameObject* coins = Box("Coins", parts.panel, {360, 110}, {0, 70});
    AddImage(coins, "top_bar", false);
    AddImage(Box("Icon", coins, {84, 84}, {-120, 0}), "icon_survival_coin", false);
    popup->coinsCollectedText.Reset(Label("Amount", coins, {240, 90}, {40, 0}, "0", 50, true));
    Button* x2 = Pressed(MakeButton("X2CoinButton", parts.panel, {520, 120}, {0, -100},
                                    "button_yellow", "Survival/X2Coins"));
    // The ad mark only while ads are on: with ads off the doubling is paid at once.
    GameObject* mark = Box("AdIcon", x2->GetGameObject(), {64, 64}, {-210, 0});
    AddImage(mark, "icon_ad", false);
    x2->GetGameObject()->AddComponent<AdButton>()->adObject.Reset(mark);
    popup->x2CoinButton.Reset(x2);
    popup->exitButton.Reset(Pressed(MakeButton("CollectButton", parts.panel, {520, 120}, {0, -250},
                                               "button_green", "Result/Collect")));
    *out =
        static_cast<const T*>(ui->AdoptTemplate(std::move(parts.root))->template GetComponent<T>());
}

// Builds one panel for a pre-battle upgrade: title, icon, level, value, and a button that carries
// the cost. The widget keeps the upgrade pointer it is given, so the event content must not be
// cleared while the popup template is in use.
void UpgradeWidget(GameObject* parent, const char* name, Vector2 position,
                   SurvivalEventPreBattleUpgrade* upgrade, const char* titleTerm,
                   const char* iconSprite) {
    GameObject* box = Box(name, parent, {390, 230}, position);
    AddImage(box, "panel", false);
    auto* widget = box->AddComponent<PreBattleUpgradeUi>();
    widget->preBattleUpgrade = upgrade;
    Label("Title", box, {300, 50}, {30, 85}, titleTerm, 30);
    AddImage(Box("Icon", box, {56, 56}, {-150, 85}), iconSprite, false);
    widget->levelText.Reset(Label("Level", box, {170, 44}, {-90, 40}, "Upgrade/Level", 28));
    Text* value = Label("Value", box, {170, 60}, {90, 40}, "0", 38, true);
    widget->valueText.Reset(BoosterLayout::AttachStatLabel(value, ""));
    Button* button = Pressed(MakeButton("UpgradeButton", box, {340, 90}, {0, -55}, "button_green"));
    // The widget receives the button's UIStatus wrapper and not the button itself; the sprite name
    // passed here has to match the one the button was made with.
    widget->upgradeButton.Reset(StatusOf(button, "button_green"));
    widget->resourceIconImage.Reset(
        AddImage(Box("Currency", button->GetGameObject(), {56, 56}, {-110, 0}),
                 "icon_survival_coin", false));
    widget->costText.Reset(
        Label("Cost", button->GetGameObject(), {220, 80}, {30, 0}, "0", 38, true));
}

// Builds the popup that opens from the entry button, with the coin balance, the two upgrades and
// the start button. The positions are offsets from the panel's centre, so the children have to
// stay within 480 to each side and 625 up and down.
const SurvivalEventPopup* EventPopup(UIController* ui) {
    auto parts = PopupLayout::MakeBigPopup<SurvivalEventPopup>("SurvivalEventPopup",
                                                               "Survival/Title", {960, 1250});
    auto* popup = static_cast<SurvivalEventPopup*>(parts.popup);
    AddImage(Box("Art", parts.panel, {860, 330}, {0, 350}), "survival_event_art", false);
    Label("Text", parts.panel, {860, 150}, {0, 120}, "Survival/HowToPlay", 34);
    GameObject* coins = Box("SurvivalCoinBar", parts.panel, {320, 90}, {0, -10});
    AddImage(coins, "top_bar", false);
    GameObject* icon = Box("Icon", coins, {76, 76}, {-110, 0});
    AddImage(icon, "icon_survival_coin", false);
    auto* bar = coins->AddComponent<ItemQuantityBar>();
    // The id has to match the item's id exactly, and the items must be loaded by now because the
    // bar keeps the pointer found here.
    bar->item = GameContent::FindItem("SurvivalEventCoin");
    bar->icon.Reset(icon);
    bar->quantityText.Reset(Label("Amount", coins, {200, 80}, {40, 0}, "0", 42, true));
    // The two panels are 390 wide and sit at -210 and 210. That leaves a gap of 30 between them
    // and puts their outer edges at 405, inside the panel's half width of 480.
    UpgradeWidget(parts.panel, "SurvivalBaseHealthUpgrade", {-210, -200},
                  SurvivalEventContent::FindPreBattleUpgrade("Survival_Base_Health"),
                  "Upgrade/BaseHealth", "icon_base_health");
    UpgradeWidget(parts.panel, "SurvivalFoodProductionUpgrade", {210, -200},
                  SurvivalEventContent::FindPreBattleUpgrade("Survival_Food_Production"),
                  "Upgrade/FoodProduction", "icon_food_production");
    popup->startButton.Reset(Pressed(MakeButton("SurvivalStartButton", parts.panel, {520, 120},
                                                {0, -440}, "button_green", "Survival/Start", 50)));
    return static_cast<const SurvivalEventPopup*>(
        ui->AdoptTemplate(std::move(parts.root))->GetComponent<SurvivalEventPopup>());
}

// Adopts the star, then the card that points to it, then the popup that points to the card. In
// another order a template would hold a pointer that does not exist yet.
const ChooseSurvivalUpgradeOptionsPopup* ChoicePopup(UIController* ui) {
    const GameObject* star = ui->AdoptTemplate(StarTemplate());
    const auto* card =
        ui->AdoptTemplate(CardTemplate(star))->GetComponent<SurvivalUpgradeOptionObject>();
    auto parts = PopupLayout::MakeBigPopup<ChooseSurvivalUpgradeOptionsPopup>(
        "ChooseSurvivalUpgradeOptionsPopup", "Survival/LevelUp", {1000, 820});
    auto* popup = static_cast<ChooseSurvivalUpgradeOptionsPopup*>(parts.popup);
    // A pick is the only way out: the game stands still until one is made.
    if (parts.closeButton) parts.closeButton->GetGameObject()->SetActive(false);
    // The number of cards comes from the event file, while the row below has a fixed width. Three
    // cards of 290 with gaps of 24 take 918 of its 960; four would need 1232.
    popup->upgradeOptionsAmount = SurvivalEventContent::UpgradeOptionsAmount();
    popup->optionObjectTemplate = card;
    popup->optionObjectsTransform.Reset(
        Row("Cards", parts.panel, {960, 540}, {0, -60}, 24)->GetTransform());
    return static_cast<const ChooseSurvivalUpgradeOptionsPopup*>(
        ui->AdoptTemplate(std::move(parts.root))
            ->GetComponent<ChooseSurvivalUpgradeOptionsPopup>());
}

// The run's view: the phase strip at the top, the level and experience, the coins, the boss
// bar, the HUD's parent, and the home screen's pause, in the place it has in a battle.
void RunView(SurvivalEventController* controller, BattleState* home, UIController* ui) {
    // The view hangs on the home object itself, beside the start and play views. Those are hidden
    // during a run, and a view placed inside one of them would vanish too.
    GameObject* view = Stretched("SurvivalUI", home->GetGameObject());
    controller->survivalUI.Reset(view);
    // StartBattle passes this transform to ShowBattleUI as the parent of the battle HUD, so hiding
    // the run view hides the HUD as well.
    controller->battleUITransform.Reset(Stretched("HUD", view)->GetTransform());
    Button* pause =
        Pressed(MakeButton("PauseButton", view, {120, 120}, {-450, 790}, "button", "", 50));
    Label("Label", pause->GetGameObject(), {120, 120}, {}, "II", 56, true);
    BindClick(Ref<Button>(pause), home, &BattleState::OnOpenPausePopup);

    GameObject* strip = Box("PhaseStrip", view, {760, 130}, {0, 755});
    AddImage(strip, "top_bar", false);
    // Clips nodes that lie outside the strip. Node 5 would be centred at 450, beyond the strip's
    // edge at 380, and comes into sight only when the strip moves.
    strip->AddComponent<RectMask2D>();
    auto* bar = strip->AddComponent<SurvivalEventPhaseProgressBar>();
    // These two values fit the sizes below. Five nodes 150 apart span 4 * 150 = 600, the width of
    // the moving box and its slider, and run from -300 to 300. With nodes 110 wide the outer edges
    // reach 355, inside the half width of 380. Change the numbers together.
    bar->nodeAmountCanView = 5;
    bar->nodesDistance = 150;
    // The strip scrolls inside the box: node 0 sits 300 to the left of its centre.
    GameObject* moving = Box("Strip", strip, {600, 120}, {0, 0});
    // The progress bar and the nodes are both children of this moving box, so they shift together
    // and the slider stays lined up with the nodes.
    bar->barRectTransform.Reset(moving->GetComponent<RectTransform>());
    bar->progressSlider.Reset(ReadOnlyBar(moving, "Progress", {600, 24}, {0, 0}));
    GameObject* nodes = Box("Nodes", moving, {600, 120}, {0, 0});
    bar->nodesTransform.Reset(nodes->GetTransform());
    bar->nodeTemplate = ui->AdoptTemplate(NodeTemplate())->GetComponent<SurvivalEventPhaseNode>();
    controller->phaseProgressBar.Reset(bar);

    GameObject* level = Box("LevelBar", view, {420, 100}, {-300, 625});
    AddImage(level, "top_bar", false);
    AddImage(Box("Icon", level, {70, 70}, {-160, 0}), "icon_survival_exp", false);
    Label("Caption", level, {120, 40}, {-70, 20}, "Survival/Level", 26);
    controller->currentLevelText.Reset(Label("Level", level, {120, 50}, {-70, -18}, "0", 38, true));
    // The starting text agrees with level 0, which needs 50 experience. UpdateExpTexts replaces it
    // when a run starts.
    controller->expAmountText.Reset(Label("Exp", level, {200, 80}, {90, 0}, "0/50", 38, true));

    GameObject* coins = Box("SurvivalCoins", view, {300, 100}, {330, 625});
    AddImage(coins, "top_bar", false);
    AddImage(Box("Icon", coins, {76, 76}, {-100, 0}), "icon_survival_coin", false);
    controller->coinsCollectedText.Reset(Label("Amount", coins, {200, 80}, {40, 0}, "0", 42, true));

    GameObject* boss = Box("BossHealthBar", view, {760, 90}, {0, 510});
    AddImage(boss, "slider_track", false);
    auto* bossBar = boss->AddComponent<BossHealthBar>();
    // Makes one layer of the bar: a plain sprite in Filled mode, whose visible length follows its
    // horizontal fill amount and not the width of the object. Both layers cover the whole box.
    auto fill = [boss](const char* name, Color color) {
        Image* image = AddImage(Stretched(name, boss), "white", false);
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        image->color = color;
        return image;
    };
    // Yellow below, red above. The lower layer is created first and so comes before the upper one
    // among the children; HookEnemy sets both to full for a new boss.
    bossBar->barBelowImage.Reset(fill("Below", {1, 0.85f, 0.3f, 1}));
    bossBar->barAboveImage.Reset(fill("Above", {0.85f, 0.2f, 0.2f, 1}));
    bossBar->bossIconImage.Reset(AddImage(Box("BossIcon", boss, {110, 110}, {-400, 0}), "", false));
    bossBar->amountText.Reset(Label("Amount", boss, {400, 70}, {0, 0}, "", 36, true));
    // Stays hidden until HookEnemy meets an enemy with skills; its death or the end of the run
    // hides it again.
    boss->SetActive(false);
    controller->bossHealthBar.Reset(bossBar);
    // Built hidden; StartBattle shows it through controller->survivalUI.
    view->SetActive(false);
}
}  // namespace

// Builds nothing when one of the three is null, so the helpers above can use their arguments
// unchecked.
void SurvivalEventLayout::Build(SurvivalEventController* controller, BattleState* home,
                                UIController* ui) {
    if (!controller || !home || !ui) return;
    SurvivalEventContent::Fill(controller);
    RunView(controller, home, ui);
    // The entry button below is a child of startUI, so it disappears together with that view
    // during a run.
    controller->hiddenDuringRun = {home->startUI, home->playUI};
    // The address of the controller's own field is passed, so ShowResultPopup finds the template
    // there. The same holds for the lose popup.
    ResultPopup<SurvivalEventWinPopup>(ui, "SurvivalEventWinPopup", "Survival/Won",
                                       &controller->winPopup);
    ResultPopup<SurvivalEventLosePopup>(ui, "SurvivalEventLosePopup", "Survival/Lost",
                                        &controller->losePopup);
    controller->chooseUpgradeOptionsPopup = ChoicePopup(ui);

    // The entry on the start view, on the grass right of the milestone event's bar.
    if (GameObject* start = home->startUI.Get()) {
        GameObject* holder = Box("SurvivalEvent", start, {160, 110}, {455, 95});
        // The component sits on the holder and the button is its child, so hiding the button's
        // object leaves the component itself active.
        auto* entry = holder->AddComponent<SurvivalEventButton>();
        entry->unlockCondition = UnlockConditionContent::Find("Survival_Event");
        Button* button = Pressed(
            MakeButton("SurvivalEventButton", holder, {150, 100}, {}, "button_red", "", 30));
        AddImage(Box("Icon", button->GetGameObject(), {60, 60}, {0, 16}), "icon_survival_coin",
                 false);
        Label("Label", button->GetGameObject(), {150, 36}, {0, -30}, "Survival/Button", 26);
        entry->button.Reset(button);
        // Binds the click to the entry component, which holds the popup template set on the next
        // line.
        BindClick(entry->button, entry, &SurvivalEventButton::ShowSurvivalEventPopup);
        entry->popupTemplate = EventPopup(ui);
    }
}
