/*
 * Fills the details panel for one node, switching between a countdown group and an information
 * group by whether the node is upgrading. In the countdown case it stops after the switch, since
 * the slider and the time text are driven by MasteryState.
 */
#include "progression/mastery/MasteryNodeInfor.h"

#include "core/data/DataController.h"
#include "engine/core/GameObject.h"
#include "progression/mastery/MasteryNode.h"

namespace {
void ShowLine(Text* text, const std::string& value) {
    if (!text) return;
    text->GetGameObject()->SetActive(!value.empty());
    text->SetText(value);
}
}  // namespace

void MasteryNodeInfor::Init(MasteryNode* node) {
    if (!node) return;
    const bool upgrading = node->IsUpgrading();
    if (SkeletonGraphic* skeleton = backgroundSkeletonGraphic.Get()) {
        const char* name = upgrading ? "idle_start" : "idle";
        // Setting the animation only when the name differs keeps repeated refreshes from
        // restarting the loop.
        if (skeleton->CurrentAnimationName() != name) skeleton->SetAnimation(0, name, true);
    }
    if (GameObject* o = counterTimeGroupObject.Get()) o->SetActive(upgrading);
    if (GameObject* o = inforGroupObject.Get()) o->SetActive(!upgrading);
    if (upgrading) return;
    if (MasteryNodeObject* preview = masteryNodeObject.Get()) {
        preview->node = node;
        preview->Init();
    }
    if (Text* t = upgradeDurationText.Get()) {
        // At the top level there is no next duration, so the text is hidden instead of showing 0
        // s.
        const bool below = node->Level() < node->MaxLevel();
        t->GetGameObject()->SetActive(below);
        if (DataController* data = DATA(); data && below)
            t->SetText(data->FormatTimeSecond(node->UpgradeDuration()));
    }
    ShowLine(currentLevelInforText.Get(), node->CurrentLevelInforString());
    ShowLine(nextLevelInforText.Get(), node->NextLevelInforString());
}
