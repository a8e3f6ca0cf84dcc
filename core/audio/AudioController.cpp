#include "core/audio/AudioController.h"

#include "core/data/DataController.h"
#include "engine/audio/Audio.h"

void AudioController::OnStarted() {
    DataController* data = DATA();
    if (musicSource) musicSource->SetMute(!(data && data->Music()));
    if (sfxSource) sfxSource->SetMute(!(data && data->Sound()));
}

void AudioController::PlayMusic(const std::string& clip) {
    if (!musicSource) return;
    musicSource->clip = clip;
    musicSource->Play();
}

void AudioController::StopMusic() {
    if (!musicSource) return;
    musicSource->clip.clear();
    musicSource->Stop();
}

void AudioController::PlaySfx(const std::string& clip) {
    if (sfxSource) sfxSource->PlayOneShot(clip);
}
