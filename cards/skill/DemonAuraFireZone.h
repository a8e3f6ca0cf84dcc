// The fire a star-4 demon leaves at its first strike: for 8 s every enemy fighter that walks in
// burns for half the demon's share of the reference damage a second until it walks out.
#pragma once

#include "cards/skill/SkillZone.h"

class SkillCardDemonAura;
class Vfx;

class DemonAuraFireZone : public SkillZone {
public:
    static constexpr float kLifetime = 8;

    const SkillCardDemonAura* skillCardDemonAura = nullptr;
    const Vfx* burnVfxTemplate = nullptr;

    void Init();

protected:
    void OnAreaEnter(Collider2D* collider) override;
    void OnAreaExit(Collider2D* collider) override;

private:
    Routine DestroyRoutine();
};
