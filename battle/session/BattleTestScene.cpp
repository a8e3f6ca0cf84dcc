/*
 * Builds a playable battle scene entirely in code and starts one battle in it. Build creates the
 * camera, the lane graph, the controller and the session, then attaches a starter component that
 * holds the options until its first frame, when it loads the enemy waves and asks the session to
 * start. A HUD component on the help canvas polls that same session every frame and shows the
 * result panel once the battle is won or lost. The starter and the HUD share nothing but the
 * session.
 */
#include "battle/session/BattleTestScene.h"

#include "battle/BattleController.h"
#include "battle/campaign/LaneGraphs.h"
#include "battle/content/BattleTemplates.h"
#include "battle/session/BattleSession.h"
#include "battle/session/DemoHelp.h"
#include "core/content/GameContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
// Starts the battle on the first frame, once every object of the scene exists.
class BattleTestStarter : public CoreBehaviour {
public:
    Ref<BattleSession> session;
    BattleTestOptions options;

protected:
    // A missing session ends this quietly, while missing content or a refused start is logged and
    // leaves the scene standing without a battle.
    void OnStarted() override {
        BattleSession* s = session.Get();
        if (!s) return;
        if (!GameContent::IsLoaded()) {
            Log::Error("battle-test: the game content is not loaded");
            return;
        }
        LoadCampaignEnemyWaves(GameContent::Timelines(), FirebaseServiceController::Instance());
        const auto& timelines = GameContent::Timelines();
        const int t = options.timelineIndex;
        // The negative test comes first because the cast would turn -1 into a huge unsigned
        // number. With three timelines, 0 to 2 pass. The age and battle index are not checked here
        // but left to StartBattle, whose false result leads to the same log line.
        if (t < 0 || static_cast<size_t>(t) >= timelines.size() ||
            !s->StartBattle(*timelines[t], options.playerAge, options.battleIndex))
            Log::Error("battle-test: battle {} of timeline {} could not start", options.battleIndex,
                       t);
    }
};

// What the demonstration shows, its running count and, at the end, the result.
class BattleTestHud : public CoreBehaviour {
public:
    Ref<BattleSession> session;
    Ref<Text> status;
    Ref<GameObject> resultPanel;
    Ref<Text> result;

protected:
    void Tick() override {
        BattleSession* s = session.Get();
        if (!s) return;
        // The cast cuts off the fraction, so 59.9 seconds shows as 59.
        const std::string seconds = std::to_string(static_cast<int>(s->BattleSeconds()));
        if (Text* t = status.Get()) {
            t->SetParameter("x", seconds);
            t->SetParameter("y", std::to_string(s->alliesSpawned));
            t->SetParameter("z", std::to_string(s->enemiesKilled));
        }
        const BattleStatus st = s->Status();
        const bool over = st == BattleStatus::Win || st == BattleStatus::Lose;
        // SetActive is called only when the state differs, so the panel is switched once at the
        // end rather than every frame.
        if (GameObject* panel = resultPanel.Get(); panel && panel->ActiveSelf() != over)
            panel->SetActive(over);
        if (Text* r = result.Get(); r && over) {
            r->SetTerm(st == BattleStatus::Win ? "Demo/BattleWon" : "Demo/BattleLost");
            r->SetParameter("x", seconds);
        }
    }
};

Text* HudText(GameObject* parent, const char* name, Vector2 size, Vector2 at, const char* term,
              float fontSize) {
    auto* text = CreateUIObject(name, parent, size, at)->AddComponent<Text>();
    text->SetTerm(term);
    text->fontSize = fontSize;
    text->raycastTarget = false;
    return text;
}

void BuildHud(Scene& scene, BattleSession* session) {
    GameObject* root = DemoHelp::Build(scene, "Demo/BattleTestHelp");
    // The component sits on the canvas root and not on the panel, because it must keep ticking
    // while the panel is inactive.
    auto* hud = root->AddComponent<BattleTestHud>();
    hud->session.Reset(session);
    hud->status.Reset(HudText(root, "Status", {1000, 70}, {0, -620}, "Demo/BattleStatus", 40));
    GameObject* panel = CreateUIObject("Result", root, {820, 260}, {0, -380});
    panel->AddComponent<Image>()->SetSprite("popup_panel");
    hud->result.Reset(HudText(panel, "Text", {760, 220}, {}, "Demo/BattleWon", 56));
    panel->SetActive(false);
    hud->resultPanel.Reset(panel);
}

Transform* Parent(GameObject* root, const char* name) {
    return GameObject::Create(name, root)->GetTransform();
}
}  // namespace

void BattleTestScene::Register() {
    SceneManager::RegisterScene("battle-test", [](Scene& scene) { Build(scene); });
}

void BattleTestScene::Build(Scene& scene) {
    Build(scene, BattleTestOptions{});
}

void BattleTestScene::Build(Scene& scene, const BattleTestOptions& options) {
    // Missing content is only logged here; building goes on, and the starter makes its own check
    // before it starts anything.
    if (!GameContent::IsLoaded()) Log::Error("battle-test: the game content is not loaded");
    GameObject* cameraObject = GameObject::Create("Main Camera", &scene);
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = {0.11f, 0.16f, 0.22f, 1};
    // Wide enough that the whole lane, both bases included, fits the portrait screen.
    camera->orthographicSize = 5.6f;

    GameObject* pathObject = GameObject::Create("PathGraph", &scene);
    auto* astar = pathObject->AddComponent<AstarPath>();
    SetUpLaneGraphs(*astar);

    GameObject* battleObject = GameObject::Create("BattleController", &scene);
    auto* battle = battleObject->AddComponent<BattleController>();
    battle->pathGraph = astar;
    // Empty child objects keep each kind of spawned thing under its own parent; the skill buttons,
    // for one, put their drag preview under Vfxs.
    battle->mapsTransform = Parent(battleObject, "Maps");
    battle->basesTransform = Parent(battleObject, "Bases");
    battle->charactersTransform = Parent(battleObject, "Characters");
    battle->projectilesTransform = Parent(battleObject, "Projectiles");
    battle->itemsDropTransform = Parent(battleObject, "ItemsDrop");
    battle->vfxsTransform = Parent(battleObject, "Vfxs");
    battle->battleUITemplate = BattleTemplates::BattleUITemplate();
    battle->difficulties = {
        {1, "Difficulty/Normal"}, {2, "Difficulty/Hard"}, {1000, "Difficulty/Hell"}};

    GameObject* sessionObject = GameObject::Create("BattleSession", &scene);
    auto* session = sessionObject->AddComponent<BattleSession>();
    const BattleSettings& settings = BattleTemplates::Settings();
    session->startingFood = settings.startingFood;
    session->foodProduction = settings.foodProduction;
    session->autoSpawnInterval = settings.autoSpawnInterval;
    // Food and spawn timing come from the shared settings, but whether allies spawn by themselves
    // is the caller's choice.
    session->autoSpawnAllies = options.autoSpawnAllies;
    auto* starter = sessionObject->AddComponent<BattleTestStarter>();
    starter->session = session;
    // The options are copied because Build(scene) passes a temporary that is gone before the
    // starter's first frame.
    starter->options = options;
    BuildHud(scene, session);
}
