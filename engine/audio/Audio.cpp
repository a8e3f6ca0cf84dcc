/*
 * Plays named clips through one process-wide output, which is silent until another is installed. A
 * source resolves its clip name to a tone, hands that to the current output and keeps the returned
 * voice id, through which it later stops or mutes the sound.
 */
#include "engine/audio/Audio.h"

#include <functional>
#include <map>

#include "engine/content/Content.h"

namespace {
class SilentOutput : public AudioOutput {
public:
    // Ids start at 1 because AudioSource reads a voice of 0 as no voice.
    uint64_t Play(const AudioClip&, bool, bool) override { return ++next_; }
    void Stop(uint64_t) override {}
    void SetMuted(uint64_t, bool) override {}

private:
    uint64_t next_ = 0;
};

std::unique_ptr<AudioOutput>& Output() {
    static std::unique_ptr<AudioOutput> output = std::make_unique<SilentOutput>();
    return output;
}

const std::map<std::string, AudioClip>& ClipTable() {
    // Built once, on first use. A missing or non-object file leaves the table empty, so each name
    // then gets a derived tone.
    static std::map<std::string, AudioClip> table = [] {
        std::map<std::string, AudioClip> t;
        auto json = Content::ReadJson("audio/clips.json");
        if (!json || !json->is_object()) return t;
        for (auto& [name, spec] : json->items()) {
            AudioClip c;
            c.name = name;
            ReadField(spec, "frequency", c.frequency);
            ReadField(spec, "seconds", c.seconds);
            ReadField(spec, "volume", c.volume);
            t[name] = c;
        }
        return t;
    }();
    return table;
}
}  // namespace

AudioClip AudioClip::Find(const std::string& name) {
    auto& table = ClipTable();
    if (auto it = table.find(name); it != table.end()) return it->second;
    AudioClip c;
    c.name = name;
    // Gives 220 to 879 Hz: a hash remainder of 100 makes 320 Hz.
    c.frequency = 220.0f + static_cast<float>(std::hash<std::string>{}(name) % 660);
    return c;
}

AudioOutput& AudioOutput::Current() {
    return *Output();
}

void AudioOutput::Install(std::unique_ptr<AudioOutput> output) {
    Output() = output ? std::move(output) : std::make_unique<SilentOutput>();
}

void AudioSource::Play() {
    // Stopping first keeps a source to one tracked voice, and means an empty clip just silences
    // it.
    Stop();
    if (clip.empty()) return;
    voice_ = AudioOutput::Current().Play(AudioClip::Find(clip), loop, mute_);
    playing_ = true;
}

void AudioSource::Stop() {
    if (voice_) AudioOutput::Current().Stop(voice_);
    voice_ = 0;
    playing_ = false;
}

void AudioSource::PlayOneShot(const std::string& clipName) {
    if (clipName.empty()) return;
    ++oneShots_;
    // The id is dropped, so a later Stop or SetMute does not reach a one-shot.
    AudioOutput::Current().Play(AudioClip::Find(clipName), false, mute_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    if (voice_) AudioOutput::Current().SetMuted(voice_, mute);
}
