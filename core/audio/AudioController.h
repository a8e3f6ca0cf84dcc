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
};
