#pragma once
// Component: a piece of behaviour on a game object. Hooks are virtual; override only what you need.
// Do not call the base versions of FixedUpdate/Update/LateUpdate: the defaults tell the engine that a
// type has no such step, and it then stops calling it.
#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Object.h"

namespace engine {

class Collider; // defined by the physics module
class ComponentType;

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;
    const ComponentType& type() const { return *type_; }

    // Always true for plain components; Behaviour adds an enabled flag.
    virtual bool enabled() const { return true; }
    // Awake has run, the component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    void SendMessage(const std::string& method,
                     SendMessageOptions o = SendMessageOptions::DontRequireReceiver) const;
    void SendMessage(const std::string& method, std::any arg,
                     SendMessageOptions o = SendMessageOptions::DontRequireReceiver) const;

    // --- hooks ---
    // Once, when the object is first active in the hierarchy (even if the component is disabled).
    virtual void Awake() {}
    // After Awake, and on every later enable or activation.
    virtual void OnEnable() {}
    // Once, before the first Update (and first FixedUpdate), while enabled.
    virtual void Start() {}
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    // At the actual destruction, only if Awake ran.
    virtual void OnDestroy() {}
    // Delivered from the physics step, also to disabled components.
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

  protected:
    Component() = default;

  private:
    friend class Scene;
    friend class GameObject;
    friend class Behaviour;

    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr; // the object's, kept here: read every frame by most components
    const ComponentType* type_ = nullptr;
    std::uint64_t seq_ = 0; // creation order
    int order_ = 0;         // execution order of the type
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledState_ = false; // OnEnable ran and OnDisable has not since
    bool live_ = false;         // enabledState_ and not destroyed: eligible for per-frame steps
    bool listed_ = false;       // in the per-frame lists
    bool destroyQueued_ = false;
    std::uint8_t unusedSteps_ = 0;
};

} // namespace engine

#include "engine/scene/GameObject.h"
