/*
 * Builds the battle's objects in code: the camera, the lane graphs, the parents of spawned
 * objects, the start and play views, and the templates for the HUD, spawn buttons, purchase frames
 * and chests. Small helpers make one widget each and return the component to be wired.
 * BuildBattlefield fills the references of the BattleController, BuildScreen those of the
 * BattleState. Both call MakeTemplates, which hands the template objects to the UIController and
 * returns plain pointers, so these hold for as long as that controller keeps the templates.
 */
#include "battle/screen/BattleScreenLayout.h"

#include "cards/support/SupportCardContent.h"
#include "cards/support/SupportCardRushSite.h"
#include "cards/support/SupportCardTheTrojanHorse.h"

#include <algorithm>
#include <memory>
#include <string>

#include "battle/BattleController.h"
#include "battle/BattleUI.h"
#include "battle/campaign/LaneGraphs.h"
#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChestsProgressBar.h"
#include "battle/controls/FrameBuyCharacter.h"
#include "battle/controls/GetMoreFoodButton.h"
#include "battle/controls/SpawnAllyButton.h"
#include "battle/controls/X2Button.h"
#include "battle/popups/ButtonBinding.h"
#include "battle/screen/BattleState.h"
#include "battle/upgrades/PreBattleUpgrade.h"
#include "battle/upgrades/PreBattleUpgradeUi.h"
#include "core/content/GameContent.h"
#include "core/data/DataController.h"
#include "core/modifiers/TimedBoosterStatModifier.h"
#include "core/screens/UiBuild.h"
#include "core/ui/ItemQuantityBar.h"
#include "core/ui/UIController.h"
#include "core/widgets/ButtonPress.h"
#include "core/widgets/UIStatus.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/BoosterLayout.h"
#include "progression/boosters/UIBoosterActive.h"

using namespace UiBuild;

namespace {
// Adds the press component to the button's own object. A null button is ignored here, whereas
// Status needs a real one.
void Press(Button* button) {
    if (button) button->GetGameObject()->AddComponent<ButtonPress>()->button.Reset(button);
}

// Pairs the button with a sprite for each of its two states. The image is looked up on the
// button's own object, so a picture on a child would not be swapped.
ButtonStatus* Status(Button* button, const std::string& on, const std::string& off) {
    auto* status = button->GetGameObject()->AddComponent<ButtonStatus>();
    status->button.Reset(button);
    status->image.Reset(button->GetGameObject()->GetComponent<Image>());
    status->onSprite = on;
    status->offSprite = off;
    return status;
}

// Shows an item's icon and amount. The item pointer is stored as given and is not owned by the
// bar.
ItemQuantityBar* QuantityBar(const std::string& name, GameObject* parent, Vector2 position,
                             Item* item, const std::string& iconSprite) {
    GameObject* bar = Box(name, parent, {300, 90}, position);
    AddImage(bar, "top_bar", false);
    GameObject* icon = Box("Icon", bar, {76, 76}, {-105, 0});
    AddImage(icon, iconSprite, false);
    Text* amount = Label("Amount", bar, {200, 80}, {40, 0}, "0", 42, true);
    auto* quantity = bar->AddComponent<ItemQuantityBar>();
    quantity->item = item;
    quantity->icon.Reset(icon);
    quantity->quantityText.Reset(amount);
    return quantity;
}

// One spawn button: the ally's icon and food cost; shrinks while held.
std::unique_ptr<GameObject> SpawnButtonTemplate() {
    // The caller owns the template, which belongs to no scene; MakeTemplates passes it on to the
    // UIController.
    auto root = GameObject::CreateTemplate("SpawnAllyButton");
    root->AddComponent<RectTransform>()->sizeDelta = {200, 200};
    auto* image = AddImage(root.get(), "button", true);
    auto* button = root->AddComponent<Button>();
    button->targetGraphic.Reset(image);
    auto* status = root->AddComponent<ButtonStatus>();
    status->button.Reset(button);
    status->image.Reset(image);
    status->onSprite = "button";
    status->offSprite = "button_gray";
    auto* animator = root->AddComponent<Animator>();
    // Scales from 1 to 1, so a released button is back at full size at once, while the press below
    // eases to 0.92: 200 wide becomes 184 within 0.05 s.
    AnimatorState unclick("BtnUnclick", 0.05f);
    unclick.animateScale = true;
    unclick.scaleFrom = unclick.scaleTo = {1, 1, 1};
    AnimatorState click("BtnClick", 0.05f);
    click.animateScale = true;
    click.scaleFrom = {1, 1, 1};
    click.scaleTo = {0.92f, 0.92f, 1};
    animator->AddState(unclick);
    animator->AddState(click);
    animator->defaultState = "BtnUnclick";
    // The press look keeps its pace when the game's time scale changes, as it does with x2 speed.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    auto* spawn = root->AddComponent<SpawnAllyButton>();
    spawn->buttonStatus.Reset(status);
    // The cast gives null both for a null result and for a card of another class, so the field
    // holds a card of the right type or nothing.
    spawn->supportCardRushSite =
        dynamic_cast<SupportCardRushSite*>(SupportCardContent::Find("RushSite"));
    spawn->supportCardTheTrojanHorse =
        dynamic_cast<SupportCardTheTrojanHorse*>(SupportCardContent::Find("TheTrojanHorse"));
    GameObject* icon = Box("Icon", root.get(), {120, 120}, {0, 25});
    spawn->characterImage.Reset(AddImage(icon, "unit_icon", false));
    spawn->foodText.Reset(Label("Food", root.get(), {180, 56}, {0, -68}, "0", 40, true));
    root->AddComponent<SpawnAllyButtonPress>()->btnAnimator.Reset(animator);
    return root;
}

// Keeps spawnTemplate as a plain pointer inside the HUD, so that template has to live at least as
// long as this one.
std::unique_ptr<GameObject> HudTemplate(const SpawnAllyButton* spawnTemplate) {
    auto root = GameObject::CreateTemplate("BattleUI");
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<CanvasGroup>();
    auto* ui = root->AddComponent<BattleUI>();
    auto* animator = root->AddComponent<Animator>();
    AnimatorState shown("Shown", 0.1f, true);
    // BattleRun::Finish fires a trigger of this name to fade the HUD out over 0.4 s; rename the
    // two together.
    AnimatorState hide("Hide", 0.4f);
    hide.animateAlpha = true;
    hide.alphaFrom = 1;
    hide.alphaTo = 0;
    animator->AddState(shown);
    animator->AddState(hide);
    animator->defaultState = "Shown";
    ui->animator.Reset(animator);
    ui->spawnAllyButtonTemplate = spawnTemplate;

    GameObject* food = Box("FoodPanel", root.get(), {520, 120}, {0, -560});
    AddImage(food, "top_bar", false);
    AddImage(Box("FoodIcon", food, {80, 80}, {-200, 0}), "icon_food", false);
    ui->currentFoodText.Reset(Label("FoodText", food, {140, 80}, {-90, 0}, "0", 56, true));
    ui->foodProcessSlider.Reset(ReadOnlyBar(food, "FoodSlider", {250, 36}, {110, 0}));

    GameObject* row = Box("SpawnButtons", root.get(), {900, 220}, {0, -800});
    // The buttons keep their own size and stand together in the middle. Four of 200 with gaps of
    // 30 take 890 of the 900 units; a fifth would reach beyond the row.
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 30;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->childControlWidth = layout->childControlHeight = false;
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    ui->groupSpawnAllyButtonUI.Reset(row->GetTransform());
    // The same kind of row for skill buttons, with its own parent so that the two groups are laid
    // out apart.
    GameObject* skillRow = Box("SkillButtons", root.get(), {900, 160}, {0, -380});
    auto* skillLayout = skillRow->AddComponent<HorizontalLayoutGroup>();
    skillLayout->spacing = 24;
    skillLayout->childAlignment = TextAnchor::MiddleCenter;
    skillLayout->childControlWidth = skillLayout->childControlHeight = false;
    skillLayout->childForceExpandWidth = skillLayout->childForceExpandHeight = false;
    ui->useSkillCardButtonTransform.Reset(skillRow->GetTransform());
    ui->supportCardBackgroundUITransform.Reset(
        Box("SupportCards", root.get(), {200, 200}, {-430, -380})->GetTransform());

    // The speed button: x1 (owned, off), watch an ad (no time), or the time left.
    Button* x2 = MakeButton("X2Button", root.get(), {180, 120}, {400, -560}, "button_yellow");
    Press(x2);
    auto* speed = x2->GetGameObject()->AddComponent<X2Button>();
    speed->button.Reset(x2);
    // The three faces are children filling the same area, each with its own object, so X2Button
    // can show one and hide the others.
    GameObject* x1 = Box("X1", x2->GetGameObject(), {180, 120});
    Label("Label", x1, {180, 120}, {}, "X2/Off", 40);
    GameObject* ad = Box("WatchAd", x2->GetGameObject(), {180, 120});
    Label("Label", ad, {180, 120}, {}, "X2/WatchAd", 36);
    GameObject* counter = Box("CounterTime", x2->GetGameObject(), {180, 120});
    speed->timeText.Reset(Label("Time", counter, {180, 120}, {}, "x2--", 30, true));
    speed->x1Object.Reset(x1);
    speed->watchAdObject.Reset(ad);
    speed->counterTimeObject.Reset(counter);
    // The lit look: x2 speed switching on, and the owned speed while it runs. It lies over the
    // labels (it covers the time left while ad time switches on) and is see-through otherwise;
    // it takes no touches, so the button below keeps them.
    GameObject* lit = Box("Lit", x2->GetGameObject(), {180, 120});
    auto* litGroup = lit->AddComponent<CanvasGroup>();
    litGroup->alpha = 0;
    litGroup->blocksRaycasts = false;
    AddImage(lit, "x2_speed_lit", false);
    AddImage(Box("Icon", lit, {72, 72}, {-44, 0}), "icon_x2_speed", false);
    Label("Label", lit, {100, 120}, {36, 0}, "x2", 60, true);
    auto* look = lit->AddComponent<Animator>();
    look->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Both ends of the alpha are 0, so the lit look stays hidden for as long as this state runs.
    AnimatorState off("off", 1, true);
    off.animateAlpha = true;
    off.alphaFrom = off.alphaTo = 0;
    look->AddState(off);
    // The length comes from X2Button's own constant, which keeps the animation and the button's
    // code in step when the time is changed.
    AnimatorState on("on", X2Button::kOnAnimationSeconds);
    on.animateAlpha = true;
    on.alphaFrom = 0;
    on.animateScale = true;
    on.scaleFrom = {0.8f, 0.8f, 1};
    look->AddState(on);
    // Looks like "off" but has its own name: the lit picture must be hidden here, or it would
    // cover the time left.
    AnimatorState countdown("countertime", 1, true);
    countdown.animateAlpha = true;
    countdown.alphaFrom = countdown.alphaTo = 0;
    look->AddState(countdown);
    // Running without limit: lit, with a slow pulse.
    AnimatorState unlimited("unlimitedtime", 1.6f, true);
    // With pingPong the size goes up to 1.06 and back down instead of jumping to the start.
    unlimited.animateScale = true;
    unlimited.pingPong = true;
    unlimited.scaleTo = {1.06f, 1.06f, 1};
    // Needed though no alpha values are given: the state then sets the alpha itself and does not
    // inherit the 0 left by "off".
    unlimited.animateAlpha = true;
    look->AddState(unlimited);
    look->defaultState = "off";
    speed->buttonSkeletonGraphic.Reset(look);
    // The HUD keeps the object, not the component; BattleRun::Finish looks up X2Button on it to
    // stop the countdown, so both must stay on the same object.
    ui->x2Button.Reset(x2->GetGameObject());

    Button* more =
        MakeButton("GetMoreFoodButton", root.get(), {180, 120}, {-400, -560}, "button_green");
    Press(more);
    auto* moreFood = more->GetGameObject()->AddComponent<GetMoreFoodButton>();
    moreFood->foodAmountText.Reset(
        Label("Amount", more->GetGameObject(), {180, 120}, {}, "+0", 44, true));
    // BattleRun::StartFood looks up GetMoreFoodButton on this object and passes it the food rate.
    ui->getMoreFoodButton.Reset(more->GetGameObject());
    return root;
}

// One unit offered for purchase: its picture, health, damage and price. The background has a
// sprite for owned and one for locked, switched through UIStatus apart from the buy button's own
// two states.
std::unique_ptr<GameObject> FrameTemplate() {
    auto root = GameObject::CreateTemplate("FrameBuyCharacter");
    root->AddComponent<RectTransform>()->sizeDelta = {300, 360};
    auto* image = AddImage(root.get(), "frame_owned", true);
    auto* look = root->AddComponent<UIStatus>();
    look->image.Reset(image);
    look->onSprite = "frame_owned";
    look->offSprite = "frame_locked";
    auto* frame = root->AddComponent<FrameBuyCharacter>();
    frame->background.Reset(look);
    frame->characterImage.Reset(
        AddImage(Box("Icon", root.get(), {150, 150}, {0, 80}), "unit_icon", false));
    // Each number beside the icon of what it counts.
    AddImage(Box("HealthIcon", root.get(), {46, 46}, {-70, -30}), "icon_health", false);
    frame->healthStatValueText.Reset(
        Label("Health", root.get(), {180, 50}, {30, -30}, "0", 36, true));
    AddImage(Box("DamageIcon", root.get(), {46, 46}, {-70, -80}), "icon_damage", false);
    Text* damage = Label("Damage", root.get(), {180, 50}, {30, -80}, "0", 36, true);
    frame->damageStatValueText.Reset(damage);
    // Ties the damage number to the booster named "Damage"; the health number above has no such
    // link.
    frame->damageStatUIBoosterActive.Reset(BoosterLayout::AttachStatLabel(damage, "Damage"));
    Button* buy = MakeButton("BuyButton", root.get(), {260, 80}, {0, -140}, "button_green");
    Press(buy);
    // The frame holds the ButtonStatus that Status returns, and reaches the button through it.
    frame->buyButton.Reset(Status(buy, "button_green", "button_gray"));
    frame->resourceImage.Reset(
        AddImage(Box("Currency", buy->GetGameObject(), {56, 56}, {-80, 0}), "icon_coin", false));
    frame->priceText.Reset(Label("Price", buy->GetGameObject(), {170, 70}, {30, 0}, "0", 38, true));
    return root;
}

// One chest of the progress bar. The animator names a sprite for each state, so the picture and
// the motion change together.
std::unique_ptr<GameObject> ChestTemplate() {
    auto root = GameObject::CreateTemplate("BattleChest");
    root->AddComponent<RectTransform>()->sizeDelta = {150, 150};
    auto* image = AddImage(root.get(), "chest_closed", true);
    auto* chest = root->AddComponent<BattleChestInforObject>();
    auto* button = root->AddComponent<Button>();
    button->targetGraphic.Reset(image);
    chest->chestButton.Reset(button);
    auto* animator = root->AddComponent<Animator>();
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Closed; ready (glowing, pulsing); opening (swells); opened, back at its normal size.
    AnimatorState closed("close", 1, true);
    closed.sprite = "chest_closed";
    // No scale values are given, yet the scale is animated so that the state sets the size itself;
    // otherwise a chest could keep the size another state left it at.
    closed.animateScale = true;
    animator->AddState(closed);
    AnimatorState ready("idle", 1, true);
    ready.sprite = "chest_ready";
    ready.animateScale = true;
    ready.pingPong = true;
    ready.scaleTo = {1.12f, 1.12f, 1};
    animator->AddState(ready);
    // Takes its length from the chest's own constant, so the swelling and the code that waits for
    // it share one value.
    AnimatorState open("open", BattleChestInforObject::kOpenSeconds);
    open.sprite = "chest_open";
    open.animateScale = true;
    open.scaleFrom = {1, 1, 1};
    open.scaleTo = {1.25f, 1.25f, 1};
    animator->AddState(open);
    AnimatorState end("end", 1, true);
    end.sprite = "chest_open";
    end.animateScale = true;
    animator->AddState(end);
    animator->defaultState = "close";
    chest->chestSkeletonGraphic.Reset(animator);
    GameObject* dot = Box("Dot", root.get(), {40, 40}, {55, 55});
    AddImage(dot, "notification_dot", false);
    chest->notificationIconObject.Reset(dot);
    chest->descriptionText.Reset(Label("Caption", root.get(), {240, 50}, {0, -100}, "", 28));
    return root;
}

// Views of the templates, not owners: the objects belong to the UIController.
struct Templates {
    const BattleUI* hud = nullptr;
    const FrameBuyCharacter* frame = nullptr;
    const BattleChestInforObject* chest = nullptr;
};

// The templates live with the scene's UI controller, so every load of the scene makes its own.
Templates MakeTemplates(UIController* ui) {
    Templates t;
    // Adopted first, because the HUD template stores a pointer to the spawn button's component.
    // Adopting hands over ownership, and the returned pointer is used from then on.
    const GameObject* spawn = ui->AdoptTemplate(SpawnButtonTemplate());
    t.hud = ui->AdoptTemplate(HudTemplate(spawn->GetComponent<SpawnAllyButton>()))
                ->GetComponent<BattleUI>();
    t.frame = ui->AdoptTemplate(FrameTemplate())->GetComponent<FrameBuyCharacter>();
    t.chest = ui->AdoptTemplate(ChestTemplate())->GetComponent<BattleChestInforObject>();
    return t;
}

// Searches by id, skips empty entries and gives null for an unknown id. Callers have to allow for
// that: the modifier code below tests for null, and UpgradeWidget accepts it.
PreBattleUpgrade* FindUpgrade(const std::string& id) {
    for (PreBattleUpgrade* u : GameContent::PreBattleUpgrades())
        if (u && u->id == id) return u;
    return nullptr;
}

// One upgrade panel with title, level, value and a button showing the cost. With a null upgrade
// the panel is still built, but no booster modifier is added.
PreBattleUpgradeUi* UpgradeWidget(const std::string& name, GameObject* parent, Vector2 position,
                                  PreBattleUpgrade* upgrade, const std::string& titleTerm,
                                  const std::string& iconSprite) {
    GameObject* box = Box(name, parent, {470, 230}, position);
    AddImage(box, "panel", false);
    auto* widget = box->AddComponent<PreBattleUpgradeUi>();
    widget->preBattleUpgrade = upgrade;
    Label("Title", box, {360, 50}, {30, 85}, titleTerm, 34);
    AddImage(Box("Icon", box, {56, 56}, {-180, 85}), iconSprite, false);
    widget->levelText.Reset(Label("Level", box, {200, 44}, {-110, 40}, "Upgrade/Level", 30));
    // A booster named like the upgrade raises its value (its events carry the upgrade's id).
    Text* value = Label("Value", box, {200, 60}, {110, 40}, "0", 40, true);
    widget->valueText.Reset(BoosterLayout::AttachStatLabel(value, upgrade ? upgrade->id : ""));
    // The booster found for the label is shared with the widget, so the two refer to the same one.
    widget->timedBooster = widget->valueText->booster;
    // The modifier joins the widget's own value, not the upgrade, so the boost is counted in the
    // number this panel works out. An upgrade without a booster leaves the list as it was.
    if (upgrade)
        if (Modifier* boost = BoosterContent::ModifierOf(upgrade->id))
            widget->valueModifiable.modifiers.push_back(boost);
    Button* button = MakeButton("UpgradeButton", box, {420, 90}, {0, -55}, "button_green");
    Press(button);
    widget->upgradeButton.Reset(Status(button, "button_green", "button_gray"));
    widget->resourceIconImage.Reset(AddImage(
        Box("Currency", button->GetGameObject(), {56, 56}, {-130, 0}), "icon_coin", false));
    widget->costText.Reset(
        Label("Cost", button->GetGameObject(), {260, 80}, {40, 0}, "0", 40, true));
    return widget;
}
}  // namespace

// Needs a live BattleController and UIController, as neither is tested. It makes the camera and
// path graph, gives the controller its parents and HUD template, and links the base-health
// upgrade.
void BattleScreenLayout::BuildBattlefield(Scene& scene, BattleController* battle,
                                          UIController* ui) {
    GameObject* cameraObject = GameObject::Create("Main Camera", &scene);
    // World y = 0 (the lane) lands at kLaneCanvasY on the portrait canvas.
    const float unitsPerCanvas = 2 * kCameraSize / RectTransform::kCanvasHeight;
    // The orthographic size is half the visible height, hence the factor 2 above. With a size of
    // 5, a canvas height of 1920 and the lane at 760, one canvas unit is 10 / 1920 and the camera
    // stands at (960 - 760) * 10 / 1920, about 1.04. World 0 then lies 200 canvas units below the
    // middle, which is 760 from the bottom.
    const float cameraY = (RectTransform::kCanvasHeight / 2 - kLaneCanvasY) * unitsPerCanvas;
    cameraObject->GetTransform()->SetPosition({0, cameraY, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = kCameraSize;
    // Around the map's picture: the colour of the screens' panels.
    camera->backgroundColor = {0.11f, 0.16f, 0.22f, 1};

    GameObject* pathObject = GameObject::Create("PathGraph", &scene);
    auto* astar = pathObject->AddComponent<AstarPath>();
    // The graphs are set up before the controller gets the reference, so it never holds a path
    // object without lanes.
    SetUpLaneGraphs(*astar);
    battle->pathGraph.Reset(astar);

    GameObject* root = battle->GetGameObject();
    // Makes an empty child of the controller's object. Grouping spawned objects by kind keeps them
    // under the controller, and they go when it goes.
    auto parent = [root](const char* name) {
        return GameObject::Create(name, root)->GetTransform();
    };
    battle->mapsTransform.Reset(parent("Maps"));
    battle->basesTransform.Reset(parent("Bases"));
    battle->charactersTransform.Reset(parent("Characters"));
    battle->projectilesTransform.Reset(parent("Projectiles"));
    battle->itemsDropTransform.Reset(parent("ItemsDrop"));
    battle->vfxsTransform.Reset(parent("Vfxs"));
    // The same three terms appear in the sprite list below, so renaming a difficulty means
    // changing both.
    battle->difficulties = {
        {1, "Difficulty/Normal"}, {2, "Difficulty/Hard"}, {1000, "Difficulty/Hell"}};
    // Their look beside a chat message's sender.
    battle->difficultiesSprite = {{"Difficulty/Normal", "badge_normal", "title_normal"},
                                  {"Difficulty/Hard", "badge_hard", "title_hard"},
                                  {"Difficulty/Hell", "badge_hell", "title_hell"}};
    // Takes just the HUD from this set; BuildScreen makes a set of its own for the frames and
    // chests.
    battle->battleUITemplate = MakeTemplates(ui).hud;

    // The base-health upgrade enters the health of every age's own base (once per run: the
    // templates outlive the scene).
    if (PreBattleUpgrade* upgrade = FindUpgrade("Base_Health"))
        for (Timeline* timeline : GameContent::Timelines())
            for (Age* age : timeline->ages)
                if (const BaseAlly* base = age->baseAllyUnit) {
                    // The list is reached through a pointer, so it can be changed although the
                    // base is const. The change lands in the template itself and holds for bases
                    // made from it later.
                    ModifierList& list = *base->health.modifiers;
                    // Without this test a second load of the scene would add the upgrade again and
                    // count its bonus twice. It also covers ages that share one base.
                    if (std::find(list.begin(), list.end(), upgrade) == list.end())
                        list.push_back(upgrade);
                }
}

// Builds the start view, then the play view, and binds the clicks last, once the state's button
// references are filled. The state must be a new one for this screen, since the lists here are
// added to and not cleared first.
void BattleScreenLayout::BuildScreen(GameObject* screen, BattleState* state, UIController* ui) {
    const Templates templates = MakeTemplates(ui);
    state->frameBuyCharacterTemplate = templates.frame;
    state->startBattleMusic = "battle_music";
    state->winBattleMusic = "win";
    state->loseBattleMusic = "lose";
    state->noInternetNotification = "Notification/NoInternet";
    // Goes into the state's own list, without the duplicate test used for the bases: a second call
    // with the same state would apply the upgrade twice.
    if (PreBattleUpgrade* food = FindUpgrade("Food_Production"))
        state->foodProduction.modifiers.push_back(food);

    DataController* data = DataController::Instance();
    // Without a DataController the items come straight from the game content, so the bars can
    // still be built.
    Item* coin = data ? data->coin : GameContent::FindItem("Coin");
    Item* gem = data ? data->gem : GameContent::FindItem("Gem");
    // The start view, with the player's coins and gems at its top (the play view counts the
    // battle's own coins instead).
    GameObject* start = Stretched("StartUI", screen);
    state->startUI.Reset(start);
    GameObject* top = Box("TopBar", start, {1080, 110});
    // Tied to the top edge, so the bar stays 10 units below it whatever the height of the view.
    Anchor(top, {0.5f, 1}, {0.5f, 1}, {0, -10});
    state->itemQuantityBars.emplace_back(QuantityBar("CoinBar", top, {-360, 0}, coin, "icon_coin"));
    state->itemQuantityBars.emplace_back(QuantityBar("GemBar", top, {-40, 0}, gem, "icon_gem"));
    state->battleIdText.Reset(
        Label("DifficultyText", start, {400, 70}, {0, 770}, "Difficulty/Normal", 48));
    state->battleNumberText.Reset(
        Label("BattleNumberText", start, {360, 60}, {0, 690}, "Battle/Number", 40));
    Button* previous =
        MakeButton("PreviousBattleButton", start, {110, 110}, {-330, 690}, "button", "", 60);
    // The arrow is a symbol, so its label passes true, as the labels with digits do; labels with a
    // term such as "Battle/Number" leave that argument out.
    Label("Arrow", previous->GetGameObject(), {120, 120}, {}, "<", 70, true);
    Press(previous);
    Button* next = MakeButton("NextBattleButton", start, {110, 110}, {330, 690}, "button", "", 60);
    Label("Arrow", next->GetGameObject(), {120, 120}, {}, ">", 70, true);
    Press(next);
    state->previousBattleButton.Reset(previous);
    state->nextBattleButton.Reset(next);
    // A dot on each arrow lets the state mark the two directions independently.
    GameObject* previousDot = Box("ChestDot", previous->GetGameObject(), {36, 36}, {45, 45});
    AddImage(previousDot, "notification_dot", false);
    GameObject* nextDot = Box("ChestDot", next->GetGameObject(), {36, 36}, {45, 45});
    AddImage(nextDot, "notification_dot", false);
    state->previousBattleChestNotification.Reset(previousDot);
    state->nextBattleChestNotification.Reset(nextDot);

    GameObject* chestBar = Box("ChestBar", start, {800, 200}, {0, 560});
    auto* bar = chestBar->AddComponent<BattleChestsProgressBar>();
    // Made before the row of chests, so the chests are drawn over the line.
    bar->progressSlider.Reset(ReadOnlyBar(chestBar, "Progress", {700, 30}, {0, 0}));
    GameObject* chests = Box("Chests", chestBar, {800, 160});
    auto* chestRow = chests->AddComponent<HorizontalLayoutGroup>();
    chestRow->childAlignment = TextAnchor::MiddleCenter;
    chestRow->childControlWidth = chestRow->childControlHeight = false;
    // Unlike the other rows this one spreads its children over the full width: four chests of 150
    // leave 200 of the 800 units free, so each gets a slot of 200.
    chestRow->childForceExpandWidth = true;
    chestRow->childForceExpandHeight = false;
    bar->chestsGroup.Reset(chests->GetTransform());
    bar->chestInforObjectTemplate = templates.chest;
    state->battleChestsProgressBar.Reset(bar);

    GameObject* frames = Box("Frames", start, {1000, 360}, {0, -170});
    auto* frameRow = frames->AddComponent<HorizontalLayoutGroup>();
    // Three frames of 300 with two gaps of 24 take 948 of the 1000 units.
    frameRow->spacing = 24;
    frameRow->childAlignment = TextAnchor::MiddleCenter;
    frameRow->childControlWidth = frameRow->childControlHeight = false;
    frameRow->childForceExpandWidth = frameRow->childForceExpandHeight = false;
    state->groupFrameBuyCharacterUI.Reset(frames->GetTransform());

    // The returned widget is not kept, here or below: it carries its upgrade and its labels
    // itself, and the state needs no reference to it.
    UpgradeWidget("BaseHealthUpgrade", start, {-250, -470}, FindUpgrade("Base_Health"),
                  "Upgrade/BaseHealth", "icon_base_health");
    UpgradeWidget("FoodProductionUpgrade", start, {250, -470}, FindUpgrade("Food_Production"),
                  "Upgrade/FoodProduction", "icon_food_production");

    Button* startButton =
        MakeButton("StartButton", start, {500, 120}, {0, -655}, "button_green", "Battle/Start", 56);
    Press(startButton);
    state->startButton.Reset(startButton);

    Button* x2Offer =
        MakeButton("X2SpeedButton", start, {150, 96}, {440, 748}, "button_yellow", "X2/Offer", 34);
    Press(x2Offer);
    // The state keeps the object here, so that the whole offer can be shown or hidden; the click
    // is bound through the local button further down.
    state->x2SpeedButton.Reset(x2Offer->GetGameObject());

    // The play view.
    GameObject* play = Stretched("PlayUI", screen);
    state->playUI.Reset(play);
    // Made first in the play view, so the pause button, the coins and the level are drawn over
    // whatever is put into it. It stays empty here: the HUD's template went to the
    // BattleController.
    GameObject* hud = Stretched("HUD", play);
    state->battleUITransform.Reset(hud->GetTransform());
    Button* pause = MakeButton("PauseButton", play, {120, 120}, {-450, 790}, "button", "", 50);
    Label("Label", pause->GetGameObject(), {120, 120}, {}, "II", 56, true);
    Press(pause);
    state->pauseButton.Reset(pause->GetGameObject());
    GameObject* coins = Box("CoinCollected", play, {300, 90}, {0, 790});
    AddImage(coins, "top_bar", false);
    AddImage(Box("Icon", coins, {70, 70}, {-100, 0}), "icon_coin", false);
    state->coinsCollectedText.Reset(Label("Amount", coins, {200, 80}, {40, 0}, "0", 44, true));
    state->coinCollectedObject.Reset(coins);
    // The support cards' level in this battle, with its icon and caption.
    // Below the booster button, which takes the top right corner.
    GameObject* level = Box("ExpLevelBar", play, {220, 90}, {400, 690});
    AddImage(level, "top_bar", false);
    AddImage(Box("Icon", level, {60, 60}, {-70, 0}), "icon_exp", false);
    Label("Caption", level, {140, 30}, {20, 22}, "Battle/CardLevel", 22);
    state->enemyExpCollectedText.Reset(
        Label("ExpLevel", level, {140, 50}, {20, -12}, "1", 36, true));
    // Hidden once complete, so the screen opens on the start view.
    play->SetActive(false);

    // These three use the references stored in the state, so they must follow the assignments
    // above; an earlier call would bind empty ones.
    BindClick(state->startButton, state, &BattleState::OnClickStart);
    BindClick(state->previousBattleButton, state, &BattleState::OnClickPrevious);
    BindClick(state->nextBattleButton, state, &BattleState::OnClickNext);
    // The state holds the pause and x2 buttons as plain objects, so a reference is made here from
    // the local Button.
    BindClick(Ref<Button>(pause), state, &BattleState::OnOpenPausePopup);
    BindClick(Ref<Button>(x2Offer), state, &BattleState::ShowX2SpeedPopup);
}
