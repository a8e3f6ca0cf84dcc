// Mysterious Clock: cuts the running cooldowns of the other skill buttons and, from star 1,
// gives food; from star 2 a cut is sometimes longer.
#pragma once

#include "cards/skill/SkillCard.h"

class SkillCardMysteriousClock : public SkillCard {
public:
    float CooldownTime() const override { return 200; }
    // Usable while another button is counting down: a cast with nothing to cut would waste the
    // clock's 200 s.
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons) const override;
    std::string GetEffectLocalizedText() const override;

    // Drawn anew at each call: the upgrade value, sometimes more from star 2.
    float AmountOfTimeIsReduced() const;
    std::string AmountOfTimeIsReducedString() const { return ValueText(); }
    int64_t Food() const;
};
