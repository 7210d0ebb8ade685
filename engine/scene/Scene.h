#pragma once
// Scene: owns every game object and component, runs their lifecycle hooks, the per-frame lists,
// routines, delayed calls and deferred destruction. One scene is active at a time.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Invoker.h"
#include "engine/scene/ScratchVectors.h"

namespace engine {

enum class FrameHook { Input, Animation, Render };

class Scene {
  public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    // Destroys everything (OnDisable, OnDestroy); no application-quit hooks (see Quit).
    ~Scene();

    static Scene* Active();
    void SetActive();

    // Empty active object, at the root or under `parent`.
    GameObject* CreateGameObject(std::string name = "New Game Object", Transform* parent = nullptr);
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // By name anywhere (depth-first from the roots, in order), or by path "A/B" (A anywhere) or
    // "/Root/Child" (from a root).
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // Visits every scene object (not templates) depth-first.
    void ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive = true) const;

    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* InstantiateAt(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                              Transform* parent = nullptr);
    void Destroy(Object* obj, float t = 0);
    void DestroyImmediate(Object* obj);

    // Templates by resource path ("Environment/TileSet_1/Tile_1_1_1"), loaded once and kept.
    // Null (logged) when missing or broken.
    GameObject* LoadTemplate(const std::string& path);
    // The resource path a template root was loaded from, or empty.
    std::string TemplatePath(const GameObject* templateRoot) const;

    // --- frame hooks filled by other modules ---
    // One physics step of `dt` seconds, run after FixedUpdate in every fixed step.
    void SetPhysicsStep(std::function<void(float)> step) { physicsStep_ = std::move(step); }
    int AddFrameHook(FrameHook phase, std::function<void()> fn);
    void RemoveFrameHook(int id);

    // --- phases, driven by engine::Engine ---
    void BeginFrame() { inFrame_ = true; }
    void EndFrame();
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunPhysicsStep(float dt);
    void RunUpdate();
    void RunLateUpdate();
    void RunHooks(FrameHook phase);
    // Deferred destruction that is due; called after every phase.
    void FlushDestroyed();
    // OnApplicationQuit for every live component, then everything is destroyed.
    void Quit();
    // The game asks the program to end after this frame (a quit button); the engine's runners
    // stop as they do for a closed window.
    void RequestApplicationQuit() { applicationQuitRequested_ = true; }
    bool applicationQuitRequested() const { return applicationQuitRequested_; }

    RoutineScheduler& routines() { return routines_; }
    Invoker& invokes() { return invokes_; }
    bool inFrame() const { return inFrame_; }

    // --- used by the data loader ---
    // Object without activation: loaded objects get their hooks from ActivateLoaded.
    GameObject* CreateUnactivated(std::string name, Transform* parent, bool isTemplate);
    Component* AddUnactivated(GameObject* go, const ComponentType& type);
    // Awake/OnEnable for everything under these roots (execution order, then creation order).
    void ActivateLoaded(const std::vector<GameObject*>& roots);
    // Copies a tree; the copy is not yet activated. `map` receives original -> copy for every object
    // and component.
    GameObject* CloneTree(const GameObject* original, Transform* parent, bool isTemplate,
                          std::unordered_map<const Object*, Object*>& map);
    // While set, activation changes only update flags (the loader runs the hooks afterwards).
    void SetBuilding(bool building) { building_ = building; }

  private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    GameObject* CloneNode(const GameObject* original, Transform* parent, bool isTemplate,
                          std::unordered_map<const Object*, Object*>& map);
    void Purge();
    void OnHierarchyChanged(GameObject* go, bool wasActive);
    void Activate(const std::vector<GameObject*>& objects);
    void Deactivate(const std::vector<GameObject*>& objects);
    void AwakeAndEnable(std::vector<Component*>& components);
    void Enable(Component* c);
    void Disable(Component* c);
    void QueueStart(Component* c);
    void DestroyNow(Object* obj);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentNow(Component* c, bool withObject);
    void MergeListed();
    void CompactLists();
    void DetachFromParent(GameObject* go);
    std::vector<GameObject*>& SiblingsOf(GameObject* go);

    std::vector<std::unique_ptr<GameObject>> objects_; // every live scene and template object
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> templateRoots_;
    std::map<std::string, GameObject*> templates_;
    std::vector<std::unique_ptr<Object>> graveyard_;

    std::vector<Component*> fixedList_, updateList_, lateList_;
    std::vector<Component*> toList_;
    std::vector<Component*> pendingStarts_;
    mutable ScratchVectors<GameObject*> objectScratch_;
    ScratchVectors<Component*> componentScratch_;
    bool listsDirty_ = false;

    struct PendingDestroy {
        Object* obj;
        double time;
    };
    std::vector<PendingDestroy> pendingDestroy_;

    struct Hook {
        int id;
        FrameHook phase;
        std::shared_ptr<std::function<void()>> fn; // shared: a running hook may add hooks
    };
    std::vector<Hook> hooks_;
    int nextHookId_ = 1;
    std::function<void(float)> physicsStep_;

    RoutineScheduler routines_;
    Invoker invokes_;
    std::uint64_t nextSeq_ = 1;
    bool inFrame_ = false;
    bool quitting_ = false;
    bool applicationQuitRequested_ = false;
    bool building_ = false; // loading or copying: hierarchy changes run no hooks
};

// ---- templates ----

template <class T> T* Scene::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject* go) {
            if (!found) found = go->GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T> std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject* go) {
            for (Component* c : go->components())
                if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
        },
        includeInactive);
    return out;
}

template <class T> T* Object::FindObjectOfType(bool includeInactive) {
    Scene* s = Scene::Active();
    return s ? s->FindObjectOfType<T>(includeInactive) : nullptr;
}

template <class T> std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    Scene* s = Scene::Active();
    return s ? s->FindObjectsOfType<T>(includeInactive) : std::vector<T*>{};
}

} // namespace engine
