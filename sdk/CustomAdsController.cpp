/*
 * Keeps one controller per run: the first to start is recorded and survives scene loads, while
 * later ones destroy their GameObject and leave the record alone.
 */
#include "sdk/CustomAdsController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void CustomAdsController::OnStarted() {
    TovraAdManager::OnStarted();
    if (CustomAdsController* first = instance_.Get(); first && first != this) {
        Destroy(GetGameObject());
        return;
    }
    instance_.Reset(this);
    SceneManager::MarkSurviveLoads(GetGameObject());
}

void CustomAdsController::OnDestroyed() {
    if (instance_.Get() == this) instance_.Reset(nullptr);
}
