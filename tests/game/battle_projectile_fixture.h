// A battle scene for projectile and on-hit tests: the controller with a projectile parent, shot
// and effect templates loaded from small records, and a shooter facing its target.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/content/BattleTemplates.h"
#include "battle/projectiles/Projectile.h"
#include "battle/projectiles/ProjectileTemplates.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "battle_fixture.h"

class ProjectileFixture : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle->projectilesTransform =
            GameObject::Create("Projectiles", battle->GetGameObject())->GetTransform();
        // A hit effect the records can name.
        BattleTemplates::LoadJson(
            {{"vfx",
              {{{"name", "spark"}, {"spawnPositionId", "Center"}, {"destroyDelayTime", 0.3}}}}},
            "test");
    }
    void TearDown() override {
        BattleFixture::TearDown();
        BattleTemplates::Clear();
    }

    // Loads shot records (and, when given, curves) into the registry fighters name them from.
    static void LoadShots(const std::vector<nlohmann::json>& projectiles,
                          const nlohmann::json& curves = nlohmann::json::object()) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& p : projectiles) list.push_back(p);
        ProjectileTemplates::LoadJson({{"projectiles", list}, {"curves", curves}}, "test");
    }
    // A fighter whose one weapon is a basic ranged point firing `projectile`.
    static nlohmann::json ShooterRecord(const std::string& name, const std::string& projectile) {
        auto r = FighterRecord(name);
        r["weapons"][0]["attackRange"] = 10;
        r["weapons"][0]["points"] = {{{"kind", "BasicRanged"}, {"projectile", projectile}}};
        return r;
    }

    struct Duel {
        Ally* shooter = nullptr;
        Enemy* target = nullptr;
        const Enemy* targetTemplate = nullptr;
        WeaponAttackPoint* point = nullptr;
        int hits = 0;
        std::vector<double> hitTimes;
    };
    // A shooter at `from` aiming at a target at `to`; hits on the target are counted.
    Duel& MakeDuel(const std::string& projectile, Vector3 from, Vector3 to,
                   nlohmann::json targetRecord = FighterRecord("target")) {
        duels_.push_back(std::make_unique<Duel>());
        Duel& d = *duels_.back();
        d.shooter = SpawnAt(AllyTemplate(ShooterRecord("shooter_" + projectile, projectile)), from);
        d.targetTemplate = EnemyTemplate(targetRecord);
        d.target = SpawnAt(d.targetTemplate, to);
        d.point = d.shooter->weapons[0]->attackPoints[0].Get();
        d.shooter->SetUnitTarget(d.target);
        Duel* self = &d;
        d.target->onAfterTakeDamage.Add([self](float) {
            ++self->hits;
            self->hitTimes.push_back(Time::GameTime());
        });
        return d;
    }
    // Projectiles out of the pool.
    std::vector<Projectile*> LiveProjectiles() const {
        std::vector<Projectile*> out;
        for (GameObject* o : battle->projectilesTransform->GetGameObject()->Children())
            if (o->ActiveSelf())
                if (Projectile* p = o->GetComponent<Projectile>()) out.push_back(p);
        return out;
    }
    size_t LiveVfx() const {
        size_t n = 0;
        // Effects only: a fallen fighter's fading picture lives beside them for a moment.
        for (GameObject* o : battle->vfxsTransform->GetGameObject()->Children())
            if (o->ActiveSelf() && o->GetComponent<Vfx>()) ++n;
        return n;
    }

private:
    std::vector<std::unique_ptr<Duel>> duels_;
};
