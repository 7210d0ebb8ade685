#pragma once
// Field reflection: each component type lists its scene-set fields once, so they are loaded from
// data, written back, and copied by Instantiate. Supported field types come from FieldTraits<F>;
// add a type by specialising engine::FieldTraits next to it (see the bool/Vector3 versions below).
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/curve/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Object;
class Component;
class GameObject;
class Transform;

using Json = nlohmann::json;

// Maps originals to copies while a tree is copied; other references stay as they are.
class ObjectMap {
  public:
    explicit ObjectMap(const std::unordered_map<const Object*, Object*>& m) : m_(m) {}
    template <class T> T* Map(T* p) const {
        if (!p) return p;
        auto it = m_.find(p);
        return it == m_.end() ? p : static_cast<T*>(it->second);
    }

  private:
    const std::unordered_map<const Object*, Object*>& m_;
};

// Given to FieldTraits::Load: reports errors and defers references until the whole tree exists.
class FieldReader {
  public:
    virtual ~FieldReader() = default;
    virtual void Error(const std::string& message) = 0;
    // `value` is an object name or "Root/Child" path, null for none, or {"template": "resource/path"}.
    // `assign` runs once the target is known; it returns false with a reason when it does not fit.
    virtual void Reference(const Json& value, std::function<bool(GameObject*, std::string&)> assign) = 0;
};

// Given to FieldTraits::Dump: names objects for references.
class FieldWriter {
  public:
    virtual ~FieldWriter() = default;
    virtual Json Reference(const Object* target) = 0;
};

template <class F, class Enable = void> struct FieldTraits; // specialise to support a field type

namespace detail {
template <class T> T* ComponentOn(GameObject* go); // defined in ComponentType.h
std::string TypeNameOf(const std::type_info& t);
} // namespace detail

template <> struct FieldTraits<bool> {
    static void Load(const Json& j, bool& v, FieldReader& r) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number())
            v = j.get<double>() != 0;
        else
            r.Error("expected true or false");
    }
    static Json Dump(const bool& v, FieldWriter&) { return v; }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_integral_v<F> && !std::is_same_v<F, bool>>> {
    static void Load(const Json& j, F& v, FieldReader& r) {
        if (j.is_number_integer())
            v = (F)j.get<std::int64_t>();
        else if (j.is_number_float() && j.get<double>() == (double)(std::int64_t)j.get<double>())
            v = (F)j.get<double>();
        else
            r.Error("expected a whole number");
    }
    static Json Dump(const F& v, FieldWriter&) { return v; }
};

template <class F> struct FieldTraits<F, std::enable_if_t<std::is_enum_v<F>>> {
    static void Load(const Json& j, F& v, FieldReader& r) {
        if (j.is_number_integer())
            v = (F)j.get<std::int64_t>();
        else
            r.Error("expected a whole number (enumeration value)");
    }
    static Json Dump(const F& v, FieldWriter&) { return (std::int64_t)v; }
};

template <class F> struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static void Load(const Json& j, F& v, FieldReader& r) {
        if (j.is_number())
            v = (F)j.get<double>();
        else
            r.Error("expected a number");
    }
    static Json Dump(const F& v, FieldWriter&) { return v; }
};

template <> struct FieldTraits<std::string> {
    static void Load(const Json& j, std::string& v, FieldReader& r) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            r.Error("expected a string");
    }
    static Json Dump(const std::string& v, FieldWriter&) { return v; }
};

namespace detail {
bool ReadFloats(const Json& j, float* out, std::size_t n);
}

template <> struct FieldTraits<Vector3> {
    static void Load(const Json& j, Vector3& v, FieldReader& r) {
        float f[3];
        if (detail::ReadFloats(j, f, 3))
            v = {f[0], f[1], f[2]};
        else
            r.Error("expected [x, y, z]");
    }
    static Json Dump(const Vector3& v, FieldWriter&) { return Json::array({v.x, v.y, v.z}); }
};

template <> struct FieldTraits<Vector2> {
    static void Load(const Json& j, Vector2& v, FieldReader& r) {
        float f[2];
        if (detail::ReadFloats(j, f, 2))
            v = {f[0], f[1]};
        else
            r.Error("expected [x, y]");
    }
    static Json Dump(const Vector2& v, FieldWriter&) { return Json::array({v.x, v.y}); }
};

// Written as Euler angles [x, y, z] in degrees; [x, y, z, w] is taken as the raw quaternion.
template <> struct FieldTraits<Quaternion> {
    static void Load(const Json& j, Quaternion& v, FieldReader& r) {
        float f[4];
        if (detail::ReadFloats(j, f, 3))
            v = Quaternion::Euler(f[0], f[1], f[2]);
        else if (detail::ReadFloats(j, f, 4))
            v = {f[0], f[1], f[2], f[3]};
        else
            r.Error("expected Euler angles [x, y, z]");
    }
    static Json Dump(const Quaternion& v, FieldWriter&) {
        Vector3 e = v.eulerAngles();
        return Json::array({e.x, e.y, e.z});
    }
};

template <> struct FieldTraits<Vector4> {
    static void Load(const Json& j, Vector4& v, FieldReader& r) {
        float f[4];
        if (detail::ReadFloats(j, f, 4))
            v = {f[0], f[1], f[2], f[3]};
        else
            r.Error("expected [x, y, z, w]");
    }
    static Json Dump(const Vector4& v, FieldWriter&) { return Json::array({v.x, v.y, v.z, v.w}); }
};

// [r, g, b, a] or [r, g, b] (alpha 1), components 0..1.
template <> struct FieldTraits<Color> {
    static void Load(const Json& j, Color& v, FieldReader& r) {
        float f[4];
        if (detail::ReadFloats(j, f, 4))
            v = {f[0], f[1], f[2], f[3]};
        else if (detail::ReadFloats(j, f, 3))
            v = {f[0], f[1], f[2], 1};
        else
            r.Error("expected [r, g, b, a]");
    }
    static Json Dump(const Color& v, FieldWriter&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// A curve in the curve file format, or the resource path of a curve file ("Curves/RunSpeed").
namespace detail {
void LoadCurve(const Json& j, AnimationCurve& v, FieldReader& r);
Json DumpCurve(const AnimationCurve& v);
} // namespace detail
template <> struct FieldTraits<AnimationCurve> {
    static void Load(const Json& j, AnimationCurve& v, FieldReader& r) { detail::LoadCurve(j, v, r); }
    static Json Dump(const AnimationCurve& v, FieldWriter&) { return detail::DumpCurve(v); }
};

// std::vector<bool> hands out proxies, not bool&.
template <> struct FieldTraits<std::vector<bool>> {
    static void Load(const Json& j, std::vector<bool>& v, FieldReader& r) {
        if (!j.is_array()) {
            r.Error("expected a list");
            return;
        }
        v.assign(j.size(), false);
        for (std::size_t i = 0; i < j.size(); ++i) {
            bool b = false;
            FieldTraits<bool>::Load(j[i], b, r);
            v[i] = b;
        }
    }
    static Json Dump(const std::vector<bool>& v, FieldWriter&) {
        Json a = Json::array();
        for (bool b : v)
            a.push_back(b);
        return a;
    }
};

template <class E> struct FieldTraits<std::vector<E>> {
    static void Load(const Json& j, std::vector<E>& v, FieldReader& r) {
        if (!j.is_array()) {
            r.Error("expected a list");
            return;
        }
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldTraits<E>::Load(j[i], v[i], r);
    }
    static Json Dump(const std::vector<E>& v, FieldWriter& w) {
        Json a = Json::array();
        for (const E& e : v)
            a.push_back(FieldTraits<E>::Dump(e, w));
        return a;
    }
    static void Copy(std::vector<E>& dst, const std::vector<E>& src, const ObjectMap& map);
};

// References to game objects, transforms and components, resolved after the tree is built.
template <class T> struct FieldTraits<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static void Load(const Json& j, T*& v, FieldReader& r) {
        v = nullptr;
        T** slot = &v;
        r.Reference(j, [slot](GameObject* go, std::string& why) {
            T* target = detail::ComponentOn<T>(go);
            if (!target) {
                why = "has no " + detail::TypeNameOf(typeid(T));
                return false;
            }
            *slot = target;
            return true;
        });
    }
    static Json Dump(T* const& v, FieldWriter& w) { return w.Reference(v); }
    static void Copy(T*& dst, T* const& src, const ObjectMap& map) { dst = map.Map(src); }
};

namespace detail {
template <class F>
concept HasCopy = requires(F& d, const F& s, const ObjectMap& m) {
    FieldTraits<F>::Copy(d, s, m);
};
template <class F> void CopyField(F& dst, const F& src, const ObjectMap& map) {
    if constexpr (HasCopy<F>)
        FieldTraits<F>::Copy(dst, src, map);
    else
        dst = src;
}
} // namespace detail

template <class E>
void FieldTraits<std::vector<E>>::Copy(std::vector<E>& dst, const std::vector<E>& src, const ObjectMap& map) {
    dst.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i)
        detail::CopyField(dst[i], src[i], map);
}

struct FieldInfo {
    std::string name;
    std::function<void(Component*, const Json&, FieldReader&)> load;
    std::function<Json(const Component*, FieldWriter&)> dump;
    std::function<void(Component*, const Component*, const ObjectMap&)> copy;
};

} // namespace engine
