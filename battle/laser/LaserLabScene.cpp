/*
 * Builds the laser-lab scene in code and drives it. Build reads the numbers, creates the camera,
 * gun, beam, dummies and prototype shooter, and ties them to one LaserLabController, which owns
 * the templates. Each tick the controller refills an empty gun, then aims and fires at a pressed
 * pointer or, until the first press, at the dummies in turn. The beam's edge collider sets off the
 * trigger callbacks of a LabDummy, which stays lit until the beam leaves it.
 */
#include "battle/laser/LaserLabScene.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/content/JsonFields.h"
#include "battle/laser/BeamStatic.h"
#include "battle/laser/Effect.h"
#include "battle/laser/LazeGun.h"
#include "battle/prototype/NewProjectile.h"
#include "battle/prototype/ProjectileVisual.h"
#include "battle/prototype/ShooterFinal.h"
#include "battle/session/DemoHelp.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"

namespace {
using json_fields::Col;
using json_fields::Num;

using json = nlohmann::json;

// Takes the first two entries as x and y and sets z to 0, so [1, 2, 9] gives {1, 2, 0}. A shorter
// array or a non-number among the two yields the whole fallback, not a half-read point.
Vector3 Point(const json& j, Vector3 fallback) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), 0};
}

// A missing name and a malformed value both end in the fallback, without a log line.
Vector3 PointField(const json& j, const char* name, Vector3 fallback) {
    auto it = j.find(name);
    return it == j.end() ? fallback : Point(*it, fallback);
}

AnimationCurve CurveField(const json& j, const char* name, const AnimationCurve& fallback) {
    auto it = j.find(name);
    // Leaving a curve out is normal and stays silent; one that is present but cannot be parsed is
    // logged below.
    if (it == j.end()) return fallback;
    std::string error;
    auto curve = AnimationCurve::FromJson(*it, error);
    if (!curve) {
        Log::Error("laser-lab: {} is not a curve ({}); the built-in one is used", name, error);
        return fallback;
    }
    return *curve;
}

SpriteRenderer* Sprite(GameObject* o, const char* sprite, Color color, Vector2 size, int order) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = sprite;
    s->color = color;
    s->size = size;
    s->sortingOrder = order;
    return s;
}

// A target of the beam: it lights up while the beam touches it.
class LabDummy : public Behaviour {
public:
    Ref<SpriteRenderer> body;
    Ref<Collider2D> area;
    // Counts touches begun, not time spent under the beam: Light raises it on entry only.
    int hits = 0;

protected:
    void OnActivated() override {
        if (Collider2D* c = area.Get()) {
            // Colliders of other shapes pass without lighting the dummy. The token is kept because
            // OnDeactivated needs it to remove this very callback.
            enterToken_ = c->onTriggerEnter.Add([this](Collider2D* other) {
                if (other && other->shape == ColliderShape::Edge) Light(true);
            });
            exitToken_ = c->onTriggerExit.Add([this](Collider2D* other) {
                if (other && other->shape == ColliderShape::Edge) Light(false);
            });
        }
    }
    // The callbacks capture this object, so they leave the collider when it is switched off. If
    // they stayed, the next activation would add a second pair and each touch would count twice.
    void OnDeactivated() override {
        if (Collider2D* c = area.Get()) {
            c->onTriggerEnter.Remove(enterToken_);
            c->onTriggerExit.Remove(exitToken_);
        }
    }

private:
    void Light(bool on) {
        if (on) ++hits;
        if (SpriteRenderer* s = body.Get()) {
            // The unlit colour repeats the one Build gives the sprite, so a dummy returns to its
            // first look; change both together.
            s->color = on ? Color{1, 0.35f, 0.3f, 1} : Color{0.8f, 0.8f, 0.75f, 1};
            s->material.SetFlashAmount(on ? 1.0f : 0.0f);
        }
    }
    uint64_t enterToken_ = 0, exitToken_ = 0;
};

// Owns the lab's templates and turns the pointer into shots.
class LaserLabController : public Behaviour {
public:
    LaserLabController() = default;
    // One per scene; it owns the templates, which are never copied.
    LaserLabController(const LaserLabController&) = delete;

    // Keeps the templates alive as long as the lab itself; the beam and the shooter only refer to
    // them.
    std::vector<std::unique_ptr<GameObject>> templates;
    Ref<Entities::Guns::LazeGun> gun;
    Ref<ShooterFinal> shooter;
    // The same transform the shooter holds as its target, so moving it here moves what the shooter
    // is given to aim at.
    Ref<Transform> prototypeTarget;
    std::vector<Ref<Transform>> dummies;
    float autoFireSeconds = 2;

protected:
    void Tick() override {
        Entities::Guns::LazeGun* g = gun.Get();
        if (!g) return;
        // Refilled before this tick's shot, so the lab can go on firing: with 6 rounds, the tick
        // after the sixth shot starts with 6 again.
        if (g->ammoRemain <= 0) g->ResetAmmo();
        if (Input::PointerDown()) {
            // Set by the first press and not cleared again, so automatic fire ends for good.
            manual_ = true;
            // The pointer in the world, through the same mapping the window draws with.
            Vector3 world = Canvas::CanvasToWorldPoint(Input::PointerPosition());
            AimAndFire(*g, {world.x, world.y});
            if (Transform* t = prototypeTarget.Get()) t->SetPosition({world.x, world.y, 0});
            return;
        }
        if (manual_) return;
        sinceAuto_ += Time::DeltaTime();
        // The time adds up only in automatic mode and restarts from 0 after each attempt, even one
        // the gun refuses. An empty dummy list also stops here, which keeps the modulo below from
        // dividing by zero.
        if (sinceAuto_ < autoFireSeconds || dummies.empty()) return;
        sinceAuto_ = 0;
        // By itself the lab sweeps its dummies in turn.
        Transform* next = dummies[nextDummy_++ % dummies.size()].Get();
        // Three dummies are taken as 0, 1, 2 and then 0 again; one whose transform is gone uses up
        // its turn without a shot.
        if (next) AimAndFire(*g, Vector2(next->Position()));
    }

private:
    void AimAndFire(Entities::Guns::LazeGun& g, Vector2 at) {
        // Aiming comes first because the shot reads the gun's rotation. The angle is measured from
        // the gun's position, not from the muzzle: with the built-in places the second dummy lies
        // {2.9, 0.8} away, which is about 15.4 degrees.
        g.Aim(at - g.Position());
        // The gun's own gate still applies, so a press that comes too early turns the gun but
        // fires nothing.
        g.Shoot();
    }
    bool manual_ = false;
    float sinceAuto_ = 0;
    size_t nextDummy_ = 0;
};

std::unique_ptr<GameObject> BeamLineTemplate(float width, Color color) {
    auto root = GameObject::CreateTemplate("BeamLine");
    auto* line = root->AddComponent<LineRenderer>();
    line->startWidth = line->endWidth = width;
    line->SetColors(color, color);
    line->material.mainTexture = "laser_beam";
    line->sortingOrder = 40;
    auto* edge = root->AddComponent<EdgeCollider2D>();
    edge->isTrigger = true;
    // Half the width on each side makes the touching band as thick as the drawn line: a width of
    // 0.12 gives a radius of 0.06.
    edge->edgeRadius = width * 0.5f;
    return root;
}

std::unique_ptr<GameObject> BeamEndTemplate(const char* name, Color color) {
    auto root = GameObject::CreateTemplate(name);
    root->AddComponent<Entities::Effect>();
    auto* p = root->AddComponent<ParticleEmitter>();
    p->loop = true;
    p->color = color;
    p->size = 0.06f;
    p->spread = 0.12f;
    // Order 41 is one above the beam line's 40, so the end pieces lie over the line.
    Sprite(root.get(), "circle", color, {0.18f, 0.18f}, 41);
    return root;
}

// The arrow and its shadow are separate children so that each can be placed on its own. The
// projectile and its visual hold references to each other, and both links are set here, before the
// template is copied.
std::unique_ptr<GameObject> PrototypeProjectileTemplate(float destroyDistance) {
    auto root = GameObject::CreateTemplate("PrototypeProjectile");
    auto* projectile = root->AddComponent<NewProjectile>();
    projectile->distanceToTargetToDestroyProjectile = destroyDistance;
    auto* visual = root->AddComponent<ProjectileVisual>();
    GameObject* sprite = GameObject::Create("Sprite", root.get());
    Sprite(sprite, "arrow", {0.95f, 0.85f, 0.4f, 1}, {0.3f, 0.08f}, 36);
    GameObject* shadow = GameObject::Create("Shadow", root.get());
    Sprite(shadow, "ellipse", {0, 0, 0, 0.35f}, {0.25f, 0.06f}, 30);
    visual->projectileVisual = sprite->GetTransform();
    visual->projectileShadow = shadow->GetTransform();
    visual->projectile = projectile;
    projectile->projectileVisual = visual;
    return root;
}
}  // namespace

void LaserLabScene::Register() {
    SceneManager::RegisterScene("laser-lab", [](Scene& scene) { Build(scene); });
}

void LaserLabScene::Build(Scene& scene) {
    // Starts as an empty object and is replaced only by another object: value() throws on any
    // other JSON type, so the lookups below depend on this.
    json config = json::object();
    if (auto read = Content::ReadJson("battle/laser_lab.json"); read && read->is_object())
        config = *read;
    else
        Log::Error(
            "laser-lab: content/battle/laser_lab.json is unusable; built-in numbers are used");
    // A missing section becomes an empty object, and its position and curve lookups then end in
    // their built-in values.
    const json gunJson = config.value("gun", json::object());
    const json shooterJson = config.value("shooter", json::object());

    GameObject* cameraObject = GameObject::Create("Main Camera", &scene);
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 4;
    camera->backgroundColor = {0.12f, 0.13f, 0.18f, 1};
    DemoHelp::Build(scene, "Demo/LaserLabHelp");

    GameObject* labObject = GameObject::Create("LaserLab", &scene);
    auto* lab = labObject->AddComponent<LaserLabController>();
    lab->autoFireSeconds = Num(config, "autoFireSeconds", 2);

    // The laser gun, its muzzle and its beam.
    const Color beamColor = Col(gunJson, "beamColor", {1, 0.25f, 0.2f, 1});
    lab->templates.push_back(BeamLineTemplate(Num(gunJson, "beamWidth", 0.12f), beamColor));
    // This raw pointer stays good when the vector grows, since growth moves the unique_ptr and not
    // the object it owns.
    GameObject* lineTemplate = lab->templates.back().get();
    lab->templates.push_back(BeamEndTemplate("BeamStart", beamColor));
    GameObject* startTemplate = lab->templates.back().get();
    lab->templates.push_back(BeamEndTemplate("BeamEnd", beamColor));
    GameObject* endTemplate = lab->templates.back().get();

    GameObject* gunObject = GameObject::Create("LazeGun", &scene);
    gunObject->GetTransform()->SetPosition(PointField(gunJson, "position", {-1.7f, 2.2f, 0}));
    // The sprite and the muzzle child must exist before the LazeGun is added, because
    // Gun::OnCreated looks both up at that moment.
    Sprite(gunObject, "gun", {0.55f, 0.6f, 0.7f, 1}, {0.7f, 0.22f}, 20);
    GameObject* muzzle = GameObject::Create("Muzzle", gunObject);
    muzzle->GetTransform()->SetLocalPosition({0.4f, 0, 0});
    GameObject* beamObject = GameObject::Create("Beam", gunObject);
    auto* beam = beamObject->AddComponent<Entities::Bullets::BeamStatic>();
    beam->beamLineRendererTemplate = lineTemplate;
    beam->beamStartTemplate = startTemplate;
    beam->beamEndTemplate = endTemplate;
    beam->textureScrollSpeed = Num(gunJson, "textureScrollSpeed", 8);
    beam->textureLengthScale = Num(gunJson, "textureLengthScale", 0.5f);
    // Its creation hook has filled the magazine with the default size: refill it after.
    auto* gun = gunObject->AddComponent<Entities::Guns::LazeGun>();
    // The cast drops a fraction, so 6.9 in the file means 6 rounds.
    gun->maxAmmo = static_cast<int32_t>(Num(gunJson, "maxAmmo", 6));
    gun->fireRate = Num(gunJson, "fireRate", 2);
    gun->beamSpeed = Num(gunJson, "beamSpeed", 10);
    gun->ResetAmmo();
    // With the beam set here, LazeGun::OnStarted need not search the children for it, but it still
    // detaches the beam from the gun.
    gun->beam = beam;
    lab->gun = gun;

    // The beam's dummies.
    int index = 0;
    auto dummies = config.find("dummies");
    std::vector<Vector3> places;
    // An entry that is not a point still makes a dummy, placed at the origin.
    if (dummies != config.end() && dummies->is_array())
        for (auto& d : *dummies) places.push_back(Point(d, {}));
    // An absent or empty list gives three built-in places, the first level with the gun's built-in
    // height of 2.2.
    if (places.empty()) places = {{0.2f, 2.2f, 0}, {1.2f, 3, 0}, {1.6f, 1.4f, 0}};
    for (Vector3 at : places) {
        GameObject* o = GameObject::Create("Dummy" + std::to_string(index++), &scene);
        o->GetTransform()->SetPosition(at);
        auto* area = o->AddComponent<Collider2D>();
        // The same size as the sprite below, so the dummy lights up where it is seen to be
        // touched.
        area->size = {0.4f, 0.6f};
        area->isTrigger = true;
        auto* dummy = o->AddComponent<LabDummy>();
        dummy->body = Sprite(o, "dummy", {0.8f, 0.8f, 0.75f, 1}, {0.4f, 0.6f}, 10);
        dummy->area = area;
        lab->dummies.emplace_back(o->GetTransform());
    }

    // The prototype shooter and its target.
    lab->templates.push_back(PrototypeProjectileTemplate(
        Num(shooterJson, "distanceToTargetToDestroyProjectile", 0.25f)));
    GameObject* projectileTemplate = lab->templates.back().get();
    GameObject* targetObject = GameObject::Create("PrototypeTarget", &scene);
    targetObject->GetTransform()->SetPosition(PointField(shooterJson, "target", {1.6f, -2, 0}));
    Sprite(targetObject, "ring", {0.4f, 0.9f, 0.5f, 1}, {0.35f, 0.35f}, 5);
    lab->prototypeTarget = targetObject->GetTransform();
    GameObject* shooterObject = GameObject::Create("ShooterFinal", &scene);
    shooterObject->GetTransform()->SetPosition(PointField(shooterJson, "position", {-1.7f, -2, 0}));
    Sprite(shooterObject, "shooter", {0.4f, 0.55f, 0.9f, 1}, {0.4f, 0.4f}, 20);
    auto* shooter = shooterObject->AddComponent<ShooterFinal>();
    shooter->projectileTemplate = projectileTemplate;
    shooter->target = targetObject->GetTransform();
    shooter->shootRate = Num(shooterJson, "shootRate", 1);
    shooter->projectileMaxMoveSpeed = Num(shooterJson, "projectileMaxMoveSpeed", 4);
    shooter->projectileMaxHeight = Num(shooterJson, "projectileMaxHeight", 0.35f);
    // The built-in path is a symmetric arc: 0 at the start, 1 halfway and 0 again at the end.
    shooter->trajectoryAnimationCurve =
        CurveField(shooterJson, "trajectoryCurve",
                   AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}}));
    shooter->axisCorrectionAnimationCurve =
        CurveField(shooterJson, "axisCorrectionCurve", AnimationCurve::Linear(0, 0, 1, 1));
    // A flat 1 leaves the speed unvaried along the way unless the file brings its own curve.
    shooter->projectileSpeedAnimationCurve =
        CurveField(shooterJson, "speedCurve", AnimationCurve::Constant(1));
    lab->shooter = shooter;
}
