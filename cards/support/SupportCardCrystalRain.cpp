/*
 * Each cooldown trigger spawns the template's object and starts the fall on its CrystalRain
 * component; without a template or that component nothing falls.
 */
#include "cards/support/SupportCardCrystalRain.h"

#include "cards/support/CrystalRain.h"
#include "cards/support/SupportCardSpawn.h"

void SupportCardCrystalRain::OnCooldownTriggered(const std::vector<Unit*>&,
                                                 const std::vector<Unit*>&) {
    if (!crystalRainTemplate) return;
    GameObject* shower = SupportCardSpawn::SpawnEffect(crystalRainTemplate->GetGameObject());
    if (auto* rain = shower ? shower->GetComponent<CrystalRain>() : nullptr)
        rain->SpawnCrystalFall();
}
