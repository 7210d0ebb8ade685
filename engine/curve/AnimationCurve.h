#pragma once
// Keyframed float curve, the engine's tuning and animation curve.
// - Keys are kept sorted by time; `length()` is the key count, not a duration.
// - A segment is a cubic Hermite between the keys' out and in tangents (slopes per unit of time), held at the
//   left value when either tangent is infinite (stepped), or a cubic Bezier in (time, value) when the left
//   key is Out-weighted or the right key In-weighted (an unweighted side counts as weight 1/3; weights are
//   clamped to [0, 1] so the time axis stays monotonic). With both weights at 1/3 the Bezier is the Hermite
//   curve.
// - Outside the keys the wrap modes apply: Loop repeats, PingPong reflects, everything else holds the end
// value.
// - 0 keys evaluate to 0, one key to its value everywhere.
// JSON content form: see CurveJson.h.
#include <initializer_list>
#include <vector>

namespace engine {

enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

// Once and Clamp share a value; for curves every mode but Loop and PingPong holds the end value.
enum class WrapMode { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    float inWeight = 0;
    float outWeight = 0;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    // Sets both weights, so the mode is Both.
    constexpr Keyframe(float t, float v, float in, float out, float inW, float outW)
        : time(t), value(v), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW),
          weightedMode(WeightedMode::Both) {}
};

class AnimationCurve {
  public:
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;

    AnimationCurve() = default;
    // Keys are sorted by time (keys sharing a time keep their order; the later one wins at that time).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    float Evaluate(float time) const;

    // Adds a key with tangents smoothed to its neighbours (the slope from the previous to the next key, or
    // the slope towards the only neighbour at an end; neighbours keep their tangents). Returns the new key's
    // index, or -1 when a key already has that time.
    int AddKey(float time, float value);
    // Adds the key as given; -1 when a key already has that time.
    int AddKey(const Keyframe& key);
    // Replaces key `index` and re-sorts. Returns the key's new index, or -1 (curve unchanged) when the index
    // is out of range or another key already has the new time.
    int MoveKey(int index, const Keyframe& key);
    // Out-of-range indices are ignored.
    void RemoveKey(int index);

    int length() const { return static_cast<int>(keys_.size()); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);
    const Keyframe& operator[](int index) const { return keys_[static_cast<std::size_t>(index)]; }

    // Two keys whose inner tangents are the slope and outer tangents 0; one key when t0 == t1.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float v) { return Linear(t0, v, t1, v); }
    // Two keys with zero tangents; one key when t0 == t1.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  private:
    int Insert(const Keyframe& key);
    float EvaluateInside(float time) const;

    std::vector<Keyframe> keys_;
};

// The value of the segment from k0 to k1 at `time` (k0.time <= time <= k1.time, k0.time < k1.time).
float EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time);

} // namespace engine
