/*
 * Binds the action names that tutorial steps use to code that drives the game's screens and
 * controllers. Register runs while content is loading, before the "Game" scene is built, so the
 * handlers look up their controller or screen when the action fires, not when they are registered.
 * A handler whose target is missing does nothing. The names must match those in the tutorial data.
 */
#include "game/scenes/TutorialSteps.h"

#include "battle/BattleController.h"
#include "battle/screen/BattleState.h"
#include "battle/upgrades/PreBattleUpgradeUi.h"
#include "cards/support/SupportCardController.h"
#include "core/screens/GameStateController.h"
#include "core/tutorial/TutorialActions.h"
#include "progression/shop/ExchangeGemsForCoinsPack.h"
#include "progression/shop/ShopState.h"
#include "progression/summon/SummonUI.h"

namespace {
// Null when there is no state controller or it has no battle screen, so callers have to test the
// result.
BattleState* Home() {
    GameStateController* states = GameStateController::CachedInstance();
    return states ? states->battleState.Get() : nullptr;
}

SupportCardController* SupportCards() {
    return SupportCardController::CachedInstance();
}
}  // namespace

void TutorialSteps::Register() {
    TutorialActions::RegisterCore();
    TutorialActions::Register("ActiveSpawnUnit0ButtonTutorial", [](const TutorialActionCall& c) {
        if (BattleState* home = Home()) home->ActiveSpawnUnit0ButtonTutorial(c.action->ArgBool());
    });
    // The upgrade the step points at levels up without payment.
    TutorialActions::Register("OnUpgradeFree", [](const TutorialActionCall& c) {
        if (!c.target) return;
        // The step may point at a part inside the upgrade, such as its button, so the component is
        // searched for upwards from the target.
        if (auto* upgrade = c.target->GetComponentInParent<PreBattleUpgradeUi>())
            upgrade->OnUpgradeFree();
    });
    TutorialActions::Register("OnX2SpeedTutorial", [](const TutorialActionCall&) {
        if (BattleController* battle = BattleController::CachedInstance())
            battle->OnX2SpeedTutorial();
    });
    TutorialActions::Register("OnExchangeTutorial", [](const TutorialActionCall&) {
        GameStateController* states = GameStateController::CachedInstance();
        // Each link in the chain may be missing, and a null is carried on to the final test.
        ShopState* shop = states ? states->shopState.Get() : nullptr;
        if (ExchangeGemsForCoinsPack* pack = shop ? shop->exchangeGemsForCoinsPack.Get() : nullptr)
            pack->OnExchangeTutorial();
    });
    // The summon tutorial's gift: the shop on its summon tab with the free summon shown, and
    // the button hidden again once the step is done.
    TutorialActions::Register("ShowFreeSummonButton", [](const TutorialActionCall& c) {
        GameStateController* states = GameStateController::CachedInstance();
        ShopState* shop = states ? states->shopState.Get() : nullptr;
        if (!shop) return;
        const bool shown = c.action->ArgBool();
        // The shop moves to the summon tab only when the button is to be shown. With false the
        // button is just hidden, and the player stays on the current tab.
        if (shown) shop->FocusToSummon();
        if (SummonUI* panel = shop->summonUI.Get()) panel->ShowFreeSummonButton(shown);
    });
    // Steps that call a controller method without arguments. Another one of that shape needs only
    // a row here.
    const std::pair<const char*, void (SupportCardController::*)()> cardSteps[] = {
        {"ShowSupportCardPanelTutorial", &SupportCardController::ShowSupportCardPanelTutorial},
        {"RerollSupportCardTutorial", &SupportCardController::RerollSupportCardTutorial},
        {"BeforeRerollSupportCardTutorial",
         &SupportCardController::BeforeRerollSupportCardTutorial},
        {"BeforeChooseSupportCardTutorial",
         &SupportCardController::BeforeChooseSupportCardTutorial},
        {"PickCardTutorial", &SupportCardController::PickCardTutorial}};
    // The lambda copies the method pointer, because the table and the loop variable are gone by
    // the time the action fires.
    for (const auto& [name, step] : cardSteps)
        TutorialActions::Register(name, [step](const TutorialActionCall&) {
            if (SupportCardController* cards = SupportCards()) (cards->*step)();
        });
    // Registered apart from the table because this method needs the dialog of the call; the pause
    // below likewise takes an argument from the action.
    TutorialActions::Register("ShowInformationAboutSupportCardTutorial",
                              [](const TutorialActionCall& c) {
                                  if (SupportCardController* cards = SupportCards())
                                      cards->ShowInformationAboutSupportCardTutorial(c.dialog);
                              });
    TutorialActions::Register("WaitToPauseTimeScale", [](const TutorialActionCall& c) {
        if (SupportCardController* cards = SupportCards())
            cards->WaitToPauseTimeScale(c.action->ArgFloat(0));
    });
}
