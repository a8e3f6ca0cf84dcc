// On-hit effects built from designer records and attached to their owner (an attack point, a
// projectile or an effect object template): the area splash and the electric chain with its
// lightning line.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

class GameObject;
class OnAttackHitEffect;

namespace OnHitEffectTemplates {
// Reads `record["effects"]` (absent is fine): each entry is
//   {"kind": "Aoe" | "Electric", "damagePercent": 50, "radius": 0.5 | "size": [w, h],
//    "offset": [x, y], "hitVfx": "<effect name>",
//    electric only: "lineTextures": [...], "lineWidth": 0.04, "lineColor": [r, g, b, a]}
// and becomes a child of `owner` appended to `effects`. A bad entry is skipped with a logged
// error naming `ownerName`; false when any was.
bool AddAll(GameObject* owner, const nlohmann::json& record,
            std::vector<Ref<OnAttackHitEffect>>& effects, const std::string& ownerName);
// One entry; null (logged) when it is not usable.
OnAttackHitEffect* Add(GameObject* owner, const nlohmann::json& entry,
                       const std::string& ownerName);
}  // namespace OnHitEffectTemplates
