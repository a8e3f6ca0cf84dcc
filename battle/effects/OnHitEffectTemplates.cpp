/*
 * Builds on-hit effect objects from JSON records. AddAll walks the "effects" list and hands its
 * entries to Add, which validates one, creates a child object with a trigger collider, attaches
 * the matching effect component and fills in its fields. Weapon and target are not set here: the
 * effect receives them later through Init.
 */
#include "battle/effects/OnHitEffectTemplates.h"

#include "battle/content/BattleTemplates.h"
#include "battle/content/JsonFields.h"
#include "battle/effects/OnAttackHitAoe.h"
#include "battle/laser/LineCtrller.h"
#include "battle/vfx/Vfx.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"

namespace {
using json_fields::Col;
using json_fields::Num;

using json = nlohmann::json;

// A missing field and one of the wrong type both give an empty string, so callers need a single
// check.
std::string Str(const json& j, const char* name) {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// On false `out` is untouched, so a caller's default survives; elements beyond the second are
// ignored.
bool Pair(const json& j, const char* name, Vector2& out) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

}  // namespace

OnAttackHitEffect* OnHitEffectTemplates::Add(GameObject* owner, const json& entry,
                                             const std::string& ownerName) {
    if (!owner || !entry.is_object()) {
        Log::Error("{}: an on-hit effect entry is not a record; skipped", ownerName);
        return nullptr;
    }
    const std::string kind = Str(entry, "kind");
    // Kind and percent are checked before the object is created, so a rejected entry leaves no
    // half-built child under the owner.
    if (kind != "Aoe" && kind != "Electric") {
        Log::Error("{}: unknown on-hit effect kind '{}'; skipped", ownerName, kind);
        return nullptr;
    }
    const float percent = Num(entry, "damagePercent", 50);
    // Written as a negated comparison so that NaN is refused as well; 0 is accepted.
    if (!(percent >= 0)) {
        Log::Error("{}: on-hit effect damagePercent {} must not be negative; skipped", ownerName,
                   percent);
        return nullptr;
    }
    GameObject* o = GameObject::Create("OnHit_" + kind, owner);
    Vector2 offset{};
    // The result can be ignored: without a valid offset the zero vector stays and the area is
    // centred on the owner.
    Pair(entry, "offset", offset);
    o->GetTransform()->SetLocalPosition({offset.x, offset.y, 0});
    auto* area = o->AddComponent<Collider2D>();
    area->isTrigger = true;
    Vector2 size;
    // A valid "size" wins over "radius": with both given the area is a box and the radius is not
    // read.
    if (Pair(entry, "size", size)) {
        area->shape = ColliderShape::Box;
        area->size = size;
    } else {
        area->shape = ColliderShape::Circle;
        area->radius = Num(entry, "radius", 0.5f);
    }
    OnAttackHitAoe* effect = nullptr;
    if (kind == "Electric") {
        auto* electric = o->AddComponent<OnAttackHitElectric>();
        GameObject* lineObject = GameObject::Create("ElectricLine", o);
        auto* line = lineObject->AddComponent<LineRenderer>();
        line->startWidth = line->endWidth = Num(entry, "lineWidth", 0.04f);
        Color c = Col(entry, "lineColor", {0.6f, 0.85f, 1, 1});
        line->SetColors(c, c);
        line->sortingOrder = 45;
        auto* ctrl = lineObject->AddComponent<LineCtrller>();
        ctrl->lineRenderer = line;
        if (auto t = entry.find("lineTextures"); t != entry.end() && t->is_array())
            for (auto& name : *t)
                if (name.is_string()) ctrl->textures.push_back(name.get<std::string>());
        // Also reached when the list held no strings. It guarantees at least one name, which the
        // front() call below relies on.
        if (ctrl->textures.empty())
            ctrl->textures = {"electric_0", "electric_1", "electric_2", "electric_3"};
        line->material.mainTexture = ctrl->textures.front();
        electric->electricLine = ctrl;
        effect = electric;
    } else {
        effect = o->AddComponent<OnAttackHitAoe>();
    }
    effect->damagePercent = percent;
    effect->aoeCollider2d = area;
    // An unknown name is logged but does not reject the entry: the effect is still returned, with
    // no hit effect, and AddAll does not count it as a failure.
    if (std::string vfx = Str(entry, "hitVfx"); !vfx.empty()) {
        effect->hitVfx = const_cast<Vfx*>(BattleTemplates::FindVfx(vfx));
        if (!effect->hitVfx)
            Log::Error("{}: unknown effect '{}' for an on-hit hitVfx", ownerName, vfx);
    }
    return effect;
}

bool OnHitEffectTemplates::AddAll(GameObject* owner, const json& record,
                                  std::vector<Ref<OnAttackHitEffect>>& effects,
                                  const std::string& ownerName) {
    auto list = record.find("effects");
    if (list == record.end()) return true;
    if (!list->is_array()) {
        Log::Error("{}: \"effects\" must be a list; none added", ownerName);
        return false;
    }
    bool all = true;
    // A bad entry does not stop the walk: of three entries with the second unusable, two are
    // appended and the result is false. Entries already in `effects` are kept.
    for (auto& entry : *list) {
        if (OnAttackHitEffect* e = Add(owner, entry, ownerName))
            effects.emplace_back(e);
        else
            all = false;
    }
    return all;
}
