/*
 * Moves a meteor down onto the zone, then opens a capsule trigger for a moment to deal the blast.
 * Init starts two independent routines, one for the fall and blast, one for the zone's end. The
 * trigger's enabled flag is the state they share with OnAreaEnter, which hits enemies only while
 * it is on.
 */
#include "cards/skill/MeteoriteFallZone.h"

#include <algorithm>

#include "battle/units/Enemy.h"
#include "cards/skill/MeteoriteBurnZone.h"
#include "cards/skill/SkillCardMeteorite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"

void MeteoriteFallZone::OnCreated() {
    capsuleCollider2D.Reset(GetComponent<CapsuleCollider2D>());
    // Off until the impact, so nothing is hit while the meteor is still in the air.
    if (CapsuleCollider2D* c = capsuleCollider2D.Get()) c->SetEnabled(false);
}

bool MeteoriteFallZone::BlastOpen() const {
    CapsuleCollider2D* c = capsuleCollider2D.Get();
    return c && c->Enabled();
}

void MeteoriteFallZone::Init(const SkillCardMeteorite* card) {
    skillCardMeteorite = card;
    if (GameObject* bullet = meteoriteBullet.Get()) bullet->SetActive(true);
    if (GameObject* boom = meteoriteExplosion.Get()) boom->SetActive(false);
    if (!IsActiveAndEnabled()) return;
    StartRoutine(FallRoutine());
    // Fall and blast take 1.4 + 0.3 = 1.7 s, so the explosion has another 0.5 s to show before the
    // zone goes.
    StartRoutine(DestroyRoutine());
}

Routine MeteoriteFallZone::FallRoutine() {
    const Vector3 from{Random::Range(-6.0f, 6.0f), 7.5f, 0};
    const Vector3 to{0, 0.2f, 0};
    double start = Time::GameTime();
    while (true) {
        // Halfway, at 0.7 s, k is 0.5 and InQuad makes it 0.25, so the height is 7.5 - 7.3 * 0.25
        // = 5.675: slow at first, then faster.
        const float k =
            std::min(1.0f, static_cast<float>((Time::GameTime() - start) / kFallSeconds));
        if (GameObject* bullet = meteoriteBullet.Get())
            bullet->GetTransform()->SetLocalPosition(
                Vector3::Lerp(from, to, Evaluate(Ease::InQuad, k)));
        // Tested after the move, so the meteor reaches its end point exactly even if a long frame
        // jumps past the fall time.
        if (k >= 1) break;
        co_await NextFrame();
    }
    if (GameObject* bullet = meteoriteBullet.Get()) bullet->SetActive(false);
    if (GameObject* boom = meteoriteExplosion.Get()) boom->SetActive(true);
    if (CapsuleCollider2D* c = capsuleCollider2D.Get()) c->SetEnabled(true);
    const SkillCardMeteorite* card = skillCardMeteorite;
    if (card && card->Star() >= 4)
        if (MeteoriteBurnZone* patch = SkillCard::SpawnAtPoint(card->meteoriteFireZoneTemplate,
                                                               GetTransform()->Position())) {
            patch->Init(card);
            patch->GetTransform()->SetLocalScale(card->Size());
        }
    co_await WaitForSeconds(kBlastSeconds);
    if (CapsuleCollider2D* c = capsuleCollider2D.Get()) c->SetEnabled(false);
}

Routine MeteoriteFallZone::DestroyRoutine() {
    co_await WaitForSeconds(kLifetime);
    ::Destroy(GetGameObject());
}

void MeteoriteFallZone::OnAreaEnter(Collider2D* collider) {
    const SkillCardMeteorite* card = skillCardMeteorite;
    auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider));
    if (!card || !enemy || enemy->isDeath || !BlastOpen()) return;
    // Once per blast, even for an enemy that steps out and in again while it is open.
    if (std::any_of(hit_.begin(), hit_.end(), [enemy](const UnitLife& l) { return l.Is(enemy); }))
        return;
    // Recorded before the damage, and as a life, so the same enemy object in a later life would
    // not count as already hit.
    hit_.emplace_back(enemy);
    enemy->TakeDamage(SkillCard::ReferenceDamage() * card->DamagePercent() / 100, false);
    // The damage may just have killed it, and a dead enemy is not stunned.
    if (card->Star() >= 2 && !enemy->isDeath)
        enemy->OnStun(SkillCardMeteorite::kEffectId, 3, card->stunVfxTemplate, nullptr);
}
