/*
 * Assembles the cards screen and the stat card popup from code and wires their parts into the
 * fields of CardsState and UpgradeStatCardPopup. Build fills the live screen directly, then hands
 * the tile and line templates to the UI controller and leaves plain pointers to them in the state,
 * which copies them each time it fills the screen. BuildPopups makes the popup as a template owned
 * by the popup controller. Button handlers hold a Ref and look the target up at each click, so a
 * click after the target is gone does nothing.
 */
#include "progression/cards/CardsScreenLayout.h"

#include <memory>
#include <string>

#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "progression/cards/CardsState.h"
#include "progression/cards/UpgradeStatCardButton.h"
#include "progression/cards/UpgradeStatCardPopup.h"

using namespace UiBuild;

namespace {
// Used for both the tile's own size and the grid cell, so the two stay equal. In the 1040 wide
// list, four tiles with gaps of 20 take 4 * 230 + 3 * 20 = 980; a fifth would need 1230 and wraps
// to the next row.
constexpr Vector2 kTileSize{230, 290};

// The child positions below are laid out for kTileSize; a change of that size needs them moved as
// well.
std::unique_ptr<GameObject> TileTemplate() {
    auto root = GameObject::CreateTemplate("UpgradeStatCardButton");
    root->AddComponent<RectTransform>()->sizeDelta = kTileSize;
    AddImage(root.get(), "panel");
    // No click handler is added here: CardsState::Init adds one to each copy, bound to that copy's
    // own tile.
    root->AddComponent<Button>();
    auto* tile = root->AddComponent<UpgradeStatCardButton>();
    tile->maxLevelLocalizedString = "Cards/MaxLevel";
    tile->iconImage.Reset(AddImage(Box("Icon", root.get(), {170, 170}, {0, 40}), "white", false));
    tile->levelText.Reset(Label("Level", root.get(), {220, 44}, {0, -72}, "Card/Level", 30));
    Slider* slider = ReadOnlyBar(root.get(), "CardAmountSlider", {200, 34}, {0, -115});
    tile->cardAmountFillSlider.Reset(slider);
    // The count is a child of the bar and has its size, so it lies over the fill and moves with
    // it.
    tile->cardAmountText.Reset(
        Label("CardAmount", slider->GetGameObject(), {200, 34}, {}, "0/0", 26, true));
    // The label is a child of the badge, so hiding the badge object hides its text too.
    GameObject* badge = Box("New", root.get(), {80, 40}, {70, 125});
    tile->isNewCardImage.Reset(AddImage(badge, "button_red", false));
    Label("Label", badge, {80, 40}, {}, "Card/New", 24);
    tile->canUpgradeIcon.Reset(
        AddImage(Box("CanUpgrade", root.get(), {50, 50}, {-85, 120}), "icon_upgrade", false));
    return root;
}

std::unique_ptr<GameObject> LineTemplate() {
    auto root = GameObject::CreateTemplate("OwnedEffect");
    // Same size as the cells of the owned-effect grid in Build; change both together.
    root->AddComponent<RectTransform>()->sizeDelta = {480, 46};
    auto* text = root->AddComponent<Text>();
    text->fontSize = 32;
    text->alignment = TextAnchor::MiddleLeft;
    // The lines are only read, so they are kept out of pointer hits.
    text->raycastTarget = false;
    return root;
}
}  // namespace

void CardsScreenLayout::Build(CardsState* state, UIController* ui) {
    GameObject* screen = state->GetGameObject();
    AddImage(Stretched("Background", screen), "background", true);
    Label("Title", screen, {900, 100}, {0, 700}, "Screen/Cards", 64);
    Ref<CardsState> self(state);
    state->cardAmountText.Reset(
        Label("CardAmount", screen, {300, 60}, {-340, 430}, "0/0", 40, true));
    Button* all = MakeButton("UpgradeAllButton", screen, {300, 100}, {30, 430}, "button_yellow",
                             "Cards/UpgradeAll", 32);
    // The status wrapper is what CardsState::UpdateUI switches on and off, depending on whether
    // some card can level up.
    state->upgradeAllButton.Reset(StatusOf(all, "button_yellow"));
    all->onClick.Add([self] {
        if (CardsState* live = self.Get()) live->OnUpgradeAllCards();
    });
    Button* summon = MakeButton("SummonButton", screen, {200, 100}, {380, 430}, "button_green",
                                "Cards/Summon", 32);
    summon->onClick.Add([self] {
        if (CardsState* live = self.Get()) live->ShowSummonUI();
    });

    GameObject* effects = Box("OwnedEffects", screen, {1000, 220}, {0, 250});
    AddImage(effects, "popup_panel", false);
    Label("Heading", effects, {960, 50}, {0, 80}, "Cards/OwnedEffects", 34);
    GameObject* lines = Box("Lines", effects, {960, 150}, {0, -25});
    auto* grid = lines->AddComponent<GridLayoutGroup>();
    // Two columns of 480 fill the 960 wide box exactly, and three rows of 46 take 138 of its 150
    // height, so six effects fit; more would run past the box.
    grid->cellSize = {480, 46};
    grid->childAlignment = TextAnchor::UpperLeft;
    // CardsState clears this parent by destroying all its children, so nothing permanent may be
    // put in it. The heading is therefore a child of the outer box.
    state->ownedEffectTextParentTransform.Reset(lines->GetTransform());

    // Above the bottom bar.
    GameObject* view = Box("Cards", screen, {1040, 860}, {0, -320});
    // Clips the tiles that are scrolled out of the list's box.
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = CreateUIObject("Content", view, {1040, 860});
    auto* tiles = content->AddComponent<GridLayoutGroup>();
    tiles->cellSize = kTileSize;
    tiles->spacing = {20, 20};
    tiles->childAlignment = TextAnchor::UpperCenter;
    // The grid sits on the content object and not on the view, because the content is what the
    // scroll rect moves.
    scroll->content.Reset(content->GetComponent<RectTransform>());
    state->upgradeCardButtonParentTransform.Reset(content->GetTransform());
    // Without a UI controller nothing could own the templates. The screen still stands, but the
    // template pointers stay null and CardsState then makes no tiles or lines.
    if (!ui) return;
    // The controller takes ownership and the state keeps a plain pointer, which is valid only as
    // long as the controller keeps the template.
    if (const GameObject* tile = ui->AdoptTemplate(TileTemplate()))
        state->upgradeCardButtonTemplate = tile->GetComponent<UpgradeStatCardButton>();
    if (const GameObject* line = ui->AdoptTemplate(LineTemplate()))
        state->ownedEffectTextTemplate = line->GetComponent<Text>();
}

void CardsScreenLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    auto parts = PopupLayout::MakeBigPopup<UpgradeStatCardPopup>("UpgradeStatCardPopup",
                                                                 "Cards/PopupTitle", {980, 1300});
    // The parts carry the popup as a more general type; the cast holds because the call above was
    // made for UpgradeStatCardPopup.
    auto* popup = static_cast<UpgradeStatCardPopup*>(parts.popup);
    GameObject* p = parts.panel;
    popup->cardIconImage.Reset(AddImage(Box("Icon", p, {240, 240}, {-280, 380}), "white", false));
    GameObject* badge = Box("New", p, {90, 44}, {-190, 490});
    popup->isNewCardImage.Reset(AddImage(badge, "button_red", false));
    Label("Label", badge, {90, 44}, {}, "Card/New", 26);
    // Name and description start empty because they depend on the card shown.
    popup->cardNameText.Reset(Label("Name", p, {560, 70}, {160, 460}, "", 48));
    popup->cardLevelText.Reset(Label("Level", p, {560, 56}, {160, 390}, "Card/Level", 38));
    popup->cardTierImage.Reset(AddImage(Box("Tier", p, {60, 60}, {-60, 320}), "white", false));
    popup->cardTierText.Reset(Label("TierName", p, {420, 56}, {200, 320}, "", 36));
    Slider* copies = ReadOnlyBar(p, "CardAmountSlider", {560, 40}, {160, 250});
    popup->cardAmountFillSlider.Reset(copies);
    popup->cardAmountText.Reset(
        Label("CardAmount", copies->GetGameObject(), {560, 40}, {}, "0/0", 30, true));
    popup->canUpgradeIconImage.Reset(
        AddImage(Box("CanUpgrade", p, {50, 50}, {470, 250}), "icon_upgrade", false));
    popup->descriptionText.Reset(Label("Description", p, {860, 120}, {0, 110}, "", 34));
    popup->cardValueText.Reset(Label("Value", p, {860, 200}, {0, -80}, "", 36, true));
    Ref<UpgradeStatCardPopup> self(popup);
    Button* upgrade = MakeButton("UpgradeCardButton", p, {500, 130}, {0, -420}, "button_green",
                                 "Cards/Upgrade", 44);
    popup->upgradeButton.Reset(StatusOf(upgrade, "button_green"));
    upgrade->onClick.Add([self] {
        if (UpgradeStatCardPopup* live = self.Get()) live->OnUpgradeCard();
    });
    // Builds one of the two side buttons. It captures the surroundings by reference, which works
    // because it is called only inside this function.
    auto arrow = [&](const char* name, float x, int amount, const char* text) {
        Button* b = MakeButton(name, p, {100, 100}, {x, 380}, "button_yellow");
        Label("Label", b->GetGameObject(), {100, 100}, {}, text, 52, true);
        // This handler outlives the function, so it copies the Ref and the amount: -1 for the
        // previous card, 1 for the next.
        b->onClick.Add([self, amount] {
            if (UpgradeStatCardPopup* live = self.Get()) live->OnUpgradeOtherCard(amount);
        });
        return b;
    };
    popup->previousCardButton.Reset(arrow("PreviousCardButton", -450, -1, "<"));
    popup->nextCardButton.Reset(arrow("NextCardButton", 450, 1, ">"));
    // Comes last because the root is moved away here. The pointers taken earlier still point into
    // the same objects, which now belong to the popup controller.
    popups->upgradeStatCardPopup.Set(
        popups->AdoptTemplate<UpgradeStatCardPopup>(std::move(parts.root)));
}
