/*
 * Turns JSON records for effects, maps, bases and fighters into inactive-in-play template objects
 * held in one process-wide registry, and looks them up by name. LoadJson reads the lists in
 * dependency order: effects first, then maps and bases, then projectiles, then fighters, because
 * the Make functions resolve names at once against what is already registered. Each Make function
 * returns an object that its caller owns; Register moves it into the registry, and the name maps
 * hold plain pointers into it. Bad records are logged and skipped, so one mistake does not stop
 * the rest of a load. Clear drops everything, after which pointers from the Find functions must no
 * longer be used.
 */
#include "battle/content/BattleTemplates.h"

#include <algorithm>
#include <map>

#include "battle/BattleUI.h"
#include "battle/campaign/Map.h"
#include "battle/character_skills/CharacterSkill.h"
#include "battle/content/JsonFields.h"
#include "battle/effects/OnAttackHitEffect.h"
#include "battle/effects/OnHitEffectTemplates.h"
#include "battle/effects/WeaponElectricEffect.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/projectiles/Projectile.h"
#include "battle/projectiles/ProjectileTemplates.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "battle/units/UnitSpriteRenderer.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/ElectricGun.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "core/content/GameContent.h"
#include "engine/animation/Skeleton.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/loot/LootContent.h"

namespace {
using json_fields::Bool;
using json_fields::Col;
using json_fields::Int;
using json_fields::Num;
using json_fields::Str;
using json_fields::Vec;

using json = nlohmann::json;

// The maps point into the objects that `owned` keeps alive, so an entry must not outlive its
// object. Growing the vector moves the unique_ptrs and not the objects, which keeps earlier
// pointers valid through later loads.
struct Registry {
    std::vector<std::unique_ptr<GameObject>> owned;
    std::map<std::string, Vfx*> vfx;
    // The same effects as in `vfx`, under the same names, but as whole objects, which is the form
    // a base's destructionVfxTemplate takes. LoadJson fills both maps together.
    std::map<std::string, const GameObject*> vfxObjects;
    std::map<std::string, const Map*> maps;
    // Allies and enemies are indexed apart, for bases and for fighters, so the same name may be
    // used once on each side.
    std::map<std::string, const BaseAlly*> allyBases;
    std::map<std::string, const BaseEnemy*> enemyBases;
    std::map<std::string, Ally*> allies;
    std::map<std::string, Enemy*> enemies;
    const BattleUI* battleUI = nullptr;
    BattleSettings settings;
};

// The registry is built on the first call and stays at the same address for the life of the
// process. Clear assigns over it in place.
Registry& R() {
    static Registry r;
    return r;
}

Stat StatOf(const json& j, const char* name, float fallback) {
    return Stat(Num(j, name, fallback));
}

// A named template referred to by a record; a name that is set but unknown is an error.
Vfx* VfxRef(const json& j, const char* field, const std::string& owner) {
    // Effects are looked up while the record is being built, so an effect must come from the same
    // document or from one loaded earlier. An empty or absent name means no effect and is not
    // reported.
    std::string name = Str(j, field);
    if (name.empty()) return nullptr;
    auto it = R().vfx.find(name);
    if (it == R().vfx.end()) {
        Log::Error("{}: unknown effect '{}' for {}", owner, name, field);
        return nullptr;
    }
    return it->second;
}

// The offset is local to the parent, so children placed under the same parent do not add up their
// offsets.
GameObject* Child(GameObject* parent, const char* name, Vector3 local) {
    GameObject* o = GameObject::Create(name, parent);
    o->GetTransform()->SetLocalPosition(local);
    return o;
}

// Higher orders are drawn over lower ones. The orders used here stack as map background -10,
// obstacles -5, base body 0, selection ring 5, fighter body 10, health bars 30 to 32, and effects
// 40 unless the record says otherwise.
SpriteRenderer* AddSprite(GameObject* o, const std::string& sprite, Color color, Vector2 size,
                          int order) {
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = sprite;
    r->color = color;
    r->size = size;
    r->sortingOrder = order;
    return r;
}

// Adds a named anchor and appends it to the unit's points. A positive radius also makes it a
// circular trigger that carries a reference back to the unit; with a radius of 0 or less the
// anchor is a bare position and its triggerReference is not set.
UnitPoint* AddPoint(GameObject* root, Unit* unit, const char* id, Vector3 local,
                    float colliderRadius, const char* colliderTag) {
    GameObject* o = Child(root, id, local);
    auto* point = o->AddComponent<UnitPoint>();
    point->id = id;
    point->vfxsTransform = o->GetTransform();
    if (colliderRadius > 0) {
        auto* collider = o->AddComponent<Collider2D>();
        collider->shape = ColliderShape::Circle;
        collider->radius = colliderRadius;
        collider->isTrigger = true;
        // The tag goes on only together with a collider, so a tag passed with a zero radius has no
        // effect.
        if (colliderTag) o->SetTag(colliderTag);
        auto* ref = o->AddComponent<UnitTriggerReference>();
        ref->unit = unit;
        ref->trigger = collider;
        point->triggerReference = ref;
    }
    unit->points.push_back(point);
    return point;
}

// Two layers over a dark track: the health left in the side's colour (green for allies, red
// for enemies) over a darker trailing layer that catches up after a hit.
NormalHealthBar* AddHealthBar(GameObject* root, Vector3 local, float width, bool allySide,
                              bool withAmount) {
    const Color fill = allySide ? Color{0.3f, 0.85f, 0.3f, 1} : Color{0.93f, 0.26f, 0.22f, 1};
    const Color trail = allySide ? Color{0.1f, 0.42f, 0.14f, 1} : Color{0.5f, 0.08f, 0.08f, 1};
    const float height = 0.08f;
    GameObject* o = Child(root, "HealthBar", local);
    auto* bar = o->AddComponent<NormalHealthBar>();
    bar->maxWidth = width;
    // The track is 0.03 larger than the fill in both directions, which leaves a dark rim of 0.015
    // on each side when the bar is full.
    AddSprite(Child(o, "Back", {}), "bar", {0.07f, 0.07f, 0.09f, 0.9f},
              {width + 0.03f, height + 0.03f}, 30);
    bar->barBelowSpriteRenderer =
        AddSprite(Child(o, "Below", {}), "bar", trail, {width, height}, 31);
    bar->barAboveSpriteRenderer =
        AddSprite(Child(o, "Above", {}), "bar", fill, {width, height}, 32);
    // Bases ask for the number and fighters do not; without it amountText is left as the component
    // set it.
    if (withAmount) {
        // A small canvas in the world, so the number is drawn over the bar wherever it goes.
        GameObject* amount = Child(o, "Amount", {0, 0.17f, 0});
        amount->AddComponent<RectTransform>()->sizeDelta = {1.6f, 0.26f};
        amount->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        Text* text = amount->AddComponent<Text>();
        text->fontSize = 0.2f;
        text->fontStyle = FontStyle::Bold;
        // The number stands over the sky and its clouds: a dark rim keeps it readable.
        text->outlineWidth = 0.018f;
        text->raycastTarget = false;
        bar->amountText = text;
    }
    return bar;
}

// Builds the animation data from the record's clips and skins, then fills in the basic clips the
// record leaves out. The result has "idle", "run" and "stun" whatever the record holds, even with
// no "animations" list.
std::shared_ptr<SkeletonData> SkeletonOf(const json& r, const std::string& owner) {
    auto data = std::make_shared<SkeletonData>();
    auto anims = r.find("animations");
    if (anims != r.end() && anims->is_array())
        for (auto& a : *anims) {
            SkeletonAnimationClip clip;
            clip.name = Str(a, "name");
            clip.duration = std::max(0.0f, Num(a, "duration", 1));
            clip.loop = Bool(a, "loop", false);
            clip.pose = SkeletonData::PoseFromName(Str(a, "pose", "rest"));
            if (auto ev = a.find("events"); ev != a.end() && ev->is_array())
                for (auto& e : *ev) clip.events.push_back({Str(e, "name"), Num(e, "time", 0)});
            // Events may be listed in any order in the record and end up in rising time. Events
            // that share a time have no promised order, since std::sort is not stable.
            std::sort(clip.events.begin(), clip.events.end(),
                      [](auto& x, auto& y) { return x.time < y.time; });
            if (clip.name.empty()) {
                Log::Error("{}: an animation without a name; skipped", owner);
                continue;
            }
            data->animations.push_back(std::move(clip));
        }
    for (const char* needed : {"idle", "run", "stun"})
        if (!data->FindAnimation(needed)) {
            SkeletonAnimationClip clip;
            clip.name = needed;
            clip.loop = std::string(needed) != "stun";
            clip.pose = std::string(needed) == "run"    ? SkeletonPose::Bob
                        : std::string(needed) == "stun" ? SkeletonPose::Tilt
                                                        : SkeletonPose::Rest;
            data->animations.push_back(clip);
        }
    if (auto skins = r.find("skins"); skins != r.end() && skins->is_array())
        for (auto& s : *skins)
            if (s.is_string()) data->skins.push_back(s.get<std::string>());
    return data;
}

// Adds the component that `kind` names to the given object and fills in its settings. An unknown
// kind is logged and gives null, which the caller must leave out of the weapon's list. The
// projectile and electric templates must be loaded before this runs.
WeaponAttackPoint* AddAttackPoint(GameObject* o, const json& p, const std::string& owner) {
    std::string kind = Str(p, "kind", "BasicMelee");
    WeaponAttackPoint* point = nullptr;
    // The three melee-style kinds share these fields but are different classes, so the lambda is
    // generic and hands back the exact type it was given. On-hit effects are added to the same
    // object as the point.
    auto melee = [&](auto* mp) {
        mp->hitVfxTemplate = VfxRef(p, "hitVfx", owner);
        mp->hitSfx = Str(p, "hitSfx");
        OnHitEffectTemplates::AddAll(o, p, mp->effects, owner);
        return mp;
    };
    if (kind == "BasicMelee")
        point = melee(o->AddComponent<BasicMeleeWeaponAttackPoint>());
    else if (kind == "Shotgun")
        point = melee(o->AddComponent<ShotgunAttackPoint>());
    else if (kind == "Flamethrower")
        point = melee(o->AddComponent<Flamethrower>());
    else if (kind == "BasicRanged") {
        auto* ranged = o->AddComponent<BasicRangedWeapon>();
        const std::string shot = Str(p, "projectile");
        // The lookup returns a pointer to const while the field is not const, hence the cast; what
        // it points to is still the one shared template. An unknown name is logged, and the point
        // is kept with a null template.
        ranged->projectileTemplate = const_cast<Projectile*>(ProjectileTemplates::Find(shot));
        if (!ranged->projectileTemplate)
            Log::Error("{}: unknown projectile '{}' for a ranged attack point", owner, shot);
        point = ranged;
    } else if (kind == "ElectricGun") {
        auto* gun = o->AddComponent<ElectricGun>();
        const std::string effect = Str(p, "electricEffect");
        gun->electricEffectTemplate =
            const_cast<WeaponElectricEffect*>(ProjectileTemplates::FindElectricEffect(effect));
        if (!gun->electricEffectTemplate)
            Log::Error("{}: unknown electric effect '{}' for an electric gun", owner, effect);
        point = gun;
    } else if (kind == "MagicStaff") {
        auto* staff = o->AddComponent<MagicStaff>();
        // The applier is optional: without one the staff strikes like a plain ranged point.
        if (std::string applier = Str(p, "effectApplier"); !applier.empty()) {
            staff->effectApplierTemplate = const_cast<MagicStaffEffectApplier*>(
                ProjectileTemplates::FindMagicStaffApplier(applier));
            if (!staff->effectApplierTemplate)
                Log::Error("{}: unknown magic staff applier '{}'", owner, applier);
        }
        point = staff;
    }
    if (!point) {
        Log::Error("{}: unknown attack point kind '{}'", owner, kind);
        return nullptr;
    }
    // These fields belong to the base class, so they are set once here for whichever kind was
    // made.
    point->vfxsTransform = o->GetTransform();
    point->attackVfxTemplate = VfxRef(p, "attackVfx", owner);
    point->attackSfx = Str(p, "attackSfx");
    return point;
}

// Creates a child object at half the fighter's height and adds the skill that `kind` names.
// Settings particular to one kind are read in its branch, the shared ones after it. An unknown
// kind is logged and gives null.
CharacterSkill* AddSkill(GameObject* root, Character* c, const json& s, const std::string& owner,
                         float height) {
    std::string kind = Str(s, "kind");
    GameObject* o = Child(root, ("Skill_" + kind).c_str(), {0, height * 0.5f, 0});
    CharacterSkill* skill = nullptr;
    if (kind == "DevastatingRoar") {
        auto* roar = o->AddComponent<CharacterSkillDevastatingRoar>();
        roar->damagePercent = Num(s, "damagePercent", 50);
        // The zone is centred on the skill's own object, halfway up the body, so zoneRadius is
        // measured from there and not from the feet.
        auto* zone = o->AddComponent<Collider2D>();
        zone->shape = ColliderShape::Circle;
        zone->radius = Num(s, "zoneRadius", 0.8f);
        zone->isTrigger = true;
        roar->zoneCollider = zone;
        roar->vfxTransform = o->GetTransform();
        roar->useSkillVfxTemplate = VfxRef(s, "useSkillVfx", owner);
        roar->stunVfxTemplate = VfxRef(s, "stunVfx", owner);
        roar->useSkillSfx = Str(s, "useSkillSfx");
        skill = roar;
    } else if (kind == "Berserker") {
        skill = o->AddComponent<CharacterSkillBerserker>();
    } else if (kind == "Fusrodah") {
        skill = o->AddComponent<CharacterSkillFusrodah>();
    } else if (kind == "RoyaleSpirit") {
        skill = o->AddComponent<CharacterSkillRoyaleSpirit>();
    } else {
        Log::Error("{}: unknown skill kind '{}'", owner, kind);
        return nullptr;
    }
    // A cooldown applies just to skills that derive from the periodic class; for others a
    // "cooldownTime" in the record is ignored.
    if (auto* periodic = dynamic_cast<PeriodicTriggerCharacterSkill*>(skill))
        periodic->cooldownTime = StatOf(s, "cooldownTime", 10);
    skill->delayDuration = Num(s, "delayDuration", 1);
    skill->animationName = Str(s, "animationName");
    skill->animationEventName = Str(s, "animationEventName");
    (void)c;
    return skill;
}

// Takes ownership of the object and indexes a pointer into it. When the name is already taken it
// returns false and the new object is destroyed as the parameter goes out of scope, so the caller
// must not use `value` or any other pointer into it after a false result.
template <class T>
bool Register(std::map<std::string, T>& index, const std::string& name, T value,
              std::unique_ptr<GameObject> object, const std::string& source) {
    if (index.count(name)) {
        Log::Error("{}: '{}' is defined twice; the first one is kept", source, name);
        return false;
    }
    index[name] = value;
    R().owned.push_back(std::move(object));
    return true;
}
}  // namespace

// Builds one effect: a sprite on the root and, unless "particles" is false, an emitter in the same
// colour. A record without a name is logged and gives null.
std::unique_ptr<GameObject> BattleTemplates::MakeVfx(const json& r) {
    std::string name = Str(r, "name");
    if (name.empty()) {
        Log::Error("an effect record without a name");
        return nullptr;
    }
    auto root = GameObject::CreateTemplate(name);
    auto* vfx = root->AddComponent<Vfx>();
    vfx->setParentIsTarget = Bool(r, "setParentIsTarget", false);
    // The default matches the id of the "Center" point that both bases and fighters are given.
    vfx->spawnPositionId = Str(r, "spawnPositionId", "Center");
    vfx->destroyDelayTime = Num(r, "destroyDelayTime", 0.5f);
    Vector3 size = Vec(r, "size", {0.2f, 0.2f, 0});
    Color color = Col(r, "color", Color::White());
    AddSprite(root.get(), Str(r, "sprite", "circle"), color, size, Int(r, "sortingOrder", 40));
    if (Bool(r, "particles", true)) {
        auto* p = root->AddComponent<ParticleEmitter>();
        p->color = color;
        p->spread = Num(r, "spread", 0.2f);
        // Particles are 0.3 of the effect's width but at least 0.02: a width of 0.2 gives 0.06,
        // while a width of 0.05 would give 0.015 and is raised to 0.02.
        p->size = std::max(0.02f, size.x * 0.3f);
        vfx->particleSystems.push_back(p);
    }
    return root;
}

// Builds the lane: its picture, the markers for both bases, the lower and upper bounds, and the
// obstacles. Marker positions are local to the map's root. The background's offset moves the
// picture alone, so art can be shifted without moving the bases.
std::unique_ptr<GameObject> BattleTemplates::MakeMap(const json& r) {
    std::string name = Str(r, "name");
    if (name.empty()) {
        Log::Error("a map record without a name");
        return nullptr;
    }
    auto root = GameObject::CreateTemplate(name);
    auto* map = root->AddComponent<Map>();
    // The picture behind the lane: sky, far land and ground, placed by its offset.
    AddSprite(Child(root.get(), "Background", Vec(r, "spriteOffset", {})), Str(r, "sprite", "lane"),
              Col(r, "color", {0.45f, 0.7f, 0.35f, 1}), Vec(r, "size", {6, 1.6f, 0}), -10);
    map->baseAllyPos =
        Child(root.get(), "BaseAllyPos", Vec(r, "baseAllyPos", {-2.4f, 0}))->GetTransform();
    map->baseEnemyPos =
        Child(root.get(), "BaseEnemyPos", Vec(r, "baseEnemyPos", {2.4f, 0}))->GetTransform();
    map->lowerBoundPos =
        Child(root.get(), "LowerBoundPos", Vec(r, "lowerBoundPos", {0, -0.5f}))->GetTransform();
    map->upperBoundPos =
        Child(root.get(), "UpperBoundPos", Vec(r, "upperBoundPos", {0, 0.5f}))->GetTransform();
    if (auto obstacles = r.find("obstacles"); obstacles != r.end() && obstacles->is_array())
        for (auto& o : *obstacles) {
            GameObject* block = Child(root.get(), "Obstacle", Vec(o, "position", {}));
            block->SetTag("Obstacle");
            Vector3 size = Vec(o, "size", {0.5f, 0.5f, 0});
            auto* collider = block->AddComponent<Collider2D>();
            // The collider and the picture share one size, so an obstacle blocks exactly the area
            // its "size" gives.
            collider->size = size;
            AddSprite(block, "rock", Col(o, "color", {0.4f, 0.4f, 0.4f, 1}), size, -5);
        }
    return root;
}

// Builds a base whose root lies at the middle of its picture, unlike a fighter, whose root is at
// its feet. Effects must already be registered, because destructionVfx is resolved here.
std::unique_ptr<GameObject> BattleTemplates::MakeBase(const json& r, bool allySide) {
    std::string name = Str(r, "name");
    if (name.empty()) {
        Log::Error("a base record without a name");
        return nullptr;
    }
    auto root = GameObject::CreateTemplate(name);
    // Both branches are cast because the two sides of a conditional need a common type; from here
    // on the shared fields are set through BaseUnit.
    BaseUnit* base = allySide ? static_cast<BaseUnit*>(root->AddComponent<BaseAlly>())
                              : static_cast<BaseUnit*>(root->AddComponent<BaseEnemy>());
    Vector3 spriteSize = Vec(r, "spriteSize", {0.9f, 1.3f, 0});
    base->health = StatOf(r, "health", 1000);
    base->size = StatOf(r, "size", 0.5f);
    base->scale = StatOf(r, "scale", 1);
    base->damageAdjustment = StatOf(r, "damageAdjustment", 0);
    GameObject* sprites = Child(root.get(), "Sprites", {});
    base->spritesTransform = sprites->GetTransform();
    // The picture stands on its offset (its feet on the lane), the unit's points on the root.
    const Vector3 offset = Vec(r, "spriteOffset", {});
    GameObject* body = Child(sprites, "Body", offset);
    base->bodySprite = AddSprite(body, Str(r, "sprite", "base"), Col(r, "color", Color::White()),
                                 {spriteSize.x, spriteSize.y}, 0);
    base->ruinedSprite = Str(r, "ruinedSprite");
    body->AddComponent<UnitSpriteRenderer>()->spriteRenderer = base->bodySprite;
    // The radius is read from the size set above, so the size must be assigned first. A size of 0
    // or less gives a centre without a trigger.
    base->center = AddPoint(root.get(), base, "Center", {}, base->size.baseValue, nullptr);
    // The points follow the picture's height around the root: at the default height of 1.3,
    // AttackTo is at 0.26, Bottom at -0.65 and Head at 0.65. The sprite offset does not move them.
    base->attackTo =
        AddPoint(root.get(), base, "AttackTo", {0, spriteSize.y * 0.2f, 0}, 0, nullptr);
    base->bottom = AddPoint(root.get(), base, "Bottom", {0, -spriteSize.y * 0.5f, 0}, 0, nullptr);
    AddPoint(root.get(), base, "Head", {0, spriteSize.y * 0.5f, 0}, 0, nullptr);
    base->spawnCharacterTransformFrom =
        Child(root.get(), "SpawnFrom", Vec(r, "spawnFrom", {0.5f, -0.5f}))->GetTransform();
    base->spawnCharacterTransformTo =
        Child(root.get(), "SpawnTo", Vec(r, "spawnTo", {0.5f, 0.5f}))->GetTransform();
    base->destructionTransform =
        Child(root.get(), "Destruction", Vec(r, "destructionOffset", {0, -1.6f}))->GetTransform();
    base->destructionVfxTransform = Child(root.get(), "DestructionVfx", {})->GetTransform();
    base->baseBreakVfx = Str(r, "breakSfx");
    // This needs the whole object rather than the Vfx component, so it searches vfxObjects and not
    // through VfxRef. An unknown name is logged and the base is still built.
    if (std::string boom = Str(r, "destructionVfx"); !boom.empty()) {
        auto it = R().vfxObjects.find(boom);
        if (it == R().vfxObjects.end())
            Log::Error("base '{}': unknown effect '{}' for destructionVfx", name, boom);
        else
            base->destructionVfxTemplate = it->second;
    }
    // The bar does follow the sprite offset, since it must clear the drawn top: with no offset and
    // a height of 1.3 it stands at 0.65 + 0.12 = 0.77. Its width is three quarters of the
    // sprite's, 0.675 for the default 0.9, and at least 0.6.
    base->healthBar = AddHealthBar(root.get(), {0, offset.y + spriteSize.y * 0.5f + 0.12f, 0},
                                   std::max(0.6f, spriteSize.x * 0.75f), allySide, true);
    // Loot is read for enemy bases alone; a "loot" field on an ally base is ignored.
    if (auto* enemyBase = dynamic_cast<BaseEnemy*>(base); enemyBase && r.contains("loot"))
        enemyBase->lootItems = LootContent::ReadLootItems(r["loot"], "base '" + name + "'");
    return root;
}

// Builds a complete fighter, with its root at the feet and heights measured up from there. A given
// addCharacter chooses the character component; otherwise the side decides between Ally and Enemy.
// In both cases allySide sets the health bar's colour. Order matters inside: size comes before the
// points and weapon offsets that use it, and the skeleton before the weapons that are checked
// against it.
std::unique_ptr<GameObject> BattleTemplates::MakeFighter(
    const json& r, bool allySide, const std::function<Character*(GameObject*)>& addCharacter) {
    std::string name = Str(r, "name");
    if (name.empty()) {
        Log::Error("a fighter record without a name");
        return nullptr;
    }
    const std::string owner = "fighter '" + name + "'";
    auto weaponsJson = r.find("weapons");
    // Checked before anything is created, so a fighter with no weapons costs nothing and gives
    // null.
    if (weaponsJson == r.end() || !weaponsJson->is_array() || weaponsJson->empty()) {
        Log::Error("{}: a fighter needs at least one weapon; skipped", owner);
        return nullptr;
    }
    auto root = GameObject::CreateTemplate(name);
    Character* c = addCharacter ? addCharacter(root.get())
                   : allySide   ? static_cast<Character*>(root->AddComponent<Ally>())
                                : static_cast<Character*>(root->AddComponent<Enemy>());
    Vector3 spriteSize = Vec(r, "spriteSize", {0.35f, 0.5f, 0});
    const float h = spriteSize.y;
    c->icon = Str(r, "icon", name);
    c->id = Int(r, "id", 0);
    c->size = StatOf(r, "size", 0.15f);
    c->scale = StatOf(r, "scale", 1);
    c->health = StatOf(r, "health", 50);
    c->damageAdjustment = StatOf(r, "damageAdjustment", 0);
    c->moveSpeed = StatOf(r, "moveSpeed", 0.5f);
    c->criticalRate = StatOf(r, "criticalRate", 0);
    c->criticalDamage = StatOf(r, "criticalDamage", 150);
    c->dodgeRate = StatOf(r, "dodgeRate", 0);
    c->lifeSteal = StatOf(r, "lifeSteal", 0);
    c->attackBase = Bool(r, "attackBase", true);
    // Any value other than exactly "Ranged" counts as melee.
    c->attackType = Str(r, "attackType", "Melee") == "Ranged" ? CharacterAttackType::Ranged
                                                              : CharacterAttackType::Melee;
    GameObject* body = Child(root.get(), "Body", {0, h * 0.5f, 0});
    c->bodySprite = AddSprite(body, Str(r, "sprite", name), Col(r, "color", Color::White()),
                              {spriteSize.x, spriteSize.y}, 10);
    auto* skeleton = root->AddComponent<SkeletonAnimation>();
    skeleton->skeletonData = SkeletonOf(r, owner);
    skeleton->poseTarget = body->GetTransform();
    // The same position as the Body child above. The two must change together, or the body would
    // rest away from where it was placed.
    skeleton->poseRestPosition = {0, h * 0.5f, 0};
    skeleton->poseReach = Num(r, "poseReach", 0.12f);
    skeleton->bounds = {spriteSize.x, spriteSize.y};
    // A fighter with skins wears them as pictures named after its sprite ("<sprite>_<skin>").
    if (!skeleton->skeletonData->skins.empty())
        skeleton->skinSpritePrefix = Str(r, "sprite", name) + "_";
    c->skeletonAnimation = skeleton;
    // An immovable fighter gets neither path component, so aiPath and aIDestinationSetter are not
    // set for it.
    if (!Bool(r, "immovable", false)) {
        c->aiPath = root->AddComponent<AIPath>();
        c->aIDestinationSetter = root->AddComponent<AIDestinationSetter>();
    }
    // The anchors sit one level down, so a zone can reach the unit from its bottom trigger
    // either through the trigger's reference or as the trigger's grandparent.
    GameObject* anchors = Child(root.get(), "Points", {});
    // The centre trigger has the unit's size as its radius, with a floor of 0.05. AddPoint makes
    // no trigger for a radius of 0, so the floor is what keeps a fighter of size 0 detectable.
    c->center = AddPoint(anchors, c, "Center", {0, h * 0.5f, 0}, std::max(0.05f, c->size.baseValue),
                         nullptr);
    c->attackTo = AddPoint(anchors, c, "AttackTo", {0, h * 0.7f, 0}, 0, nullptr);
    // The foot trigger is half as wide: a size of 0.15 gives a radius of 0.075. It alone carries
    // the tag, so a search by that tag meets one collider per fighter.
    c->bottom = AddPoint(anchors, c, "Bottom", {}, std::max(0.05f, c->size.baseValue * 0.5f),
                         "CharacterTriggerBottom");
    AddPoint(anchors, c, "Head", {0, h, 0}, 0, nullptr);
    // Just over the drawn head (the pictures leave room above it for raised weapons).
    c->healthBar = AddHealthBar(root.get(), {0, h * 0.86f, 0}, std::max(0.3f, spriteSize.x * 0.55f),
                                allySide, false);
    GameObject* marker = Child(root.get(), "Selected", {});
    auto* selected = marker->AddComponent<CharacterSelected>();
    selected->belowIcon = AddSprite(marker, "ring", {1, 1, 0.4f, 0.8f}, {spriteSize.x, 0.1f}, 5);
    // The ring starts hidden; isSelectedObject is the handle for showing it.
    marker->SetActive(false);
    c->isSelectedObject = marker;
    c->bloodVfx = VfxRef(r, "bloodVfx", owner);
    c->dieVfx = VfxRef(r, "dieVfx", owner);

    for (size_t i = 0; i < weaponsJson->size(); ++i) {
        const json& wj = (*weaponsJson)[i];
        GameObject* wo =
            Child(root.get(), ("Weapon" + std::to_string(i)).c_str(), {0, h * 0.5f, 0});
        auto* weapon = wo->AddComponent<Weapon>();
        weapon->damage = StatOf(wj, "damage", 10);
        weapon->attackRange = StatOf(wj, "attackRange", 0.2f);
        weapon->attackSpeed = StatOf(wj, "attackSpeed", 1);
        weapon->attackAnimationName = Str(wj, "attackAnimationName", "attack");
        // A missing animation is reported but the weapon is kept. The check works because
        // SkeletonOf has already filled in the skeleton's clips.
        if (!skeleton->skeletonData->FindAnimation(weapon->attackAnimationName))
            Log::Error("{}: weapon {} plays '{}', which the skeleton does not have", owner, i,
                       weapon->attackAnimationName);
        if (auto pts = wj.find("points"); pts != wj.end() && pts->is_array())
            for (size_t k = 0; k < pts->size(); ++k) {
                // Without an offset the point sits one unit size to the side of the weapon, which
                // is itself at half height. With the defaults this is 0.15 across and 0.25 above
                // the feet.
                GameObject* po = Child(wo, ("Point" + std::to_string(k)).c_str(),
                                       Vec((*pts)[k], "offset", {c->size.baseValue, 0, 0}));
                // A point of unknown kind is left out, so a weapon can end up with fewer attack
                // points than the record lists, or none.
                if (WeaponAttackPoint* point = AddAttackPoint(po, (*pts)[k], owner))
                    weapon->attackPoints.push_back(point);
            }
        c->weapons.push_back(weapon);
    }
    if (auto sk = r.find("skills"); sk != r.end() && sk->is_array())
        for (auto& s : *sk)
            if (CharacterSkill* skill = AddSkill(root.get(), c, s, owner, h))
                c->skills.push_back(skill);

    // The cast goes by the component really added, not by allySide, so a character made by
    // addCharacter gets these fields too if it derives from Ally.
    if (auto* ally = dynamic_cast<Ally*>(c)) {
        ally->foodToSummon.baseValue = Int(r, "foodToSummon", 1);
        // Without a price object the ally keeps its default price. With one, the item falls back
        // to "Coin" and the amount to 0.
        if (auto price = r.find("price"); price != r.end() && price->is_object()) {
            ally->price.item = GameContent::FindItem(Str(*price, "item", "Coin"));
            ally->price.amount.baseValue = Int(*price, "amount", 0);
        }
    }
    if (auto* enemy = dynamic_cast<Enemy*>(c); enemy && r.contains("loot"))
        enemy->lootItems = LootContent::ReadLootItems(r["loot"], "fighter '" + name + "'");
    return root;
}

// Builds the UI template in code, not from a record. The parts are bare children at the root's
// origin, there so that BattleUI's references are filled in.
std::unique_ptr<GameObject> BattleTemplates::MakeBattleUI() {
    auto root = GameObject::CreateTemplate("BattleUI");
    auto* ui = root->AddComponent<BattleUI>();
    ui->currentFoodText = Child(root.get(), "FoodText", {})->AddComponent<Text>();
    ui->currentFoodText->SetText("0");
    ui->foodProcessSlider = Child(root.get(), "FoodSlider", {})->AddComponent<Slider>();
    ui->groupSpawnAllyButtonUI = Child(root.get(), "SpawnButtons", {})->GetTransform();
    ui->useSkillCardButtonTransform = Child(root.get(), "SkillButtons", {})->GetTransform();
    ui->supportCardBackgroundUITransform = Child(root.get(), "SupportCards", {})->GetTransform();
    ui->x2Button = Child(root.get(), "X2Button", {});
    ui->getMoreFoodButton = Child(root.get(), "GetMoreFoodButton", {});
    return root;
}

// The path is read as given; the "content/" prefix serves just to name the file in error messages.
bool BattleTemplates::LoadFile(const std::string& relativePath) {
    auto json = Content::ReadJson(relativePath);
    if (!json) return false;
    return LoadJson(*json, "content/" + relativePath);
}

// Adds a document's records to what is already loaded, so content can be spread over several
// calls. Returns false only when the document is not an object; skipped or faulty records are
// logged and the result is still true.
bool BattleTemplates::LoadJson(const json& j, const std::string& source) {
    if (!j.is_object()) {
        Log::Error("{}: battle templates must be an object", source);
        return false;
    }
    Registry& reg = R();
    // A settings block replaces all three values, with the defaults for fields it leaves out. A
    // document without the block keeps the settings loaded earlier.
    if (auto s = j.find("settings"); s != j.end() && s->is_object()) {
        reg.settings.startingFood = Int(*s, "startingFood", 0);
        reg.settings.foodProduction = Num(*s, "foodProduction", 1);
        reg.settings.autoSpawnInterval = Num(*s, "autoSpawnInterval", 0.1f);
    }
    if (auto d = j.find("drops"); d != j.end()) LootContent::LoadDrops(*d, source);
    // Runs `make` on each record of the named list. An absent list is passed over silently, and an
    // entry that is not an object is logged without stopping the ones after it.
    auto each = [&](const char* list, auto make) {
        if (auto it = j.find(list); it != j.end() && it->is_array())
            for (auto& record : *it)
                if (record.is_object())
                    make(record);
                else
                    Log::Error("{}: an entry of \"{}\" is not a record; skipped", source, list);
    };
    each("vfx", [&](const json& rec) {
        if (auto o = MakeVfx(rec)) {
            Vfx* v = o->GetComponent<Vfx>();
            // The pointers and the name are taken before the move, because `o` is empty
            // afterwards. The second map is filled only on success: for a duplicate name the
            // object is already destroyed and `raw` points to nothing.
            const GameObject* raw = o.get();
            std::string name = o->Name();
            if (Register(reg.vfx, name, v, std::move(o), source)) reg.vfxObjects[name] = raw;
        }
    });
    each("maps", [&](const json& rec) {
        if (auto o = MakeMap(rec)) {
            const Map* m = o->GetComponent<Map>();
            std::string name = o->Name();
            Register(reg.maps, name, m, std::move(o), source);
        }
    });
    each("bases", [&](const json& rec) {
        // An absent side means ally, and any text other than "ally" means enemy. The same rule
        // holds for fighters below.
        bool ally = Str(rec, "side", "ally") == "ally";
        if (auto o = MakeBase(rec, ally)) {
            std::string name = o->Name();
            if (ally) {
                const BaseAlly* b = o->GetComponent<BaseAlly>();
                Register(reg.allyBases, name, b, std::move(o), source);
            } else {
                const BaseEnemy* b = o->GetComponent<BaseEnemy>();
                Register(reg.enemyBases, name, b, std::move(o), source);
            }
        }
    });
    // Fighters name projectiles and electric effects, which name effects.
    ProjectileTemplates::LoadJson(j, source);
    each("fighters", [&](const json& rec) {
        bool ally = Str(rec, "side", "ally") == "ally";
        if (auto o = MakeFighter(rec, ally)) {
            std::string name = o->Name();
            if (ally) {
                Ally* f = o->GetComponent<Ally>();
                Register(reg.allies, name, f, std::move(o), source);
            } else {
                Enemy* f = o->GetComponent<Enemy>();
                Register(reg.enemies, name, f, std::move(o), source);
            }
        }
    });
    // Built once, by the first load that gets this far; later loads reuse it until Clear resets
    // the pointer.
    if (!reg.battleUI) {
        auto ui = MakeBattleUI();
        reg.battleUI = ui->GetComponent<BattleUI>();
        reg.owned.push_back(std::move(ui));
    }
    return true;
}

// Destroys the templates and puts the settings back to their defaults. Anything still holding a
// pointer from a Find function must let go of it first. The loot and projectile stores are emptied
// too, since LoadJson fills them from the same documents.
void BattleTemplates::Clear() {
    R() = Registry{};
    LootContent::Clear();
    ProjectileTemplates::Clear();
}

namespace {
// Returns null for an unknown name without logging, so the caller decides whether that is an
// error. It searches with find because operator[] would add an empty entry.
template <class T>
T Find(const std::map<std::string, T>& index, const std::string& name) {
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}
}  // namespace

const Vfx* BattleTemplates::FindVfx(const std::string& name) {
    return Find(R().vfx, name);
}
const Map* BattleTemplates::FindMap(const std::string& name) {
    return Find(R().maps, name);
}
const BaseAlly* BattleTemplates::FindBaseAlly(const std::string& name) {
    return Find(R().allyBases, name);
}
const BaseEnemy* BattleTemplates::FindBaseEnemy(const std::string& name) {
    return Find(R().enemyBases, name);
}
// Returns the registered template itself, not a copy, and not const: a change made through it is
// seen by whoever looks up the same name until Clear.
Ally* BattleTemplates::FindAlly(const std::string& name) {
    return Find(R().allies, name);
}
Enemy* BattleTemplates::FindEnemy(const std::string& name) {
    return Find(R().enemies, name);
}
// Null until a document has been loaded, and again after Clear.
const BattleUI* BattleTemplates::BattleUITemplate() {
    return R().battleUI;
}
// Refers to the registry's own settings, so a kept reference stays valid and shows the new values
// after a later load or Clear.
const BattleSettings& BattleTemplates::Settings() {
    return R().settings;
}
