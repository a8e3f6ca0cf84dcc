/*
 * Turns experience collected in battle into offers of support cards and applies the picked ones to
 * units. OnExpCollected banks experience until RequiredExp is reached, then RandomSupportCard
 * opens a panel and charges for it; closing the panel checks the balance again.
 * OnSupportCardPicked records the card, starts its cooldown runtime if it has one and applies it
 * to the living units, while InitCardsForUnit applies the picked cards to a single unit. The
 * waiting and open flags keep two offers from overlapping, and cardInitializedForUnits keeps a
 * card from initialising the same unit life twice. ResetBeforeStartBattle has to run before a
 * battle, since picks, experience and runtimes stay in the controller.
 */
#include "cards/support/SupportCardController.h"

#include "battle/BattleController.h"
#include "battle/screen/BattleState.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Character.h"
#include "battle/weapons/Weapon.h"
#include "cards/support/CooldownSupportCard.h"
#include "cards/support/SupportCard.h"
#include "cards/support/SupportCardInventoryBtn.h"
#include "cards/support/SupportCardPanel.h"
#include "cards/support/SupportCardUI.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "core/time/TimeController.h"
#include "core/tutorial/DialogTutorial.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {
BattleState* Screen() {
    GameStateController* states = GameStateController::CachedInstance();
    return states ? states->battleState.Get() : nullptr;
}

bool InProgress() {
    BattleController* battle = BattleController::CachedInstance();
    return battle && battle->status == BattleStatus::InProgress;
}

// A null layer makes OpenPanel fail, so RandomSupportCard returns before it charges any
// experience.
Transform* PopupLayer() {
    PopupController* popups = PopupController::Instance();
    return popups ? popups->popupCanvas.Get() : nullptr;
}

bool Contains(const std::vector<SupportCard*>& cards, const SupportCard* card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}
}  // namespace

void SupportCardController::OnStarted() {
    if (SupportCardInventoryBtn* button = supportCardInventoryBtn.Get())
        button->GetGameObject()->SetActive(false);
}

// Cooldowns advance only while the battle is in progress, so they stand still before it starts and
// after it ends.
void SupportCardController::Tick() {
    if (cooldownRuntimes.empty() || !InProgress()) return;
    BattleController* battle = BattleController::CachedInstance();
    const float deltaTime = Time::DeltaTime();
    // A trigger may end the battle or clear the list: the tick walks a copy.
    const auto runtimes = cooldownRuntimes;
    for (const auto& runtime : runtimes)
        if (runtime) runtime->Tick(deltaTime, battle->allies, battle->enemies);
}

void SupportCardController::ResetBeforeStartBattle() {
    cooldownRuntimes.clear();
    cardInitializedForUnits.clear();
    pickedCards.clear();
    selectionsInCurrentAge = 0;
    currentExp = 0;
    // Goes over the whole card list and not just the picks, because the cards are shared assets
    // that keep run-time state from one battle to the next.
    for (SupportCard* card : supportCards)
        if (card) card->ResetBeforeStartBattle();
}

void SupportCardController::InitSupportCardsBtn() {
    if (SupportCardInventoryBtn* button = supportCardInventoryBtn.Get())
        button->GetGameObject()->SetActive(unlockCondition && unlockCondition->Unlocked());
}

// Experience that arrives after the last allowed pick is dropped. Experience that arrives while a
// panel is up is still banked, and OnSupportCardPanelClosed spends it later.
void SupportCardController::OnExpCollected(int64_t expAmount) {
    if (selectionsInCurrentAge >= MAX_SELECTIONS_PER_AGE) return;
    currentExp += expAmount;
    const SupportCardPanel* panel = supportCardPanel.Get();
    if (isWaitingForCardSelection || panelOpen_ || (panel && panel->panelShowing)) return;
    const int64_t required = RequiredExp();
    if (currentExp >= required) RandomSupportCard(PopupLayer(), required);
}

// Returns the share still missing, not the share gained: with 30 collected of 120 required it
// gives 0.75, and 0 once the requirement is met. The clamp matters while a panel is open, when
// banked experience can exceed the requirement and the raw share would turn negative.
float SupportCardController::GetExpCollectedPercentage() const {
    if (selectionsInCurrentAge >= MAX_SELECTIONS_PER_AGE) return 0;
    const float share = 1.0f - static_cast<float>(currentExp) / static_cast<float>(RequiredExp());
    return std::clamp(share, 0.0f, 1.0f);
}

void SupportCardController::RefreshExpLabel() {
    if (BattleState* screen = Screen()) {
        screen->SetExpCollectedText(2);
        screen->SetExpCollected();
    }
}

// Each early return leaves currentExp untouched, so an offer that can't be shown costs nothing and
// can be tried again at the next collection.
void SupportCardController::RandomSupportCard(Transform* spawnPanelTransform, int64_t requiredExp) {
    if (!unlockCondition || !unlockCondition->Unlocked() || !InProgress()) return;
    const SupportCardPanel* open = supportCardPanel.Get();
    if (isWaitingForCardSelection || panelOpen_ || (open && open->panelShowing)) return;
    RefreshExpLabel();
    std::vector<SupportCard*> pool;
    for (SupportCard* card : supportCards)
        if (card && !Contains(pickedCards, card) && ArePrerequisitesMet(card)) pool.push_back(card);
    // Fewer than three cards are offered when the pool is smaller than that.
    lastOfferedCards = GetRandomDistinctCards(pool, 3);
    if (lastOfferedCards.empty()) return;
    if (!OpenPanel(spawnPanelTransform, lastOfferedCards)) return;
    isWaitingForCardSelection = true;
    // Subtracts the price instead of zeroing, so the surplus counts toward the next offer: 130
    // collected at a price of 100 leaves 30.
    currentExp -= requiredExp;
}

SupportCardPanel* SupportCardController::OpenPanel(Transform* parent,
                                                   const std::vector<SupportCard*>& cards) {
    if (!supportCardPanelTemplate || !parent) return nullptr;
    SupportCardPanel* panel = Instantiate(supportCardPanelTemplate, parent->GetGameObject());
    if (!panel) return nullptr;
    supportCardPanel.Reset(panel);
    // Set before Open and Init, so that experience collected as a result of either call can't
    // start a second offer.
    panelOpen_ = true;
    panel->Open();
    panel->Init(cards);
    return panel;
}

// The needed cards must all have been picked in this battle. A card with no prerequisites passes
// at once.
bool SupportCardController::ArePrerequisitesMet(const SupportCard* card) const {
    if (!card) return false;
    for (const SupportCard* needed : card->prerequisiteCards)
        if (!Contains(pickedCards, needed)) return false;
    return true;
}

// Draws without replacement from a copy, so the caller's pool stays intact. For a pool of five and
// a count of three, the index ranges over 5, then 4, then 3 cards; this needs Random::Range to
// exclude its upper bound.
std::vector<SupportCard*> SupportCardController::GetRandomDistinctCards(
    const std::vector<SupportCard*>& pool, int count) {
    std::vector<SupportCard*> result;
    if (pool.empty() || count <= 0) return result;
    std::vector<SupportCard*> left = pool;
    const size_t draws = std::min(static_cast<size_t>(count), left.size());
    for (size_t i = 0; i < draws; ++i) {
        const int at = Random::Range(0, static_cast<int>(left.size()));
        result.push_back(left[static_cast<size_t>(at)]);
        left.erase(left.begin() + at);
    }
    return result;
}

// Bans the picked cards and the latest offer only, so a card from the offer before that can return
// on a second reroll. No experience is charged. With nothing left to draw, the panel keeps the
// cards it shows.
void SupportCardController::RerollSupportCard() {
    if (!unlockCondition || !unlockCondition->Unlocked() || lastOfferedCards.empty()) return;
    std::vector<SupportCard*> banned = pickedCards;
    banned.insert(banned.end(), lastOfferedCards.begin(), lastOfferedCards.end());
    std::vector<SupportCard*> pool;
    for (SupportCard* card : supportCards)
        if (card && !Contains(banned, card) && ArePrerequisitesMet(card)) pool.push_back(card);
    lastOfferedCards = GetRandomDistinctCards(pool, 3);
    if (lastOfferedCards.empty()) return;
    if (SupportCardPanel* panel = supportCardPanel.Get()) panel->Init(lastOfferedCards);
}

// A repeated pick is ignored, so a card counts once toward the limit and gets at most one runtime.
// The card is recorded before it is applied, so a unit spawned by its Init already finds it among
// the picks.
void SupportCardController::OnSupportCardPicked(SupportCard* card) {
    if (!card || Contains(pickedCards, card)) return;
    pickedCards.push_back(card);
    isWaitingForCardSelection = false;
    selectionsInCurrentAge += 1;
    card->OnSupportCardPicked();
    if (auto* cooldown = dynamic_cast<CooldownSupportCard*>(card))
        if (std::shared_ptr<CooldownSupportCardRuntime> runtime = cooldown->CreateRuntime())
            cooldownRuntimes.push_back(std::move(runtime));
    InitCardForAllExistingUnits(card);
}

// The flags must be cleared before RandomSupportCard is called, as it refuses to run while either
// is set. This lets a large balance open several offers in turn, one per closed panel.
void SupportCardController::OnSupportCardPanelClosed() {
    supportCardPanel.Reset();
    isWaitingForCardSelection = false;
    panelOpen_ = false;
    if (selectionsInCurrentAge >= MAX_SELECTIONS_PER_AGE) return;
    const int64_t required = RequiredExp();
    if (currentExp >= required) RandomSupportCard(PopupLayer(), required);
}

// Cards that affect only new units are skipped here and reach units through InitCardsForUnit
// instead.
void SupportCardController::InitCardForAllExistingUnits(SupportCard* card) {
    BattleController* battle = BattleController::CachedInstance();
    if (!card || !battle || card->OnlyAffectNewUnits()) return;
    // Copies: an Init may spawn or remove units.
    const std::vector<Unit*> allies = battle->allies.Units();
    const std::vector<Unit*> enemies = battle->enemies.Units();
    for (Unit* unit : allies)
        if (unit && !unit->isDeath) InitCardForUnit(card, unit, battle->allies, battle->enemies);
    // The two lists swap places for enemies: the first one passed is the unit's own side.
    for (Unit* unit : enemies)
        if (unit && !unit->isDeath) InitCardForUnit(card, unit, battle->enemies, battle->allies);
    if (BaseAlly* base = battle->baseAlly.Get())
        InitCardForUnit(card, base, battle->allies, battle->enemies);
    if (BaseEnemy* base = battle->baseEnemy.Get())
        InitCardForUnit(card, base, battle->enemies, battle->allies);
}

void SupportCardController::InitCardsForUnit(Unit* targetUnit, const std::vector<Unit*>& allies,
                                             const std::vector<Unit*>& enemies) {
    // A card's Init may spawn units, which come back here; the list only grows at a pick.
    const std::vector<SupportCard*> cards = pickedCards;
    for (SupportCard* card : cards) InitCardForUnit(card, targetUnit, allies, enemies);
}

// Init runs once per card and unit life, whereas OnInitializedForUnit runs on every call,
// including repeated ones.
void SupportCardController::InitCardForUnit(SupportCard* card, Unit* targetUnit,
                                            const std::vector<Unit*>& allies,
                                            const std::vector<Unit*>& enemies) {
    if (!card || !targetUnit) return;
    std::vector<UnitLife>& lives = cardInitializedForUnits[card];
    // Keyed by the unit's life: a unit that left without dying (despawned) and came back from
    // the pool is a new life and gets the card again.
    std::erase_if(lives, [](const UnitLife& life) { return !life.Get(); });
    const bool initialized = std::any_of(
        lives.begin(), lives.end(), [targetUnit](const UnitLife& l) { return l.Is(targetUnit); });
    if (!initialized) {
        card->Init(targetUnit, allies, enemies);
        lives.emplace_back(targetUnit);
        // The handler holds Refs and not raw pointers, since it stays on the unit and may fire
        // when the controller is gone.
        Ref<SupportCardController> self(this);
        Ref<Unit> unit(targetUnit);
        targetUnit->onDie.Add([self, unit] {
            if (SupportCardController* controller = self.Get())
                controller->RemoveUnitFromTracking(unit.Get());
        });
    }
    card->OnInitializedForUnit(targetUnit);
}

// Removes the unit from the records of every card, along with lives that have already ended. Cards
// left with no lives lose their entry, and the loop continues from the iterator that erase
// returns.
void SupportCardController::RemoveUnitFromTracking(Unit* unit) {
    if (!unit) return;
    for (auto it = cardInitializedForUnits.begin(); it != cardInitializedForUnits.end();) {
        std::erase_if(it->second,
                      [unit](const UnitLife& life) { return life.Is(unit) || !life.Get(); });
        it = it->second.empty() ? cardInitializedForUnits.erase(it) : std::next(it);
    }
}

// Passes each stat its own base value again together with its limits, such as 0 to 55 for dodge
// and 0.2 to 2.5 for attack speed. Units that are not a Character, and characters flagged
// isCharacterCloneStat, are left alone.
void SupportCardController::RecalculateStatsForUnit(Unit* unit) {
    auto* character = dynamic_cast<Character*>(unit);
    if (!character || character->isCharacterCloneStat) return;
    auto reset = [](Stat& stat, float min, float max) {
        stat.ResetBaseValue(stat.GetBaseValue(), min, max);
    };
    reset(character->moveSpeed, 0.033f, kLargestStat);
    reset(character->criticalRate, 0, 100);
    reset(character->criticalDamage, 150, kLargestStat);
    reset(character->dodgeRate, 0, 55);
    reset(character->lifeSteal, 0, kLargestStat);
    for (const Ref<Weapon>& w : character->weapons) {
        Weapon* weapon = w.Get();
        if (!weapon) continue;
        reset(weapon->damage, 0, kLargestStat);
        reset(weapon->attackRange, 0, kLargestStat);
        reset(weapon->attackSpeed, 0.2f, 2.5f);
    }
}

// Searches the popup stack instead of using supportCardPanel, and returns the first card panel it
// meets.
SupportCardPanel* SupportCardController::ShownPanel() const {
    PopupController* popups = PopupController::Instance();
    if (!popups) return nullptr;
    for (const Ref<BigPopup>& entry : popups->Stack())
        if (auto* panel = dynamic_cast<SupportCardPanel*>(entry.Get())) return panel;
    return nullptr;
}

// Shows fixed cards, at most two from tutorialCards plus debuffCard, without charging experience.
// The screen block set here is lifted by the delayed call in
// ShowInformationAboutSupportCardTutorial.
void SupportCardController::ShowSupportCardPanelTutorial() {
    if (BattleState* screen = Screen()) screen->SetExpCollectedText(2);
    UIController::SetScreenBlocked(true);
    std::vector<SupportCard*> cards;
    for (size_t i = 0; i < 2 && i < tutorialCards.size(); ++i) cards.push_back(tutorialCards[i]);
    cards.push_back(debuffCard);
    std::erase(cards, nullptr);
    if (SupportCardPanel* panel = OpenPanel(PopupLayer(), cards)) panel->ShowRerollTutorialButton();
}

void SupportCardController::RerollSupportCardTutorial() {
    if (SupportCardPanel* panel = supportCardPanel.Get()) panel->Init(tutorialCardsReroll);
}

void SupportCardController::BeforeRerollSupportCardTutorial() {
    if (SupportCardPanel* panel = ShownPanel())
        if (Button* reroll = panel->rerollTutorialButton.Get())
            reroll->GetGameObject()->SetActive(false);
}

// Hides the icon of the second tile, the same one PickCardTutorial picks, so both need at least
// two spawned tiles.
void SupportCardController::BeforeChooseSupportCardTutorial() {
    SupportCardPanel* panel = ShownPanel();
    if (!panel || panel->spawnedCardUIs.size() < 2) return;
    if (SupportCardUI* tile = panel->spawnedCardUIs[1].Get())
        if (Image* icon = tile->iconImage.Get()) icon->GetGameObject()->SetActive(false);
}

// Picks through the panel, as the tile belongs to it, and not by calling OnSupportCardPicked
// directly.
void SupportCardController::PickCardTutorial() {
    SupportCardPanel* panel = supportCardPanel.Get();
    if (!panel || panel->spawnedCardUIs.size() < 2) return;
    if (SupportCardUI* tile = panel->spawnedCardUIs[1].Get())
        panel->PickCard(tile, tile->supportCard);
}

void SupportCardController::ShowInformationAboutSupportCardTutorial(DialogTutorial* tutorial) {
    Ref<DialogTutorial> dialog(tutorial);
    // Unscaled and on no target: the game is paused and the call outlives the panel.
    Tween::DelayedCall(kInformationDelaySeconds, [dialog] {
        // Unblocks the screen before looking at the dialog, so input returns even if the dialog
        // was destroyed during the delay.
        UIController::SetScreenBlocked(false);
        if (DialogTutorial* live = dialog.Get()) {
            live->GetGameObject()->SetActive(true);
            live->ShowDialog();
        }
    });
}

// The time controller is looked up when the delay ends, so the call captures nothing that could
// expire.
void SupportCardController::WaitToPauseTimeScale(float delayTime) {
    Tween::DelayedCall(delayTime, [] {
        if (TimeController* time = TimeController::Instance()) time->PauseTimeScale();
    });
}
