#pragma once
// The curves of the challenge content (limit growth and the two chances, over difficulty / 100).
// Keys are (time, value) with straight segments between them; outside the keys the end values hold,
// a curve without keys reads 0. This is the subset of the engine's animation curve the content needs,
// kept here so the content can be evaluated before the engine curve exists.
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
    explicit ChallengeCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    // Time of the last key (0 without keys).
    float LastKeyTime() const;
    const std::vector<Key>& Keys() const { return keys_; }

    // A curve from a JSON list of keys, each [time, value] or {"t": time, "v": value}; nothing, with
    // `error` set, when the list is malformed.
    static std::optional<ChallengeCurve> FromJson(const nlohmann::json& keys, std::string& error);

  private:
    std::vector<Key> keys_;
};
