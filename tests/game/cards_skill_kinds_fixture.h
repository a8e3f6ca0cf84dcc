// A small battle for the skill card kinds: one ally kind whose weapon sets the reference damage,
// fighters placed by hand (idle: no battle runs, so nothing walks or strikes), the lane graphs,
// an in-memory store for the cards' stars, and the shipped card assets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/campaign/LaneGraphs.h"
#include "battle/skills/SkillCardController.h"
#include "battle_fixture.h"
#include "cards/skill/SkillCard.h"
#include "cards/skill/SkillCardContent.h"
#include "engine/content/Content.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/store/KeyValueStore.h"
#include "game/content/GameContentLoader.h"

class SkillKindFixture : public BattleFixture {
protected:
    Ally* allyKind = nullptr;
    Enemy* enemyKind = nullptr;

    void SetUp() override {
        BattleFixture::SetUp();
        KeyValueStore::OpenInMemory();
        Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
        ASSERT_TRUE(GameContentLoader::Load());
        auto record = FighterRecord("ally");
        record["health"] = 1000;
        // The strongest weapon of the first joined ally kind: the reference damage, 100.
        record["weapons"][0]["damage"] = 100;
        allyKind = AllyTemplate(record);
        auto enemyRecord = FighterRecord("enemy");
        enemyRecord["health"] = 1000;
        enemyKind = EnemyTemplate(enemyRecord);
        battle->alliesJoinBattle = {allyKind};
        GameObject* path = GameObject::Create("PathGraph");
        auto* astar = path->AddComponent<AstarPath>();
        SetUpLaneGraphs(*astar);
        astar->Scan();
        battle->pathGraph = astar;
    }
    void TearDown() override {
        BattleFixture::TearDown();
        GameContentLoader::Clear();
        KeyValueStore::Close();
    }
    // The shipped card of this id at `star`, with `values` as its upgrade values (level 0).
    template <class T>
    T* Card(const std::string& id, int star, std::vector<float> values = {}) {
        auto* card = dynamic_cast<T*>(SkillCardContent::Find(id));
        if (!card) return nullptr;
        card->SetStar(star);
        card->SetLevel(0);
        if (!values.empty()) card->upgradeValues = std::move(values);
        return card;
    }
    Enemy* EnemyAt(Vector3 p) { return SpawnAt(enemyKind, p); }
    Ally* AllyAt(Vector3 p) { return SpawnAt(allyKind, p); }
    float Health(const Unit* u) const { return u->health.GetCurrentValue(); }
    // Objects now under the battle's effects parent whose name starts with `prefix`.
    int Effects(const std::string& prefix) const {
        int n = 0;
        for (GameObject* o : battle->vfxsTransform->GetGameObject()->Children())
            if (o->Name().rfind(prefix, 0) == 0 && !o->IsPendingDestroy()) ++n;
        return n;
    }
    static const SkillCardButtons& NoButtons() {
        static const SkillCardButtons none;
        return none;
    }
};
