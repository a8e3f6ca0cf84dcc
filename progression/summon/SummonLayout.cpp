/*
 * Builds the summon interface in code: the card views, the three popups and the shop's summon
 * panel. BuildPopups hands each finished object to the PopupController as a template, then links
 * the card views to the groups in the loaded content. BuildPanel creates the buttons from the same
 * content and connects presses to the button components. The content must be loaded before either
 * runs, since both read SummonContent directly. Click handlers hold a Ref and check it at each
 * press, so they do not depend on the panel or popup still existing.
 */
#include "progression/summon/SummonLayout.h"

#include <memory>
#include <string>

#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/RewardObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "progression/shop/ShopState.h"
#include "progression/skills/SkillCardObject.h"
#include "progression/summon/CardObject.h"
#include "progression/summon/SummonButtons.h"
#include "progression/summon/SummonContent.h"
#include "progression/summon/SummonInsurancePopup.h"
#include "progression/summon/SummonProbabilityElementUI.h"
#include "progression/summon/SummonProbabilityPopup.h"
#include "progression/summon/SummonUI.h"
#include "progression/summon/SummonedPopup.h"

using namespace UiBuild;

namespace {
constexpr Vector2 kCardSize{180, 250};

// What every card view has: the tier frame, the alternative reward in the card's place and the
// effect's parent.
template <class T>
T* CardViewRoot(std::unique_ptr<GameObject>& root, const std::string& name) {
    // The caller's `root` owns the new object, while the returned view is a plain pointer into it.
    // The caller goes on adding children and then passes the root to AdoptTemplate.
    root = GameObject::CreateTemplate(name);
    root->AddComponent<RectTransform>()->sizeDelta = kCardSize;
    auto* view = root->AddComponent<T>();
    view->vfxsTransform.Reset(Stretched("Vfxs", root.get())->GetTransform());
    AddImage(Stretched("Frame", root.get()), "panel", false);
    GameObject* rewardObject = Box("Reward", root.get(), {150, 170}, {0, 10});
    auto* reward = rewardObject->AddComponent<RewardObject>();
    reward->backgroundImage.Reset(AddImage(rewardObject, "popup_panel", false));
    reward->iconImage.Reset(
        AddImage(Box("Icon", rewardObject, {100, 100}, {0, 20}), "icon_coin", false));
    reward->amountText.Reset(Label("Amount", rewardObject, {150, 50}, {0, -55}, "0", 36, true));
    // The reward starts hidden, so a card view shows its card until something turns the reward on.
    rewardObject->SetActive(false);
    view->rewardObject.Reset(reward);
    return view;
}

// Adds the icon, level and "new" badge to the shared card root. The icon and texts are
// placeholders that the view component reaches through the references set here.
const CardObject* StatCardView(PopupController* popups) {
    std::unique_ptr<GameObject> root;
    auto* view = CardViewRoot<StatCardObject>(root, "StatCardObject");
    view->iconImage.Reset(AddImage(Box("Icon", root.get(), {150, 150}, {0, 20}), "white", false));
    view->levelText.Reset(Label("Level", root.get(), {180, 50}, {0, -95}, "Card/Level", 34));
    GameObject* badge = Box("New", root.get(), {70, 40}, {60, 105});
    view->isNewCardImage.Reset(AddImage(badge, "button_red", false));
    Label("Label", badge, {70, 40}, {}, "Card/New", 24);
    // The reward widget draws over the card.
    if (RewardObject* reward = view->rewardObject.Get())
        reward->GetGameObject()->SetSiblingIndex(99);
    return popups->AdoptTemplate<StatCardObject>(std::move(root));
}

const CardObject* SkillCardView(PopupController* popups) {
    std::unique_ptr<GameObject> root;
    auto* view = CardViewRoot<SkillCardObject>(root, "SkillCardObject");
    view->iconImage.Reset(AddImage(Box("Icon", root.get(), {150, 150}, {0, 20}), "white", false));
    Text* level = Label("Level", root.get(), {180, 50}, {0, -95}, "Card/Level", 34);
    view->levelText.Reset(level);
    // Listing the level label here ties it to owning the card, while the lock below has its own
    // reference. The stat view has neither.
    view->ownedOnlyObjects.emplace_back(level->GetGameObject());
    GameObject* lock = Box("Lock", root.get(), {70, 70}, {0, 20});
    view->lockImage.Reset(AddImage(lock, "lock", false));
    GameObject* badge = Box("New", root.get(), {70, 40}, {60, 105});
    view->isNewCardImage.Reset(AddImage(badge, "button_red", false));
    Label("Label", badge, {70, 40}, {}, "Card/New", 24);
    // CardViewRoot creates the reward before the icon, level, lock and badge, so it has to be
    // moved behind them in child order. The index 99 is far past the seven children of this view
    // and simply means last.
    if (RewardObject* reward = view->rewardObject.Get())
        reward->GetGameObject()->SetSiblingIndex(99);
    return popups->AdoptTemplate<SkillCardObject>(std::move(root));
}

void BuildResultPopup(PopupController* popups) {
    auto parts =
        PopupLayout::MakeBigPopup<SummonedPopup>("SummonedPopup", "Summon/Result", {1000, 1300});
    auto* popup = static_cast<SummonedPopup*>(parts.popup);
    // A second result (two gifts at once) opens over this one without hiding it: a hidden
    // result would lose its cards and its reveal, and could never be closed.
    popup->stackable = true;
    // Closed by a tap once the reveal has ended, not by a button.
    if (parts.closeButton) parts.closeButton->GetGameObject()->SetActive(false);
    // The width fits five cards exactly: 5 * 180 plus 4 gaps of 10 is 940. Four rows take 4 * 250
    // plus 3 gaps of 16, which is 1048 of the 1080 height, so twenty cards fit. A change to the
    // card size or the spacing has to be checked against this box.
    GameObject* grid = Box("Cards", parts.panel, {940, 1080}, {0, -40});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = kCardSize;
    layout->spacing = {10, 16};
    layout->childAlignment = TextAnchor::MiddleCenter;
    popup->itemsObjectTransform.Reset(grid->GetTransform());
    Label("Hint", parts.panel, {900, 60}, {0, -600}, "Summon/TapToClose", 32);
    // SummonButton::OpenResultPopup shows the popup registered here; until it is set, summons have
    // no result view.
    popups->summonedPopup.Set(popups->AdoptTemplate<SummonedPopup>(std::move(parts.root)));
}

void BuildProbabilityPopup(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<SummonProbabilityPopup>("SummonProbabilityPopup",
                                                                   "Summon/Odds", {960, 1300});
    auto* popup = static_cast<SummonProbabilityPopup*>(parts.popup);
    popup->levelText.Reset(Label("Level", parts.panel, {600, 70}, {0, 470}, "Summon/Level", 44));
    Ref<SummonProbabilityPopup> self(popup);
    // The outer lambda may capture by reference because it is used only inside this function. The
    // click handler outlives the function, so it copies the Ref and the step, -1 or 1.
    auto arrow = [&](const char* name, float x, int amount, const char* text) {
        Button* b = MakeButton(name, parts.panel, {110, 110}, {x, 470}, "button_yellow");
        Label("Label", b->GetGameObject(), {110, 110}, {}, text, 56, true);
        b->onClick.Add([self, amount] {
            if (SummonProbabilityPopup* live = self.Get()) live->OnChangeLevel(amount);
        });
        return b;
    };
    popup->previousLevelButton.Reset(arrow("PreviousLevelButton", -380, -1, "<"));
    popup->nextLevelButton.Reset(arrow("NextLevelButton", 380, 1, ">"));
    // Places a title at y and a box under it whose top edge is at y - 40, hence the centre at y -
    // 40 - height / 2. For the tiers, 380 and 420 give a centre of 130 and a span from 340 down to
    // -80, just above the groups' title, which is centred at -120 and 60 high.
    auto column = [&](const char* name, const char* title, float y, float height) {
        Label(std::string(name) + "Title", parts.panel, {860, 60}, {0, y}, title, 38);
        GameObject* c = Box(name, parts.panel, {860, height}, {0, y - 40 - height / 2});
        auto* v = c->AddComponent<VerticalLayoutGroup>();
        v->spacing = 8;
        // The column leaves the rows at their own 840 by 90 size. Four rows with gaps of 8 take
        // 384 of the tier column's 420.
        v->childControlWidth = false;
        v->childControlHeight = false;
        v->childAlignment = TextAnchor::UpperCenter;
        return c->GetTransform();
    };
    popup->tierProbabilityTransform.Reset(column("Tiers", "Summon/TierOdds", 380, 420));
    popup->itemProbabilityTransform.Reset(column("Groups", "Summon/GroupOdds", -120, 260));

    // One row serves as the pattern for both columns. It is adopted first because the popup keeps
    // a reference to the adopted template, and that is set before the popup itself is handed over.
    auto row = GameObject::CreateTemplate("SummonProbabilityElementUI");
    row->AddComponent<RectTransform>()->sizeDelta = {840, 90};
    AddImage(row.get(), "popup_panel", false);
    auto* element = row->AddComponent<SummonProbabilityElementUI>();
    element->iconImage.Reset(AddImage(Box("Icon", row.get(), {70, 70}, {-360, 0}), "white", false));
    element->contentText.Reset(Label("Content", row.get(), {500, 70}, {-40, 0}, "", 38));
    element->probabilityText.Reset(
        Label("Probability", row.get(), {200, 70}, {310, 0}, "", 38, true));
    popup->summonProbabilityElementUITemplate =
        popups->AdoptTemplate<SummonProbabilityElementUI>(std::move(row));
    popups->summonProbabilityPopup.Set(
        popups->AdoptTemplate<SummonProbabilityPopup>(std::move(parts.root)));
}

// This popup has only fixed text, so no component fields need to be connected.
void BuildInsurancePopup(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<SummonInsurancePopup>("SummonInsurancePopup",
                                                                 "Summon/Insurance", {900, 700});
    Label("Text", parts.panel, {780, 400}, {0, -40}, "Summon/InsuranceInfo", 38);
    popups->summonInsurancePopup.Set(
        popups->AdoptTemplate<SummonInsurancePopup>(std::move(parts.root)));
}

// The price or count row under a summon button's label.
Text* SubLabel(Button* button, const std::string& text) {
    return Label("Sub", button->GetGameObject(), {300, 50}, {0, -40}, text, 34, true);
}

// Sets up what all summon buttons share; price, ad count and group index are set by the caller on
// the returned component. T must derive from SummonButton, and the settings supply both the
// object's name and the number of draws.
template <class T>
T* AddButton(GameObject* parent, const SummonButtonSettings& settings, Vector2 position,
             const char* sprite, SummonUI* ui) {
    Button* b = MakeButton(settings.name, parent, {300, 150}, position, sprite);
    auto* summon = b->GetGameObject()->AddComponent<T>();
    summon->summonAmount = settings.summonAmount;
    summon->summonMusic = "summon_music";
    summon->summonUI.Reset(ui);
    summon->summonAmountText.Reset(
        Label("Amount", b->GetGameObject(), {300, 60}, {0, 28}, "Summon/Amount", 40));
    // The button status is what Init switches on and off, and it is given the same sprite that the
    // button was made with.
    summon->button.Reset(StatusOf(b, sprite));
    Ref<T> self(summon);
    // OnSummon is virtual, so a press reaches the checks and payment of the concrete button type.
    b->onClick.Add([self] {
        if (T* live = self.Get()) live->OnSummon();
    });
    return summon;
}
}  // namespace

void SummonLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    const CardObject* statView = StatCardView(popups);
    const CardObject* skillView = SkillCardView(popups);
    // The view kinds are read as text by the content loader and turned into templates here, once
    // the views exist. Both size checks keep the parallel lists in step. Any name other than
    // "SkillCardObject", including an empty one, gets the stat view. A reload creates new groups
    // with no template, so this has to run again after it.
    const auto& kinds = SummonContent::GroupViewKinds();
    const auto& tiers = SummonContent::Tiers();
    for (size_t t = 0; t < tiers.size() && t < kinds.size(); ++t)
        for (size_t g = 0; g < tiers[t]->cardsFollowTiers.size() && g < kinds[t].size(); ++g)
            tiers[t]->cardsFollowTiers[g].cardObjectTemplate =
                kinds[t][g] == "SkillCardObject" ? skillView : statView;
    BuildResultPopup(popups);
    BuildProbabilityPopup(popups);
    BuildInsurancePopup(popups);
}

// `shop` must not be null: it is used at once as the parent of the panel. The finished panel is
// also stored in the shop, so later code can reach it from there.
SummonUI* SummonLayout::BuildPanel(ShopState* shop) {
    GameObject* screen = shop->GetGameObject();
    GameObject* panel = Box("SummonUI", screen, {1000, 1150}, {0, -40});
    AddImage(panel, "popup_panel", false);
    auto* ui = panel->AddComponent<SummonUI>();
    ui->maxLevelLocalizedString = "Summon/MaxLevel";
    Label("Title", panel, {900, 80}, {0, 500}, "Summon/Title", 56);
    AddImage(Box("Portal", panel, {420, 420}, {0, 210}), "summon_portal", false);

    ui->levelText.Reset(Label("Level", panel, {400, 60}, {-250, -30}, "Summon/Level", 40));
    // The slider and the text on it show progress to the next level, and the text is a child of
    // the bar so that it moves with it.
    Slider* slider = ReadOnlyBar(panel, "CardRequireSlider", {460, 40}, {200, -30});
    GameObject* bar = slider->GetGameObject();
    ui->cardRequireSlider.Reset(slider);
    ui->cardAmountToUpgradeText.Reset(Label("CardAmount", bar, {460, 40}, {}, "0/0", 30, true));

    GameObject* insurance = Box("Insurance", panel, {900, 60}, {0, -100});
    ui->summonInsuranceAmountText.Reset(
        Label("Text", insurance, {760, 60}, {-40, 0}, "Summon/InsuranceCount", 36));
    Ref<SummonUI> self(ui);
    Button* info = MakeButton("InsuranceButton", insurance, {70, 70}, {400, 0}, "button_yellow");
    Label("Label", info->GetGameObject(), {70, 70}, {}, "?", 44, true);
    info->onClick.Add([self] {
        if (SummonUI* live = self.Get()) live->ShowSummonInsurancePopup();
    });
    // The reference is to the whole row, so hiding it would take the text and the "?" button away
    // together.
    ui->summonInsuranceAmountObject.Reset(insurance);
    Button* odds = MakeButton("ProbabilityButton", panel, {260, 90}, {-330, 470}, "button",
                              "Summon/OddsButton", 34);
    odds->onClick.Add([self] {
        if (SummonUI* live = self.Get()) live->ShowSummonProbabilityPopup();
    });

    const auto& gems = SummonContent::GemButtons();
    const auto& ads = SummonContent::AdsButtons();
    // Ad and gem buttons share one centred row with a step of 320. Three buttons start at -320 and
    // stand at -320, 0 and 320; at 300 wide they reach from -470 to 470, inside the panel's 1000.
    // A fourth would reach 630 on each side and leave the frame.
    const size_t count = gems.size() + ads.size();
    // Side by side inside the panel's frame.
    float x = -static_cast<float>(count - 1) * 160;
    for (const SummonButtonSettings& s : ads) {
        auto* b = AddButton<SummonWithAdsButton>(panel, s, {x, -260}, "button_yellow", ui);
        // The id selects the stored count and reset time, so two ad buttons with the same id would
        // share one daily allowance.
        b->id = s.id;
        b->maxNumberOfSummon = s.maxNumberOfSummon;
        Button* button = b->GetGameObject()->GetComponent<Button>();
        b->numberOfSummonText.Reset(SubLabel(button, "0/0"));
        AddImage(Box("AdIcon", b->GetGameObject(), {50, 50}, {-130, 50}), "icon_ad", false);
        x += 320;
    }
    // x carries on from the ad loop, which puts the gem buttons to the right of the ad buttons.
    for (const SummonButtonSettings& s : gems) {
        auto* b = AddButton<SummonWithGemButton>(panel, s, {x, -260}, "button_green", ui);
        b->price = s.price;
        Button* button = b->GetGameObject()->GetComponent<Button>();
        // The price is written here as a first text; the button's Init writes it again whenever it
        // refreshes.
        b->priceText.Reset(SubLabel(button, std::to_string(s.price)));
        AddImage(Box("GemIcon", b->GetGameObject(), {44, 44}, {-80, -40}), "icon_gem", false);
        x += 320;
    }
    // The free summon belongs to the one-time summon tutorial, which shows it.
    const SummonButtonSettings& free = SummonContent::FreeButton();
    // The button is created even when the content has no "freeButton" entry, then with the default
    // settings. At y -440 it sits one row lower, 30 units clear of the buttons at -260.
    auto* freeButton = AddButton<SummonFreeButton>(panel, free, {0, -440}, "button_green", ui);
    freeButton->summonItemId = free.summonItemId;
    Label("Sub", freeButton->GetGameObject(), {300, 50}, {0, -40}, "Shop/Free", 34);
    ui->freeSummonButton.Reset(freeButton);
    ui->ShowFreeSummonButton(false);
    shop->summonUI.Reset(ui);
    return ui;
}
