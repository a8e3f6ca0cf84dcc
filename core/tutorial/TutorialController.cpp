/*
 * Decides what to put in front of the player next: an unlock panel, a tutorial, or neither. Each
 * pass starts in ShowUnlockNewFeaturePanels, which stops at the first uncelebrated feature and
 * otherwise goes on to ShowTutorials; if nothing is showing after that, the daily reward event is
 * sent. Passes run when the controller is created and again on the hide-panel and evolve events.
 * The shared `tutorialShowing` flag keeps passes from stacking one thing on another, and the
 * tutorials' completion flags in the save decide which are still due.
 */
#include "core/tutorial/TutorialController.h"

#include "battle/screen/BattleState.h"
#include "cards/support/SupportCardController.h"
#include "core/data/DataController.h"
#include "core/screens/GameStateController.h"
#include "core/screens/State.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/UnlockNewFeaturePanel.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "progression/cards/CardsState.h"
#include "progression/dungeons/DungeonState.h"
#include "progression/evolution/EvolutionState.h"
#include "progression/mastery/MasteryState.h"
#include "progression/shop/ShopState.h"
#include "progression/skills/SkillsState.h"

namespace {
// A screen that is not there, or that has no unlock condition, counts as locked, so its tutorials
// are held back.
bool Unlocked(const State* screen) {
    return screen && screen->unlockCondition && screen->unlockCondition->Unlocked();
}

void Show(const Ref<Tutorial>& tutorial) {
    if (Tutorial* t = tutorial.Get()) t->ShowTutorial();
}

// An unset field counts as not done, and Show and MarkDone skip it, so the rules below work with
// some tutorials missing.
bool Done(const Ref<Tutorial>& tutorial) {
    const Tutorial* t = tutorial.Get();
    return t && t->Completed();
}

void MarkDone(const Ref<Tutorial>& tutorial) {
    if (Tutorial* t = tutorial.Get()) t->TutDone();
}
}  // namespace

// These names pair by position with the array in TutorialField and are also what the content's
// "field" values are checked against. A name added here therefore needs its member at the same
// place there and an entry in the tutorials file, or loading is refused.
const std::vector<std::string>& TutorialController::TutorialFieldNames() {
    static const std::vector<std::string> names = {"battleStartTutorial",
                                                   "spawnUnitTutorial",
                                                   "upgradeTutorial",
                                                   "openEvolutionTutorial",
                                                   "x2SpeedButtonTutorial",
                                                   "summonTutorial",
                                                   "checkCardInforTutorial",
                                                   "dungeonTutorial",
                                                   "exchangeGemsForCoinsTutorial",
                                                   "summonSkillCardTutorial",
                                                   "checkSkillCardInforTutorial",
                                                   "equipSkillCardTutorial",
                                                   "upgradeMasteryNodeTutorial",
                                                   "showSupportCardPanelTutorial"};
    return names;
}

Ref<Tutorial>* TutorialController::TutorialField(const std::string& fieldName) {
    // Same order and same length as TutorialFieldNames. A swapped pair would hand out the wrong
    // tutorial without an error, and a shorter array would be read past its end.
    Ref<Tutorial>* fields[] = {&battleStartTutorial,
                               &spawnUnitTutorial,
                               &upgradeTutorial,
                               &openEvolutionTutorial,
                               &x2SpeedButtonTutorial,
                               &summonTutorial,
                               &checkCardInforTutorial,
                               &dungeonTutorial,
                               &exchangeGemsForCoinsTutorial,
                               &summonSkillCardTutorial,
                               &checkSkillCardInforTutorial,
                               &equipSkillCardTutorial,
                               &upgradeMasteryNodeTutorial,
                               &showSupportCardPanelTutorial};
    const auto& names = TutorialFieldNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == fieldName) return fields[i];
    return nullptr;
}

void TutorialController::OnCreated() {
    Singleton<TutorialController>::OnCreated();
    // The callbacks hold a Ref and look it up at each event instead of keeping a bare `this`, so
    // an event that finds no live controller does nothing.
    Ref<TutorialController> self(this);
    auto again = [self] {
        if (TutorialController* live = self.Get()) live->ShowUnlockNewFeaturePanels();
    };
    hideToken_ = EventBus::StartListening("OnHideUnlockNewFeaturePanel", again);
    evolveToken_ = EventBus::StartListening("OnEvolve", again);
    // Has to come before the first pass, which would otherwise find the first tutorials of an
    // already played save still open.
    CompleteFirstTutorialsOfPlayedSaves();
    ShowUnlockNewFeaturePanels();
}

void TutorialController::OnDestroyed() {
    // A token of 0 means the listener was never registered, as when the object goes away before
    // OnCreated ran.
    if (hideToken_) EventBus::StopListening("OnHideUnlockNewFeaturePanel", hideToken_);
    if (evolveToken_) EventBus::StopListening("OnEvolve", evolveToken_);
    hideToken_ = evolveToken_ = 0;
}

void TutorialController::CompleteFirstTutorialsOfPlayedSaves() {
    const DataController* data = DATA();
    if (!data || data->NumberOfTimePlayBattle() < 1) return;
    // Once both are completed there is nothing to write, so the message below is not logged again
    // at each start.
    if (Done(battleStartTutorial) && Done(spawnUnitTutorial)) return;
    if (!battleStartTutorial && !spawnUnitTutorial) return;
    // Their flags were never written before the tutorials existed: without this such a save
    // would get 2 more starting food in every battle and be taught to start its first one.
    Log::Info("{} battles played without the first tutorials: marking them completed",
              data->NumberOfTimePlayBattle());
    MarkDone(battleStartTutorial);
    MarkDone(spawnUnitTutorial);
}

void TutorialController::ShowUnlockNewFeaturePanels() {
    // One thing at a time: a closing panel or a finished tutorial runs this again.
    if (tutorialShowing) return;
    // Only the first match gets a panel. With two features opened together, the second waits until
    // the first panel's hide event starts another pass, by which time the first must be remembered
    // as shown or it would be picked again.
    if (const DataController* data = DATA())
        for (UnlockCondition* condition : data->unlockConditionsShowPanel)
            if (condition && condition->Unlocked() && !condition->UnlockPanelShowed()) {
                ShowUnlockNewFeaturePanel(condition, true);
                return;
            }
    ShowTutorials();
}

// Needs both the template and a group to put the copy under. The panel is a fresh instance each
// time, and Init gives it the condition it celebrates.
void TutorialController::ShowUnlockNewFeaturePanel(UnlockCondition* unlockCondition,
                                                   bool emitEvent) {
    GameObject* group = unlockNewFeaturePanelGroupTransform
                            ? unlockNewFeaturePanelGroupTransform->GetGameObject()
                            : nullptr;
    if (!unlockNewFeaturePanelTemplate || !group) {
        // Without the panels (a scene built without them) the feature is only remembered.
        if (unlockCondition) unlockCondition->SetUnlockPanelShowed(true);
        return;
    }
    UnlockNewFeaturePanel* panel = Instantiate(unlockNewFeaturePanelTemplate, group);
    if (panel) panel->Init(unlockCondition, emitEvent);
}

// The order of the Show calls is the priority list: ShowTutorial does nothing while another
// tutorial is up, so the first one that opens wins and the later calls have no effect. Moving a
// line changes which tutorial a player with several due ones sees first.
void TutorialController::ShowTutorials() {
    const GameStateController* states = GAME_STATE();
    const DataController* data = DATA();
    if (states && data) {
        const int played = data->NumberOfTimePlayBattle();
        const bool battle = Unlocked(states->battleState.Get());
        const bool shop = Unlocked(states->shopState.Get());
        // The count must match exactly: 0 battles offers the start tutorial, 1 offers the upgrade
        // tutorial, and from 2 on this pass offers neither.
        if (battle && played == 0) Show(battleStartTutorial);
        if (battle && played == 1) Show(upgradeTutorial);
        if (Unlocked(states->evolutionState.Get())) Show(openEvolutionTutorial);
        if (Unlocked(states->cardsState.Get()) && shop) {
            // The card details tutorial is not offered by this pass; it is closed as soon as the
            // summon tutorial is completed.
            if (Done(summonTutorial)) MarkDone(checkCardInforTutorial);
            Show(summonTutorial);
            Show(exchangeGemsForCoinsTutorial);
        }
        if (Unlocked(states->skillsState.Get()) && shop) {
            // Same pattern for skills: finishing the skill summon tutorial closes the two that
            // belong with it. The summon itself waits for the card summon tutorial to be
            // completed, even if skills are already unlocked.
            if (Done(summonSkillCardTutorial)) {
                MarkDone(checkSkillCardInforTutorial);
                MarkDone(equipSkillCardTutorial);
            }
            if (Done(summonTutorial)) Show(summonSkillCardTutorial);
        }
        if (Unlocked(states->dungeonState.Get())) Show(dungeonTutorial);
        if (Unlocked(states->masteryState.Get())) Show(upgradeMasteryNodeTutorial);
        const SupportCardController* cards = SupportCardController::CachedInstance();
        if (cards && cards->unlockCondition && cards->unlockCondition->Unlocked()) {
            // The battle panel is brought up before the tutorial is asked to open. The Done test
            // keeps a player who has finished it from being moved to that panel at each pass.
            if (states->currentMainGamePanelId != GameStateController::kBattlePanelId &&
                !Done(showSupportCardPanelTutorial))
                GAME_STATE()->OnClickNavigationButton(GameStateController::kBattlePanelId);
            Show(showSupportCardPanelTutorial);
        }
    }
    // Also reached when the screens or the save model are missing, so the daily reward does not
    // depend on them.
    if (!tutorialShowing) EventBus::Emit("ShowDailyReward");
}

// The controller keeps only a bare pointer to the panel template, which stays valid just as long
// as this list holds the object.
void TutorialController::AdoptTemplate(std::unique_ptr<GameObject> root) {
    if (root) ownedTemplates_.push_back(std::shared_ptr<GameObject>(std::move(root)));
}
