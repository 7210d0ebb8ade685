#pragma once
// The curves of the challenge content (limit growth and the two chances, over difficulty / 100).
// Content gives keys as (time, value) with a note each; segments between keys are straight (every
// key's tangents are the slopes of its neighbouring segments) and the end values hold outside them.
// Evaluation is the engine's animation curve.
#include "engine/curve/AnimationCurve.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

class ChallengeCurve {
  public:
    struct Key {
        float time;
        float value;
    };

    ChallengeCurve() = default;
    // Straight segments through the keys.
    explicit ChallengeCurve(std::vector<Key> keys);

    float Evaluate(float time) const { return curve_.Evaluate(time); }
    // Time of the last key (0 without keys).
    float LastKeyTime() const;
    const engine::AnimationCurve& Curve() const { return curve_; }

    // A curve from a JSON list of keys, each [time, value] or {"t": time, "v": value, "why": note};
    // nothing, with `error` set, when the list is malformed.
    static std::optional<ChallengeCurve> FromJson(const nlohmann::json& keys, std::string& error);

  private:
    engine::AnimationCurve curve_;
};
