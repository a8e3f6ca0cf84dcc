// Offers support cards during a battle and runs the chosen ones: counts the experience the
// enemies drop, opens an offer of three cards at 20, 40 and 60, applies a pick to every unit
// that exists or comes later (once per unit life), ticks the cooldown cards' timers and
// re-applies the cards' stat bonuses to a fighter. Nothing of it is stored.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "battle/units/TargetLife.h"
#include "battle/units/Unit.h"
#include "cards/support/CooldownSupportCard.h"
#include "cards/support/CooldownSupportCardRuntime.h"
#include "cards/support/SupportCardInventoryBtn.h"
#include "cards/support/SupportCardPanel.h"
#include "core/base/Singleton.h"

class DialogTutorial;
class SupportCard;
class Transform;
class UnlockCondition;

class SupportCardController : public Singleton<SupportCardController> {
public:
    static constexpr int MAX_SELECTIONS_PER_AGE = 3;
    // The tutorial's words about the picked card wait for its icon to land.
    static constexpr float kInformationDelaySeconds = 2.4f;

    // The feature's gate: offers, rerolls, the inventory button and the experience loot
    // exist only while it is unlocked.
    UnlockCondition* unlockCondition = nullptr;
    // Every card that can be offered; null entries are skipped.
    std::vector<SupportCard*> supportCards;
    const SupportCardPanel* supportCardPanelTemplate = nullptr;
    Ref<SupportCardInventoryBtn> supportCardInventoryBtn;
    // The tutorial's offer: tutorialCards[0], tutorialCards[1] and debuffCard; its reroll
    // shows tutorialCardsReroll.
    SupportCard* debuffCard = nullptr;
    std::vector<SupportCard*> tutorialCards;
    std::vector<SupportCard*> tutorialCardsReroll;

    // The offer panel now open.
    Ref<SupportCardPanel> supportCardPanel;
    // Cards picked in this battle, in pick order, no card twice.
    std::vector<SupportCard*> pickedCards;
    // The cards of the latest draw (offer or reroll).
    std::vector<SupportCard*> lastOfferedCards;
    // One timer per picked cooldown card, in pick order.
    std::vector<std::shared_ptr<CooldownSupportCardRuntime>> cooldownRuntimes;
    // For each picked card, the unit lives its per-unit Init has run on.
    std::map<const SupportCard*, std::vector<UnitLife>> cardInitializedForUnits;
    // Experience toward the next offer.
    int64_t currentExp = 0;
    // Picks made in this battle.
    int32_t selectionsInCurrentAge = 0;
    // An offer is open and neither a pick nor its closing has happened yet.
    bool isWaitingForCardSelection = false;

    // Experience the next offer costs: 20, 40, 60 for the first, second and third.
    int64_t RequiredExp() const { return 20 + 20 * static_cast<int64_t>(pickedCards.size()); }

    // Battle flow.
    void ResetBeforeStartBattle();
    void InitSupportCardsBtn();
    virtual void OnExpCollected(int64_t expAmount);
    // The share of the experience bar still to fill, 0 to 1; 0 once every pick is made.
    float GetExpCollectedPercentage() const;
    void RandomSupportCard(Transform* spawnPanelTransform, int64_t requiredExp);
    void RerollSupportCard();
    void OnSupportCardPicked(SupportCard* card);
    // The panel has closed (or went away unclosed): the next offer may open at once.
    void OnSupportCardPanelClosed();

    // Units and cards.
    void InitCardsForUnit(Unit* targetUnit, const std::vector<Unit*>& allies,
                          const std::vector<Unit*>& enemies);
    bool IsCardActive(const SupportCard* card) const {
        return card && std::find(pickedCards.begin(), pickedCards.end(), card) != pickedCards.end();
    }
    // Recomputes a fighter's stats from their bases, drawing the support-card bonuses again.
    void RecalculateStatsForUnit(Unit* unit);
    template <class T>
    T* GetRuntime(const SupportCard* card) const {
        for (const auto& runtime : cooldownRuntimes)
            if (runtime && static_cast<const SupportCard*>(runtime->card()) == card)
                return dynamic_cast<T*>(runtime.get());
        return nullptr;
    }
    bool ArePrerequisitesMet(const SupportCard* card) const;
    // Up to `count` distinct cards of `pool`, in the order drawn.
    static std::vector<SupportCard*> GetRandomDistinctCards(const std::vector<SupportCard*>& pool,
                                                            int count);
    void InitCardForUnit(SupportCard* card, Unit* targetUnit, const std::vector<Unit*>& allies,
                         const std::vector<Unit*>& enemies);
    void InitCardForAllExistingUnits(SupportCard* card);
    void RemoveUnitFromTracking(Unit* unit);

    // Steps of the support-card tutorial.
    void ShowSupportCardPanelTutorial();
    void RerollSupportCardTutorial();
    void BeforeRerollSupportCardTutorial();
    void BeforeChooseSupportCardTutorial();
    void PickCardTutorial();
    // 2.4 s of real time later: the screen blocker off and the dialog shown and started.
    void ShowInformationAboutSupportCardTutorial(DialogTutorial* tutorial);
    void WaitToPauseTimeScale(float delayTime);

protected:
    void OnStarted() override;
    void Tick() override;

private:
    // Opens a panel of `cards` under `parent`; null when there is no template or parent.
    SupportCardPanel* OpenPanel(Transform* parent, const std::vector<SupportCard*>& cards);
    // The first panel of the popup stack.
    SupportCardPanel* ShownPanel() const;
    void RefreshExpLabel();

    // From a panel's opening until its close report: no second offer opens meanwhile, so the
    // report of a closing panel cannot clear a newer one.
    bool panelOpen_ = false;
};
