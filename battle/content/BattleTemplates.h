// The battle's object templates built by code from designer records: effects, maps, bases and
// fighters (sprite, size, stats, weapons, skills, animation timings), plus the HUD. Templates
// live outside every scene for the whole run; fighters and effects are copied from them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class GameObject;
class Vfx;
class Map;
class BaseAlly;
class BaseEnemy;
class Ally;
class Character;
class Enemy;
class BattleUI;

// Numbers of a battle that are not a unit's.
struct BattleSettings {
    int64_t startingFood = 0;
    // Food per second of game time.
    float foodProduction = 1;
    // Seconds between the scripted player's spawn checks.
    float autoSpawnInterval = 0.1f;
};

class BattleTemplates {
public:
    // Reads content/<relativePath>; false (logged, naming the file) when it is unusable. A bad
    // record is skipped with a logged error naming it; the others still load.
    static bool LoadFile(const std::string& relativePath);
    static bool LoadJson(const nlohmann::json& json, const std::string& source);
    static void Clear();

    static const Vfx* FindVfx(const std::string& name);
    static const Map* FindMap(const std::string& name);
    static const BaseAlly* FindBaseAlly(const std::string& name);
    static const BaseEnemy* FindBaseEnemy(const std::string& name);
    static Ally* FindAlly(const std::string& name);
    static Enemy* FindEnemy(const std::string& name);
    static const BattleUI* BattleUITemplate();
    static const BattleSettings& Settings();

    // Single records, for tests and tools: a template (owned by the caller) or null with the
    // reason logged.
    static std::unique_ptr<GameObject> MakeVfx(const nlohmann::json& record);
    static std::unique_ptr<GameObject> MakeMap(const nlohmann::json& record);
    static std::unique_ptr<GameObject> MakeBase(const nlohmann::json& record, bool allySide);
    // `addCharacter`, when given, adds the fighter's own class (a kind of Ally or Enemy for
    // its side) in place of the plain one.
    static std::unique_ptr<GameObject> MakeFighter(
        const nlohmann::json& record, bool allySide,
        const std::function<Character*(GameObject*)>& addCharacter = {});
    static std::unique_ptr<GameObject> MakeBattleUI();
};
