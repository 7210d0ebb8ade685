#pragma once
// Fixed-size arrays as scene-set fields: written as a list of exactly N entries.
#include "engine/data/Field.h"

#include <array>

namespace engine {
template <class E, std::size_t N> struct FieldTraits<std::array<E, N>> {
    static void Load(const Json& j, std::array<E, N>& v, FieldReader& r) {
        if (!j.is_array() || j.size() != N) {
            r.Error("expected a list of " + std::to_string(N));
            return;
        }
        for (std::size_t i = 0; i < N; ++i)
            FieldTraits<E>::Load(j[i], v[i], r);
    }
    static Json Dump(const std::array<E, N>& v, FieldWriter& w) {
        Json a = Json::array();
        for (const E& e : v)
            a.push_back(FieldTraits<E>::Dump(e, w));
        return a;
    }
};
} // namespace engine
