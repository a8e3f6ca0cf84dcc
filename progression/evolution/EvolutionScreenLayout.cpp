/*
 * Creates the objects of the evolution screen in one pass and wires them into the state's fields,
 * leaving content that depends on progress to EvolutionState. The scroll content starts with just
 * the band; portal, tiles and reward icons are made as templates, which the state and the tiles
 * instantiate later. Templates are handed to the UIController, so the raw pointers stored in the
 * state and in the tile template depend on it. Clicks on the two buttons go back to the state
 * through a Ref.
 */
#include "progression/evolution/EvolutionScreenLayout.h"

#include <memory>
#include <string>

#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIShiny.h"
#include "progression/evolution/EvolutionState.h"

using namespace UiBuild;

namespace {
constexpr float kTileHeight = 230;
constexpr float kTileWidth = 920;

std::unique_ptr<GameObject> TemplateUI(const std::string& name, Vector2 size) {
    auto root = GameObject::CreateTemplate(name);
    root->AddComponent<RectTransform>()->sizeDelta = size;
    return root;
}

// Ownership moves to the UIController, and the returned pointer is a borrowed one.
const GameObject* Keep(UIController* ui, std::unique_ptr<GameObject> root) {
    return ui->AdoptTemplate(std::move(root));
}

std::unique_ptr<GameObject> MakeRewardTemplate() {
    auto root = TemplateUI("RewardObject", {120, 120});
    GameObject* o = root.get();
    auto* reward = o->AddComponent<RewardObject>();
    reward->backgroundImage.Reset(AddImage(o, "tab", false));
    reward->iconImage.Reset(AddImage(Box("Icon", o, {84, 84}, {0, 10}), "icon_coin", false));
    reward->amountText.Reset(Label("Amount", o, {120, 44}, {0, -42}, "0", 32, true));
    GameObject* mark = Box("Collected", o, {54, 54}, {40, 40});
    AddImage(mark, "icon_check", false);
    reward->collectedObject.Reset(mark);
    return root;
}

// The tile template stores the reward template's pointer and its copies instantiate from it, so
// the reward template has to exist first and live as long as they do.
std::unique_ptr<GameObject> MakeTileTemplate(const RewardObject* rewardTemplate) {
    auto root = TemplateUI("AgeInformationUI", {kTileWidth, kTileHeight});
    GameObject* o = root.get();
    auto* tile = o->AddComponent<AgeInformationUI>();
    tile->rewardObjectTemplate = rewardTemplate;
    GameObject* background = Stretched("Background", o);
    AddImage(background, "panel", false);
    tile->backgroundTransform = background->GetTransform();
    // Each connector line sticks out over the tile's edge: 60 high and centred 125 above the
    // middle, it spans 95 to 155. With tiles 280 apart (230 plus spacing 50), the bottom line of
    // the tile above spans 125 to 185, so the two overlap and close the gap.
    Image* top = AddImage(Box("TopLine", o, {18, 60}, {-330, kTileHeight / 2 + 10}), "white");
    top->color = {1, 0.86f, 0.35f, 1};
    top->raycastTarget = false;
    tile->topLine.Reset(top);
    Image* bottom =
        AddImage(Box("BottomLine", o, {18, 60}, {-330, -kTileHeight / 2 - 10}), "white");
    bottom->color = {1, 0.86f, 0.35f, 1};
    bottom->raycastTarget = false;
    tile->bottomLine.Reset(bottom);
    GameObject* ageIcon = Box("AgeImage", o, {180, 180}, {-330, 0});
    tile->ageImage.Reset(AddImage(ageIcon, "age_icon", false));
    // Starts hidden. The UIShiny sits on the age icon's own object because OnEvolve searches for
    // it on the object of ageImage.
    Image* shine = AddImage(Stretched("Shine", ageIcon), "white", false);
    shine->GetGameObject()->SetActive(false);
    ageIcon->AddComponent<UIShiny>()->shine.Reset(shine);
    tile->ageNameText.Reset(Label("AgeName", o, {300, 70}, {-80, 40}, "", 46));
    // The term has a parameter "x", which the tile's Init fills with a label such as "1-3".
    tile->battleIdText.Reset(Label("BattleId", o, {300, 56}, {-80, -30}, "Evolution/AgeLabel", 34));
    GameObject* rewards = Box("Rewards", o, {340, 130}, {270, 0});
    auto* row = rewards->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 14;
    row->childAlignment = TextAnchor::MiddleCenter;
    tile->rewardsTransform = rewards->GetTransform();
    // Goes on the root, next to AgeInformationUI, whose OnCreated looks for the Button on its own
    // object.
    o->AddComponent<Button>();
    return root;
}
}  // namespace

void EvolutionScreenLayout::Build(EvolutionState* state, UIController* ui) {
    GameObject* screen = state->GetGameObject();
    AddImage(Stretched("Background", screen), "background", true);
    Label("Title", screen, {900, 100}, {0, 700}, "Screen/Evolution", 64);

    GameObject* view = Box("AgeLadder", screen, {1000, 1040}, {0, -30});
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = CreateUIObject("Content", view, {1000, 1040});
    auto* contentRect = content->GetComponent<RectTransform>();
    // Anchors and pivot are at the bottom edge, so the content grows upwards as tiles are added
    // and the first age stays at the lower end.
    contentRect->SetAnchors({0.5f, 0}, {0.5f, 0});
    contentRect->pivot = {0.5f, 0};
    contentRect->SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = 50;
    column->padding.Edit().bottom = 40;
    column->childAlignment = TextAnchor::UpperCenter;
    // The layout only positions its children and leaves their sizes alone. BackgroundHeightFor
    // counts on this when it multiplies one tile's height by the age's index.
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    auto* fit = content->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content.Reset(contentRect);
    // The fixed first element, outside the layout: the band from the first age up to the
    // player's age, behind the tiles.
    GameObject* band = Box("CurrentAgeBand", content, {26, 0});
    band->AddComponent<LayoutElement>()->ignoreLayout = true;
    // x -330 is also the column of the tiles' age icons and connector lines. The height stays 0
    // until OnShow sets it for the player's age.
    Anchor(band, {0.5f, 0}, {0.5f, 0}, {-330, 0});
    Image* bandImage = AddImage(band, "white", false);
    bandImage->color = {0.4f, 0.85f, 0.35f, 1};
    state->currentAgeBackground.Reset(bandImage);
    // The group is the scroll content itself, so the portal and the tiles become siblings that
    // follow the band. OnShow and OnHide depend on the band being child 0.
    state->ageInformationUIsGroup = content->GetTransform();
    state->ageInformationUIsScrollRect.Reset(scroll);

    auto portal = TemplateUI("Portal", {320, 220});
    AddImage(portal.get(), "portal", false);
    Label("Label", portal.get(), {600, 60}, {0, -130}, "Evolution/NextTimeline", 36);
    state->portalObjectTemplate = Keep(ui, std::move(portal));
    // The reward template comes before the tile template, which needs its pointer.
    const GameObject* reward = Keep(ui, MakeRewardTemplate());
    const GameObject* tile = Keep(ui, MakeTileTemplate(reward->GetComponent<RewardObject>()));
    state->ageInformationUITemplate = tile->GetComponent<AgeInformationUI>();

    Button* evolve = MakeButton("EvolveButton", screen, {520, 170}, {0, -660}, "button_green");
    Label("Label", evolve->GetGameObject(), {500, 70}, {0, 34}, "Evolution/Evolve", 52);
    AddImage(Box("CoinIcon", evolve->GetGameObject(), {60, 60}, {-70, -36}), "icon_coin", false);
    Text* price = Label("Price", evolve->GetGameObject(), {260, 60}, {40, -36}, "0", 44, true);
    auto* evolveStatus = evolve->GetGameObject()->AddComponent<ButtonStatus>();
    evolveStatus->button.Reset(evolve);
    evolveStatus->image.Reset(evolve->GetGameObject()->GetComponent<Image>());
    evolveStatus->onSprite = "button_green";
    evolveStatus->offSprite = "button_gray";
    evolveStatus->text.Reset(price);
    state->evolveButton.Reset(evolveStatus);
    state->priceToEvolveText.Reset(price);
    // The click handlers capture a Ref instead of the raw pointer and resolve it on each click, so
    // a click after the state is gone does nothing.
    Ref<EvolutionState> self(state);
    evolve->onClick.Add([self] {
        if (EvolutionState* live = self.Get()) live->OnEvolve();
    });

    // Shares the evolve button's position. UpdateStatus shows the evolve button before the last
    // age and this one only in the last age, so they are not visible together.
    Button* travel = MakeButton("TravelButton", screen, {620, 170}, {0, -660}, "button");
    Text* travelLabel =
        Label("Label", travel->GetGameObject(), {600, 150}, {}, "Evolution/TravelLocked", 44);
    auto* travelStatus = travel->GetGameObject()->AddComponent<ButtonStatus>();
    travelStatus->button.Reset(travel);
    travelStatus->image.Reset(travel->GetGameObject()->GetComponent<Image>());
    travelStatus->onSprite = "button";
    travelStatus->offSprite = "button_gray";
    state->travelToNextTimelineButton.Reset(travelStatus);
    state->travelToNextTimelineText.Reset(travelLabel);
    state->travelToNextTimelineLocalizedString1 = "Evolution/Travel";
    state->travelToNextTimelineLocalizedString2 = "Evolution/TravelLocked";
    // Hidden until UpdateStatus decides that travel is to be offered.
    travel->GetGameObject()->SetActive(false);
    travel->onClick.Add([self] {
        if (EvolutionState* live = self.Get()) live->OnTravelToNextTimeline();
    });
}
