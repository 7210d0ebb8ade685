/*
 * Implements scene nodes that own components, and the ways calls reach those components. Creation,
 * look-up and activation are handed to a Scene, which runs the lifecycle hooks, while component
 * search and message or trigger delivery happen here. A message goes from SendMessage or
 * BroadcastMessage to Deliver, which looks the method up by name on each component's type and
 * calls it. Callees may change the lists being walked, so deliveries use copies and test
 * destroyed() before each call; this relies on the scene keeping destroyed objects in memory until
 * its purge.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

// Leaves transform_ null: Scene::CreateUnactivated attaches the transform right after
// construction, and walks such as CollectActive dereference it without a test.
GameObject::GameObject(Scene* scene, std::string n, bool isTemplate)
    : name(std::move(n)), scene_(scene), template_(isTemplate) {}

GameObject::~GameObject() {
    // The raw pointers are owned here. Going backwards deletes the transform at index 0 last.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it)
        delete *it;
}

GameObject* GameObject::Create(std::string n) {
    Scene* s = Scene::Active();
    if (!s) {
        Log::Error("GameObject::Create: there is no active scene.");
        return nullptr;
    }
    return s->CreateGameObject(std::move(n));
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Scene* s = Scene::Active();
    return s ? s->Find(nameOrPath, false) : nullptr;
}

GameObject* GameObject::FindIncludingInactive(std::string_view nameOrPath) {
    Scene* s = Scene::Active();
    return s ? s->Find(nameOrPath, true) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    if (Scene* s = Scene::Active())
        s->ForEachObject(
            [&](GameObject* go) {
                // ForEachObject cannot be stopped early, so the walk goes on after a match and the
                // !found test keeps the first one in depth-first order.
                if (!found && go->tag == t) found = go;
            },
            false);
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    if (Scene* s = Scene::Active())
        s->ForEachObject(
            [&](GameObject* go) {
                if (go->tag == t) out.push_back(go);
            },
            false);
    return out;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed()) return;
    // OnHierarchyChanged compares this old effective state with the new one. An object switched on
    // below an inactive parent was false and stays false, so no hooks run.
    bool was = activeInHierarchy_;
    activeSelf_ = active;
    // A template only stores the flag; CloneNode copies it, so an instance starts with the same
    // setting.
    if (template_) return;
    scene_->OnHierarchyChanged(this, was);
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const ComponentType* t = ComponentType::Find(typeName);
    if (!t) {
        Log::Error("AddComponent: unknown component type '" + typeName + "' (object '" + name + "').");
        return nullptr;
    }
    return AddComponent(*t);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (destroyed()) return nullptr;
    Component* c = scene_->AddUnactivated(this, type);
    // During a build the hooks must wait: Scene::Instantiate activates the whole tree once fields,
    // pose and parent are set. An inactive object gets its Awake when it is next activated.
    if (c && activeInHierarchy_ && !template_ && !scene_->building_) {
        std::vector<Component*> one{c};
        scene_->AwakeAndEnable(one);
    }
    return c;
}

Component* GameObject::GetComponent(const std::string& typeName) const {
    // The registered name must match exactly, so a base type's name does not find a derived
    // component, unlike the template version with its dynamic_cast.
    for (Component* c : components_)
        if (c->type().name == typeName) return c;
    return nullptr;
}

namespace {
// A copy of an object's component list for walks whose callees may change the list. Objects carry
// a handful of components, so the copy lives on the stack (trigger and message delivery happen
// every frame); a longer list falls back to the heap.
class ComponentSnapshot {
  public:
    // Up to 16 components are copied into the inline array; a 17th sends the whole list to the
    // heap, and begin() makes the same test on n_ to pick the storage.
    explicit ComponentSnapshot(const std::vector<Component*>& from) : n_(from.size()) {
        if (n_ <= kInline)
            std::copy(from.begin(), from.end(), inline_.begin());
        else
            heap_.assign(from.begin(), from.end());
    }
    Component* const* begin() const { return n_ <= kInline ? inline_.data() : heap_.data(); }
    Component* const* end() const { return begin() + n_; }

  private:
    static constexpr std::size_t kInline = 16;
    std::array<Component*, kInline> inline_{};
    std::vector<Component*> heap_;
    std::size_t n_;
};
} // namespace

// Returns true if at least one component took the message. A null arg means a call without
// argument and must meet arity 0; a non-null one must meet arity 1. A mismatch is logged and does
// not count as received, but the walk goes on to the next component.
bool GameObject::Deliver(const std::string& method, const std::any* arg) {
    bool received = false;
    // Receivers may add or remove components; walk a snapshot and skip the destroyed.
    const ComponentSnapshot snapshot(components_);
    for (Component* c : snapshot) {
        if (c->destroyed()) continue;
        const MethodInfo* m = c->type().FindMethod(method);
        if (!m) continue;
        if (m->returnsRoutine) {
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartRoutine(m->routine(c));
            received = true;
            continue;
        }
        if (arg && m->arity == 1) {
            if (!m->accepts(*arg)) {
                Log::Error("SendMessage " + method + ": " + c->type().name + " expects an argument of type " +
                           m->argType + ".");
                continue;
            }
            m->call(c, arg);
            received = true;
        } else if (!arg && m->arity == 0) {
            m->call(c, nullptr);
            received = true;
        } else {
            Log::Error("SendMessage " + method + " has the wrong number of parameters for " + c->type().name +
                       ".");
        }
    }
    return received;
}

void GameObject::SendMessage(const std::string& method, SendMessageOptions o) {
    bool received = activeInHierarchy_ && Deliver(method, nullptr);
    if (!received && o == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + method + " has no receiver!");
}

void GameObject::SendMessage(const std::string& method, std::any arg, SendMessageOptions o) {
    // The address is never null, so even an empty std::any counts as an argument in Deliver.
    bool received = activeInHierarchy_ && Deliver(method, &arg);
    if (!received && o == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + method + " has no receiver!");
}

namespace {
// Lists the active tree, parents first, before any delivery, so receivers can reparent or destroy
// objects without upsetting the walk. An inactive object ends its branch, as its descendants are
// inactive too.
void CollectActive(GameObject* go, std::vector<GameObject*>& out) {
    if (!go->activeInHierarchy()) return;
    out.push_back(go);
    for (Transform* t : go->transform()->children())
        CollectActive(t->gameObject(), out);
}
} // namespace

void GameObject::BroadcastMessage(const std::string& method, SendMessageOptions o) {
    std::vector<GameObject*> targets;
    CollectActive(this, targets);
    bool received = false;
    // Deliver stands left of the || so that it still runs after an earlier object has received the
    // message. Objects deactivated along the way are still served; only destroyed ones are
    // skipped.
    for (GameObject* go : targets)
        if (!go->destroyed()) received = go->Deliver(method, nullptr) || received;
    if (!received && o == SendMessageOptions::RequireReceiver)
        Log::Error("BroadcastMessage " + method + " has no receiver!");
}

void GameObject::BroadcastMessage(const std::string& method, std::any arg, SendMessageOptions o) {
    std::vector<GameObject*> targets;
    CollectActive(this, targets);
    bool received = false;
    for (GameObject* go : targets)
        if (!go->destroyed()) received = go->Deliver(method, &arg) || received;
    if (!received && o == SendMessageOptions::RequireReceiver)
        Log::Error("BroadcastMessage " + method + " has no receiver!");
}

void GameObject::NotifyTrigger(TriggerEvent e, Collider* other) {
    if (destroyed() || template_) return;
    const ComponentSnapshot snapshot(components_);
    for (Component* c : snapshot) {
        // A component whose Awake has not run yet gets no trigger events, since it may not be set
        // up; being disabled does not matter here.
        if (c->destroyed() || !c->awoken_) continue;
        switch (e) {
        case TriggerEvent::Enter:
            c->OnTriggerEnter(other);
            break;
        case TriggerEvent::Stay:
            c->OnTriggerStay(other);
            break;
        case TriggerEvent::Exit:
            c->OnTriggerExit(other);
            break;
        }
    }
}

namespace detail {

// Takes a plain function pointer and a context pointer so that the header's templates can pass
// captureless lambdas and keep their result behind ctx. Returns true as soon as fn does, which
// ends the walk at each level of the recursion.
bool WalkHierarchy(const GameObject* root, bool includeInactive, bool (*fn)(const GameObject*, void*),
                   void* ctx) {
    // Inside a template the object's own flag counts (templates are never active in a scene).
    bool active = root->isTemplate() ? root->activeSelf() : root->activeInHierarchy();
    if (!includeInactive && !active) return false;
    if (fn(root, ctx)) return true;
    for (Transform* t : root->transform()->children())
        if (WalkHierarchy(t->gameObject(), includeInactive, fn, ctx)) return true;
    return false;
}

GameObject* ParentOf(const GameObject* go) {
    Transform* p = go->transform()->parent();
    return p ? p->gameObject() : nullptr;
}

} // namespace detail

} // namespace engine
