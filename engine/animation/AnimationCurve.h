// Keyframe curves: designer-drawn functions of one variable (arc height over a flight, speed over
// progress), evaluated with cubic Hermite segments between keys and held flat outside them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per unit of time) arriving at and leaving the key; an infinite slope holds
    // the key's value until the next key (a step).
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys are sorted by time; two keys at the same time keep their order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line through two points, and the same value everywhere.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float value);

    // The curve's value at `time`: 0 without keys, the first or last key's value before the first
    // or after the last key, the first key's value for a time that is not a number.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    size_t Length() const { return keys_.size(); }
    void AddKey(Keyframe key);
    // Gives every key the slope that runs through its neighbours (one-sided at the ends), as a
    // curve drawn with smooth keys looks.
    void SmoothTangents();
    // Gives every key the slopes of the straight segments to its neighbours.
    void LinearTangents();

    // Reads a curve record: {"keys": [[time, value], [time, value, in, out], {"time":..,
    // "value":.., "in":.., "out":..}, ...], "tangents": "smooth" | "linear" | "flat"}; the
    // tangents mode fills the slopes a key does not give (smooth by default). A bare array is
    // taken as the keys. Nothing, with `error` set, for a record that is not a curve.
    static std::optional<AnimationCurve> FromJson(const nlohmann::json& record, std::string& error);

private:
    std::vector<Keyframe> keys_;
};
