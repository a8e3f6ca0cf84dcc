/*
 * Creates the skills screen and its two popups as object trees and wires their clicks. MakeSlot
 * serves both the screen and the slot-choice popup; a press means something different in each, so
 * the caller adds the click handler. The tile and the star line are made as templates, handed to
 * the UI or popup controller, and the state or popup keeps hold of the component it needs.
 * Handlers hold a Ref and test it at the click, so one that outlives its target does nothing.
 */
#include "progression/skills/SkillsScreenLayout.h"

#include <memory>
#include <string>

#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockConditionContent.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "progression/skills/ChangeSkillSlotPopup.h"
#include "progression/skills/SkillCardSlot.h"
#include "progression/skills/SkillCardStarEffectElement.h"
#include "progression/skills/SkillsState.h"
#include "progression/skills/UpgradeSkillCardButton.h"
#include "progression/skills/UpgradeSkillPopup.h"

using namespace UiBuild;

namespace {
// Used for both the template and the grid's cells, so a tile and its cell stay the same size. Four
// columns take 4 * 230 + 3 * 20 = 980 of the 1040 wide view; a fifth would need 1230.
constexpr Vector2 kTileSize{230, 300};

// A slot: its button, the three looks, the equipped card's icon and the pointing hand.
SkillCardSlot* MakeSlot(GameObject* parent, int slotId, Vector2 position) {
    Button* b = MakeButton("SkillCardSlot_" + std::to_string(slotId), parent, {200, 200}, position,
                           "frame_owned");
    GameObject* o = b->GetGameObject();
    auto* slot = o->AddComponent<SkillCardSlot>();
    slot->slotId = slotId;
    // The rule is found by name; a null result leaves the slot open, as SkillCardSlot::Unlocked
    // treats no condition as unlocked.
    slot->unlockCondition = UnlockConditionContent::Find(SkillsScreenLayout::SlotCondition(slotId));
    slot->button.Reset(b);
    GameObject* empty = Stretched("Empty", o);
    Label("Label", empty, {200, 60}, {0, 0}, "Skills/EmptySlot", 30);
    slot->emptyObject.Reset(empty);
    // Gets no picture here: the icon below hangs on the slot itself, which is why
    // SkillCardSlot::Init switches the two separately.
    GameObject* equipped = Stretched("Equipped", o);
    slot->equippedObject.Reset(equipped);
    slot->skillIconImage.Reset(AddImage(Box("Icon", o, {170, 170}), "white", false));
    GameObject* lock = Stretched("Locked", o);
    AddImage(Box("Lock", lock, {90, 90}), "lock", false);
    slot->lockObject.Reset(lock);
    GameObject* hand = Box("EquipHand", o, {80, 80}, {60, -70});
    AddImage(hand, "icon_hand", false);
    // Off until Init asks for it, which ChangeSkillSlotPopup does for the slots that don't hold
    // the card.
    hand->SetActive(false);
    slot->equipHand.Reset(hand);
    return slot;
}

std::unique_ptr<GameObject> TileTemplate() {
    auto root = GameObject::CreateTemplate("UpgradeSkillCardButton");
    root->AddComponent<RectTransform>()->sizeDelta = kTileSize;
    AddImage(root.get(), "panel");
    root->AddComponent<Button>();
    auto* tile = root->AddComponent<UpgradeSkillCardButton>();
    tile->maxLevelLocalizedString = "Skills/MaxStar";
    tile->iconImage.Reset(AddImage(Box("Icon", root.get(), {170, 170}, {0, 40}), "white", false));
    tile->lockImage.Reset(AddImage(Box("Lock", root.get(), {80, 80}, {0, 40}), "lock", false));
    Text* level = Label("Level", root.get(), {220, 44}, {0, -72}, "Card/Level", 30);
    tile->levelText.Reset(level);
    // The level and the copies bar are both listed as owned-only, so one loop can hide them; the
    // amount label is the bar's child and goes with it.
    tile->ownedOnlyObjects.emplace_back(level->GetGameObject());
    GameObject* stars = Box("Stars", root.get(), {220, 36}, {0, 120});
    // Centred on the third star: i = 0 gives x = -80, i = 2 gives 0 and i = 4 gives 80. At 36 wide
    // the stars stand 4 apart.
    for (int i = 0; i < 5; ++i)
        tile->starImages.emplace_back(
            AddImage(Box("Star" + std::to_string(i), stars, {36, 36}, {(i - 2) * 40.0f, 0}),
                     "star_full", false));
    Slider* slider = ReadOnlyBar(root.get(), "CardAmountSlider", {200, 34}, {0, -118});
    tile->cardAmountFillSlider.Reset(slider);
    tile->cardAmountText.Reset(
        Label("CardAmount", slider->GetGameObject(), {200, 34}, {}, "0/0", 26, true));
    tile->ownedOnlyObjects.emplace_back(slider->GetGameObject());
    GameObject* badge = Box("New", root.get(), {80, 40}, {70, 130});
    tile->isNewCardImage.Reset(AddImage(badge, "button_red", false));
    Label("Label", badge, {80, 40}, {}, "Card/New", 24);
    tile->canUpgradeIcon.Reset(
        AddImage(Box("CanUpgrade", root.get(), {50, 50}, {-85, 125}), "icon_upgrade", false));
    // A ribbon over the icon's foot: its picture and its word on one object, shown together.
    GameObject* ribbon = Box("Equipped", root.get(), {170, 36}, {0, -40});
    AddImage(ribbon, "button_green", false);
    auto* equipped = ribbon->AddComponent<Text>();
    equipped->SetTerm("Skills/Equipped");
    equipped->fontSize = 24;
    // Keeps the ribbon's text from catching presses meant for the tile's button beneath.
    equipped->raycastTarget = false;
    tile->equippedText.Reset(equipped);
    return root;
}

void BuildUpgradeSkillPopup(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<UpgradeSkillPopup>("UpgradeSkillPopup",
                                                              "Skills/PopupTitle", {980, 1500});
    auto* popup = static_cast<UpgradeSkillPopup*>(parts.popup);
    GameObject* p = parts.panel;
    popup->cardIconImage.Reset(AddImage(Box("Icon", p, {240, 240}, {-280, 480}), "white", false));
    popup->lockImage.Reset(AddImage(Box("Lock", p, {100, 100}, {-280, 480}), "lock", false));
    GameObject* badge = Box("New", p, {90, 44}, {-190, 590});
    popup->isNewCardImage.Reset(AddImage(badge, "button_red", false));
    Label("Label", badge, {90, 44}, {}, "Card/New", 26);
    popup->cardNameText.Reset(Label("Name", p, {560, 70}, {160, 560}, "", 48));
    popup->cardLevelText.Reset(Label("Level", p, {560, 56}, {160, 490}, "Card/Level", 38));
    popup->cardTierImage.Reset(AddImage(Box("Tier", p, {60, 60}, {-60, 420}), "white", false));
    popup->cardTierText.Reset(Label("TierName", p, {420, 56}, {200, 420}, "", 36));
    Slider* copies = ReadOnlyBar(p, "CardAmountSlider", {560, 40}, {160, 350});
    popup->cardAmountFillSlider.Reset(copies);
    popup->cardAmountText.Reset(
        Label("CardAmount", copies->GetGameObject(), {560, 40}, {}, "0/0", 30, true));
    popup->cardCooldownText.Reset(Label("Cooldown", p, {860, 50}, {0, 270}, "Skills/Cooldown", 34));
    Text* effect = Label("Effect", p, {860, 150}, {0, 170}, "", 34, true);
    popup->cardEffectText.Reset(effect);

    GameObject* view = Box("StarEffects", p, {860, 360}, {0, -100});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = CreateUIObject("Content", view, {860, 360});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 6;
    // With child control off a line keeps the template's 840 x 66. Five lines with spacing take 5
    // * 66 + 4 * 6 = 354, so they fit the 360 high view without scrolling; a sixth would not.
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childAlignment = TextAnchor::UpperCenter;
    scroll->content.Reset(content->GetComponent<RectTransform>());
    popup->starEffectScrollRect.Reset(scroll);

    auto line = GameObject::CreateTemplate("SkillCardStarEffectElement");
    line->AddComponent<RectTransform>()->sizeDelta = {840, 66};
    auto* element = line->AddComponent<SkillCardStarEffectElement>();
    element->starImage.Reset(
        AddImage(Box("Star", line.get(), {50, 50}, {-390, 0}), "star_full", false));
    element->effectText.Reset(Label("Effect", line.get(), {760, 66}, {40, 0}, "", 30));
    popup->starEffectElementTemplate =
        popups->AdoptTemplate<SkillCardStarEffectElement>(std::move(line));

    Ref<UpgradeSkillPopup> self(popup);
    // bind captures by reference and is usable only inside this function, while the handler it
    // adds copies self and call and so can outlive it. arrow below works the same way.
    auto bind = [&](Button* b, void (UpgradeSkillPopup::*call)()) {
        b->onClick.Add([self, call] {
            if (UpgradeSkillPopup* live = self.Get()) (live->*call)();
        });
    };
    Button* level = MakeButton("UpgradeLevelButton", p, {400, 140}, {-220, -390}, "button_green");
    Label("Label", level->GetGameObject(), {400, 56}, {0, 30}, "Skills/UpgradeLevel", 36);
    GameObject* price = Box("Price", level->GetGameObject(), {400, 56}, {0, -30});
    AddImage(Box("PotionIcon", price, {44, 44}, {-60, 0}), "icon_potion", false);
    popup->priceToLevelUpText.Reset(Label("Amount", price, {200, 56}, {40, 0}, "0", 34, true));
    popup->priceToUpgradeLevelObject.Reset(price);
    // Same size and place as the price, so the two are alternatives: showing both would print one
    // over the other.
    GameObject* enhance = Box("NeedEnhance", level->GetGameObject(), {400, 56}, {0, -30});
    Label("Label", enhance, {400, 56}, {}, "Skills/NeedStar", 28);
    popup->needEnhanceObject.Reset(enhance);
    popup->upgradeLevelButton.Reset(StatusOf(level, "button_green"));
    bind(level, &UpgradeSkillPopup::OnUpgradeCardLevel);

    Button* star = MakeButton("UpgradeStarButton", p, {400, 140}, {220, -390}, "button_yellow");
    Label("Label", star->GetGameObject(), {400, 56}, {0, 30}, "Skills/UpgradeStar", 36);
    popup->enhanceIconImage.Reset(
        AddImage(Box("CardIcon", star->GetGameObject(), {44, 44}, {-60, -30}), "white", false));
    popup->cardsRequiredToUpgradeStarText.Reset(
        Label("Amount", star->GetGameObject(), {200, 56}, {40, -30}, "0", 34, true));
    popup->upgradeStarButton.Reset(StatusOf(star, "button_yellow"));
    bind(star, &UpgradeSkillPopup::OnUpgradeCardStar);

    Button* equip =
        MakeButton("EquipButton", p, {500, 130}, {0, -570}, "button_green", "Skills/Equip", 44);
    popup->equipButton.Reset(StatusOf(equip, "button_green"));
    bind(equip, &UpgradeSkillPopup::OnEquipCard);
    // Lies exactly over the equip button, so one of the two has to be hidden at a time.
    Button* unequip =
        MakeButton("UnequipButton", p, {500, 130}, {0, -570}, "button_red", "Skills/Unequip", 44);
    popup->unequipButton.Reset(StatusOf(unequip, "button_red"));
    bind(unequip, &UpgradeSkillPopup::OnUnequipCard);

    // The amount goes to OnSwitchPopup: -1 for the left arrow, 1 for the right. At x = -450 the
    // left one spans -500 to -400 and just meets the card icon, whose left edge is -280 - 120 =
    // -400.
    auto arrow = [&](const char* name, float x, int amount, const char* text) {
        Button* b = MakeButton(name, p, {100, 100}, {x, 480}, "button_yellow");
        Label("Label", b->GetGameObject(), {100, 100}, {}, text, 52, true);
        b->onClick.Add([self, amount] {
            if (UpgradeSkillPopup* live = self.Get()) live->OnSwitchPopup(amount);
        });
        return b;
    };
    popup->previousCardButton.Reset(arrow("PreviousCardButton", -450, -1, "<"));
    popup->nextCardButton.Reset(arrow("NextCardButton", 450, 1, ">"));
    // Ownership of the tree leaves this function here, so the step comes after everything is built
    // and wired.
    popups->upgradeSkillPopup.Set(popups->AdoptTemplate<UpgradeSkillPopup>(std::move(parts.root)));
}

void BuildChangeSkillSlotPopup(PopupController* popups) {
    auto parts = PopupLayout::MakeBigPopup<ChangeSkillSlotPopup>("ChangeSkillSlotPopup",
                                                                 "Skills/ChooseSlot", {980, 600});
    auto* popup = static_cast<ChangeSkillSlotPopup*>(parts.popup);
    Ref<ChangeSkillSlotPopup> self(popup);
    // i is at once the slot's number, its place in skillCardSlots and the argument of ChangeSkill,
    // which indexes by it, so the three have to stay in step. The centres fall at -330, -110, 110
    // and 330, 20 apart edge to edge.
    for (int i = 0; i < SkillsScreenLayout::kSlotCount; ++i) {
        SkillCardSlot* slot = MakeSlot(parts.panel, i, {(i - 1.5f) * 220, -40});
        popup->skillCardSlots.emplace_back(slot);
        slot->button->onClick.Add([self, i] {
            if (ChangeSkillSlotPopup* live = self.Get()) live->ChangeSkill(i);
        });
    }
    popups->changeSkillSlotPopup.Set(
        popups->AdoptTemplate<ChangeSkillSlotPopup>(std::move(parts.root)));
}
}  // namespace

// The default covers slot 3 and also any higher number, so a further slot would share its
// condition until it gets a case. The 1.5 in the two slot loops centres four slots and would have
// to change too.
const char* SkillsScreenLayout::SlotCondition(int slotId) {
    switch (slotId) {
        case 0:
            return "Skill_Slot_0";
        case 1:
            return "Skill_Slot_1";
        case 2:
            return "Skill_Slot_2";
        default:
            return "Mastery_Skill_Slot_3";
    }
}

void SkillsScreenLayout::Build(SkillsState* state, UIController* ui) {
    GameObject* screen = state->GetGameObject();
    AddImage(Stretched("Background", screen), "background", true);
    Label("Title", screen, {900, 100}, {0, 700}, "Screen/Skills", 64);
    Ref<SkillsState> self(state);
    for (int i = 0; i < kSlotCount; ++i) {
        // Centred like the popup's row, but wider: x = -345, -115, 115 and 345, leaving 30 between
        // slots 200 wide.
        SkillCardSlot* slot = MakeSlot(screen, i, {(i - 1.5f) * 230, 360});
        state->skillCardSlots.emplace_back(slot);
        Ref<SkillCardSlot> target(slot);
        slot->button->onClick.Add([target] {
            if (SkillCardSlot* live = target.Get()) live->OnOpenUpgradeSkillCardPopup();
        });
    }
    state->cardAmountText.Reset(
        Label("CardAmount", screen, {300, 60}, {-340, 220}, "0/0", 40, true));
    Button* all = MakeButton("UpgradeStarAllButton", screen, {300, 100}, {30, 220}, "button_yellow",
                             "Skills/StarAll", 32);
    state->upgradeStarAllCardsButton.Reset(StatusOf(all, "button_yellow"));
    all->onClick.Add([self] {
        if (SkillsState* live = self.Get()) live->OnUpgradeStarAllCards();
    });
    Button* summon = MakeButton("SummonButton", screen, {200, 100}, {380, 220}, "button_green",
                                "Summon/Title", 32);
    summon->onClick.Add([self] {
        if (SkillsState* live = self.Get()) live->OnShowSummonUI();
    });

    // Above the bottom bar.
    GameObject* view = Box("Cards", screen, {1040, 860}, {0, -320});
    // Clips the rows beyond the 860 high view: two rows take 620 and a third would need 940.
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = CreateUIObject("Content", view, {1040, 860});
    auto* grid = content->AddComponent<GridLayoutGroup>();
    grid->cellSize = kTileSize;
    grid->spacing = {20, 20};
    grid->childAlignment = TextAnchor::UpperCenter;
    scroll->content.Reset(content->GetComponent<RectTransform>());
    state->upgradeSkillCardButtonParentTransform.Reset(content->GetTransform());
    // With no ui the tile isn't even built and the state's template stays as it was. Otherwise ui
    // takes the tile over and the state refers to a component inside it, so the tile must last as
    // long as the state uses it.
    if (const GameObject* tile = ui ? ui->AdoptTemplate(TileTemplate()) : nullptr)
        state->upgradeSkillCardButtonTemplate = tile->GetComponent<UpgradeSkillCardButton>();
}

// Sets popups->upgradeSkillPopup, which SkillCardSlot shows when a slot holding a card is pressed,
// so it has to run before then.
void SkillsScreenLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    BuildUpgradeSkillPopup(popups);
    BuildChangeSkillSlotPopup(popups);
}
