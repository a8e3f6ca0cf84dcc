/*
 * Builds the whole menu in one pass: panels under a full-size "Screens" object, screens under the
 * panels, then the bottom bar on the same canvas. A screen is first made as an empty object with
 * its state component and unlock condition, then filled by its feature's layout, and at the end
 * stored both in its panel and on the game-state controller. Sub-tabs and bar buttons are given
 * pointers to panels and states, so those have to exist before the rows that refer to them. Click
 * handlers keep a Ref and test it at each press, so a press does nothing once the Ref gives null.
 */
#include "game/screens/ScreensLayout.h"

#include <string>
#include <vector>

#include "battle/screen/BattleScreenLayout.h"
#include "battle/screen/BattleState.h"
#include "core/content/GameContent.h"
#include "core/data/DataController.h"
#include "core/modifiers/CardStatModifier.h"
#include "core/modifiers/MasteryModifier.h"
#include "core/modifiers/TimedBoosterStatModifier.h"
#include "core/screens/GameStateController.h"
#include "core/screens/MainGamePanel.h"
#include "core/screens/MainNavigationButton.h"
#include "core/screens/MainStates.h"
#include "core/screens/UiBuild.h"
#include "core/ui/ItemQuantityBar.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockConditionContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "online/store/PurchaseController.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/BoosterLayout.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/cards/CardsScreenLayout.h"
#include "progression/cards/CardsState.h"
#include "progression/cards/StatCardContent.h"
#include "progression/dungeons/DungeonLayout.h"
#include "progression/evolution/EvolutionScreenLayout.h"
#include "progression/evolution/EvolutionState.h"
#include "progression/mastery/MasteryContent.h"
#include "progression/mastery/MasteryScreenLayout.h"
#include "progression/mastery/MasteryState.h"
#include "progression/shop/ShopLayout.h"
#include "progression/skills/SkillsScreenLayout.h"
#include "progression/summon/SummonLayout.h"

using namespace UiBuild;

namespace {
// What a screen needs before its feature's layout fills it; the same spec also labels its sub-tab.
// `condition` is a key for UnlockConditionContent, and `titleTerm` is a localization term, not the
// text shown. The strings are not owned, so they must outlive the build, as the literals in Build
// do.
struct ScreenSpec {
    const char* name;
    const char* condition;
    const char* titleTerm;
    const char* icon;
};

// T must be a component with an `unlockCondition` field. The component is returned instead of the
// object, since the callers store it as a state and reach the object through it to keep building.
template <class T>
T* MakeScreen(GameObject* panel, const ScreenSpec& spec, bool placeholder) {
    GameObject* object = Stretched(spec.name, panel);
    auto* state = object->AddComponent<T>();
    state->unlockCondition = UnlockConditionContent::Find(spec.condition);
    if (placeholder) {
        // A screen whose feature comes later: its page, its title and a word on when.
        AddImage(Stretched("Background", object), "background", true);
        Label("Title", object, {900, 100}, {0, 700}, spec.titleTerm, 64);
        Label("Later", object, {900, 200}, {0, 0}, "Screen/ComingLater", 44);
    }
    return state;
}

// The sub-tab row of a panel with two screens, with its sliding handle.
void SubTabs(MainGamePanel* panel, GameObject* panelObject, const std::vector<ScreenSpec>& specs) {
    GameObject* row = Box("SubTabs", panelObject, {1080, 130});
    // Under the page's title, so that both read.
    Anchor(row, {0.5f, 1}, {0.5f, 1}, {0, -330});
    AddImage(row, "top_bar", false);
    GameObject* handle = Box("Handle", row, {480, 110});
    AddImage(handle, "tab_selected", false);
    // The handle has an icon and a name of its own, because it covers the tab below it. Both start
    // as the first screen's, which is the one Build leaves active.
    auto* marker = handle->AddComponent<HandleNavigationButton>();
    marker->iconImage.Reset(
        AddImage(Box("Icon", handle, {70, 70}, {-170, 0}), specs[0].icon, false));
    marker->nameText.Reset(Label("Name", handle, {360, 80}, {30, 0}, specs[0].titleTerm, 40));
    panel->handleButton.Reset(marker);
    for (size_t i = 0; i < specs.size(); ++i) {
        // Centres two tabs on the row: index 0 gives -260 and index 1 gives 260, which leaves a
        // gap of 40 between tabs 480 wide. A third would land at 780, beyond the row's half width
        // of 540, so the formula fits two screens only.
        const float x = (static_cast<float>(i) - 0.5f) * 520;
        Button* button = MakeButton(std::string("SubTab") + std::to_string(i), row, {480, 110},
                                    {x, 0}, "tab", specs[i].titleTerm, 36);
        auto* tab = button->GetGameObject()->AddComponent<NavigationButton>();
        tab->id = static_cast<int>(i);
        // The state is taken by position without a bounds check, so the panel's states must be
        // filled before this call, in the order of the specs and with at least as many entries.
        tab->statePanel = panel->states[i];
        tab->nameLocalizedString = specs[i].titleTerm;
        tab->iconImage.Reset(AddImage(Box("Icon", button->GetGameObject(), {60, 60}, {-190, 0}),
                                      specs[i].icon, false));
        panel->navigationButtons.emplace_back(tab);
        Ref<MainGamePanel> target(panel);
        const int id = static_cast<int>(i);
        // The handler holds a Ref and a copied id, not the loop variable or the bare panel
        // pointer, since it runs long after this function has returned.
        button->onClick.Add([target, id] {
            if (MainGamePanel* live = target.Get()) live->OnClickNavigationButton(id);
        });
    }
    // The handle draws over the tabs but lets their presses through.
    handle->SetSiblingIndex(static_cast<int>(row->Children().size()) - 1);
    if (auto* image = handle->GetComponent<Image>()) image->raycastTarget = false;
}

// The booster button on the battle screen, and the stats of the screen the boosters and the
// mastery tree raise.
void WireBoosters(BattleState* screen) {
    // The modifiers are looked up once, here, so booster, mastery and stat-card content has to be
    // loaded before the screens are built; what loads later would not be linked to the battle
    // screen.
    TimedBoosterButton* button = BoosterLayout::BuildButton(screen->GetGameObject());
    Anchor(button->GetGameObject(), {0.5f, 1}, {0.5f, 0.5f}, {460, -90});
    screen->timedBoosterButton.Reset(button);
    Ref<BattleState> self(screen);
    if (Button* b = button->button.Get())
        b->onClick.Add([self] {
            if (BattleState* live = self.Get()) live->ShowTimedBoosterPopup();
        });
    screen->timedBoosterCoinsCollected = BoosterContent::Find("Coin_Gained");
    // Coins take one modifier, from the booster, while food production takes up to three: booster,
    // mastery tree and stat card. A lookup that finds nothing adds no entry, so the lists never
    // receive a null from here.
    if (Modifier* coins = BoosterContent::ModifierOf("Coin_Gained"))
        screen->coinsCollectedModifiable.modifiers.push_back(coins);
    if (Modifier* food = BoosterContent::ModifierOf("Food_Production"))
        screen->foodProduction.modifiers.push_back(food);
    if (Modifier* food = MasteryContent::ModifierOf("Food_Production"))
        screen->foodProduction.modifiers.push_back(food);
    if (Modifier* food = StatCardContent::ModifierOf("Food_Production"))
        screen->foodProduction.modifiers.push_back(food);
}

// Stacks all the looks a bar button can have as full-size images, one for off and four for
// selected with different arrows, and hands them to the MainNavigationButton. Nothing here chooses
// between them or hides the lock.
MainNavigationButton* BarButton(GameObject* bar, int id, const char* icon, const char* nameTerm,
                                MainGamePanel* panel) {
    GameObject* o = CreateUIObject(std::string("NavButton") + std::to_string(id), bar, {200, 200});
    // White with alpha 0 shows nothing, yet gives the button a graphic of its own over its whole
    // area.
    AddImage(o, "white", true)->color = {1, 1, 1, 0};
    auto* button = o->AddComponent<Button>();
    auto* nav = o->AddComponent<MainNavigationButton>();
    nav->id = id;
    nav->panel.Reset(panel);
    // No nested canvas to lift the chosen button: a canvas that sorts itself is laid out over
    // the whole screen, and the bar's row keeps its buttons from overlapping anyway.
    auto* layout = o->AddComponent<LayoutElement>();
    // With no preferred width and equal flexible shares, the five buttons split the bar evenly:
    // their minimums take 750 of 1080, and the remaining 330 adds 66 to each, for 216, as long as
    // the row has no padding or spacing.
    layout->flexibleWidth = 1;
    layout->preferredWidth = 0;
    layout->minWidth = 150;
    nav->layoutElement.Reset(layout);
    // Later siblings are drawn over earlier ones, so the backgrounds are created before the icon,
    // the lock and the name.
    auto background = [&](const char* name, const char* sprite) {
        GameObject* b = Stretched(name, o);
        return AddImage(b, sprite, false);
    };
    nav->offImage.Reset(background("Off", "tab"));
    nav->onImageNoArrow.Reset(background("OnNoArrow", "tab_selected"));
    nav->onImageArrowLeft.Reset(background("OnArrowLeft", "tab_selected_left"));
    nav->onImageArrowRight.Reset(background("OnArrowRight", "tab_selected_right"));
    nav->onImageArrowLeftRight.Reset(background("OnArrowLeftRight", "tab_selected_both"));
    GameObject* iconObject = Box("Icon", o, {110, 110});
    Anchor(iconObject, {0.5f, 1}, {0.5f, 0.5f}, {0, MainNavigationButton::kIconY});
    nav->iconImage.Reset(AddImage(iconObject, icon, false));
    // The lock sits at the icon's position and is created after it, so it is drawn on top; at 90
    // against 110 it leaves the icon's edge in view.
    GameObject* lock = Box("Lock", o, {90, 90});
    Anchor(lock, {0.5f, 1}, {0.5f, 0.5f}, {0, MainNavigationButton::kIconY});
    nav->lockImage.Reset(AddImage(lock, "lock", false));
    Text* name = Label("Name", o, {200, 50}, {}, nameTerm, 30);
    Anchor(name->GetGameObject(), {0.5f, 0}, {0.5f, 0}, {0, 12});
    nav->nameText.Reset(name);
    Ref<MainNavigationButton> self(nav);
    button->onClick.Add([self] {
        if (MainNavigationButton* live = self.Get()) live->OnClick();
    });
    return nav;
}
}  // namespace

// `states` and `ui` are used without a null test, so both must be given. Call it once per pair of
// controllers: it creates new objects and appends to the button list, so a second call would add a
// second set.
void ScreensLayout::Build(GameStateController* states, UIController* ui,
                          PurchaseController* purchases) {
    // When the UI controller has no main canvas, a new root canvas is made, so the screens and the
    // bottom bar still get a common parent.
    GameObject* canvas = ui->mainCanvas.Get();
    if (!canvas)
        canvas =
            Canvas::Create("MainCanvas", static_cast<GameObject*>(nullptr), 0)->GetGameObject();
    GameObject* screens = Stretched("Screens", canvas);
    auto* area = screens->GetComponent<RectTransform>();
    // The screens end above the bottom bar; the battle's play view hides the bar and its HUD
    // uses the whole height.
    area->anchorMin = {0, 0};
    // Anchors in opposite corners with a zero size delta make this area exactly as large as the
    // canvas. The bar is created later under the same canvas, so it is drawn over the lowest 200
    // units of it.
    area->anchorMax = {1, 1};
    area->sizeDelta = {0, 0};

    // Panels start inactive and none is switched on in this function; only the id of the starting
    // panel is recorded, further down.
    auto panel = [&](const char* name) {
        GameObject* o = Stretched(name, screens);
        auto* p = o->AddComponent<MainGamePanel>();
        p->navigationButtonClickSound = "click";
        o->SetActive(false);
        return p;
    };
    // The specs are named once here because four of them are used twice, for the screen itself and
    // for its sub-tab, and the two must agree.
    const ScreenSpec dungeon{"DungeonState", "Dungeon_Screen", "Screen/Dungeon", "icon_dungeon"};
    const ScreenSpec battle{"BattleState", "Battle_Screen", "Screen/Battle", "icon_battle"};
    const ScreenSpec evolution{"EvolutionState", "Evolution_Screen", "Screen/Evolution",
                               "icon_evolution"};
    const ScreenSpec mastery{"MasteryState", "Mastery_Screen", "Screen/Mastery", "icon_mastery"};
    const ScreenSpec cards{"CardsState", "Cards_Screen", "Screen/Cards", "icon_cards"};
    const ScreenSpec skills{"SkillsState", "Skills_Screen", "Screen/Skills", "icon_skills"};
    const ScreenSpec shop{"ShopState", "Shop_Screen", "Screen/Shop", "icon_shop"};

    MainGamePanel* dungeonPanel = panel("DungeonPanel");
    auto* dungeonState = MakeScreen<DungeonState>(dungeonPanel->GetGameObject(), dungeon, false);
    DungeonLayout::BuildScreen(dungeonState, ui);
    dungeonPanel->states.emplace_back(dungeonState);

    MainGamePanel* battlePanel = panel("BattlePanel");
    auto* battleState = MakeScreen<BattleState>(battlePanel->GetGameObject(), battle, false);
    battlePanel->states.emplace_back(battleState);
    BattleScreenLayout::BuildScreen(battleState->GetGameObject(), battleState, ui);
    WireBoosters(battleState);

    MainGamePanel* evolutionPanel = panel("EvolutionPanel");
    auto* evolutionState =
        MakeScreen<EvolutionState>(evolutionPanel->GetGameObject(), evolution, false);
    EvolutionScreenLayout::Build(evolutionState, ui);
    auto* masteryState = MakeScreen<MasteryState>(evolutionPanel->GetGameObject(), mastery, false);
    // The tree is laid out from the nodes as they are at this point, so the mastery content must
    // be loaded by now.
    MasteryScreenLayout::Build(masteryState, MasteryContent::Nodes(),
                               MasteryContent::MaxAdsAmountDaily(), ui);
    // Both screens are stretched over the same panel, so the second is hidden at once or the two
    // would show on top of each other.
    masteryState->GetGameObject()->SetActive(false);
    // Evolution is at 0 and mastery at 1, matching the specs passed to SubTabs on the next line;
    // swapping only one of the two lists would make a tab open the other screen.
    evolutionPanel->states = {evolutionState, masteryState};
    SubTabs(evolutionPanel, evolutionPanel->GetGameObject(), {evolution, mastery});

    MainGamePanel* cardsPanel = panel("CardsPanel");
    auto* cardsState = MakeScreen<CardsState>(cardsPanel->GetGameObject(), cards, false);
    CardsScreenLayout::Build(cardsState, ui);
    auto* skillsState = MakeScreen<SkillsState>(cardsPanel->GetGameObject(), skills, false);
    SkillsScreenLayout::Build(skillsState, ui);
    skillsState->GetGameObject()->SetActive(false);
    // Filled before SubTabs for the same reason as in the evolution panel.
    cardsPanel->states = {cardsState, skillsState};
    SubTabs(cardsPanel, cardsPanel->GetGameObject(), {cards, skills});

    MainGamePanel* shopPanel = panel("ShopPanel");
    auto* shopState = MakeScreen<ShopState>(shopPanel->GetGameObject(), shop, false);
    // The background goes in first, so that what the summon and shop layouts add is drawn over it.
    AddImage(Stretched("Background", shopState->GetGameObject()), "background", true);
    SummonLayout::BuildPanel(shopState);
    ShopLayout::Build(shopState, purchases);
    shopPanel->states.emplace_back(shopState);

    // Every placeholder page shows the main currencies at its top, like the battle screen.
    DataController* data = DataController::Instance();
    // Runs after the layouts have filled their screens, so the currency row becomes a later child
    // and is drawn above the page. The battle screen is not in the list.
    for (State* s : std::vector<State*>{dungeonState, evolutionState, masteryState, cardsState,
                                        skillsState, shopState}) {
        GameObject* top = Box("TopBar", s->GetGameObject(), {1080, 110});
        Anchor(top, {0.5f, 1}, {0.5f, 1}, {0, -10});
        // Each bar is added to the list of the screen it stands on, so every screen has its own
        // pair. The "0" is only a starting text; no quantity is read here.
        auto bar = [&](const char* name, float x, Item* item, const char* icon) {
            GameObject* b = Box(name, top, {300, 90}, {x, 0});
            AddImage(b, "top_bar", false);
            GameObject* iconObject = Box("Icon", b, {76, 76}, {-105, 0});
            AddImage(iconObject, icon, false);
            auto* q = b->AddComponent<ItemQuantityBar>();
            q->item = item;
            q->icon.Reset(iconObject);
            q->quantityText.Reset(Label("Amount", b, {200, 80}, {40, 0}, "0", 42, true));
            s->itemQuantityBars.emplace_back(q);
        };
        // Without a data controller the item is looked up by name in the content, so the bar still
        // has one to refer to. The coin bar spans -510 to -210 and the gem bar -190 to 110, which
        // leaves a gap of 20.
        bar("CoinBar", -360, data ? data->coin : GameContent::FindItem("Coin"), "icon_coin");
        bar("GemBar", -40, data ? data->gem : GameContent::FindItem("Gem"), "icon_gem");
    }

    states->dungeonState.Reset(dungeonState);
    states->battleState.Reset(battleState);
    states->evolutionState.Reset(evolutionState);
    states->masteryState.Reset(masteryState);
    states->cardsState.Reset(cardsState);
    states->skillsState.Reset(skillsState);
    states->shopState.Reset(shopState);
    states->navigationButtonClickSound = "click";
    states->currentMainGamePanelId = GameStateController::kBattlePanelId;

    // The bar hangs on the canvas and not under "Screens", so it is independent of the panels and
    // can be hidden separately through `bottomUI`.
    GameObject* bar = Box("BottomBar", canvas, {1080, kBottomBarHeight});
    Anchor(bar, {0.5f, 0}, {0.5f, 0}, {0, 0});
    AddImage(bar, "bottom_bar", true);
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    // The row must control the width of its children for their LayoutElement values to count;
    // otherwise the buttons would keep the width of 200 they are created with.
    row->childControlWidth = true;
    row->childControlHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    ui->bottomUI.Reset(bar);
    // The position in this list becomes the button's id, from 0 for dungeon and 1 for battle to 4
    // for shop, so moving an entry renumbers the buttons.
    const struct {
        MainGamePanel* panel;
        const char* icon;
        const char* name;
    } buttons[] = {{dungeonPanel, "icon_dungeon", "Screen/Dungeon"},
                   {battlePanel, "icon_battle", "Screen/Battle"},
                   {evolutionPanel, "icon_evolution", "Screen/Evolution"},
                   {cardsPanel, "icon_cards", "Screen/Cards"},
                   {shopPanel, "icon_shop", "Screen/Shop"}};
    // The 5 must follow the length of the list: an added entry gets no button until it is raised,
    // and with a removed one the loop would read past the end.
    for (int i = 0; i < 5; ++i)
        states->mainNavigationButtons.emplace_back(
            BarButton(bar, i, buttons[i].icon, buttons[i].name, buttons[i].panel));
}
