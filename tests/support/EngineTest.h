// A clean engine for each test: no scenes, no routines, time at zero, a seeded random source.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/time/DeviceClock.h"

class EngineTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Engine::Reset();
        EventBus::Clear();
        Random::Seed(1234);
        DeviceClock::Release();
    }
    void TearDown() override {
        Engine::Reset();
        EventBus::Clear();
        DeviceClock::Release();
    }
    // Steps whole frames until `seconds` of real time have passed.
    void RunSeconds(double seconds, double frame = kFrame) {
        int frames = static_cast<int>(seconds / frame + 0.5);
        Engine::Run(frames, frame);
    }
};
