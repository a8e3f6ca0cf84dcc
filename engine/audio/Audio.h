// Audio sources that play named clips, and the output they play through: silent by default,
// the window backend installs a real device when one exists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"

// A clip is a name; what it sounds like is content (content/audio/clips.json) or, when the
// content does not list it, a short tone derived from the name.
struct AudioClip {
    std::string name;
    float frequency = 440;
    float seconds = 0.2f;
    float volume = 0.3f;
    static AudioClip Find(const std::string& name);
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts `clip` on a voice and returns its id.
    virtual uint64_t Play(const AudioClip& clip, bool loop, bool muted) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetMuted(uint64_t voice, bool muted) = 0;

    static AudioOutput& Current();
    // Installs a device (null restores the silent output).
    static void Install(std::unique_ptr<AudioOutput> output);
};

class AudioSource : public Behaviour {
public:
    std::string clip;
    bool loop = false;

    void Play();
    void Stop();
    // Plays `clipName` once, overlapping whatever this source plays.
    void PlayOneShot(const std::string& clipName);
    bool IsPlaying() const { return playing_; }
    bool Mute() const { return mute_; }
    void SetMute(bool mute);
    // How many one-shots this source has played (tests and diagnostics).
    int OneShotCount() const { return oneShots_; }

protected:
    void OnDestroyed() override { Stop(); }

private:
    bool playing_ = false;
    bool mute_ = false;
    uint64_t voice_ = 0;
    int oneShots_ = 0;
};
