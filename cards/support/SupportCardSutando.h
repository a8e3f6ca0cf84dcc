// Sutando: every hit of a player fighter stacks attack speed on the weapon that hit (up to a
// limit per fighter), and a melee hit may summon a spirit at the fighter's feet that deals a
// quarter of its best damage and leaves after its attacks. The card's records of fighters and
// spirits hold each unit's life, so a pooled unit back in a new life is never mistaken for the
// old one; they are emptied when a battle starts.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/units/TargetLife.h"
#include "cards/support/SupportCard.h"
#include "engine/core/Routine.h"

class Ally;
class Weapon;

class SupportCardSutando : public SupportCard {
public:
    static constexpr const char* kAttackSpeedId = "Support_Card_Sutando_Attack_Speed";
    // Game-time seconds of the spirit's appearing and vanishing.
    static constexpr double kAppearSeconds = 0.667;
    static constexpr double kDisappearSeconds = 0.433;

    // The spirit; its id marks spirits, which the card does not hook.
    const Ally* sutandoTemplate = nullptr;
    int32_t DefaultEffectChance = 10;
    int32_t fullStackEffectChance = 30;
    int32_t maxBuffAttackSpeedStacks = 5;

    struct FighterStacks {
        UnitLife fighter;
        int32_t stacks = 0;
    };
    struct FighterSpirit {
        UnitLife fighter;
        UnitLife spirit;
    };
    struct SpiritAttacks {
        UnitLife spirit;
        int32_t remaining = 0;
    };
    std::vector<FighterStacks> sutandoAttackSpeedStacks;
    std::vector<FighterSpirit> sutandoInstances;
    std::vector<SpiritAttacks> sutandoRemainingAttacks;

    void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;
    void ResetBeforeStartBattle() override;
    void OnAllyAttackHit(Weapon* weapon, Unit* unitTarget);
    void SummonSutando(Ally* ally);
    void StartSutandoSequence(Ally* sutando);
    void OnSutandoAttackComplete(Ally* sutando);
    void OnAllyDie(Ally* ally);

    // Reads of the records (0 / null when absent).
    int32_t StacksOf(const Ally* ally) const;
    Ally* SpiritOf(const Ally* ally) const;
    int32_t RemainingAttacksOf(const Ally* spirit) const;

private:
    int32_t* RemainingEntry(const Ally* spirit);
    // Run on the battle controller: the card asset cannot run routines itself.
    static Routine SutandoSequence(SupportCardSutando* card, UnitLife spirit);
    static Routine WaitForSutandoAttacksComplete(SupportCardSutando* card, UnitLife spirit);
    // The hooks this card put on each fighter's attack points, to take them off at its death.
    struct HitHooks {
        UnitLife fighter;
        std::vector<std::pair<Ref<Object>, uint64_t>> tokens;
    };
    std::vector<HitHooks> hitHooks_;
};
