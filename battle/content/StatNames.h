// The fighter stats that content may name to place a modifier on: a fighter's own ("health",
// "moveSpeed", ...) or each of its weapons' ("weapon.damage", ...).
#pragma once

#include <string>

class Character;
class Modifier;
class Stat;
class Weapon;

namespace StatNames {
bool Known(const std::string& name);
// The named stat of the fighter itself; null for a weapon stat or an unknown name.
Stat* OfFighter(Character& fighter, const std::string& name);
// The named stat of one weapon; null for a fighter stat or an unknown name.
Stat* OfWeapon(Weapon& weapon, const std::string& name);
// Adds `modifier` to the named stat of the fighter, or of every weapon it carries.
void Place(Character& fighter, const std::string& name, Modifier* modifier);
}  // namespace StatNames
