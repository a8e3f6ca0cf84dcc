// The music player and the one-shot sound player, muted by the stored switches.
#pragma once

#include <string>

#include "core/base/Singleton.h"

class AudioSource;

class AudioController : public SingletonPersistent<AudioController> {
public:
    Ref<AudioSource> musicSource;
    Ref<AudioSource> sfxSource;

    void PlayMusic(const std::string& clip);
    void StopMusic();
    void PlaySfx(const std::string& clip);

protected:
    void OnStarted() override;
    // When the app may not run in the background, both players fall silent while the window
    // has lost the focus and keep their switches' state when it comes back.
    void OnAppPaused(bool paused) override;

private:
    bool silencedByFocus_ = false;
    bool musicMutedBefore_ = false;
    bool sfxMutedBefore_ = false;
};
