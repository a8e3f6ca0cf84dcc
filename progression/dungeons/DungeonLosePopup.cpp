/*
 * Closes the lose popup once, then loads the Game scene, through the transition controller when
 * there is one.
 */
#include "progression/dungeons/DungeonLosePopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/scenes/SceneTransitionController.h"
#include "engine/core/Scene.h"

void DungeonLosePopup::OnCreated() {
    BigPopup::OnCreated();
    // Close is virtual, so this binding still reaches the override below.
    BindClick(closeButton, static_cast<BigPopup*>(this), &BigPopup::Close);
}

void DungeonLosePopup::Close() {
    if (isClosing || reloading_) return;
    reloading_ = true;
    BigPopup::Close();
    if (SceneTransitionController* transition = SCENE_TRANSITION())
        transition->LoadScene("Game");
    else
        SceneManager::LoadScene("Game");
}
