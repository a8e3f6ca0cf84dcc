// The main screens and the navigation bar that switches them: the chosen panel, the screen now
// shown, and the bar's redraw when an evolution opens new panels.
#pragma once

#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/core/Object.h"

class State;
class BattleState;
class CardsState;
class SkillsState;
class EvolutionState;
class MasteryState;
class DungeonState;
class ShopState;
class MainNavigationButton;

class GameStateController : public Singleton<GameStateController> {
public:
    GameStateController() = default;
    // One per scene, never copied from a template.
    GameStateController(const GameStateController&) = delete;

    // Panel ids other features switch to.
    static constexpr int kBattlePanelId = 1;
    static constexpr int kShopPanelId = 4;

    // The chosen panel; its start value is the home panel.
    int currentMainGamePanelId = kBattlePanelId;
    // The screen shown now; flying icons and quantity refreshes use its counters.
    Ref<State> currentState;
    Ref<DungeonState> dungeonState;
    Ref<EvolutionState> evolutionState;
    Ref<BattleState> battleState;
    Ref<CardsState> cardsState;
    Ref<ShopState> shopState;
    Ref<SkillsState> skillsState;
    Ref<MasteryState> masteryState;
    // The world-chat panel, when the scene has one: closed whenever the player navigates.
    Ref<GameObject> onlineChatState;
    std::string navigationButtonClickSound;
    // The bar, in id order.
    std::vector<Ref<MainNavigationButton>> mainNavigationButtons;

    // The bar's switch, with its click sound; also called by tutorials and screens.
    void OnClickNavigationButton(int id);
    // Redraws every bar button at once, the current panel's as chosen.
    void OnUpdateNavigationBar();
    // Animates every bar button but `currentButtonId` to not chosen.
    void SetTweenStatusNavigationButtons(int currentButtonId);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    uint64_t evolveToken_ = 0;
};
