#include "sdk_samples/BackController.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

void BackController::OnStarted() {
    if (btnBack) btnBack->onClick.Add([] { SceneManager::LoadScene("MainSampleScene"); });
}
