#include "game/challenge/ChallengeCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

ChallengeCurve::ChallengeCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float ChallengeCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto hi =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    float u = (time - lo->time) / span;
    return lo->value + (hi->value - lo->value) * u;
}

float ChallengeCurve::LastKeyTime() const {
    return keys_.empty() ? 0.0f : keys_.back().time;
}

std::optional<ChallengeCurve> ChallengeCurve::FromJson(const nlohmann::json& keys, std::string& error) {
    if (!keys.is_array()) {
        error = "keys must be a list of [time, value] pairs";
        return std::nullopt;
    }
    std::vector<Key> out;
    for (const auto& k : keys) {
        // A key is [time, value], or {"t": time, "v": value, ...} with room for a note on the key.
        const nlohmann::json* tj = nullptr;
        const nlohmann::json* vj = nullptr;
        if (k.is_array() && k.size() == 2) {
            tj = &k[0];
            vj = &k[1];
        } else if (k.is_object() && k.contains("t") && k.contains("v")) {
            tj = &k["t"];
            vj = &k["v"];
        }
        if (!tj || !tj->is_number() || !vj->is_number()) {
            error = "a key is not a time and a value";
            return std::nullopt;
        }
        float t = tj->get<float>(), v = vj->get<float>();
        if (!std::isfinite(t) || !std::isfinite(v)) {
            error = "a key is not finite";
            return std::nullopt;
        }
        out.push_back({t, v});
    }
    return ChallengeCurve(std::move(out));
}
