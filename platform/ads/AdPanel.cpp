// The panel's layout, countdown and buttons.
#include "platform/ads/AdPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/ads/AdMediation.h"

namespace {

Text* AddLabel(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
               const std::string& value, float fontSize) {
    auto* text = CreateUIObject(name, parent, size, position)->AddComponent<Text>();
    text->SetText(value);
    text->fontSize = fontSize;
    text->color = Color::White();
    // The label must not take the touches meant for the button beneath it.
    text->raycastTarget = false;
    return text;
}

Button* AddButton(GameObject* parent, const std::string& name, Vector2 size, Vector2 position,
                  Color color, const std::string& label) {
    GameObject* object = CreateUIObject(name, parent, size, position);
    object->AddComponent<Image>()->color = color;
    auto* button = object->AddComponent<Button>();
    auto* text = AddLabel(object, "Label", size, {0, 0}, label, 44);
    text->GetComponent<RectTransform>()->Stretch();
    return button;
}

}  // namespace

AdPanel* AdPanel::Open(const std::string& networkName, double durationSeconds, bool rewarded) {
    Canvas* canvas = Canvas::Create("AdPanel", nullptr, kSortingOrder);
    GameObject* root = canvas->GetGameObject();
    SceneManager::MarkSurviveLoads(root);
    auto* panel = root->AddComponent<AdPanel>();
    // A negative duration becomes 0, which completes the ad on its first tick.
    panel->duration_ = durationSeconds > 0 ? durationSeconds : 0;
    panel->rewarded_ = rewarded;
    // Must be read before the scale is set to 0, or closing the ad would leave the game frozen.
    panel->scaleToRestore_ = Time::TimeScale();
    Time::SetTimeScale(0);

    // The backdrop takes every touch that misses the two buttons.
    GameObject* backdrop = CreateUIObject("AdBackdrop", root);
    backdrop->GetComponent<RectTransform>()->Stretch();
    backdrop->AddComponent<Image>()->color = {0.08f, 0.09f, 0.16f, 0.97f};

    GameObject* card = CreateUIObject("AdCreative", root, {900, 900}, {0, 120});
    card->AddComponent<Image>()->color = {0.98f, 0.55f, 0.18f, 1};
    // Touches on the card pass through to the backdrop, which takes them.
    card->GetComponent<Image>()->raycastTarget = false;
    AddLabel(card, "AdNetworkText", {860, 120}, {0, 330}, networkName, 64);
    AddLabel(card, "AdKindText", {860, 100}, {0, 160}, rewarded ? "Rewarded video" : "Advert", 48);
    panel->countdown_.Reset(AddLabel(root, "AdCountdownText", {900, 100}, {0, -450}, "", 52));

    AddButton(root, "AdClickButton", {560, 150}, {0, -640}, {0.20f, 0.70f, 0.35f, 1}, "Learn more")
        ->onClick.Add([] { AdMediation::PanelClicked(); });
    AddButton(root, "AdCloseButton", {120, 120}, {440, 840}, {0.85f, 0.20f, 0.25f, 1}, "X")
        ->onClick.Add([] { AdMediation::PanelClosed(); });
    // Fills the text before the first tick: a rewarded ad of 15 seconds opens with "Reward in 15
    // s".
    panel->UpdateCountdown();
    return panel;
}

double AdPanel::SecondsLeft() const {
    return duration_ > elapsed_ ? duration_ - elapsed_ : 0;
}

void AdPanel::Tick() {
    if (closed_) return;
    // Whatever sets the time scale while the ad is up (a focus change, say) sets what comes
    // back after it; the game itself stays still.
    if (Time::TimeScale() != 0) {
        scaleToRestore_ = Time::TimeScale();
        Time::SetTimeScale(0);
    }
    // Unscaled time is needed because the panel itself holds the time scale at 0, where scaled
    // time would not advance.
    elapsed_ += Time::UnscaledDeltaTime();
    if (!completed_ && elapsed_ >= duration_) {
        // Set before the call, so the end of the countdown is reported once, however long the
        // panel then stays open.
        completed_ = true;
        AdMediation::PanelRewardDue();
    }
    UpdateCountdown();
}

void AdPanel::UpdateCountdown() {
    Text* text = countdown_.Get();
    if (!text) return;
    if (completed_) {
        text->SetText(rewarded_ ? "Reward earned - close the ad" : "Close the ad");
        return;
    }
    // Rounded up, so 4.2 seconds left reads as 5 and a running countdown does not show 0 early.
    const int seconds = static_cast<int>(std::ceil(SecondsLeft()));
    text->SetText((rewarded_ ? "Reward in " : "Ad ends in ") + std::to_string(seconds) + " s");
}

// Reached from PanelClosed and from ResetForTests. The guard keeps a second call from overwriting
// a time scale set since the first.
void AdPanel::CloseAndRestore() {
    if (closed_) return;
    // Tick returns once this is set, so a tick that still comes after the close cannot stop the
    // game again.
    closed_ = true;
    Time::SetTimeScale(scaleToRestore_);
    Destroy(GetGameObject());
}
