#pragma once
// GameObject: a named node of the scene with a transform and components.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Object.h"

namespace engine {

enum class TriggerEvent { Enter, Stay, Exit };

class GameObject : public Object {
  public:
    ~GameObject() override;

    // Creates an empty, active object at the root of the active scene.
    static GameObject* Create(std::string name = "New Game Object");
    // Active objects by name, or by path: "Parent/Child" starts at any object named Parent,
    // "/Root/Child" at a root. Null when missing.
    static GameObject* Find(std::string_view nameOrPath);
    // The same, inactive objects included.
    static GameObject* FindIncludingInactive(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    // The component T on the active object found by Find, or null when either is missing.
    template <class T> static T* FindComponent(std::string_view nameOrPath) {
        GameObject* go = Find(nameOrPath);
        return go ? go->GetComponent<T>() : nullptr;
    }
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }
    GameObject* gameObject() { return this; }

    bool activeSelf() const { return activeSelf_; }
    // Active only if it and every ancestor are active.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    // Objects held by a loaded template: never active, no hooks run.
    bool isTemplate() const { return template_; }

    template <class T> T* AddComponent();
    // By registered type name; null (logged) when the name is unknown.
    Component* AddComponent(const std::string& typeName);
    Component* AddComponent(const ComponentType& type);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth-first; inactive objects are skipped unless asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponent(const std::string& typeName) const;
    const std::vector<Component*>& components() const { return components_; }

    // Calls every registered method of that name on this object's components (enabled or not).
    // Nothing is delivered to an inactive object. Unknown names are ignored unless RequireReceiver.
    void SendMessage(const std::string& method,
                     SendMessageOptions o = SendMessageOptions::DontRequireReceiver);
    void SendMessage(const std::string& method, std::any arg,
                     SendMessageOptions o = SendMessageOptions::DontRequireReceiver);
    // The same on this object and all its active descendants.
    void BroadcastMessage(const std::string& method,
                          SendMessageOptions o = SendMessageOptions::DontRequireReceiver);
    void BroadcastMessage(const std::string& method, std::any arg,
                          SendMessageOptions o = SendMessageOptions::DontRequireReceiver);

    // For the physics module: delivers a trigger event to every component, disabled ones included.
    void NotifyTrigger(TriggerEvent e, Collider* other);

  private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene* scene, std::string name, bool isTemplate);
    bool Deliver(const std::string& method, const std::any* arg);

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<Component*> components_; // [0] is the transform; owned
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyQueued_ = false;
    std::size_t sceneIndex_ = 0;
};

// ---- templates ----

template <class T> T* GameObject::AddComponent() {
    return static_cast<T*>(AddComponent(ComponentType::Of<T>()));
}

template <class T> T* GameObject::GetComponent() const {
    for (Component* c : components_)
        if (auto* p = dynamic_cast<T*>(c)) return p;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
    return out;
}

namespace detail {
// Depth-first walk over a game object and its descendants; stops when fn returns true.
bool WalkHierarchy(const GameObject* root, bool includeInactive, bool (*fn)(const GameObject*, void*),
                   void* ctx);
GameObject* ParentOf(const GameObject* go);
} // namespace detail

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    detail::WalkHierarchy(
        this, includeInactive,
        [](const GameObject* go, void* ctx) {
            T* c = go->GetComponent<T>();
            if (c) *static_cast<T**>(ctx) = c;
            return c != nullptr;
        },
        &found);
    return found;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::WalkHierarchy(
        this, includeInactive,
        [](const GameObject* go, void* ctx) {
            auto* v = static_cast<std::vector<T*>*>(ctx);
            for (Component* c : go->components())
                if (auto* p = dynamic_cast<T*>(c)) v->push_back(p);
            return false;
        },
        &out);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = detail::ParentOf(go))
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

namespace detail {
template <class T> T* ComponentOn(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>)
        return go;
    else if constexpr (std::is_same_v<T, Transform>)
        return go->transform();
    else
        return go->GetComponent<T>();
}
} // namespace detail

template <class T> T* Object::Instantiate(const T* component) requires std::is_base_of_v<Component, T> {
    if (!component) return nullptr;
    const GameObject* src = component->gameObject();
    GameObject* copy = Instantiate(src);
    if (!copy) return nullptr;
    // Same position in the component list.
    const auto& sc = src->components();
    const auto& dc = copy->components();
    for (std::size_t i = 0; i < sc.size() && i < dc.size(); ++i)
        if (sc[i] == component) return static_cast<T*>(dc[i]);
    return copy->GetComponent<T>();
}

} // namespace engine

#include "engine/scene/Scene.h"
