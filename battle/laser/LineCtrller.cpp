#include "battle/laser/LineCtrller.h"

#include "core/game/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

void LineCtrller::OnCreated() {
    if (!lineRenderer) lineRenderer.Reset(GetComponent<LineRenderer>());
}

void LineCtrller::Tick() {
    fpsCounter += Time::DeltaTime();
    if (fpsCounter < kFrameSeconds) return;
    fpsCounter = 0;
    // No frames: nothing to step through.
    if (textures.empty()) return;
    animationStep = animationStep + 1 >= static_cast<int32_t>(textures.size()) || animationStep < 0
                        ? 0
                        : animationStep + 1;
    if (LineRenderer* line = lineRenderer.Get())
        line->material.SetTexture(Material::kMainTex, textures[animationStep]);
}

void LineCtrller::SpawnLineElectric(const std::vector<Vector3>& listPoint) {
    if (listPoint.empty()) return;
    LineRenderer* line = lineRenderer.Get();
    if (!line) return;
    line->SetPositions(listPoint);
    const uint64_t drawing = ++drawn_;
    Ref<LineCtrller> self(this);
    // The game controller's wait runs on game time and outlives this line's object being
    // switched off. Scenes without one (the demonstration scenes) are not given one as a side
    // effect: the line waits by itself there.
    GameController* game = GameController::CachedInstance();
    if (!game) game = FindObjectOfType<GameController>();
    if (game) {
        game->WaitForSeconds(kLineSeconds, [self, drawing] {
            LineCtrller* me = self.Get();
            if (me && me->drawn_ == drawing) me->ResetLine();
        });
    } else if (IsActiveAndEnabled()) {
        StartRoutine(ClearLater(drawing));
    }
}

Routine LineCtrller::ClearLater(uint64_t drawing) {
    co_await WaitForSeconds(kLineSeconds);
    if (drawn_ == drawing) ResetLine();
}

void LineCtrller::OnDeactivated() {
    // A line switched off with its object does not show again when the object comes back.
    ResetLine();
}

void LineCtrller::ResetLine() {
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositions({});
}
