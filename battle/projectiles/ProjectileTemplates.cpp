/*
 * Turns JSON records into template objects and keeps them by name for the rest of the battle code
 * to look up. LoadJson reads the curves first and then passes each record to the maker for its
 * list; a maker returns a finished object, or null after logging why the record was refused. The
 * registry owns the results and lasts across calls, so several sources add up and the first
 * definition of a name wins. The Find methods lend out pointers into it, which hold until Clear.
 */
#include "battle/projectiles/ProjectileTemplates.h"

#include <map>
#include <vector>

#include "battle/content/BattleTemplates.h"
#include "battle/content/JsonFields.h"
#include "battle/effects/OnAttackHitEffect.h"
#include "battle/effects/OnHitEffectTemplates.h"
#include "battle/effects/WeaponElectricEffect.h"
#include "battle/projectiles/AoeProjectile.h"
#include "battle/projectiles/CurvedProjectile.h"
#include "battle/projectiles/LazeProjectile.h"
#include "battle/projectiles/NormalProjectile.h"
#include "battle/projectiles/ZikZakProjectile.h"
#include "battle/units/Unit.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

namespace {
using json_fields::Col;
using json_fields::Int;
using json_fields::Num;
using json_fields::Size;
using json_fields::Str;

using json = nlohmann::json;

// Owns every template. Map entries stay in place when others are added, so pointers handed out
// earlier survive further loading.
struct Registry {
    std::map<std::string, AnimationCurve> curves;
    std::map<std::string, std::unique_ptr<GameObject>> projectiles;
    std::map<std::string, std::unique_ptr<GameObject>> electricEffects;
    std::map<std::string, std::unique_ptr<GameObject>> magicStaffAppliers;
};

// Built on first use, so it does not depend on the order in which static objects of other sources
// are initialised.
Registry& R() {
    static Registry r;
    return r;
}

// A curve named in the loaded curves, or given inline; `fallback` when the field is absent.
bool CurveField(const json& r, const char* field, const AnimationCurve& fallback,
                AnimationCurve& out, const std::string& owner) {
    // The curve is copied into the output, so the component keeps it even after the registry is
    // cleared. On false the output is untouched and the error is already logged.
    auto it = r.find(field);
    if (it == r.end()) {
        out = fallback;
        return true;
    }
    if (it->is_string()) {
        // Finds curves loaded so far, from this source or an earlier one; a curve in a later
        // source is still unknown here.
        auto found = R().curves.find(it->get<std::string>());
        if (found == R().curves.end()) {
            Log::Error("{}: unknown curve '{}' for {}", owner, it->get<std::string>(), field);
            return false;
        }
        out = found->second;
        return true;
    }
    std::string error;
    auto curve = AnimationCurve::FromJson(*it, error);
    if (!curve) {
        Log::Error("{}: {} is not a curve: {}", owner, field, error);
        return false;
    }
    out = *curve;
    return true;
}

bool Positive(float v, const char* field, const std::string& owner) {
    // Written as a test for greater than 0, it refuses NaN along with 0 and negative values.
    if (v > 0) return true;
    Log::Error("{}: {} must be greater than 0 (it is {}); skipped", owner, field, v);
    return false;
}

GameObject* Child(GameObject* parent, const char* name) {
    return GameObject::Create(name, parent);
}

// The sprite's fields sit directly in the projectile record, not in a nested one. Only the default
// image differs between kinds; the default size and sorting order are shared.
SpriteRenderer* AddSprite(GameObject* o, const json& r, const char* defaultSprite) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = Str(r, "sprite", defaultSprite);
    s->color = Col(r, "color", Color::White());
    s->size = Size(r, "size", {0.12f, 0.05f});
    s->sortingOrder = Int(r, "sortingOrder", 35);
    return s;
}

void AddTrail(GameObject* root, const json& r, std::vector<Ref<TrailRenderer>>& trails) {
    auto it = r.find("trail");
    // A trail is optional: a missing field, or one that is not a record, leaves the list empty,
    // and ScaleToWielder then has nothing to clear.
    if (it == r.end() || !it->is_object()) return;
    auto* trail = Child(root, "Trail")->AddComponent<TrailRenderer>();
    trail->time = Num(*it, "time", 0.2f);
    trail->color = Col(*it, "color", {1, 1, 1, 0.5f});
    trails.emplace_back(trail);
}

ParticleEmitter* AddParticles(GameObject* parent, const char* name, Color color) {
    auto* p = Child(parent, name)->AddComponent<ParticleEmitter>();
    // The emitters must stay silent until LazeProjectile::Spawn has placed and turned them. Since
    // they loop, they run on until its Tick stops them at the end of the beam.
    p->playOnAwake = false;
    p->loop = true;
    p->color = color;
    p->size = 0.05f;
    p->spread = 0.08f;
    return p;
}
}  // namespace

// Builds the part that belongs to the kind first and fills in the shared fields afterwards through
// the base pointer. Any early return frees the half-built object, because the root is still owned
// here, so a refused record leaves nothing behind.
std::unique_ptr<GameObject> ProjectileTemplates::MakeProjectile(const json& r) {
    const std::string name = Str(r, "name");
    if (name.empty()) {
        Log::Error("a projectile record without a name");
        return nullptr;
    }
    const std::string owner = "projectile '" + name + "'";
    // A record without a kind is a Normal projectile, while a kind that is present but unknown is
    // refused further down.
    const std::string kind = Str(r, "kind", "Normal");
    auto root = GameObject::CreateTemplate(name);
    Projectile* p = nullptr;
    if (kind == "Normal") {
        auto* n = root->AddComponent<NormalProjectile>();
        n->speed = Num(r, "speed", 4);
        n->launchHeight = Num(r, "launchHeight", 0.3f);
        n->distanceFromCenterToTip = Num(r, "distanceFromCenterToTip", 0.05f);
        if (!Positive(n->speed, "speed", owner)) return nullptr;
        GameObject* sprite = Child(root.get(), "Sprite");
        AddSprite(sprite, r, "arrow");
        // The child is what gets turned and mirrored, so the root's own rotation and its trail are
        // not affected by the facing.
        n->rotationObject = sprite;
        AddTrail(root.get(), r, n->trailRenderers);
        p = n;
    } else if (kind == "Curved") {
        auto* c = root->AddComponent<CurvedProjectile>();
        c->speed = Num(r, "speed", 1);
        c->launchHeight = Num(r, "launchHeight", 0.5f);
        if (!Positive(c->speed, "speed (the flight time)", owner)) return nullptr;
        GameObject* sprite = Child(root.get(), "Sprite");
        AddSprite(sprite, r, "rock");
        // This kind keeps the sprite's transform rather than its object.
        c->projectileSprite = sprite->GetTransform();
        AddTrail(root.get(), r, c->trailRenderers);
        p = c;
    } else if (kind == "Laze") {
        auto* l = root->AddComponent<LazeProjectile>();
        l->duration = Num(r, "duration", 0.5f);
        l->laserWidth = Num(r, "laserWidth", 1);
        if (!Positive(l->duration, "duration", owner)) return nullptr;
        auto* line = Child(root.get(), "Line")->AddComponent<LineRenderer>();
        Color c = Col(r, "color", {1, 0.2f, 0.2f, 1});
        line->SetColors(c, c);
        // Tick animates the start width alone. The end width stays at half of laserWidth, which is
        // also the peak the start width reaches: with laserWidth 1 both are 0.5 at mid-time.
        line->startWidth = 0;
        line->endWidth = l->laserWidth * 0.5f;
        line->material.mainTexture = Str(r, "texture", "laser");
        line->sortingOrder = Int(r, "sortingOrder", 35);
        l->laserLine = line;
        // Both emitters take the colour of the line, so one color field tints the whole beam.
        l->beamStartEffect = AddParticles(root.get(), "BeamStart", c);
        l->beamEndEffect = AddParticles(root.get(), "BeamEnd", c);
        p = l;
    } else if (kind == "ZikZak") {
        auto* z = root->AddComponent<ZikZakProjectile>();
        z->speed = Num(r, "speed", 3);
        // The working speed starts out equal to the configured one, so both must be set from the
        // same field.
        z->projectileSpeed = z->speed;
        z->launchHeight = Num(r, "launchHeight", 0.2f);
        z->distanceFromCenterToTip = Num(r, "distanceFromCenterToTip", 0.05f);
        if (!Positive(z->speed, "speed", owner)) return nullptr;
        // By default: a hump over the flight, no sideways share at the start growing to all of
        // it at the end, and full speed throughout.
        AnimationCurve hump({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
        // The checks stop at the first bad curve, so a record with several bad ones logs one error
        // at a time.
        if (!CurveField(r, "trajectoryCurve", hump, z->trajectoryAnimationCurve, owner) ||
            !CurveField(r, "axisCorrectionCurve", AnimationCurve::Linear(0, 0, 1, 1),
                        z->axisCorrectionAnimationCurve, owner) ||
            !CurveField(r, "speedCurve", AnimationCurve::Constant(1),
                        z->projectileSpeedAnimationCurve, owner))
            return nullptr;
        // A speed of nothing at the start would leave the projectile hanging at the muzzle.
        if (!(z->projectileSpeedAnimationCurve.Evaluate(0) > 0)) {
            Log::Error("{}: its speed curve must be above 0 at the start; skipped", owner);
            return nullptr;
        }
        GameObject* sprite = Child(root.get(), "Sprite");
        AddSprite(sprite, r, "bolt");
        z->rotationObject = sprite;
        AddTrail(root.get(), r, z->trailRenderers);
        p = z;
    } else if (kind == "Aoe") {
        // Aoe and Wizard read no fields of their own; what a record can set for them is the shared
        // part below.
        p = root->AddComponent<AoeProjectile>();
    } else if (kind == "Wizard") {
        p = root->AddComponent<WizardProjectile>();
    } else {
        Log::Error("{}: unknown projectile kind '{}'; skipped", owner, kind);
        return nullptr;
    }
    // When the target has no point with this id, GetTargetPos falls back to its attackTo point and
    // then to the unit's own position.
    p->targetUnitPointId = Str(r, "targetUnitPointId", "Center");
    p->hitSfx = Str(r, "hitSfx");
    // The effect is looked up now and not at the hit, so its template has to be loaded before this
    // record. An unknown name is logged, but the projectile is kept and strikes without the
    // visual.
    if (std::string vfx = Str(r, "hitVfx"); !vfx.empty()) {
        // The lookup returns a const template while the reference takes a mutable one, hence the
        // cast.
        p->hitVfx = const_cast<Vfx*>(BattleTemplates::FindVfx(vfx));
        if (!p->hitVfx) Log::Error("{}: unknown effect '{}' for hitVfx", owner, vfx);
    }
    OnHitEffectTemplates::AddAll(root.get(), r, p->effects, owner);
    return root;
}

// Follows the same scheme as MakeProjectile: a name is required, and a refused record yields null
// and frees its object.
std::unique_ptr<GameObject> ProjectileTemplates::MakeElectricEffect(const json& r) {
    const std::string name = Str(r, "name");
    if (name.empty()) {
        Log::Error("an electric effect record without a name");
        return nullptr;
    }
    const std::string owner = "electric effect '" + name + "'";
    auto root = GameObject::CreateTemplate(name);
    auto* e = root->AddComponent<WeaponElectricEffect>();
    e->destroyDelayTime = Num(r, "destroyDelayTime", 1);
    // Zero is allowed and means no delay; only a negative time is refused.
    if (e->destroyDelayTime < 0) {
        Log::Error("{}: destroyDelayTime must not be negative; skipped", owner);
        return nullptr;
    }
    e->hitSfx = Str(r, "hitSfx");
    if (std::string vfx = Str(r, "hitVfx"); !vfx.empty())
        e->hitVfxTemplate = const_cast<Vfx*>(BattleTemplates::FindVfx(vfx));
    OnHitEffectTemplates::AddAll(root.get(), r, e->effects, owner);
    return root;
}

std::unique_ptr<GameObject> ProjectileTemplates::MakeMagicStaffApplier(const json& r) {
    const std::string name = Str(r, "name");
    if (name.empty()) {
        Log::Error("a magic staff applier record without a name");
        return nullptr;
    }
    const std::string owner = "magic staff applier '" + name + "'";
    auto root = GameObject::CreateTemplate(name);
    auto* applier = root->AddComponent<MagicStaffEffectApplier>();
    applier->destroyDelayTime = Num(r, "destroyDelayTime", 1);
    // The negated comparison also refuses NaN, which a plain test for less than 0 would let
    // through.
    if (!(applier->destroyDelayTime >= 0)) {
        Log::Error("{}: destroyDelayTime must not be negative; skipped", owner);
        return nullptr;
    }
    applier->hitSfx = Str(r, "hitSfx");
    if (std::string vfx = Str(r, "hitVfx"); !vfx.empty()) {
        applier->hitVfxTemplate = const_cast<Vfx*>(BattleTemplates::FindVfx(vfx));
        // As with projectiles, an unknown effect name costs the visual and not the whole record.
        if (!applier->hitVfxTemplate) Log::Error("{}: unknown effect '{}' for hitVfx", owner, vfx);
    }
    OnHitEffectTemplates::AddAll(root.get(), r, applier->effects, owner);
    return root;
}

// Can be called once per source. A fault in one record skips that record, or its list when the
// list itself has the wrong type, and loading goes on with the rest.
void ProjectileTemplates::LoadJson(const json& j, const std::string& source) {
    if (!j.is_object()) return;
    Registry& reg = R();
    // Curves have to come before the projectiles, since CurveField resolves curve names while a
    // projectile is being built.
    if (auto c = j.find("curves"); c != j.end()) {
        if (!c->is_object()) {
            Log::Error("{}: \"curves\" must be a record of named curves", source);
        } else {
            for (auto& [name, record] : c->items()) {
                std::string error;
                auto curve = AnimationCurve::FromJson(record, error);
                // The name is inserted only when the curve parsed, so a bad first definition does
                // not block a good later one under the same name.
                if (!curve)
                    Log::Error("{}: curve '{}' skipped: {}", source, name, error);
                else if (!reg.curves.emplace(name, *curve).second)
                    Log::Error("{}: curve '{}' is defined twice; the first one is kept", source,
                               name);
            }
        }
    }
    // One loop serves the three lists: the maker and the map it fills are passed in. An absent
    // list is fine and changes nothing.
    auto each = [&](const char* list, auto make, auto& index) {
        auto it = j.find(list);
        if (it == j.end()) return;
        if (!it->is_array()) {
            Log::Error("{}: \"{}\" must be a list", source, list);
            return;
        }
        for (auto& record : *it) {
            if (!record.is_object()) {
                Log::Error("{}: an entry of \"{}\" is not a record; skipped", source, list);
                continue;
            }
            auto made = make(record);
            // The maker has already logged the reason, so nothing is added here.
            if (!made) continue;
            std::string name = made->Name();
            // The map outlives the call, so this also catches a name from an earlier source. The
            // duplicate has been built by now and is destroyed when its owner goes out of scope.
            if (index.count(name)) {
                Log::Error("{}: '{}' is defined twice; the first one is kept", source, name);
                continue;
            }
            // The name was copied out beforehand, because the object is given away here.
            index[name] = std::move(made);
        }
    };
    each(
        "projectiles", [](const json& r) { return MakeProjectile(r); }, reg.projectiles);
    each(
        "electricEffects", [](const json& r) { return MakeElectricEffect(r); },
        reg.electricEffects);
    each(
        "magicStaffAppliers", [](const json& r) { return MakeMagicStaffApplier(r); },
        reg.magicStaffAppliers);
}

// Destroys the templates and curves, so every pointer obtained from a Find method is invalid
// afterwards and has to be looked up again after reloading.
void ProjectileTemplates::Clear() {
    R() = Registry{};
}

// Asks for the component by its base class, so callers need not know the kind: the virtual Spawn
// picks the right launch. An unknown name gives null.
const Projectile* ProjectileTemplates::Find(const std::string& name) {
    auto it = R().projectiles.find(name);
    return it == R().projectiles.end() ? nullptr : it->second->GetComponent<Projectile>();
}

// Points at the stored curve itself, not at a copy, so it must not be kept across Clear.
const AnimationCurve* ProjectileTemplates::FindCurve(const std::string& name) {
    auto it = R().curves.find(name);
    return it == R().curves.end() ? nullptr : &it->second;
}

// Null for an unknown name; otherwise the registry still owns what is returned.
const MagicStaffEffectApplier* ProjectileTemplates::FindMagicStaffApplier(const std::string& name) {
    auto it = R().magicStaffAppliers.find(name);
    return it == R().magicStaffAppliers.end() ? nullptr
                                              : it->second->GetComponent<MagicStaffEffectApplier>();
}

// The same terms hold here: the result is borrowed, and null means no such record was accepted.
const WeaponElectricEffect* ProjectileTemplates::FindElectricEffect(const std::string& name) {
    auto it = R().electricEffects.find(name);
    return it == R().electricEffects.end() ? nullptr
                                           : it->second->GetComponent<WeaponElectricEffect>();
}
