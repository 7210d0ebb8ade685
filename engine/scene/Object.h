#pragma once
// Base of everything that lives in a scene (game objects and components): identity, destruction,
// instantiation and scene-wide look-ups, callable unqualified from inside any component.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class Transform;

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::int64_t GetInstanceID() const { return id_; }
    // True once the object has actually been destroyed (a pending Destroy does not count).
    bool destroyed() const { return destroyed_; }

    // Deferred: the object stays usable until the end of the current frame phase (or for t seconds
    // of game time). Destroying a game object destroys its components and children.
    static void Destroy(Object* obj, float t = 0);
    // Runs the destruction hooks at once. Memory is still reclaimed at the end of the frame.
    static void DestroyImmediate(Object* obj);
    // Copies the object tree with its components' declared fields; references inside the copied tree
    // point to the copies. The copy is named "<name>(Clone)". Awake/OnEnable run inside the call.
    static GameObject* Instantiate(const GameObject* original);
    // Under `parent`, keeping the original's local placement unless worldPositionStays.
    static GameObject* Instantiate(const GameObject* original, Transform* parent,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // Copies the component's whole game object and returns the copy's matching component.
    template <class T> static T* Instantiate(const T* component) requires std::is_base_of_v<Component, T>;
    // A single scene: objects always survive. Kept so callers read naturally.
    static void DontDestroyOnLoad(Object*) {}

    template <class T> static T* FindObjectOfType(bool includeInactive = false);
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Shared flag that turns false when the object is destroyed (see Ref<T>).
    std::weak_ptr<const bool> aliveToken() const;

  protected:
    Object();

  private:
    friend class Scene;
    void MarkDestroyed();

    std::int64_t id_;
    bool destroyed_ = false;
    mutable std::shared_ptr<bool> alive_;
};

// Weak reference to a scene object: get() is null once the object has been destroyed.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(T* p) : p_(p) {
        if (p) alive_ = p->aliveToken();
    }
    T* get() const { return (p_ && !alive_.expired()) ? p_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    void reset() { *this = Ref(); }

  private:
    T* p_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

} // namespace engine
