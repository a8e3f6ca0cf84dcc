/*
 * Runs the two bases from spawn to ruin. Damage on either base goes through BaseTakeDamage, which
 * checks the base and the battle first, and death goes through BaseDie, which takes the base out
 * of its side's list and out of the controller. OnDestruction plays the collapse as a separate
 * step and reports through a callback once the sprites have moved. The ally and enemy classes
 * supply their own side's list and set-up.
 */
#include "battle/units/BaseUnit.h"

#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleController.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/units/UnitSpriteRenderer.h"
#include "battle/vfx/Vfx.h"
#include "cards/support/SupportCardController.h"
#include "core/audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/render/Camera.h"

// The position is set before Init so that the set-up sees the base in its place. A lifespan of
// zero or less means no time limit.
Unit* BaseUnit::Spawn(Vector3 pos, Transform* parent, float lifespan) const {
    BaseUnit* copy = Instantiate(this, parent ? parent->GetGameObject() : nullptr);
    if (!copy) return nullptr;
    copy->GetTransform()->SetPosition(pos);
    copy->Init();
    if (lifespan > 0) copy->DieAfterTime(lifespan);
    return copy;
}

void BaseUnit::UpdateHealthBar() {
    Unit::UpdateHealthBar();
    if (HealthBar* bar = healthBar.Get()) bar->SetAmountText(health.GetCurrentValue());
}

void BaseUnit::TakeDameEffect() {
    PlayBodyFlash();
    if (Transform* sprites = spritesTransform.Get())
        for (GameObject* child : sprites->GetGameObject()->Children())
            if (auto* flash = child->GetComponent<UnitSpriteRenderer>()) flash->PlayFlashEffect();
}

bool BaseUnit::BattleAcceptsDamage() const {
    BattleController* battle = BattleController::CachedInstance();
    // With no battle controller at all, damage is let through.
    return !battle || battle->status == BattleStatus::InProgress;
}

void BaseUnit::BaseTakeDamage(float damageAmount, bool isCritical) {
    if (!IsTargetable() || isDeath || !BattleAcceptsDamage()) return;
    ApplyDamage(damageAmount, isCritical, true);
}

void BaseUnit::BaseDie(UnitList& ownSide, bool isAllyBase) {
    if (isDeath) return;
    // The flag is set before onDie runs, so a handler that causes another death call is turned
    // back by the check above. The handlers still find the base in its list and in the controller,
    // as both are cleared afterwards.
    isDeath = true;
    if (!onDie.Empty()) onDie.Invoke();
    onDie.Clear();
    onBeforeTakeDamage.Clear();
    onAfterTakeDamage.Clear();
    ownSide.Remove(this);
    if (BattleController* battle = BattleController::CachedInstance()) {
        // The controller's reference is cleared only if it still points at this base, so another
        // base put there stays.
        if (isAllyBase && battle->baseAlly.Get() == this) battle->baseAlly.Reset();
        if (!isAllyBase && battle->baseEnemy.Get() == this) battle->baseEnemy.Reset();
    }
    Unit::ResetWhenDie();
}

void BaseUnit::OnDestruction(std::function<void()> onComplete) {
    if (!baseBreakVfx.empty())
        if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(baseBreakVfx);
    SetHealthBarShown(false);
    if (destructionVfxTemplate) {
        Transform* at = destructionVfxTransform.Get();
        GameObject* parent = at && at->Parent() ? at->Parent()->GetGameObject() : nullptr;
        if (GameObject* boom = Instantiate(*destructionVfxTemplate, parent)) {
            boom->GetTransform()->SetPosition(at ? at->Position() : GetTransform()->Position());
            if (Vfx* v = boom->GetComponent<Vfx>(); v && v->destroyDelayTime > 0)
                v->DestroyAfter(v->destroyDelayTime);
        }
    }
    if (Camera* camera = Camera::Main()) camera->Shake(1, 0.2f, 12, 90, true);
    if (SpriteRenderer* body = bodySprite.Get(); body && !ruinedSprite.empty())
        body->sprite = ruinedSprite;
    Transform* sprites = spritesTransform.Get();
    Transform* to = destructionTransform.Get();
    // With nothing to move, or on an inactive base, the callback runs at once so that the caller
    // is not left waiting.
    if (!sprites || !to || !IsActiveAndEnabled()) {
        if (onComplete) onComplete();
        return;
    }
    StartRoutine(MoveSprites(to->Position(), 1, std::move(onComplete)));
}

Routine BaseUnit::MoveSprites(Vector3 to, float duration, std::function<void()> onComplete) {
    // OnDestruction has already checked that the sprites exist; after each wait they are looked up
    // again, as they may have been destroyed meanwhile.
    Vector3 from = spritesTransform->Position();
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        // The fraction is capped at 1, so a last frame that reaches 1.05 seconds of a 1-second
        // move still ends exactly on the target.
        if (Transform* sprites = spritesTransform.Get())
            sprites->SetPosition(Vector3::Lerp(from, to, std::min(1.0f, elapsed / duration)));
    }
    if (onComplete) onComplete();
}

void BaseAlly::OnActivated() {
    Unit::OnActivated();
    upgradeToken_ =
        EventBus::StartListening("OnUpgradeBaseHealth", [this] { OnUpgradeBaseHealth(); });
}

void BaseAlly::OnDeactivated() {
    Unit::OnDeactivated();
    // Pairs with OnActivated, so the base listens for upgrades only while it is active.
    EventBus::StopListening("OnUpgradeBaseHealth", upgradeToken_);
    upgradeToken_ = 0;
}

UnitList* BaseAlly::OwnSideList() const {
    return &BattleController::Instance()->allies;
}

void BaseAlly::OnUpgradeBaseHealth() {
    health.Init(0, kLargestStat);
    if (HealthBar* bar = healthBar.Get()) bar->SetAmountText(health.GetCalculatedBaseValue());
}

void BaseAlly::Init() {
    Unit::Init();
    BattleController* battle = BattleController::Instance();
    battle->allies.push_back(this);
    if (HealthBar* bar = healthBar.Get()) bar->SetAmountText(health.GetCalculatedBaseValue());
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->InitCardsForUnit(this, battle->allies, battle->enemies);
}

void BaseAlly::InitStats() {
    Unit::InitStats();
    health.Init(0, kLargestStat);
}

void BaseAlly::Die() {
    BaseDie(BattleController::Instance()->allies, true);
}

void BaseAlly::TakeDamage(float damageAmount, bool isCritical) {
    BaseTakeDamage(damageAmount, isCritical);
}

UnitList* BaseEnemy::OwnSideList() const {
    return &BattleController::Instance()->enemies;
}

void BaseEnemy::Init() {
    Unit::Init();
    BattleController::Instance()->enemies.push_back(this);
    Vector3 s = GetTransform()->LocalScale();
    // The enemy base is mirrored through its x scale. A second Init on the same object would turn
    // it back.
    s.x = -s.x;
    GetTransform()->SetLocalScale(s);
    // The bar and its number read left to right whichever way the base faces.
    if (HealthBar* bar = healthBar.Get()) {
        Vector3 b = bar->GetTransform()->LocalScale();
        // The bar's x takes the same sign as the base's, so the two cancel out: with the base at
        // -1 and the bar at 0.5, the bar becomes -0.5 and appears as +0.5.
        b.x = -std::abs(b.x) * (s.x < 0 ? 1 : -1);
        bar->GetTransform()->SetLocalScale(b);
    }
    for (LootItem& loot : lootItems) loot.Init(this);
    BattleController* battle = BattleController::Instance();
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->InitCardsForUnit(this, battle->enemies, battle->allies);
}

void BaseEnemy::Die() {
    BaseDie(BattleController::Instance()->enemies, false);
}

void BaseEnemy::TakeDamage(float damageAmount, bool isCritical) {
    BaseTakeDamage(damageAmount, isCritical);
}
