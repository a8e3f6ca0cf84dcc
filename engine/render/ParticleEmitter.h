// A particle system as data the window draws: a burst of dots in one colour around the object
// while it plays. Its duration and start lifetime are set by whoever spawns the effect.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class ParticleEmitter : public Behaviour {
public:
    ParticleEmitter() = default;
    ParticleEmitter(const ParticleEmitter& other)
        : Behaviour(other),
          duration(other.duration),
          startLifetime(other.startLifetime),
          loop(other.loop),
          playOnAwake(other.playOnAwake),
          color(other.color),
          size(other.size),
          spread(other.spread) {}

    float duration = 1;
    float startLifetime = 1;
    bool loop = false;
    bool playOnAwake = true;
    Color color = Color::White();
    // Size of one particle and how far the particles spread from the object.
    float size = 0.08f;
    float spread = 0.3f;

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    // Seconds of game time since Play.
    float Elapsed() const { return elapsed_; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
};
