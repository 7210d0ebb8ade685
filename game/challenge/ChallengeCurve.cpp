/*
 * Turns time and value pairs into an engine animation curve. FromJson checks a parsed list and
 * hands it to the constructor, which sorts the keys and works out their tangents. The checks for
 * finite numbers and distinct times sit on the JSON path alone, so the constructor has to cope
 * with equal times itself.
 */
#include "game/challenge/ChallengeCurve.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

ChallengeCurve::ChallengeCurve(std::vector<Key> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    std::vector<engine::Keyframe> frames;
    const std::size_t n = keys.size();
    auto slope = [&](std::size_t a, std::size_t b) {
        float span = keys[b].time - keys[a].time;
        // Two keys at one time give a span of 0, and the slope is then 0 instead of a division by
        // zero. Keys (0, 1) and (2, 5) give (5 - 1) / 2 = 2.
        return span > 0 ? (keys[b].value - keys[a].value) / span : 0.0f;
    };
    for (std::size_t i = 0; i < n; ++i) {
        float in = i > 0 ? slope(i - 1, i) : 0.0f;
        float out = i + 1 < n ? slope(i, i + 1) : 0.0f;
        frames.emplace_back(keys[i].time, keys[i].value, in, out);
    }
    curve_ = engine::AnimationCurve(std::move(frames));
}

float ChallengeCurve::LastKeyTime() const {
    return curve_.length() > 0 ? curve_.keys().back().time : 0.0f;
}

std::optional<ChallengeCurve> ChallengeCurve::FromJson(const nlohmann::json& keys, std::string& error) {
    if (!keys.is_array()) {
        error = "keys must be a list";
        return std::nullopt;
    }
    std::vector<Key> out;
    for (const auto& k : keys) {
        const nlohmann::json* tj = nullptr;
        const nlohmann::json* vj = nullptr;
        if (k.is_array() && k.size() == 2) {
            tj = &k[0];
            vj = &k[1];
        } else if (k.is_object() && k.contains("t") && k.contains("v")) {
            tj = &k["t"];
            vj = &k["v"];
        }
        // tj and vj are set together, so testing tj for null covers both.
        if (!tj || !tj->is_number() || !vj->is_number()) {
            error = "a key is not a time and a value";
            return std::nullopt;
        }
        float t = tj->get<float>(), v = vj->get<float>();
        if (!std::isfinite(t) || !std::isfinite(v)) {
            error = "a key is not finite";
            return std::nullopt;
        }
        // Times are compared after conversion to float, so two JSON numbers that round to the same
        // float count as duplicates.
        for (const Key& seen : out)
            if (seen.time == t) {
                error = "two keys at the same time";
                return std::nullopt;
            }
        out.push_back({t, v});
    }
    return ChallengeCurve(std::move(out));
}
