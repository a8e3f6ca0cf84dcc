/*
 * Synthesises clips as sine tones and mixes them into one mono float stream. Game code adds, mutes
 * and removes voices in a shared list, while SDL's audio thread calls back into Mix to render them
 * and drop those that have ended. Each access from outside the callback therefore holds the device
 * lock, which is skipped when no device is bound.
 */
#include "engine/backend/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Fades keep the tone's ends from clicking.
constexpr double kFadeSeconds = 0.005;
}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info("Audio: no sound ({}); the game plays silently", SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlAudioOutput::Callback;
    // Created before the device because the callback needs its address. The device id stays 0
    // until opening succeeds, so on failure the destructor closes nothing.
    auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(0, want.freq));
    want.userdata = output.get();
    SDL_AudioSpec have{};
    // With no changes allowed, SDL converts to the hardware's format itself and the callback still
    // gets mono floats.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        Log::Info("Audio: no sound device ({}); the game plays silently", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->device_ = device;
    output->rate_ = have.freq;
    // SDL opens devices paused, so the callback first runs after the id and rate above are set.
    SDL_PauseAudioDevice(device, 0);
    return output;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Unbound(int sampleRate) {
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(0, std::max(1, sampleRate)));
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

uint64_t SdlAudioOutput::Play(const AudioClip& clip, bool loop, bool muted) {
    Voice v{};
    v.frequency = std::max(1.0f, clip.frequency);
    v.volume = std::clamp(clip.volume, 0.0f, 1.0f);
    // 0.2 s at 44100 Hz is 8820 samples. The minimum of 1 keeps Mix from taking a remainder by
    // zero.
    v.length = std::max<int64_t>(1, static_cast<int64_t>(std::max(0.0f, clip.seconds) * rate_));
    v.loop = loop;
    v.muted = muted;
    if (device_) SDL_LockAudioDevice(device_);
    v.id = ++next_;
    voices_.push_back(v);
    if (device_) SDL_UnlockAudioDevice(device_);
    return v.id;
}

void SdlAudioOutput::Stop(uint64_t voice) {
    if (device_) SDL_LockAudioDevice(device_);
    // A voice that has already ended matches nothing, so stopping it late does no harm.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [voice](const Voice& v) { return v.id == voice; }),
                  voices_.end());
    if (device_) SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::SetMuted(uint64_t voice, bool muted) {
    if (device_) SDL_LockAudioDevice(device_);
    for (auto& v : voices_)
        if (v.id == voice) v.muted = muted;
    if (device_) SDL_UnlockAudioDevice(device_);
}

size_t SdlAudioOutput::VoiceCount() {
    if (device_) SDL_LockAudioDevice(device_);
    size_t n = voices_.size();
    if (device_) SDL_UnlockAudioDevice(device_);
    return n;
}

void SdlAudioOutput::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    // 220.5 samples at 44100 Hz, and at least 1 so that low rates do not divide by a tiny fade.
    const double fade = std::max(1.0, kFadeSeconds * rate_);
    for (auto& v : voices_) {
        double step = kTwoPi * v.frequency / rate_;
        for (int i = 0; i < frames; ++i) {
            if (!v.loop && v.position >= v.length) break;
            int64_t at = v.position % v.length;
            // The gain climbs from 0 at the first sample to about half at sample 110 and 1 from
            // 221, then falls likewise at the end. A looping voice fades on every pass.
            double edge = std::min({1.0, at / fade, (v.length - at) / fade});
            // A muted voice keeps its place, so unmuting it picks the tone up where it would be.
            if (!v.muted) out[i] += static_cast<float>(std::sin(v.phase) * v.volume * edge);
            // Wrapping the phase keeps it small, so a long loop loses no precision.
            v.phase = std::fmod(v.phase + step, kTwoPi);
            ++v.position;
        }
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return !v.loop && v.position >= v.length; }),
                  voices_.end());
    // Voices are summed unscaled, so several loud ones can pass full range.
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int bytes) {
    // One channel makes a frame one float: 4096 bytes are 1024 frames.
    static_cast<SdlAudioOutput*>(self)->Mix(reinterpret_cast<float*>(stream),
                                            bytes / static_cast<int>(sizeof(float)));
}
