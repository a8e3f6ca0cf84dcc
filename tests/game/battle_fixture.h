// A battle scene for unit tests: the controller with its parents, fighters and bases made from
// small records, and helpers to place them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleController.h"
#include "battle/BattleUI.h"
#include "battle/campaign/Map.h"
#include "battle/content/BattleTemplates.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "engine/log/Log.h"
#include "support/EngineTest.h"

// Builds a live battle for a test: SetUp makes a controller with four child parents and a UI
// template, and the helpers turn JSON records into templates and spawn units from them under the
// matching parent. Fighters go from record to template to SpawnAt, while the base helpers do all
// three steps in one call and also hand the result to the controller. The fixture owns the
// templates until TearDown; spawned units come back as plain pointers. Log lines at error level
// collect in errors, so a test can check what was refused.
class BattleFixture : public EngineTest {
protected:
    BattleController* battle = nullptr;
    std::vector<std::unique_ptr<GameObject>> templates;
    std::vector<std::string> errors;

    void SetUp() override {
        EngineTest::SetUp();
        // The sink holds this fixture's this pointer, so it must be replaced before the fixture is
        // destroyed.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) errors.emplace_back(line);
        });
        GameObject* root = GameObject::Create("BattleController");
        battle = root->AddComponent<BattleController>();
        // Each pair carries the address of a controller field, so the loop writes the new child's
        // transform straight into that field.
        for (auto [field, name] : {std::pair{&battle->charactersTransform, "Characters"},
                                   {&battle->vfxsTransform, "Vfxs"},
                                   {&battle->basesTransform, "Bases"},
                                   {&battle->mapsTransform, "Maps"}})
            *field = GameObject::Create(name, root)->GetTransform();
        // The vector holds unique_ptrs, so growing it moves the pointers and not the objects;
        // component pointers taken from a template stay valid.
        templates.push_back(BattleTemplates::MakeBattleUI());
        battle->battleUITemplate = templates.back()->GetComponent<BattleUI>();
        battle->ShowBattleUI(nullptr);
    }
    void TearDown() override {
        // The base teardown runs while the templates still exist, so nothing it does meets a freed
        // template. The sink goes last because that teardown may still log into errors.
        EngineTest::TearDown();
        templates.clear();
        Log::SetSink({});
    }

    // A lane from x -5 to 5 (the bases' places) and y -1 to 1, as the battle's map.
    Map* PlaceLane() {
        // The map is a root object of its own, not a child of the controller's Maps parent; the
        // controller knows it through the reference set at the end.
        GameObject* mapObject = GameObject::Create("Map");
        auto* map = mapObject->AddComponent<Map>();
        auto point = [&](const char* name, Vector3 at) {
            GameObject* o = GameObject::Create(name, mapObject);
            o->GetTransform()->SetPosition(at);
            return o->GetTransform();
        };
        map->baseAllyPos = point("BaseAlly", {-5, 0, 0});
        map->baseEnemyPos = point("BaseEnemy", {5, 0, 0});
        map->lowerBoundPos = point("Lower", {0, -1, 0});
        map->upperBoundPos = point("Upper", {0, 1, 0});
        battle->map.Reset(map);
        return map;
    }

    // A plain fighter record: one melee weapon striking at 0.5 s of a 1 s attack.
    static nlohmann::json FighterRecord(const std::string& name) {
        // A brace list made only of string-keyed pairs becomes an object, so the extra braces
        // around the animation, event, weapon and point keep each a one-element array, which tests
        // then edit as weapons[0] or points[0].
        return {{"name", name},
                {"health", 100},
                {"size", 0},
                {"moveSpeed", 1},
                {"animations",
                 {{{"name", "attack"},
                   {"duration", 1.0},
                   {"pose", "lunge"},
                   {"events", {{{"name", "OnAttack0"}, {"time", 0.5}}}}}}},
                {"weapons",
                 {{{"damage", 10},
                   {"attackRange", 0.5},
                   {"attackAnimationName", "attack"},
                   {"points", {{{"kind", "BasicMelee"}}}}}}}};
    }
    template <class T>
    T* Template(const nlohmann::json& record, bool ally) {
        // A null template is stored too and comes back as nullptr. The ally flag has to agree with
        // T, which the two wrappers below see to.
        templates.push_back(BattleTemplates::MakeFighter(record, ally));
        return templates.back() ? templates.back()->GetComponent<T>() : nullptr;
    }
    Ally* AllyTemplate(const nlohmann::json& record) { return Template<Ally>(record, true); }
    Enemy* EnemyTemplate(const nlohmann::json& record) { return Template<Enemy>(record, false); }
    template <class T>
    T* SpawnAt(const T* tmpl, Vector3 pos) {
        // tmpl must not be null; the result is null if the spawned unit is not a T.
        return dynamic_cast<T*>(tmpl->Spawn(pos, battle->charactersTransform.Get(), 0));
    }
    BaseEnemy* SpawnEnemyBase(Vector3 pos, float health = 100) {
        nlohmann::json r = {{"name", "enemy_base"}, {"health", health}, {"size", 0.3}};
        templates.push_back(BattleTemplates::MakeBase(r, false));
        auto* b = dynamic_cast<BaseEnemy*>(templates.back()->GetComponent<BaseEnemy>()->Spawn(
            pos, battle->basesTransform.Get(), 0));
        // A second call moves this reference to the newer base and leaves the earlier one in the
        // scene.
        battle->baseEnemy.Reset(b);
        return b;
    }
    BaseAlly* SpawnAllyBase(Vector3 pos, float health = 100) {
        nlohmann::json r = {{"name", "ally_base"}, {"health", health}, {"size", 0.3}};
        templates.push_back(BattleTemplates::MakeBase(r, true));
        auto* b = dynamic_cast<BaseAlly*>(templates.back()->GetComponent<BaseAlly>()->Spawn(
            pos, battle->basesTransform.Get(), 0));
        battle->baseAlly.Reset(b);
        return b;
    }
};
