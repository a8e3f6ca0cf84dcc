/*
 * Sells spawns of one ally template for battle food and reports them to the daily missions. Init
 * binds the template, and "OnFoodChange" then keeps the button's on/off look current while it is
 * active. SpawnCharacter checks the battle state and the food itself, spawns, pays, counts
 * missions and lastly lets a support card replace the ally. A separate small component plays the
 * press animation and has no part in spawning.
 */
#include "battle/controls/SpawnAllyButton.h"

#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardRushSite.h"
#include "cards/support/SupportCardTheTrojanHorse.h"

#include "battle/BattleController.h"
#include "battle/BattleUI.h"
#include "battle/units/Ally.h"
#include "core/data/DataController.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialController.h"
#include "core/utilities/Utilities.h"
#include "engine/animation/Animator.h"
#include "engine/events/EventBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "live/daily_mission/DailyMissionController.h"

void SpawnAllyButton::Init(Ally* ally) {
    allyTemplate = ally;
    // The cost text is written only here, so a cost that changes later needs another Init to show.
    if (Text* t = foodText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(FoodCost())));
    if (Image* i = characterImage.Get(); i && ally) i->SetSprite(ally->icon);
    UpdateUI();
}

int64_t SpawnAllyButton::FoodCost() const {
    return allyTemplate ? allyTemplate->foodToSummon.GetCalculatedValue() : 0;
}

void SpawnAllyButton::UpdateUI() {
    BattleController* battle = BattleController::CachedInstance();
    // Activation can come before Init has set a template; the look is then left alone until the
    // next call.
    if (!allyTemplate || !battle || !battle->battleUI) return;
    const bool affordable = battle->CurrentFood() >= FoodCost();
    if (ButtonStatus* status = buttonStatus.Get()) status->Init(affordable);
    // The first battle of the game teaches spawning as soon as the food covers a soldier.
    DataController* data = DATA();
    if (affordable && data && data->NumberOfTimePlayBattle() == 0)
        if (TutorialController* tutorials = TutorialController::CachedInstance())
            if (Tutorial* spawn = tutorials->spawnUnitTutorial.Get()) spawn->ShowTutorial();
}

Ally* SpawnAllyButton::SpawnCharacter() {
    BattleController* battle = BATTLE();
    if (!allyTemplate || battle->status != BattleStatus::InProgress) return nullptr;
    const int64_t cost = FoodCost();
    // Checked again at the press, so the spawn does not depend on the button's look being up to
    // date.
    if (battle->CurrentFood() < cost) return nullptr;
    Unit* unit =
        allyTemplate->Spawn(battle->AllySpawnPosition(), battle->charactersTransform.Get(), 0);
    auto* spawned = dynamic_cast<Ally*>(unit);
    if (!spawned) return nullptr;
    // Paid only after the spawn has produced an Ally, so a failed spawn costs no food.
    battle->ChangeFood(-spawned->foodToSummon.GetCalculatedValue());
    DailyMissionController* missions = DAILY_MISSION();
    // Progress 2 moves for every kind, and the switch adds 3, 4 or 5 for kinds 0, 1 and 2. Both
    // happen before a card steps in, so a replaced spawn still counts.
    missions->ChangeProgressValue(2, 1);
    // Missions by kind; two support cards may replace a spawn of kind 0 or 2 (its food stays
    // paid).
    SupportCardController* cards = SUPPORT_CARD();
    switch (spawned->id) {
        case 0:
            missions->ChangeProgressValue(3, 1);
            // The order matters: the soldier is spawned only when the card is set and active, and
            // the paid ally is removed only if that call returns true. Otherwise the ally stays.
            if (supportCardRushSite && cards->IsCardActive(supportCardRushSite) &&
                supportCardRushSite->SpawnSuicideSoldier()) {
                spawned->DespawnCharacter();
                return nullptr;
            }
            break;
        case 1:
            missions->ChangeProgressValue(4, 1);
            break;
        case 2:
            missions->ChangeProgressValue(5, 1);
            // Unlike the card for kind 0, this one reports no result here, so an active card
            // replaces the ally every time.
            if (supportCardTheTrojanHorse && cards->IsCardActive(supportCardTheTrojanHorse)) {
                supportCardTheTrojanHorse->SpawnTrojanHorse();
                spawned->DespawnCharacter();
                return nullptr;
            }
            break;
        default:
            break;
    }
    return spawned;
}

void SpawnAllyButton::OnCreated() {
    if (ButtonStatus* status = buttonStatus.Get())
        if (Button* b = status->button.Get()) {
            Ref<SpawnAllyButton> self(this);
            b->onClick.Add([self] {
                if (SpawnAllyButton* live = self.Get()) live->SpawnCharacter();
            });
        }
}

void SpawnAllyButton::OnActivated() {
    Ref<SpawnAllyButton> self(this);
    foodToken_ = EventBus::StartListening("OnFoodChange", [self] {
        if (SpawnAllyButton* live = self.Get()) live->UpdateUI();
    });
    // Food changes are not heard while inactive, so the look is brought up to date at once.
    UpdateUI();
}

void SpawnAllyButton::OnDeactivated() {
    EventBus::StopListening("OnFoodChange", foodToken_);
    foodToken_ = 0;
}

void SpawnAllyButtonPress::OnPointerDown(PointerEventData&) {
    if (Animator* a = btnAnimator.Get()) a->Play("BtnClick");
    isPointerDown = true;
}

void SpawnAllyButtonPress::OnPointerUp(PointerEventData&) {
    if (Animator* a = btnAnimator.Get()) a->Play("BtnUnclick");
    isPointerDown = false;
}
