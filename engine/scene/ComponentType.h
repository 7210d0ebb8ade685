#pragma once
// Per-type description of a component: name, factory, execution order, scene-set fields and named
// methods (for SendMessage, Invoke and StartRoutine by name).
//
//   class Core_PoolSc : public engine::Behaviour {
//   public:
//       static constexpr int ExecutionOrder = -10;      // optional: lower runs first
//       float CheckInterval = 0.02f;
//       engine::Transform* Root = nullptr;
//       void LoadTileDatabase();
//       static void Describe(engine::TypeBuilder& t) {  // optional
//           t.Field("CheckInterval", &Core_PoolSc::CheckInterval);
//           t.Field("Root", &Core_PoolSc::Root);
//           t.Method("LoadTileDatabase", &Core_PoolSc::LoadTileDatabase);
//       }
//   };
//   REGISTER_COMPONENT(Core_PoolSc);   // in the .cpp: lets data name the type
#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/data/Field.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;
class ComponentType;

namespace detail {
enum : std::uint8_t { kFixedStep = 1, kUpdateStep = 2, kLateStep = 4 };
}

struct MethodInfo {
    int arity = 0;
    bool returnsRoutine = false;
    std::function<void(Component*, const std::any*)> call; // returns false when the argument type differs
    std::function<Routine(Component*)> routine;
    std::string argType;
    std::function<bool(const std::any&)> accepts;
};

class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& t) : t_(t) {}

    template <class C, class F> TypeBuilder& Field(const char* name, F C::*member);

    template <class C> TypeBuilder& Method(const char* name, void (C::*m)());
    template <class C, class A> TypeBuilder& Method(const char* name, void (C::*m)(A));
    template <class C> TypeBuilder& Method(const char* name, Routine (C::*m)());

    TypeBuilder& Order(int executionOrder);

  private:
    void AddField(FieldInfo f);
    void AddMethod(const char* name, MethodInfo m);
    ComponentType& t_;
};

class ComponentType {
  public:
    std::string name;
    Component* (*create)() = nullptr; // null for types that cannot be made from data
    int executionOrder = 0;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, MethodInfo> methods;
    // Per-frame steps the type turned out not to override (learnt on the first call).
    mutable std::uint8_t unusedSteps = 0;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;

    template <class T> static const ComponentType& Of();
    // Registered types by name (REGISTER_COMPONENT).
    static const ComponentType* Find(std::string_view typeName);
    static std::vector<const ComponentType*> Registered();
    template <class T> static bool Register(const char* typeName);

  private:
    template <class T> static ComponentType& Mutable();
    static void AddToRegistry(ComponentType& t);
};

// ---- templates ----

namespace detail {
std::string TypeNameOf(const std::type_info& t);
}

template <class T> ComponentType& ComponentType::Mutable() {
    static ComponentType t = [] {
        ComponentType c;
        c.name = detail::TypeNameOf(typeid(T));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            c.create = []() -> Component* { return new T(); };
        if constexpr (requires { T::ExecutionOrder; }) c.executionOrder = T::ExecutionOrder;
        return c;
    }();
    static bool described = false;
    if (!described) {
        described = true;
        if constexpr (requires(TypeBuilder & b) { T::Describe(b); }) {
            TypeBuilder b(t);
            T::Describe(b);
        }
    }
    return t;
}

template <class T> const ComponentType& ComponentType::Of() {
    return Mutable<T>();
}

template <class T> bool ComponentType::Register(const char* typeName) {
    ComponentType& t = Mutable<T>();
    t.name = typeName;
    AddToRegistry(t);
    return true;
}

template <class C, class F> TypeBuilder& TypeBuilder::Field(const char* name, F C::*member) {
    FieldInfo f;
    f.name = name;
    f.load = [member](Component* c, const Json& j, FieldReader& r) {
        FieldTraits<F>::Load(j, static_cast<C*>(c)->*member, r);
    };
    f.dump = [member](const Component* c, FieldWriter& w) {
        return FieldTraits<F>::Dump(static_cast<const C*>(c)->*member, w);
    };
    f.copy = [member](Component* dst, const Component* src, const ObjectMap& map) {
        detail::CopyField(static_cast<C*>(dst)->*member, static_cast<const C*>(src)->*member, map);
    };
    AddField(std::move(f));
    return *this;
}

template <class C> TypeBuilder& TypeBuilder::Method(const char* name, void (C::*m)()) {
    MethodInfo mi;
    mi.arity = 0;
    mi.call = [m](Component* c, const std::any*) { (static_cast<C*>(c)->*m)(); };
    AddMethod(name, std::move(mi));
    return *this;
}

template <class C, class A> TypeBuilder& TypeBuilder::Method(const char* name, void (C::*m)(A)) {
    using Arg = std::decay_t<A>;
    MethodInfo mi;
    mi.arity = 1;
    mi.argType = detail::TypeNameOf(typeid(Arg));
    mi.accepts = [](const std::any& a) { return std::any_cast<Arg>(&a) != nullptr; };
    mi.call = [m](Component* c, const std::any* a) { (static_cast<C*>(c)->*m)(*std::any_cast<Arg>(a)); };
    AddMethod(name, std::move(mi));
    return *this;
}

template <class C> TypeBuilder& TypeBuilder::Method(const char* name, Routine (C::*m)()) {
    MethodInfo mi;
    mi.arity = 0;
    mi.returnsRoutine = true;
    mi.routine = [m](Component* c) { return (static_cast<C*>(c)->*m)(); };
    AddMethod(name, std::move(mi));
    return *this;
}

namespace detail {
template <class T> T* ComponentOn(GameObject* go);
}

} // namespace engine

#define VELDARO_CONCAT_INNER(a, b) a##b
#define VELDARO_CONCAT(a, b) VELDARO_CONCAT_INNER(a, b)
// Registers a component type under its name, so scene and template data can name it.
#define REGISTER_COMPONENT(Type)                                                                             \
    [[maybe_unused]] static const bool VELDARO_CONCAT(veldaro_registered_, __LINE__) =                       \
        ::engine::ComponentType::Register<Type>(#Type)
// The same with an explicit name (for types inside a namespace).
#define REGISTER_COMPONENT_AS(Type, Name)                                                                    \
    [[maybe_unused]] static const bool VELDARO_CONCAT(veldaro_registered_, __LINE__) =                       \
        ::engine::ComponentType::Register<Type>(Name)
