/*
 * Keeps keyframes in ascending time order and blends between the two keys around a given time. The
 * constructor and AddKey both place keys by time, and Evaluate relies on that order for its binary
 * search. The tangent methods overwrite stored slopes, so FromJson runs them first and then writes
 * back the slopes a record gave itself.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With this slope at both ends the cubic becomes a straight line: (0, 0) to (2, 10) gives 5.
    // Equal times would divide by zero, so they get 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) {
    return AnimationCurve({{0, value, 0, 0}, {1, value, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    // A new key goes after existing keys of the same time, the same order the stable sort in the
    // constructor keeps.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // A NaN compares false with everything, so without this test it would pass both range checks
    // and the search below would return the end iterator.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment whose end is the first key after `time`.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // The early returns leave a time strictly between the first and last key, so neither `next`
    // nor the key before it is out of range.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    if (!(span > 0)) return b.value;
    // Tested before the blend, because at s = 0 an infinite slope would be multiplied by 0 and
    // give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor `span`. Keys (0, 0)
    // and (2, 10) with flat slopes give, at time 0.5, s = 0.25, h01 = 0.15625 and a value of
    // 1.5625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::SmoothTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0;
        if (n > 1) {
            // At the ends the key stands in for its missing neighbour. Keys (0, 0), (1, 2), (3, 4)
            // get the slopes 2, 4/3 and 1.
            const Keyframe& prev = keys_[i == 0 ? 0 : i - 1];
            const Keyframe& next = keys_[i + 1 == n ? n - 1 : i + 1];
            float dt = next.time - prev.time;
            slope = dt > 0 ? (next.value - prev.value) / dt : 0;
        }
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
}

void AnimationCurve::LinearTangents() {
    const size_t n = keys_.size();
    auto segment = [&](size_t i) {
        float dt = keys_[i + 1].time - keys_[i].time;
        return dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0.0f;
    };
    for (size_t i = 0; i < n; ++i) {
        // The outer side of an end key reuses its one segment. For keys (0, 0), (1, 2), (3, 4) the
        // middle key arrives with 2 and leaves with 1, which makes a corner.
        keys_[i].inTangent = i > 0 ? segment(i - 1) : (n > 1 ? segment(0) : 0);
        keys_[i].outTangent = i + 1 < n ? segment(i) : (n > 1 ? segment(n - 2) : 0);
    }
}

namespace {
bool Number(const nlohmann::json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    // Slopes read from a record are therefore finite, and a step cannot be written as an infinite
    // one.
    return std::isfinite(out);
}
}  // namespace

std::optional<AnimationCurve> AnimationCurve::FromJson(const nlohmann::json& record,
                                                       std::string& error) {
    const nlohmann::json* keys = nullptr;
    std::string mode = "smooth";
    if (record.is_array()) {
        keys = &record;
    } else if (record.is_object()) {
        auto it = record.find("keys");
        if (it != record.end()) keys = &*it;
        if (auto m = record.find("tangents"); m != record.end()) {
            if (!m->is_string()) {
                error = "\"tangents\" must be \"smooth\", \"linear\" or \"flat\"";
                return std::nullopt;
            }
            mode = m->get<std::string>();
        }
    }
    if (!keys || !keys->is_array() || keys->empty()) {
        error = "a curve needs a non-empty list of keys";
        return std::nullopt;
    }
    if (mode != "smooth" && mode != "linear" && mode != "flat") {
        error = "unknown tangents mode '" + mode + "'";
        return std::nullopt;
    }
    std::vector<Keyframe> parsed;
    // Keys that bring their own slopes keep them whatever the mode fills in for the others.
    std::vector<std::pair<bool, bool>> given;
    for (size_t i = 0; i < keys->size(); ++i) {
        const nlohmann::json& k = (*keys)[i];
        Keyframe key;
        bool hasIn = false, hasOut = false;
        bool ok = true;
        if (k.is_array()) {
            ok = k.size() >= 2 && Number(k[0], key.time) && Number(k[1], key.value);
            if (ok && k.size() >= 3) ok = hasIn = Number(k[2], key.inTangent);
            if (ok && k.size() >= 4) ok = hasOut = Number(k[3], key.outTangent);
            // A lone third number is the slope on both sides: [1, 5, 2] arrives and leaves with 2.
            if (ok && k.size() == 3) {
                key.outTangent = key.inTangent;
                hasOut = true;
            }
        } else if (k.is_object()) {
            ok = k.contains("time") && k.contains("value") && Number(k["time"], key.time) &&
                 Number(k["value"], key.value);
            if (ok && k.contains("in")) ok = hasIn = Number(k["in"], key.inTangent);
            if (ok && k.contains("out")) ok = hasOut = Number(k["out"], key.outTangent);
        } else {
            ok = false;
        }
        if (!ok) {
            error = "key " + std::to_string(i) + " is not [time, value(, in, out)] of numbers";
            return std::nullopt;
        }
        parsed.push_back(key);
        given.emplace_back(hasIn, hasOut);
    }
    // Sort keys and their flags together.
    std::vector<size_t> order(parsed.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The order must match the constructor's, ties included, because index i is used below for the
    // curve's key, the sorted key and its flags alike.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return parsed[a].time < parsed[b].time; });
    std::vector<Keyframe> sorted;
    std::vector<std::pair<bool, bool>> sortedGiven;
    for (size_t i : order) {
        sorted.push_back(parsed[i]);
        sortedGiven.push_back(given[i]);
    }
    AnimationCurve curve(sorted);
    if (mode == "smooth") curve.SmoothTangents();
    if (mode == "linear") curve.LinearTangents();
    if (mode == "flat")
        for (auto& k : curve.keys_) k.inTangent = k.outTangent = 0;
    // The mode has just overwritten the slopes of all keys, so the given ones are restored last,
    // each side on its own.
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sortedGiven[i].first) curve.keys_[i].inTangent = sorted[i].inTangent;
        if (sortedGiven[i].second) curve.keys_[i].outTangent = sorted[i].outTangent;
    }
    return curve;
}
