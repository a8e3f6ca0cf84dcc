/*
 * Assembles the support cards' UI in code: small builders make detached templates for the tile,
 * the offer panel and the flying icon, with their component references already wired. BuildPopups
 * hands the inventory popup and its own tile to the popup controller. BuildBattle gives the other
 * templates to the UI controller, stores pointers to them for later copies, and then builds the
 * HUD button. There the tile is adopted before the panel that points to it.
 */
#include "cards/support/SupportCardLayout.h"

#include <memory>
#include <string>

#include "battle/screen/BattleState.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardIcon.h"
#include "cards/support/SupportCardInventoryBtn.h"
#include "cards/support/SupportCardInventoryPopup.h"
#include "cards/support/SupportCardPanel.h"
#include "cards/support/SupportCardUI.h"
#include "core/popups/PopupController.h"
#include "core/popups/PopupLayout.h"
#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "core/widgets/ButtonPress.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace UiBuild;

namespace {
// Shared by the tiles and the panel's slots, so the two stay the same size.
constexpr Vector2 kTileSize{300, 560};

void Press(Button* button) {
    if (button) button->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(button);
}

// A card tile: picture, name and description; the whole tile is the button.
std::unique_ptr<GameObject> TileTemplate(const std::string& name, bool pressable) {
    auto root = GameObject::CreateTemplate(name);
    root->AddComponent<RectTransform>()->SetSizeDelta(kTileSize);
    Image* back = root->AddComponent<Image>();
    back->SetSprite("panel");
    // Only an offer tile catches taps; an inventory tile is there to be read and has no button.
    back->raycastTarget = pressable;
    auto* tile = root->AddComponent<SupportCardUI>();
    if (pressable) {
        auto* button = root->AddComponent<Button>();
        tile->pickButton.Reset(button);
        Press(button);
    }
    // Picture and texts stay empty because a template belongs to no card yet.
    Image* icon = AddImage(Box("Icon", root.get(), {200, 200}, {0, 140}), "", false);
    tile->iconImage.Reset(icon);
    tile->cardNameText.Reset(Label("Name", root.get(), {280, 70}, {0, 0}, "", 36));
    tile->cardInforText.Reset(Label("Infor", root.get(), {270, 220}, {0, -150}, "", 26));
    return root;
}

// The panel stores the tile as a plain pointer and does not own it, so the tile template has to
// outlive every panel that makes copies of it.
std::unique_ptr<GameObject> PanelTemplate(const SupportCardUI* tile) {
    auto root = GameObject::CreateTemplate("SupportCardPanel");
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<CanvasGroup>();
    auto* panel = root->AddComponent<SupportCardPanel>();
    // Its own open and close: "OnShow" and "OnHide" on real time (the game is paused).
    auto* animator = root->AddComponent<Animator>();
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    animator->AddState({"Idle", 0});
    // The state names must stay equal to the triggers SupportCardPanel sets, "OnShow" and
    // "OnHide". Opening grows the panel from 80 percent of its size while it fades in.
    AnimatorState show{"OnShow", SupportCardLayout::kPanelOpenSeconds};
    show.animateScale = true;
    show.scaleFrom = {0.8f, 0.8f, 1};
    show.animateAlpha = true;
    show.alphaFrom = 0;
    animator->AddState(show);
    // Closing only fades; the scale is left alone.
    AnimatorState hide{"OnHide", SupportCardLayout::kPanelCloseSeconds};
    hide.animateAlpha = true;
    hide.alphaTo = 0;
    animator->AddState(hide);
    animator->defaultState = "Idle";
    panel->animator.Reset(animator);

    GameObject* background = Stretched("Background", root.get());
    background->AddComponent<Image>()->SetSprite("backdrop");
    panel->background.Reset(background);
    GameObject* box = Box("Box", root.get(), {1040, 1100}, {0, 40});
    AddImage(box, "popup_panel");
    // The box has a group of its own, so a pick can stop taps on the box without changing the
    // root's group.
    panel->boxCanvasGroup.Reset(box->AddComponent<CanvasGroup>());
    Label("Title", box, {900, 90}, {0, 470}, "SupportCard/ChooseTitle", 56);
    Label("LevelCaption", box, {300, 50}, {-60, 390}, "SupportCard/Level", 34);
    // The "2" is what the first offer shows; SupportCardPanel::Init writes the real number.
    panel->expLevelText.Reset(Label("ExpLevel", box, {100, 60}, {120, 390}, "2", 44, true));
    GameObject* container = Box("CardContainer", box, {1000, 600}, {0, 20});
    // The slots sit at x = -330, 0 and 330, which leaves 30 between tiles 300 wide. The panel
    // fills them by child index, so the container should hold nothing else and keep this order.
    for (int i = 0; i < 3; ++i)
        Box("Slot" + std::to_string(i), container, kTileSize,
            {static_cast<float>((i - 1) * 330), 0});
    panel->cardContainer.Reset(container->GetTransform());
    panel->cardUITemplate = tile;
    Button* reroll = MakeButton("SupportCardRerollButton", box, {420, 120}, {0, -400},
                                "button_green", "SupportCard/Reroll", 40);
    Press(reroll);
    AddImage(Box("AdIcon", reroll->GetGameObject(), {70, 70}, {-160, 0}), "icon_ad", false);
    panel->rerollButton.Reset(reroll);
    // Lies exactly over the reroll button, so only one of the two may be visible. The panel hides
    // this one on creation and swaps them in ShowRerollTutorialButton.
    Button* tutorial = MakeButton("SupportCardRerollTutorialButton", box, {420, 120}, {0, -400},
                                  "button_green", "SupportCard/Reroll", 40);
    Press(tutorial);
    panel->rerollTutorialButton.Reset(tutorial);
    return root;
}

// The name and description texts are left unset, which SupportCardIcon::Init allows for.
std::unique_ptr<GameObject> IconTemplate() {
    auto root = GameObject::CreateTemplate("SupportCardIcon");
    root->AddComponent<RectTransform>()->SetSizeDelta({200, 200});
    // The icon flies over the screen and must not swallow taps meant for what lies below.
    root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    auto* icon = root->AddComponent<SupportCardIcon>();
    icon->iconImage.Reset(AddImage(root.get(), "", false));
    return root;
}
}  // namespace

void SupportCardLayout::BuildPopups(PopupController* popups) {
    if (!popups) return;
    auto parts = PopupLayout::MakeBigPopup<SupportCardInventoryPopup>(
        "SupportCardInventoryPopup", "SupportCard/InventoryTitle", {900, 1300});
    GameObject* list = Box("CardContainer", parts.panel, {840, 1080}, {0, -60});
    auto* grid = list->AddComponent<GridLayoutGroup>();
    // Three cells take 3 * 260 + 2 * 20 = 820 of the list's 840, so three cards fit in one row.
    grid->cellSize = {260, 480};
    grid->spacing = {20, 20};
    auto* popup = static_cast<SupportCardInventoryPopup*>(parts.popup);
    popup->cardContainer.Reset(list->GetTransform());
    Text* empty =
        Label("EmptyNotice", parts.panel, {760, 200}, {0, 80}, "SupportCard/InventoryEmpty", 40);
    popup->emptyNotice.Reset(empty->GetGameObject());
    auto tile = TileTemplate("SupportCardInventoryTile", false);
    // Fetched before the move below, which leaves `tile` empty.
    const SupportCardUI* tileTemplate = tile->GetComponent<SupportCardUI>();
    popup->cardUITemplate = tileTemplate;
    popups->AdoptTemplate<SupportCardUI>(std::move(tile));
    // Comes last because it gives parts.root away: the popup's container, notice and tile must be
    // set by then.
    popups->supportCardInventoryPopup.Set(
        popups->AdoptTemplate<SupportCardInventoryPopup>(std::move(parts.root)));
}

void SupportCardLayout::BuildBattle(SupportCardController* controller, UIController* ui,
                                    BattleState* screen) {
    // The screen may be null: the templates are still made then, and only the HUD part is left
    // out.
    if (!controller || !ui) return;
    auto tileRoot = TileTemplate("SupportCardTile", true);
    const GameObject* tile = ui->AdoptTemplate(std::move(tileRoot));
    const GameObject* panel = ui->AdoptTemplate(PanelTemplate(tile->GetComponent<SupportCardUI>()));
    controller->supportCardPanelTemplate = panel->GetComponent<SupportCardPanel>();
    const GameObject* icon = ui->AdoptTemplate(IconTemplate());
    ui->supportCardIconUITemplate = icon->GetComponent<SupportCardIcon>();

    GameObject* play = screen ? screen->playUI.Get() : nullptr;
    if (!play) return;
    // The button holds the level label and the bar: both show only while the cards are on.
    Button* button =
        MakeButton("SupportCardInventoryButton", play, {240, 110}, {400, 700}, "button", "", 40);
    Press(button);
    auto* inventory = button->GetGameObject()->AddComponent<SupportCardInventoryBtn>();
    Image* picture =
        AddImage(Box("ImgBtn", button->GetGameObject(), {90, 90}, {-70, 0}), "icon_cards", false);
    inventory->imgBtn.Reset(picture->GetTransform());
    Label("Label", button->GetGameObject(), {130, 60}, {40, 0}, "SupportCard/Inventory", 30);
    // The click handler goes through a Ref, so it does nothing once the component is gone.
    Ref<SupportCardInventoryBtn> target(inventory);
    button->onClick.Add([target] {
        if (SupportCardInventoryBtn* b = target.Get()) b->OnClick();
    });
    controller->supportCardInventoryBtn.Reset(inventory);
    if (Text* level = screen->enemyExpCollectedText.Get()) {
        // The label's parent is moved, not the label alone, so whatever else that parent holds
        // comes along.
        GameObject* levelBar = level->GetGameObject()->Parent();
        levelBar->SetParent(button->GetGameObject(), false);
        // Placed after the change of parent, since the offset counts from the new one.
        if (auto* rect = levelBar->GetComponent<RectTransform>())
            rect->SetAnchoredPosition({-240, 0});
        // The bar's cover: full while no experience has come in, shrinking as it comes.
        GameObject* track = Box("ExpBar", levelBar, {200, 18}, {0, -56});
        // The sprites look swapped but are not: the filled look lies underneath and the empty
        // track covers it. With 5 of the first 20 experience points in, the cover's share is 0.75
        // and a quarter of the bar shows.
        AddImage(track, "slider_fill", false);
        Image* cover = AddImage(Box("ExpFillCollected", track, {200, 18}), "slider_track", false);
        cover->type = ImageType::Filled;
        cover->fillMethod = FillMethod::Horizontal;
        cover->fillOrigin = 1;
        cover->fillAmount = 1;
        screen->expFillCollectedImage.Reset(cover);
    }
    // Starts hidden, and the level label and bar with it as its children. Nothing here shows it
    // again.
    button->GetGameObject()->SetActive(false);
}
