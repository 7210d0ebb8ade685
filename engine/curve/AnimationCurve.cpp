/*
 * Evaluates keyframed curves and edits their key lists. Evaluate first maps a time outside the
 * keys back into range or onto an end value, then EvaluateInside finds the surrounding pair of
 * keys by binary search and EvaluateSegment computes the value between them. That search relies on
 * keys_ being sorted, so the editing methods go through SetKeys or Insert, which keep the order.
 */
#include "engine/curve/AnimationCurve.h"

#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The modes are bit flags: Both (3) contains In (1) and Out (2), so it passes either test.
bool Has(WeightedMode mode, WeightedMode part) {
    return (static_cast<int>(mode) & static_cast<int>(part)) != 0;
}

bool Clamps(WrapMode m) {
    return m != WrapMode::Loop && m != WrapMode::PingPong;
}

bool EarlierKey(const Keyframe& a, const Keyframe& b) {
    return a.time < b.time;
}

// Solves x(s) = u on [0, 1] for the Bezier time axis 0, a, b, 1 (monotonic for a, b in [0, 1]):
// Newton steps kept inside a shrinking bracket, bisection when a step leaves it.
double SolveBezierTime(double a, double b, double u) {
    auto x = [&](double s) {
        const double r = 1.0 - s;
        return 3.0 * r * r * s * a + 3.0 * r * s * s * b + s * s * s;
    };
    auto dx = [&](double s) {
        const double r = 1.0 - s;
        return 3.0 * (r * r * a + 2.0 * r * s * (b - a) + s * s * (1.0 - b));
    };
    // Starting at s = u is already exact for a = 1/3, b = 2/3, where x(s) reduces to s; the first
    // test then ends the loop.
    double lo = 0.0, hi = 1.0, s = u;
    for (int i = 0; i < 40; ++i) {
        const double f = x(s) - u;
        if (std::fabs(f) < 1e-9) break;
        if (f > 0)
            hi = s;
        else
            lo = s;
        const double d = dx(s);
        // On a nearly flat slope the division would blow up, so lo - 1.0 is used as a value sure
        // to lie outside the bracket, which makes the next line bisect.
        double next = d > 1e-12 ? s - f / d : lo - 1.0;
        if (next <= lo || next >= hi) next = 0.5 * (lo + hi);
        s = next;
    }
    return s;
}

} // namespace

float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time) {
    const double dt = static_cast<double>(k1.time) - k0.time;
    const double out0 = k0.outTangent, in1 = k1.inTangent;
    // Must precede the arithmetic: an infinite tangent multiplied by a zero factor would give NaN.
    if (std::isinf(out0) || std::isinf(in1)) return k0.value;
    const double u = (time - k0.time) / dt;
    const double v0 = k0.value, v1 = k1.value;
    const bool weighted = Has(k0.weightedMode, WeightedMode::Out) || Has(k1.weightedMode, WeightedMode::In);
    if (!weighted) {
        // Tangents are slopes per unit of time, so they are scaled by dt to fit the 0..1
        // parameter. With values 0 and 1, flat tangents and u = 0.25, the result is 3 * 0.0625 - 2
        // * 0.015625 = 0.15625.
        const double u2 = u * u, u3 = u2 * u;
        return static_cast<float>((2 * u3 - 3 * u2 + 1) * v0 + (u3 - 2 * u2 + u) * dt * out0 +
                                  (-2 * u3 + 3 * u2) * v1 + (u3 - u2) * dt * in1);
    }
    const double third = 1.0 / 3.0;
    const double w0 = Has(k0.weightedMode, WeightedMode::Out) ? Mathf::Clamp01(k0.outWeight) : third;
    const double w1 = Has(k1.weightedMode, WeightedMode::In) ? Mathf::Clamp01(k1.inWeight) : third;
    // Time and value are both functions of s, so s is solved from the time first. Weights count
    // inward from each end: 0.25 on both sides puts the inner control points at 0.25 and 0.75 of
    // the segment.
    const double s = SolveBezierTime(w0, 1.0 - w1, u);
    const double r = 1.0 - s;
    const double p1 = v0 + w0 * dt * out0, p2 = v1 - w1 * dt * in1;
    return static_cast<float>(r * r * r * v0 + 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s * v1);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    SetKeys(std::move(keys));
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), EarlierKey);
    keys_ = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails every comparison, so the search below would run to the end and give the last
    // value; it is settled here with the first one instead.
    if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
    const float first = keys_.front().time, last = keys_.back().time;
    const float span = last - first;
    if (time < first || time > last) {
        const WrapMode mode = time < first ? preWrapMode : postWrapMode;
        // Wrapping needs a positive span and a finite time. Keys that all share one time have span
        // 0, and an infinite time has no position within a cycle.
        if (Clamps(mode) || !(span > 0) || std::isinf(time))
            return time < first ? keys_.front().value : keys_.back().value;
        // With keys from 1 to 3 and time 4.5, the offset is 3.5 and the span 2: Loop lands on 1 +
        // 1.5 = 2.5, PingPong on 1 + 0.5 = 1.5.
        time = first + (mode == WrapMode::Loop ? Mathf::Repeat(time - first, span)
                                               : Mathf::PingPong(time - first, span));
    }
    return EvaluateInside(time);
}

float AnimationCurve::EvaluateInside(float time) const {
    // The first key after `time`; the segment starts one before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    // Reached at exactly the last key's time, since upper_bound looks for a key strictly later.
    if (next == keys_.end()) return keys_.back().value;
    return EvaluateSegment(*(next - 1), *next, time);
}

int AnimationCurve::Insert(const Keyframe& key) {
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key, EarlierKey);
    // lower_bound stops at the first key that is not earlier, so a key with the same time can only
    // be here.
    if (at != keys_.end() && at->time == key.time) return -1;
    const auto index = at - keys_.begin();
    keys_.insert(at, key);
    return static_cast<int>(index);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    return Insert(key);
}

int AnimationCurve::AddKey(float time, float value) {
    const int i = Insert(Keyframe(time, value));
    if (i < 0) return -1;
    // Neighbours are looked up after the insertion, which may have moved the whole array. Between
    // (0, 0) and (4, 2) the new key gets slope 0.5 whatever its own value is.
    Keyframe& k = keys_[static_cast<std::size_t>(i)];
    const bool hasPrev = i > 0, hasNext = i + 1 < length();
    const Keyframe* prev = hasPrev ? &keys_[static_cast<std::size_t>(i - 1)] : nullptr;
    const Keyframe* next = hasNext ? &keys_[static_cast<std::size_t>(i + 1)] : nullptr;
    float slope = 0.0f;
    if (prev && next)
        slope = (next->value - prev->value) / (next->time - prev->time);
    else if (prev)
        slope = (k.value - prev->value) / (k.time - prev->time);
    else if (next)
        slope = (next->value - k.value) / (next->time - k.time);
    k.inTangent = k.outTangent = slope;
    return i;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= length()) return -1;
    // Checked before the erase, so a refusal costs no key. The returned index refers to the
    // re-sorted list: with keys at 0, 1 and 2, moving key 0 to time 1.5 returns 1.
    for (int i = 0; i < length(); ++i)
        if (i != index && keys_[static_cast<std::size_t>(i)].time == key.time) return -1;
    keys_.erase(keys_.begin() + index);
    return Insert(key);
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // Given in either order, the inner tangents stay inner.
    if (t1 < t0) {
        std::swap(t0, t1);
        std::swap(v0, v1);
    }
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // Unlike in Linear, reversed ends need no swap: the constructor sorts the keys, and all
    // tangents are 0.
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

} // namespace engine
