// The engine pieces the battle stands on: the skeleton stand-in, 2D colliders, grid paths and
// the agent, the camera, pooled effects and health bars.
#include "battle/BattlePool.h"
#include "battle/healthbar/BossHealthBar.h"
#include "battle/healthbar/HealthBar.h"
#include "battle_fixture.h"
#include "engine/animation/Skeleton.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/pathfinding/GridGraph.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {
// Adds nothing to the battle fixture but a name for the group. Animation states are advanced by
// hand through Update(), so their steps are exact, while components on game objects move with
// Engine::Step or RunSeconds.
class EnginePartsTest : public BattleFixture {};

// Gives each caller its own small skeleton: a one-second "attack" that plays once with events at
// 0.25 and 0.75, and a half-second "loop" with an event at its very start.
std::shared_ptr<SkeletonData> Data() {
    auto d = std::make_shared<SkeletonData>();
    d->animations.push_back({"attack", 1.0f, false, {{"OnAttack0", 0.25f}, {"OnAttack1", 0.75f}}});
    d->animations.push_back({"loop", 0.5f, true, {{"Start", 0}}});
    d->skins = {"default", "gold"};
    return d;
}

TEST_F(EnginePartsTest, SkeletonEventsCompletionsAndTimeScales) {
    AnimationState state;
    state.SetData(Data());
    std::vector<std::string> seen;
    state.onEvent.Add([&](TrackEntry*, const SkeletonEvent& e) { seen.push_back(e.name); });
    state.onComplete.Add([&](TrackEntry* t) { seen.push_back("done:" + t->AnimationName()); });
    TrackEntry* entry = state.SetAnimation(0, "attack", false);
    ASSERT_NE(entry, nullptr);
    // At entry scale 2 each 0.1 step moves the animation by 0.2. The first stops short of the
    // event at 0.25, the second reaches 0.4 and passes it.
    entry->timeScale = 2;
    state.Update(0.1f);
    EXPECT_TRUE(seen.empty());
    state.Update(0.1f);
    EXPECT_EQ(seen, std::vector<std::string>{"OnAttack0"});
    // One long step passes the second event and the end, in order; then nothing more.
    state.Update(5);
    EXPECT_EQ(seen, (std::vector<std::string>{"OnAttack0", "OnAttack1", "done:attack"}));
    // A finished animation that does not loop stays finished: neither its events nor its
    // completion come again.
    state.Update(5);
    EXPECT_EQ(seen.size(), 3u);

    seen.clear();
    // The state's own scale stops everything, even the event at time 0, which has to wait until
    // time moves.
    state.timeScale = 0;
    state.SetAnimation(0, "loop", true);
    state.Update(1);
    EXPECT_TRUE(seen.empty()) << "a state at time scale 0 stands still";
    state.timeScale = 1;
    // 1.1 seconds hold two full rounds of 0.5 and the start of a third. Each round reports its
    // completion before the next one's start event.
    state.Update(1.1f);
    EXPECT_EQ(seen,
              (std::vector<std::string>{"Start", "done:loop", "Start", "done:loop", "Start"}));
    // An unknown animation is refused with nullptr and the running one stays in place. A track
    // nothing was set on has no entry.
    EXPECT_EQ(state.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "loop");
    EXPECT_EQ(state.GetCurrent(3), nullptr);
}

TEST_F(EnginePartsTest, ACallbackReplacingTheEntryStopsTheOldOne) {
    AnimationState state;
    state.SetData(Data());
    int strikes = 0;
    // The entry is replaced while Update is still working through its events. The step of 1 also
    // covers the old event at 0.75, which must not fire any more. The count of 1 further shows
    // that the new entry's start event waits for a later Update.
    state.onEvent.Add([&](TrackEntry*, const SkeletonEvent& e) {
        ++strikes;
        if (e.name == "OnAttack0") state.SetAnimation(0, "loop", true);
    });
    state.SetAnimation(0, "attack", false);
    state.Update(1);
    EXPECT_EQ(strikes, 1);
    EXPECT_EQ(state.GetCurrent(0)->AnimationName(), "loop");

    GameObject* owner = GameObject::Create("s");
    auto* skeleton = owner->AddComponent<SkeletonAnimation>();
    skeleton->skeletonData = Data();
    // With a prefix a skin is a picture of the body.
    GameObject* body = GameObject::Create("Body", owner);
    auto* sprite = body->AddComponent<SpriteRenderer>();
    sprite->sprite = "knight";
    skeleton->poseTarget = body->GetTransform();
    skeleton->skinSpritePrefix = "knight_";
    EXPECT_TRUE(skeleton->SetSkin("gold"));
    // A skin the skeleton does not list is refused, and both the skin and the picture stay as they
    // were. The picture's name is the prefix plus the skin: "knight_" and "gold".
    EXPECT_FALSE(skeleton->SetSkin("silver"));
    EXPECT_EQ(skeleton->Skin(), "gold");
    EXPECT_EQ(sprite->sprite, "knight_gold");
}

TEST_F(EnginePartsTest, CollidersTouchAndAnswerQueries) {
    // Sets the radius and the size together, so one number describes either shape: r is the
    // circle's radius or half the box's side.
    auto make = [](Vector3 at, ColliderShape shape, float r, const char* tag) {
        GameObject* o = GameObject::Create("c");
        o->GetTransform()->SetPosition(at);
        o->SetTag(tag);
        auto* c = o->AddComponent<Collider2D>();
        c->shape = shape;
        c->radius = r;
        c->size = {2 * r, 2 * r};
        return c;
    };
    // The box ends at x = 0.5 and the circle begins at 1.2 - 0.75 = 0.45, so they overlap by just
    // 0.05. The third collider is far from both.
    Collider2D* box = make({0, 0}, ColliderShape::Box, 0.5f, "Obstacle");
    Collider2D* circle = make({1.2f, 0}, ColliderShape::Circle, 0.75f, "CharacterTriggerBottom");
    Collider2D* far = make({5, 5}, ColliderShape::Circle, 0.5f, "Untagged");
    EXPECT_TRUE(box->IsTouching(*circle));
    EXPECT_FALSE(box->IsTouching(*far));
    EXPECT_FALSE(box->IsTouching(*box));
    EXPECT_EQ(Physics2D::OverlapPoint({5.2f, 5}), far);
    EXPECT_EQ(Physics2D::OverlapPoint({3, 3}), nullptr);
    EXPECT_EQ(Physics2D::OverlapArea({-1, -1}, {2, 1}).size(), 2u);
    // A radius of 0 is valid and acts as a point query.
    EXPECT_EQ(Physics2D::OverlapCircle({5, 5}, 0).size(), 1u);
    EXPECT_EQ(circle->Tag(), "CharacterTriggerBottom");

    // Trigger callbacks as contacts start and end.
    circle->isTrigger = true;
    int enters = 0, exits = 0;
    circle->onTriggerEnter.Add([&](Collider2D*) { ++enters; });
    circle->onTriggerExit.Add([&](Collider2D*) { ++exits; });
    // The two already overlapped before anyone listened. The first step still reports that as a
    // new contact.
    Engine::Step(kFrame);
    EXPECT_EQ(enters, 1);
    box->GetTransform()->SetPosition({-3, 0});
    Engine::Step(kFrame);
    EXPECT_EQ(exits, 1);
    // Nobody listening: the check rests, and a listener added later hears the next contact.
    circle->onTriggerEnter.Clear();
    circle->onTriggerExit.Clear();
    box->GetTransform()->SetPosition({0, 0});
    Engine::Step(kFrame);
    EXPECT_EQ(enters, 1);
    // The box came back while nobody listened, so this overlap is reported to the new listener on
    // the next step although nothing moves any more.
    const uint64_t token = circle->onTriggerEnter.Add([&](Collider2D*) { ++enters; });
    Engine::Step(kFrame);
    EXPECT_EQ(enters, 2);
    circle->onTriggerEnter.Remove(token);
    box->GetTransform()->SetPosition({-3, 0});
    Engine::Step(kFrame);
    // The box left during a step without listeners. An exit listener added afterwards must not
    // hear of that old departure, and the removed enter listener must not hear of the return.
    circle->onTriggerExit.Add([&](Collider2D*) { ++exits; });
    box->GetTransform()->SetPosition({0, 0});
    Engine::Step(kFrame);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 2);
    box->GetGameObject()->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0}), nullptr);
}

TEST_F(EnginePartsTest, GridPathsGoAroundObstacles) {
    GameObject* wall = GameObject::Create("wall");
    wall->SetTag("Obstacle");
    wall->GetTransform()->SetPosition({0, 0.5f});
    // Centred at (0, 0.5), the wall covers x from -0.25 to 0.25 and y from -1 to 2, so it blocks
    // the direct way along y = 0 but not the one along y = -2.
    wall->AddComponent<Collider2D>()->size = {0.5f, 3};
    GridGraph g;
    g.width = 20;
    g.depth = 10;
    g.nodeSize = 0.5f;
    // The scan marks the cells under obstacles, so the wall has to stand before it runs.
    g.Scan();
    EXPECT_FALSE(g.NodeAt({0, 0}).walkable);
    GraphNode near = g.NearestNode({0, 0});
    EXPECT_TRUE(near.walkable);
    EXPECT_GT(std::abs(near.position.x), 0.2f);
    std::vector<Vector2> path;
    ASSERT_TRUE(g.FindPath({-2, 0}, {2, 0}, path));
    // Two points would be a straight line through the wall, so a way round needs at least one
    // more. The loop then checks each leg, since a shortened path could still cut a corner.
    EXPECT_GT(path.size(), 2u);
    for (size_t i = 1; i < path.size(); ++i)
        EXPECT_TRUE(g.LineIsWalkable(path[i - 1], path[i])) << i;
    // Nothing in the way: the straight line.
    ASSERT_TRUE(g.FindPath({-2, -2}, {2, -2}, path));
    EXPECT_EQ(path.size(), 2u);
    // No walkable cell at all: no path and no crash.
    for (int i = 0; i < g.NodeCount(); ++i) g.SetWalkable(i, false);
    EXPECT_FALSE(g.FindPath({-2, 0}, {2, 0}, path));
    EXPECT_FALSE(g.NearestNode({0, 0}).IsValid());
    GridGraph bad;
    // With cells of size 0 no position can be turned into a cell, so the scan has to refuse and
    // leave the graph unscanned.
    bad.nodeSize = 0;
    bad.Scan();
    EXPECT_FALSE(bad.IsScanned());
}

TEST_F(EnginePartsTest, AgentWalksStopsAndSurvivesDegenerateCases) {
    GameObject* target = GameObject::Create("target");
    target->GetTransform()->SetPosition({2, 0});
    GameObject* walker = GameObject::Create("walker");
    auto* ai = walker->AddComponent<AIPath>();
    auto* setter = walker->AddComponent<AIDestinationSetter>();
    setter->SetTarget(target->GetTransform());
    // One unit per second for one second brings the walker halfway to the target at x = 2, so the
    // stops below are tested with way still to go.
    ai->maxSpeed = 1;
    RunSeconds(1);
    EXPECT_NEAR(walker->GetTransform()->Position().x, 1, 0.05);
    ai->isStopped = true;
    RunSeconds(1);
    EXPECT_NEAR(walker->GetTransform()->Position().x, 1, 0.05);
    ai->isStopped = false;
    // Speed 0 is a second way to stand still, apart from isStopped. The walker must hold its place
    // under both.
    ai->maxSpeed = 0;
    RunSeconds(1);
    EXPECT_NEAR(walker->GetTransform()->Position().x, 1, 0.05);
    // A target straight above, then on the very spot: no NaN, no jump.
    ai->maxSpeed = 1;
    target->GetTransform()->SetPosition(walker->GetTransform()->Position() + Vector3{0, 0.5f});
    RunSeconds(1);
    // With the target on the walker's own position the distance is 0, and normalising that
    // direction without a check would divide by zero.
    target->GetTransform()->SetPosition(walker->GetTransform()->Position());
    RunSeconds(0.5);
    Vector3 p = walker->GetTransform()->Position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    EXPECT_NEAR(p.y, 0.5f, 0.05);
    // No frame runs after the jump, so the destination setter has had no chance to ask for a new
    // path yet.
    ai->Teleport({-1, -1}, true);
    EXPECT_FALSE(ai->HasPath());
    EXPECT_EQ(walker->GetTransform()->Position(), (Vector3{-1, -1, 0}));
}

TEST_F(EnginePartsTest, CameraMapsScreenToWorldAndShakesBack) {
    GameObject* o = GameObject::Create("cam");
    o->GetTransform()->SetPosition({1, 2, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;
    EXPECT_EQ(Camera::Main(), cam);
    // Half of the 1080 x 1920 screen, which has to land on the camera's own x and y.
    Vector3 centre = cam->ScreenToWorldPoint({540, 960});
    EXPECT_NEAR(centre.x, 1, 1e-4);
    EXPECT_NEAR(centre.y, 2, 1e-4);
    Vector3 corner = cam->ScreenToWorldPoint({1080, 1920});
    EXPECT_NEAR(corner.y, 7, 1e-4);
    // The orthographic size is half the visible height, so the top is 2 + 5 = 7. The half width
    // follows from the screen's proportions: 5 x 1080 / 1920 = 2.8125, so the right edge is at
    // 3.8125.
    EXPECT_NEAR(corner.x, 1 + 5 * 1080.0f / 1920.0f, 1e-4);
    Vector2 back = cam->WorldToScreenPoint(corner);
    EXPECT_NEAR(back.x, 1080, 0.01);
    cam->Shake(1, 0.2f, 12, 90, true);
    RunSeconds(0.5);
    EXPECT_TRUE(cam->IsShaking());
    EXPECT_LE(Vector3::Distance(o->GetTransform()->Position(), {1, 2, -10}), 0.2001f);
    RunSeconds(0.6);
    EXPECT_FALSE(cam->IsShaking());
    // Compared exactly: the shake must put the starting position back and leave no remainder, or
    // repeated shakes would make the camera drift.
    EXPECT_EQ(o->GetTransform()->Position(), (Vector3{1, 2, -10}));
}

TEST_F(EnginePartsTest, EffectsSpawnAtTheirAnchorAndReturnToThePool) {
    auto tmpl = BattleTemplates::MakeVfx(
        {{"name", "spark"}, {"spawnPositionId", "Center"}, {"destroyDelayTime", 1.2}});
    // This is the template. Spawn puts copies of it into the battle and leaves the template itself
    // out of play.
    const Vfx* spark = tmpl->GetComponent<Vfx>();
    GameObject* anchor = GameObject::Create("anchor");
    anchor->GetTransform()->SetPosition({1, 1});
    // An id other than the template's own yields no effect but an error message, and the caller
    // gets nullptr.
    EXPECT_EQ(spark->Spawn("Weapon", anchor->GetTransform(), 0), nullptr);
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(), "Wrong id!!!");
    Vfx* v = spark->Spawn("Center", anchor->GetTransform(), 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->GetTransform()->Position(), (Vector3{1, 1, 0}));
    // The copy takes its position from the anchor but hangs under the battle's common effects
    // object.
    EXPECT_EQ(v->GetTransform()->Parent(), battle->vfxsTransform.Get());
    EXPECT_FLOAT_EQ(v->particleSystems[0]->duration, 1.2f);
    // A lifetime of 0 in the call falls back on the template's 1.2 seconds: still there at 1.1,
    // gone at 1.3.
    RunSeconds(1.1);
    EXPECT_TRUE(v->GetGameObject()->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_FALSE(v->GetGameObject()->ActiveSelf());
    // The next spawn takes the same copy back; a later removal replaces an earlier one.
    Vfx* again = spark->Spawn("Center", anchor->GetTransform(), 5);
    EXPECT_EQ(again, v);
    // The 5 seconds given to Spawn are replaced by 2, so the copy is gone after 2.1.
    again->DestroyAfter(2);
    RunSeconds(2.1);
    EXPECT_FALSE(again->GetGameObject()->ActiveSelf());
    // Lives until despawned when neither gives a lifetime.
    auto forever = BattleTemplates::MakeVfx({{"name", "aura"}, {"destroyDelayTime", 0}});
    Vfx* aura = forever->GetComponent<Vfx>()->Spawn("Center", anchor->GetTransform(), 0);
    RunSeconds(10);
    EXPECT_TRUE(aura->GetGameObject()->ActiveSelf());
    aura->Destroy();
    // The pointer can still be read after Destroy() because the copy is switched off and not
    // freed.
    EXPECT_FALSE(aura->GetGameObject()->ActiveSelf());
    // Resets the engine while both templates are still in scope, so they are released only
    // afterwards.
    Engine::Reset();
}

TEST_F(EnginePartsTest, HealthBarWidthsAndTweens) {
    GameObject* o = GameObject::Create("bar");
    auto* bar = o->AddComponent<NormalHealthBar>();
    bar->maxWidth = 2;
    bar->barAboveSpriteRenderer = GameObject::Create("above", o)->AddComponent<SpriteRenderer>();
    bar->barBelowSpriteRenderer = GameObject::Create("below", o)->AddComponent<SpriteRenderer>();
    // The value is a share of maxWidth and is capped at 1: 1.4 gives the full width 2, while 0.25
    // gives 0.5.
    bar->SetBarAboveValue(1.4f);
    EXPECT_FLOAT_EQ(bar->barAboveSpriteRenderer->size.x, 2);
    bar->SetBarAboveValue(0.25f);
    EXPECT_FLOAT_EQ(bar->barAboveSpriteRenderer->size.x, 0.5f);
    int done = 0;
    bar->SetBarBelowValue(1);
    // Going evenly from 1 to 0 in one second, the layer is at 0.5 after half of it, which is a
    // width of 1. The callbacks add 1 and 10 so that the sum tells which of them ran.
    bar->BarBelowValueTweening(0, 1, [&] { done += 1; });
    RunSeconds(0.5);
    float mid = bar->barBelowSpriteRenderer->size.x;
    EXPECT_NEAR(mid, 1, 0.05);
    bar->BarBelowValueTweening(0.5f, 1, [&] { done += 10; });
    RunSeconds(1.1);
    EXPECT_EQ(done, 10) << "the replaced tween never completes";
    EXPECT_FLOAT_EQ(bar->barBelowSpriteRenderer->size.x, 1);
    // Tweens run on unscaled time.
    Time::SetTimeScale(0);
    bar->BarAboveValueTweening(1, 0.5f, nullptr);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(bar->barAboveSpriteRenderer->size.x, 2);
    // The time scale is global and would otherwise stay at 0 for whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(EnginePartsTest, BossHealthBarFillsItsImagesAndShowsTheBossIcon) {
    GameObject* o = GameObject::Create("boss-bar");
    auto* bar = o->AddComponent<BossHealthBar>();
    bar->bossIconImage = GameObject::Create("icon", o)->AddComponent<Image>();
    bar->barBelowImage = GameObject::Create("below", o)->AddComponent<Image>();
    bar->barAboveImage = GameObject::Create("above", o)->AddComponent<Image>();
    bar->SetBossIcon("boss_icon_troll");
    EXPECT_EQ(bar->bossIconImage->sprite, "boss_icon_troll");
    // This bar shows its value as the image's fill amount, so there is no width to multiply by.
    bar->SetBarAboveValue(0.4f);
    bar->SetBarBelowValue(1);
    EXPECT_FLOAT_EQ(bar->barAboveImage->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(bar->barBelowImage->fillAmount, 1);
    // The trailing layer catches up on unscaled time, then reports it once.
    Time::SetTimeScale(0);
    int done = 0;
    bar->BarBelowValueTweening(0.4f, 0.5f, [&] { ++done; });
    // Half of the tween's 0.5 seconds, so the layer must be strictly between its start 1 and its
    // goal 0.4.
    RunSeconds(0.25);
    EXPECT_GT(bar->barBelowImage->fillAmount, 0.4f);
    EXPECT_LT(bar->barBelowImage->fillAmount, 1.0f);
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(bar->barBelowImage->fillAmount, 0.4f);
    EXPECT_EQ(done, 1);
    Time::SetTimeScale(1);
    // Without its images the bar does nothing and never completes.
    auto* bare = GameObject::Create("bare")->AddComponent<BossHealthBar>();
    // The wait below is twice this tween's length, so the counter staying at 1 means its callback
    // was dropped and not just late.
    bare->BarAboveValueTweening(0, 0.1f, [&] { ++done; });
    bare->SetBossIcon("x");
    RunSeconds(0.2);
    EXPECT_EQ(done, 1);
}
}  // namespace
