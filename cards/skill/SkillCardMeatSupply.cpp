/*
 * Turns the ally fighters into food: each living one adds its summoning cost to a sum and is then
 * killed. A single percentage, rounding and cap are applied to the whole sum after the loop, and
 * the result goes to the battle in one ChangeFood call. The same AllyFighters filter decides
 * whether the card can be used.
 */
#include "cards/skill/SkillCardMeatSupply.h"

#include <algorithm>

#include "battle/BattleController.h"
#include "battle/units/Ally.h"
#include "battle/units/TargetLife.h"
#include "battle/vfx/Vfx.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Random.h"

bool SkillCardMeatSupply::CanUseSkillCard(const std::vector<Unit*>& allies,
                                          const std::vector<Unit*>& enemies,
                                          const SkillCardButtons& buttons) const {
    return !AllyFighters(allies).empty();
}

std::string SkillCardMeatSupply::GetEffectLocalizedText() const {
    return EffectText({{"x", FoodPercentageString()}, {"y", std::to_string(FoodLimit())}});
}

void SkillCardMeatSupply::UseSkillCard(const std::vector<Unit*>& allies,
                                       const std::vector<Unit*>& enemies,
                                       const SkillCardButtons& buttons) const {
    BattleController* battle = BattleController::Instance();
    // Taken before the figurehead is spawned, so the figurehead is not among the sacrificed. Its
    // position is also read now, while the first fighter still stands.
    const std::vector<Ally*> sacrificed = AllyFighters(allies);
    const int32_t star = Star();
    if (star >= 3 && figureheadTemplate && !sacrificed.empty() && battle)
        figureheadTemplate->Spawn(sacrificed.front()->GetTransform()->Position(),
                                  battle->charactersTransform.Get(), 0);
    int64_t sum = 0;
    UIController* ui = UIController::Instance();
    for (Ally* ally : sacrificed) {
        // A death handler of an earlier sacrifice may have taken this one already.
        if (!UnitLife(ally).Get()) continue;
        const int64_t cost = ally->foodToSummon.GetCalculatedValue();
        sum += cost;
        // A 1 in 100 chance per sacrifice. The extra food enters the sum before the percentage,
        // and the floating text below shows the plain cost without it.
        if (star >= 4 && Random::Range(0, 100) == 0) sum += 1;
        if (ui)
            ui->ShowFloatingText(ally->center ? ally->center->GetTransform() : ally->GetTransform(),
                                 ui->foodFloatingTextTemplate, "+ " + std::to_string(cost));
        // Sacrificed allies fall without blood or death effects.
        Ref<Vfx> blood = ally->bloodVfx, death = ally->dieVfx;
        ally->bloodVfx.Reset();
        ally->dieVfx.Reset();
        ally->Die();
        // The effects were cleared just for the Die call; the unit gets its own references back.
        ally->bloodVfx = blood;
        ally->dieVfx = death;
    }
    // Rounding once on the sum keeps the fractions: three costs of 33 at 40 percent give 39.6, so
    // 40, where rounding 13.2 three times would give 39.
    const float food = FoodPercentage() * static_cast<float>(sum) / 100;
    const int64_t rounded = Utilities::RoundTo<int64_t>(food, 0);
    if (battle) battle->ChangeFood(std::min<int64_t>(rounded, FoodLimit()));
}
