#include "engine/render/ParticleEmitter.h"

#include "engine/core/Time.h"

void ParticleEmitter::Play() {
    playing_ = true;
    elapsed_ = 0;
}

void ParticleEmitter::Stop() {
    playing_ = false;
}

void ParticleEmitter::OnActivated() {
    if (playOnAwake) Play();
}

void ParticleEmitter::OnDeactivated() {
    playing_ = false;
}

void ParticleEmitter::Tick() {
    if (!playing_) return;
    elapsed_ += Time::DeltaTime();
    // The last particles live on for their lifetime after emission ends.
    if (!loop && elapsed_ >= duration + startLifetime) playing_ = false;
}
