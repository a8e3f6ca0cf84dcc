// The sound device: each clip is a tone (a sine at the clip's frequency with short fades at both
// ends), played once or looping, on its own voice that can be muted.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"

class SdlAudioOutput : public AudioOutput {
public:
    // Opens the default device; null (and a logged line) when the machine has none.
    static std::unique_ptr<SdlAudioOutput> Open();
    // A mixer bound to no device, driven by calling Mix (tests).
    static std::unique_ptr<SdlAudioOutput> Unbound(int sampleRate);
    ~SdlAudioOutput() override;

    uint64_t Play(const AudioClip& clip, bool loop, bool muted) override;
    void Stop(uint64_t voice) override;
    void SetMuted(uint64_t voice, bool muted) override;
    // Voices sounding now (tests and diagnostics).
    size_t VoiceCount();

    // Mixes `frames` samples of the voices into `out` (what the device callback does).
    void Mix(float* out, int frames);

private:
    struct Voice {
        uint64_t id;
        float frequency, volume;
        int64_t length;  // samples of one play
        int64_t position = 0;
        double phase = 0;
        bool loop, muted;
    };
    SdlAudioOutput(SDL_AudioDeviceID device, int rate) : device_(device), rate_(rate) {}
    static void Callback(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_;
    int rate_;
    uint64_t next_ = 0;
    std::vector<Voice> voices_;
};
