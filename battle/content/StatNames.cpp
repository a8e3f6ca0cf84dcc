/*
 * Turns stat names from content into pointers to a fighter's or a weapon's Stat members, and
 * appends modifiers to the stats found. Place tries both lookups; their names do not overlap, so a
 * name reaches either the fighter or its weapons.
 */
#include "battle/content/StatNames.h"

#include "battle/units/Character.h"
#include "battle/weapons/Weapon.h"
#include "core/stats/Modifier.h"

namespace StatNames {
Stat* OfFighter(Character& c, const std::string& name) {
    if (name == "health") return &c.health;
    if (name == "moveSpeed") return &c.moveSpeed;
    if (name == "criticalRate") return &c.criticalRate;
    if (name == "criticalDamage") return &c.criticalDamage;
    if (name == "dodgeRate") return &c.dodgeRate;
    if (name == "lifeSteal") return &c.lifeSteal;
    return nullptr;
}

Stat* OfWeapon(Weapon& w, const std::string& name) {
    if (name == "weapon.damage") return &w.damage;
    if (name == "weapon.attackRange") return &w.attackRange;
    if (name == "weapon.attackSpeed") return &w.attackSpeed;
    return nullptr;
}

bool Known(const std::string& name) {
    // Repeats the names tested by OfFighter and OfWeapon; a name added only there works in Place
    // but Known denies it.
    static const char* const known[] = {
        "health",    "moveSpeed",     "criticalRate",       "criticalDamage",    "dodgeRate",
        "lifeSteal", "weapon.damage", "weapon.attackRange", "weapon.attackSpeed"};
    for (const char* k : known)
        if (name == k) return true;
    return false;
}

void Place(Character& fighter, const std::string& name, Modifier* modifier) {
    if (Stat* stat = OfFighter(fighter, name)) stat->modifiers->push_back(modifier);
    // With two weapons, "weapon.damage" puts the same modifier pointer in two lists.
    for (const Ref<Weapon>& w : fighter.weapons)
        if (Weapon* weapon = w.Get())
            if (Stat* stat = OfWeapon(*weapon, name)) stat->modifiers->push_back(modifier);
}
}  // namespace StatNames
