// Projectile templates, the keyframe curves they fly by, the electric effect objects of
// electric guns and the effect appliers of magic staffs, built from the "curves",
// "projectiles", "electricEffects" and "magicStaffAppliers" sections of the battle content.
// Templates live outside every scene for the whole run.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class GameObject;
class Projectile;
class AnimationCurve;
class WeaponElectricEffect;
class MagicStaffEffectApplier;

class ProjectileTemplates {
public:
    // Reads the four sections (each may be absent). A bad record is skipped with a logged error
    // naming it and `source`; the others still load. Effects named by the records must already
    // be known to BattleTemplates.
    static void LoadJson(const nlohmann::json& json, const std::string& source);
    static void Clear();

    static const Projectile* Find(const std::string& name);
    static const AnimationCurve* FindCurve(const std::string& name);
    static const WeaponElectricEffect* FindElectricEffect(const std::string& name);
    static const MagicStaffEffectApplier* FindMagicStaffApplier(const std::string& name);

    // Single records, for tests and tools: a template (owned by the caller) or null with the
    // reason logged. Curves are named from those loaded, or given inline.
    static std::unique_ptr<GameObject> MakeProjectile(const nlohmann::json& record);
    static std::unique_ptr<GameObject> MakeElectricEffect(const nlohmann::json& record);
    // {"name", "destroyDelayTime": 1, "hitVfx": "<effect>", "hitSfx", "effects": [...]}.
    static std::unique_ptr<GameObject> MakeMagicStaffApplier(const nlohmann::json& record);
};
