/*
 * Keeps a switch's stored value, its look and, for two ids, the audio mute in step. Activation
 * reads the value and places the knob at once; a click stores the new value first, then slides the
 * knob, swaps the on and off objects and sets the mute.
 */
#include "online/settings/SettingComponent.h"

#include "battle/popups/ButtonBinding.h"
#include "core/audio/AudioController.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

bool SettingComponent::Value() const {
    return KeyValueStore::GetInt(settingId, 1) == 1;
}

void SettingComponent::SetValue(bool on) const {
    KeyValueStore::SetInt(settingId, on ? 1 : 0);
}

void SettingComponent::OnCreated() {
    CoreBehaviour::OnCreated();
    BindClick(button, this, &SettingComponent::OnClick);
}

void SettingComponent::ShowState(bool on) {
    if (GameObject* o = onObject.Get()) o->SetActive(on);
    if (GameObject* o = offObject.Get()) o->SetActive(!on);
}

void SettingComponent::OnActivated() {
    CoreBehaviour::OnActivated();
    const bool on = Value();
    ShowState(on);
    if (GameObject* knob = handle.Get())
        if (auto* rect = knob->GetComponent<RectTransform>()) {
            Vector2 p = rect->AnchoredPosition();
            // On is at x = -60 and off at x = 60; the height set by the layout is kept.
            rect->SetAnchoredPosition({on ? -kKnobX : kKnobX, p.y});
        }
}

void SettingComponent::OnClick() {
    // A stored value that is neither 0 nor 1 reads off, and the click turns it on.
    const bool on = KeyValueStore::GetInt(settingId, 1) != 1;
    SetValue(on);
    if (GameObject* knob = handle.Get())
        if (auto* rect = knob->GetComponent<RectTransform>())
            Tween::AnchorPosX(rect, on ? -kKnobX : kKnobX, kKnobSeconds).SetUpdate(true);
    ShowState(on);
    AudioController* audio = AUDIO();
    // By now the choice is stored and shown, so without an audio controller only the immediate
    // mute is skipped.
    if (!audio) return;
    if (settingId == "Music" && audio->musicSource) audio->musicSource->SetMute(!on);
    if (settingId == "Sound" && audio->sfxSource) audio->sfxSource->SetMute(!on);
}
