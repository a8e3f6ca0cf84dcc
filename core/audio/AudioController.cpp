/*
 * Starts both players from the stored music and sound switches and silences them while the app is
 * paused. Without a data controller they start muted.
 */
#include "core/audio/AudioController.h"

#include "core/data/DataController.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"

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

void AudioController::OnAppPaused(bool paused) {
    // A repeated pause must not get through: it would record the silenced state as the one to
    // restore. Background running is checked just on the way in, so a silence that began is still
    // lifted.
    if (paused == silencedByFocus_ || (paused && Application::RunInBackground())) return;
    silencedByFocus_ = paused;
    if (paused) {
        // With music on and sound off, false and true are kept here and put back on return.
        musicMutedBefore_ = musicSource && musicSource->Mute();
        sfxMutedBefore_ = sfxSource && sfxSource->Mute();
        if (musicSource) musicSource->SetMute(true);
        if (sfxSource) sfxSource->SetMute(true);
    } else {
        if (musicSource) musicSource->SetMute(musicMutedBefore_);
        if (sfxSource) sfxSource->SetMute(sfxMutedBefore_);
    }
}
