/*
 * Connects units to the loot counters. When a unit initialises, its kind picks a damage or death
 * hook by the unit's dynamic type; the hook later reads the stat, rounds it and calls the kind's
 * spawn method. That method credits the running total first and then sends a drop, whose landing
 * refreshes the display. The hooks hold plain pointers to the unit, its stat and the kind, so
 * these must live as long as the callbacks can run; landing code goes through Ref and checks
 * again, since the screen may be gone by then.
 */
#include "progression/loot/LootKinds.h"

#include <cmath>

#include "battle/BattleController.h"
#include "battle/screen/BattleState.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "cards/support/SupportCardController.h"
#include "core/screens/GameStateController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "live/events/SurvivalEventController.h"
#include "progression/items/Item.h"
#include "progression/loot/ItemDrop.h"

namespace {
// The cached screen is tried first and the object search is only the fallback; callers must still
// handle null.
BattleState* CampaignScreen() {
    if (GameStateController* states = GameStateController::CachedInstance())
        if (BattleState* screen = states->battleState.Get()) return screen;
    return FindObjectOfType<BattleState>();
}

// Drops start at the unit's attack point, or at its own transform when it has none.
Transform* AttackPoint(Unit* unit) {
    if (UnitPoint* point = unit->attackTo.Get()) return point->GetTransform();
    return unit->GetTransform();
}

std::string Formatted(int64_t amount) {
    return Utilities::ConvertNumber(static_cast<double>(amount));
}
}  // namespace

namespace loot_detail {
int64_t RoundAmount(float value) {
    return static_cast<int64_t>(std::llround(static_cast<double>(value)));
}

void HookBaseDamage(Unit* unit, Stat* amountStat, SpawnDrop spawn) {
    unit->onBeforeTakeDamage.Add([unit, amountStat, spawn = std::move(spawn)](float damage) {
        const float left = unit->health.GetCurrentValue();
        // Caps overkill: with 30 health left, a hit of 50 pays for 30, while a hit of 20 pays for
        // 20. `damage` is this callback's own copy, so the cap does not change the hit itself.
        // Health must still be at its value before the hit, or the cap would be wrong.
        if (left - damage <= 0) damage = left;
        amountStat->ResetBaseValue(damage, 1, kNoStatBound);
        spawn(AttackPoint(unit), RoundAmount(amountStat->GetCalculatedBaseValue()));
    });
}

void HookEnemyDeath(Unit* unit, Stat* amountStat, SpawnDrop spawn) {
    unit->onDie.Add([unit, amountStat, spawn = std::move(spawn)] {
        // The stat is read when the unit dies, not when it is hooked, so changes made in between
        // count.
        spawn(AttackPoint(unit), RoundAmount(amountStat->GetCalculatedBaseValue()));
    });
}

Vector3 CounterWorldPoint(const Text* counter) {
    // Without a counter the drop flies to the world origin; without a rect or canvas it flies to
    // the counter's own transform position.
    if (!counter) return {};
    const RectTransform* rect = counter->GetGameObject()->GetComponent<RectTransform>();
    Canvas* canvas = Canvas::Of(counter->GetGameObject());
    if (!rect || !canvas) return counter->GetTransform()->Position();
    return Canvas::CanvasToWorldPoint(canvas->CanvasRect(rect).Center());
}

void SendDrop(const Item* item, Transform* startPos, const Text* counter,
              std::function<void()> onLanded) {
    // Every early return here is silent and `onLanded` never runs, so callers must not leave the
    // crediting of their totals to it.
    if (!item || !item->itemDropTemplate || !startPos) return;
    const ItemDrop* drop = item->itemDropTemplate->GetComponent<ItemDrop>();
    if (!drop) return;
    // Called on the template itself, which spawns a copy and stays where it is.
    drop->Init(startPos->Position(), CounterWorldPoint(counter), std::move(onLanded));
}
}  // namespace loot_detail

using namespace loot_detail;

void LootCoin::Init(Unit* unit, Stat* amountStat) const {
    if (!unit) return;
    auto spawn = [this](Transform* at, int64_t amount) { SpawnCoinDrop(at, amount); };
    // The base test comes first, so a unit matching both types would pay by damage only. Units
    // matching neither get no hook.
    if (dynamic_cast<BaseEnemy*>(unit))
        HookBaseDamage(unit, amountStat, spawn);
    else if (dynamic_cast<Enemy*>(unit))
        HookEnemyDeath(unit, amountStat, spawn);
}

void LootCoin::SpawnCoinDrop(Transform* startPos, int64_t coinAmount) const {
    BattleState* screen = CampaignScreen();
    if (!screen) return;
    // Credited before the drop is sent, because SendDrop may return without spawning anything.
    screen->coinsCollected += coinAmount;
    Ref<BattleState> live(screen);
    SendDrop(item, startPos, screen->coinsCollectedText.Get(), [live] {
        // Shows the running total, not this drop's share: from 0, with two drops of 5 in flight,
        // the first landing already shows 10.
        if (BattleState* s = live.Get())
            if (Text* t = s->coinsCollectedText.Get()) t->SetText(Formatted(s->coinsCollected));
    });
}

void LootSupportCardExp::Init(Unit* unit, Stat* amountStat) const {
    // A null unit fails the cast too, so it needs no check of its own.
    if (!dynamic_cast<Enemy*>(unit)) return;
    // Decided once, when the enemy initialises: unlocking the cards mid-life adds nothing.
    SupportCardController* cards = SupportCardController::CachedInstance();
    if (!cards || !cards->unlockCondition || !cards->unlockCondition->Unlocked()) return;
    HookEnemyDeath(unit, amountStat,
                   [this](Transform* at, int64_t amount) { SpawnExpDrop(at, amount); });
}

void LootSupportCardExp::SpawnExpDrop(Transform* startPos, int64_t expAmount) const {
    BattleState* screen = CampaignScreen();
    if (!screen) return;
    screen->expCollected += expAmount;
    Ref<BattleState> live(screen);
    SendDrop(item, startPos, screen->enemyExpCollectedText.Get(), [live, expAmount] {
        BattleController* battle = BattleController::CachedInstance();
        // The screen's total grew at spawn, but the card controller gets the experience only here,
        // on landing, and only while the battle is in progress.
        if (!battle || battle->status != BattleStatus::InProgress) return;
        if (SupportCardController* cards = SupportCardController::CachedInstance())
            cards->OnExpCollected(expAmount);
        if (BattleState* s = live.Get()) s->SetExpCollected();
    });
}

void LootSurvivalEventCoin::Init(Unit* unit, Stat* amountStat) const {
    if (!unit) return;
    auto spawn = [this](Transform* at, int64_t amount) { SpawnCoinDrop(at, amount); };
    if (dynamic_cast<BaseEnemy*>(unit))
        HookBaseDamage(unit, amountStat, spawn);
    else if (dynamic_cast<Enemy*>(unit))
        HookEnemyDeath(unit, amountStat, spawn);
}

void LootSurvivalEventCoin::SpawnCoinDrop(Transform* startPos, int64_t coinAmount) const {
    SurvivalEventController* survival = SurvivalEventController::CachedInstance();
    if (!survival) return;
    // The total lives on the event controller, not on the campaign screen, so this kind pays
    // nothing when no such controller exists.
    survival->coinsCollected += coinAmount;
    Ref<SurvivalEventController> live(survival);
    SendDrop(item, startPos, survival->coinsCollectedText.Get(), [live] {
        if (SurvivalEventController* s = live.Get())
            if (Text* t = s->coinsCollectedText.Get()) t->SetText(Formatted(s->coinsCollected));
    });
}

void LootSurvivalEventExp::Init(Unit* unit, Stat* amountStat) const {
    if (!dynamic_cast<Enemy*>(unit)) return;
    HookEnemyDeath(unit, amountStat,
                   [this](Transform* at, int64_t amount) { SpawnExpDrop(at, amount); });
}

void LootSurvivalEventExp::SpawnExpDrop(Transform* startPos, int64_t expAmount) const {
    SurvivalEventController* survival = SurvivalEventController::CachedInstance();
    if (!survival) return;
    // The controller receives the experience at spawn, so a level-up does not wait for the flight;
    // landing only refreshes the texts.
    survival->CheckLevelUp(expAmount);
    Ref<SurvivalEventController> live(survival);
    SendDrop(item, startPos, survival->expAmountText.Get(), [live] {
        if (SurvivalEventController* s = live.Get()) s->UpdateExpTexts();
    });
}
