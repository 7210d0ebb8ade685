/*
 * Owns the objects of a scene and drives their components through awake, enable, start, the
 * per-frame steps and destruction. New components pass through AwakeAndEnable, wait in
 * pendingStarts_ for Start, then go by way of toList_ into the sorted step lists. While building_
 * is set, activity flags change but activation hooks do not run; the code that set it activates
 * the finished tree. Destroyed objects are marked at once and moved to graveyard_, and Purge frees
 * them only after removing the raw pointers the lists still hold.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Scene* gActive = nullptr;

// Lower executionOrder runs first, then the lower instance id: order 0 with id 9 precedes order 5
// with id 2. Both pointers must be non-null.
bool RunsBefore(const Component* a, const Component* b) {
    return a->type().executionOrder != b->type().executionOrder
               ? a->type().executionOrder < b->type().executionOrder
               : a->GetInstanceID() < b->GetInstanceID();
}

// Lists a parent before its children and includes inactive objects; callers that care about
// activity filter later.
void CollectTree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* t : go->transform()->children())
        CollectTree(t->gameObject(), out);
}
} // namespace

Scene::Scene() {
    // The first scene made becomes the active one; later ones need SetActive.
    if (!gActive) gActive = this;
}

Scene::~Scene() {
    building_ = true; // no activation hooks while tearing down
    // DestroyObjectNow erases from roots_, so the loop needs its own copy. The templates below are
    // treated the same way.
    std::vector<GameObject*> roots = roots_;
    for (GameObject* go : roots)
        DestroyObjectNow(go);
    std::vector<GameObject*> templates = templateRoots_;
    for (GameObject* go : templates)
        DestroyObjectNow(go);
    pendingDestroy_.clear();
    pendingStarts_.clear();
    toList_.clear();
    fixedList_.clear();
    updateList_.clear();
    lateList_.clear();
    graveyard_.clear();
    objects_.clear();
    if (gActive == this) gActive = nullptr;
}

Scene* Scene::Active() {
    return gActive;
}
void Scene::SetActive() {
    gActive = this;
}

// ---------------------------------------------------------------- creation

GameObject* Scene::CreateUnactivated(std::string name, Transform* parent, bool isTemplate) {
    // The constructor is private to GameObject and its friends, so std::make_unique could not call
    // it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), isTemplate));
    GameObject* go = owned.get();
    // sceneIndex_ must equal the object's slot in objects_; DestroyObjectNow uses it to remove the
    // object without a search.
    go->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(owned));

    auto* t = new Transform();
    t->gameObject_ = go;
    t->transform_ = t;
    t->type_ = &ComponentType::Of<Transform>();
    t->seq_ = nextSeq_++;
    // The transform takes index 0. Loops elsewhere start at 1 to skip it, so nothing may be
    // inserted before it.
    go->components_.push_back(t);
    go->transform_ = t;

    // Templates and scene objects never share a tree: a parent of the other kind is dropped and
    // the object becomes a root.
    if (parent && parent->gameObject()->isTemplate() != isTemplate) parent = nullptr;
    if (parent) {
        t->parent_ = parent;
        parent->children_.push_back(t);
    } else {
        (isTemplate ? templateRoots_ : roots_).push_back(go);
    }
    // Set directly, without hooks, as the object has no components yet besides its transform.
    go->activeInHierarchy_ = !isTemplate && (!parent || parent->gameObject()->activeInHierarchy_);
    return go;
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    return CreateUnactivated(std::move(name), parent, false);
}

// Creates and attaches a component without running any hook; callers bring it to life through
// AwakeAndEnable. Returns null when the type has no create function.
Component* Scene::AddUnactivated(GameObject* go, const ComponentType& type) {
    if (!type.create) {
        Log::Error("AddComponent: component type '" + type.name + "' cannot be added (object '" + go->name +
                   "').");
        return nullptr;
    }
    Component* c = type.create();
    c->gameObject_ = go;
    c->transform_ = go->transform();
    c->type_ = &type;
    c->seq_ = nextSeq_++;
    c->order_ = type.executionOrder;
    go->components_.push_back(c);
    return c;
}

// ---------------------------------------------------------------- look-up

std::vector<GameObject*>& Scene::SiblingsOf(GameObject* go) {
    return go->isTemplate() ? templateRoots_ : roots_;
}

GameObject* Scene::Find(std::string_view path, bool includeInactive) const {
    if (path.empty()) return nullptr;
    // "/A/B" starts at a root; "A/B" starts at any object named A.
    bool fromRoot = path.front() == '/';
    if (fromRoot) path.remove_prefix(1);
    std::size_t slash = path.find('/');
    // For "A/B/C" first is "A" and the rest, "B/C", goes to Transform::Find. Without a slash
    // substr(0, npos) yields the whole path.
    std::string_view first = path.substr(0, slash);
    GameObject* found = nullptr;
    // Returns true once found, which ends the walk.
    auto consider = [&](GameObject* go) {
        // Returning false keeps the search going, so if one object named A has no child B, a later
        // A is still tried.
        if (go->name != first) return false;
        if (slash == std::string_view::npos) {
            found = go;
            return true;
        }
        Transform* t = go->transform()->Find(path.substr(slash + 1));
        if (t && (includeInactive || t->gameObject()->activeInHierarchy())) found = t->gameObject();
        return found != nullptr;
    };
    if (fromRoot) {
        for (GameObject* root : roots_)
            if ((includeInactive || root->activeInHierarchy()) && consider(root)) break;
        return found;
    }
    // Scripts look objects up by name every frame until they appear: the walk runs on the live
    // lists (nothing in it changes the scene) and allocates nothing.
    struct Walk {
        // A lambda cannot name itself to recurse, hence the small struct. It holds references
        // only, so it must not outlive this call.
        decltype(consider)& fn;
        bool inactive;
        bool operator()(GameObject* go) const {
            // Skips the whole branch, since nothing below an inactive object is active in the
            // hierarchy.
            if (!inactive && !go->activeInHierarchy()) return false;
            if (fn(go)) return true;
            for (Transform* t : go->transform()->children())
                if ((*this)(t->gameObject())) return true;
            return false;
        }
    };
    Walk walk{consider, includeInactive};
    for (GameObject* go : roots_)
        if (!go->destroyed() && walk(go)) break;
    return found;
}

void Scene::ForEachObject(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    struct Walk {
        const std::function<void(GameObject*)>& fn;
        bool inactive;
        void operator()(GameObject* go) const {
            if (!inactive && !go->activeInHierarchy()) return;
            fn(go);
            // Children are walked on the live list, unlike the roots, so fn must not add or remove
            // children of an object still being walked.
            for (Transform* t : go->transform()->children())
                (*this)(t->gameObject());
        }
    };
    Walk walk{fn, includeInactive};
    // fn may add or remove roots: walk a copy.
    ScratchVectors<GameObject*>::Lease roots(objectScratch_);
    roots->assign(roots_.begin(), roots_.end());
    for (GameObject* go : *roots)
        if (!go->destroyed()) walk(go);
}

// ---------------------------------------------------------------- lifecycle

// RunsBefore is a total order (instance ids break ties), so std::sort is as good as a stable sort
// here and needs no heap buffer.
void Scene::AwakeAndEnable(std::vector<Component*>& components) {
    // Reorders the caller's vector. Awake and OnEnable of one component run back to back before
    // the next component's Awake.
    std::sort(components.begin(), components.end(), RunsBefore);
    for (Component* c : components) {
        if (c->destroyed()) continue;
        GameObject* go = c->gameObject_;
        if (!go->activeInHierarchy_ || go->template_) continue;
        if (!c->awoken_) {
            // Set before the call, so that an Awake which toggles its own object does not run a
            // second time.
            c->awoken_ = true;
            c->Awake();
        }
        // Awake may have destroyed the component or switched its object off, in which case
        // OnEnable must not follow.
        if (c->destroyed() || !go->activeInHierarchy_) continue;
        if (c->enabled() && !c->enabledState_) Enable(c);
    }
}

// Pairs with Disable through enabledState_, so OnEnable and OnDisable alternate however often
// either is called. The flags are set before the hook so that it sees the component as live.
void Scene::Enable(Component* c) {
    if (c->enabledState_ || c->destroyed()) return;
    c->enabledState_ = true;
    c->live_ = true;
    c->OnEnable();
    // OnEnable may have disabled the component again; Start then waits for the next Enable.
    if (c->live_ && !c->started_) QueueStart(c);
}

void Scene::Disable(Component* c) {
    if (!c->enabledState_) return;
    c->enabledState_ = false;
    c->live_ = false;
    c->OnDisable();
}

void Scene::QueueStart(Component* c) {
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    pendingStarts_.push_back(c);
}

void Scene::RunPendingStarts() {
    // A Start can create or enable further components, which queue themselves again; looping until
    // the queue is empty starts them within this same call.
    while (!pendingStarts_.empty()) {
        ScratchVectors<Component*>::Lease lease(componentScratch_);
        std::vector<Component*>& batch = *lease;
        // The swap empties pendingStarts_ so that hooks can append to it while the batch is
        // walked.
        batch.swap(pendingStarts_);
        std::sort(batch.begin(), batch.end(), RunsBefore);
        for (Component* c : batch) {
            c->startQueued_ = false;
            // A component disabled before its turn is dropped, not lost: startQueued_ is already
            // cleared and started_ is still false, so the next Enable queues it again.
            if (c->destroyed() || c->started_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
            // Only started components reach the step lists, so no step runs before Start. listed_
            // prevents a second entry.
            if (!c->destroyed() && !c->listed_) {
                c->listed_ = true;
                toList_.push_back(c);
            }
        }
    }
}

void Scene::Activate(const std::vector<GameObject*>& objects) {
    // Components of all the objects are gathered before any hook runs, so the execution order
    // holds across the tree and not just within one object.
    ScratchVectors<Component*>::Lease comps(componentScratch_);
    for (GameObject* go : objects)
        for (std::size_t i = 1; i < go->components_.size(); ++i)
            comps->push_back(go->components_[i]);
    AwakeAndEnable(*comps);
}

void Scene::Deactivate(const std::vector<GameObject*>& objects) {
    for (GameObject* go : objects) {
        ScratchVectors<Component*>::Lease comps(componentScratch_); // OnDisable may add components
        comps->assign(go->components_.begin(), go->components_.end());
        for (Component* c : *comps) {
            // An earlier OnDisable may have switched the object back on; its remaining components
            // then stay enabled.
            if (c->destroyed() || go->activeInHierarchy_) continue;
            Disable(c);
            // Routines end when the object goes inactive, even those of a component that was
            // already disabled. Delayed calls in invokes_ are left alone.
            routines_.StopAll(c);
        }
    }
}

// Recomputes the activity of go and its descendants after a change of flag or parent, then runs
// hooks on just the objects that flipped. wasActive is the effective state before the change.
void Scene::OnHierarchyChanged(GameObject* go, bool wasActive) {
    if (go->template_ || go->destroyed()) return;
    Transform* p = go->transform_->parent_;
    bool parentActive = !p || p->gameObject()->activeInHierarchy_;
    bool now = go->activeSelf_ && parentActive;
    if (now == wasActive) return;
    ScratchVectors<GameObject*>::Lease lease(objectScratch_);
    std::vector<GameObject*>& flipped = *lease;
    struct Walk {
        std::vector<GameObject*>& out;
        void operator()(GameObject* g, bool parentOn) const {
            bool on = g->activeSelf_ && parentOn;
            // If a parent turns on but this child has its own flag off, the child was off and
            // stays off, so nothing beneath it needs a visit.
            if (on == g->activeInHierarchy_) return; // subtree unchanged
            g->activeInHierarchy_ = on;
            out.push_back(g);
            for (Transform* t : g->transform_->children_)
                (*this)(t->gameObject(), on);
        }
    };
    // The walk stops where the stored state equals the new one, so the root must hold its old
    // value for the walk to get past it.
    go->activeInHierarchy_ = wasActive;
    Walk{flipped}(go, parentActive);
    // The flags are now right, but the hooks are left to whoever ends the build.
    if (building_) return;
    if (now)
        Activate(flipped);
    else
        Deactivate(flipped);
}

// Passes whole trees, inactive objects included; AwakeAndEnable leaves those asleep until they are
// activated.
void Scene::ActivateLoaded(const std::vector<GameObject*>& roots) {
    std::vector<GameObject*> all;
    for (GameObject* r : roots)
        if (r && !r->destroyed()) CollectTree(r, all);
    Activate(all);
}

// ---------------------------------------------------------------- copies

GameObject* Scene::CloneNode(const GameObject* original, Transform* parent, bool isTemplate,
                             std::unordered_map<const Object*, Object*>& map) {
    GameObject* go = CreateUnactivated(original->name, parent, isTemplate);
    go->tag = original->tag;
    go->layer = original->layer;
    go->activeSelf_ = original->activeSelf_;
    // CreateUnactivated assumed the object's own flag was on, so the state is worked out again now
    // that the original's flag is copied.
    go->activeInHierarchy_ =
        !isTemplate && go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    Transform* t = go->transform_;
    const Transform* ot = original->transform_;
    t->localPosition_ = ot->localPosition_;
    t->localRotation_ = ot->localRotation_;
    t->localScale_ = ot->localScale_;
    // Each original is recorded with its copy, so that CloneTree can redirect references between
    // them.
    map[original] = go;
    map[ot] = t;
    for (std::size_t i = 1; i < original->components_.size(); ++i) {
        const Component* oc = original->components_[i];
        if (oc->destroyed()) continue;
        Component* c = AddUnactivated(go, *oc->type_);
        if (!c) continue;
        map[oc] = c;
        auto* ob = dynamic_cast<const Behaviour*>(oc);
        if (auto* b = dynamic_cast<Behaviour*>(c); b && ob) b->enabled_ = ob->enabled_;
    }
    for (const Transform* child : ot->children_)
        if (!child->gameObject()->destroyed()) CloneNode(child->gameObject(), t, isTemplate, map);
    return go;
}

GameObject* Scene::CloneTree(const GameObject* original, Transform* parent, bool isTemplate,
                             std::unordered_map<const Object*, Object*>& map) {
    GameObject* root = CloneNode(original, parent, isTemplate, map);
    // Fields are copied only when the whole tree exists; a reference to an object later in the
    // tree would otherwise find no copy to point at.
    ObjectMap remap(map);
    for (auto& [from, to] : map) {
        auto* src = dynamic_cast<const Component*>(from);
        // Game objects and transforms are done already: CloneNode copied their values directly.
        if (!src || dynamic_cast<const Transform*>(src)) continue;
        auto* dst = static_cast<Component*>(to);
        for (const FieldInfo& f : src->type().fields)
            f.copy(dst, src, remap);
    }
    return root;
}

GameObject* Scene::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    if (original->destroyed()) {
        Log::Error("Instantiate: the object '" + original->name + "' has been destroyed.");
        return nullptr;
    }
    // Saved and restored rather than cleared, so a copy made inside a larger build does not end
    // that build early.
    bool wasBuilding = building_;
    building_ = true;
    std::unordered_map<const Object*, Object*> map;
    GameObject* copy = CloneTree(original, nullptr, false, map);
    copy->name = original->name + "(Clone)";
    // A copy of a scene object starts at the original's world pose.
    if (original->transform_->parent_) {
        copy->transform_->SetPositionAndRotation(original->transform_->position(),
                                                 original->transform_->rotation());
    }
    if (parent) copy->transform_->SetParent(parent, worldPositionStays);
    building_ = wasBuilding;
    // Hooks come last, so Awake sees the copied fields, the final name and the parent. Within an
    // outer build the caller activates the copy.
    if (!building_) ActivateLoaded({copy});
    return copy;
}

GameObject* Scene::InstantiateAt(const GameObject* original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    bool wasBuilding = building_;
    // Keeps the inner Instantiate from activating the copy, so that Awake already sees the
    // requested position and rotation.
    building_ = true;
    GameObject* copy = Instantiate(original, parent, false);
    if (copy) copy->transform_->SetPositionAndRotation(position, rotation);
    building_ = wasBuilding;
    if (copy && !building_) ActivateLoaded({copy});
    return copy;
}

GameObject* Scene::LoadTemplate(const std::string& path) {
    auto it = templates_.find(path);
    // A null entry counts as a hit too: after a failed load, later calls return null without
    // trying again.
    if (it != templates_.end()) return it->second;
    templates_[path] = nullptr; // a broken template is reported once
    GameObject* root = data::LoadTemplate(*this, path);
    templates_[path] = root;
    return root;
}

std::string Scene::TemplatePath(const GameObject* root) const {
    for (auto& [path, go] : templates_)
        if (go == root) return path;
    return {};
}

// ---------------------------------------------------------------- destruction

void Scene::Destroy(Object* obj, float t) {
    if (!obj || obj->destroyed()) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the Transform component is not permitted; destroy the GameObject instead.");
        return;
    }
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) go = static_cast<Component*>(obj)->gameObject_;
    if (go->template_) {
        Log::Error("Destroying a template is not permitted ('" + go->name + "').");
        return;
    }
    // Negative delays count as zero. At time 10 a t of 2.5 makes the object due at 12.5. The same
    // object may be queued twice; FlushDestroyed skips it once it is destroyed.
    pendingDestroy_.push_back({obj, Time::timeAsDouble() + (t > 0 ? t : 0)});
}

void Scene::DestroyImmediate(Object* obj) {
    if (!obj || obj->destroyed()) return;
    if (dynamic_cast<Transform*>(obj)) {
        Log::Error("Destroying the Transform component is not permitted; destroy the GameObject instead.");
        return;
    }
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if ((go && go->template_) || (!go && static_cast<Component*>(obj)->gameObject_->template_)) {
        Log::Error("Destroying a template is not permitted.");
        return;
    }
    DestroyNow(obj);
}

void Scene::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    const double now = Time::timeAsDouble() + 1e-6;
    // Due objects are taken out of the queue before any hook runs, since OnDestroy may queue more.
    // Those new entries wait for the next flush.
    std::vector<Object*> due;
    // Kept entries slide down in order. With times 1, 5, 2 and now at 3, the first and third
    // become due, 5 moves to slot 0 and the queue shrinks to one.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        if (pendingDestroy_[i].time <= now)
            due.push_back(pendingDestroy_[i].obj);
        else
            pendingDestroy_[keep++] = pendingDestroy_[i];
    }
    pendingDestroy_.resize(keep);
    // An earlier entry may have taken this one with it, such as a parent destroying its child.
    for (Object* obj : due)
        if (!obj->destroyed()) DestroyNow(obj);
}

void Scene::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(obj))
        DestroyComponentNow(c, false);
}

void Scene::DetachFromParent(GameObject* go) {
    Transform* t = go->transform_;
    if (t->parent_) {
        auto& kids = t->parent_->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), t), kids.end());
        t->parent_ = nullptr;
    } else {
        auto& roots = SiblingsOf(go);
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
}

// Destroys a whole tree in fixed stages: mark the objects, disable, stop routines and delayed
// calls, call OnDestroy, then unlink. Each stage covers the whole tree before the next begins.
void Scene::DestroyObjectNow(GameObject* go) {
    if (go->destroyed()) return;
    ScratchVectors<GameObject*>::Lease lease(objectScratch_); // OnDestroy may destroy more
    std::vector<GameObject*>& tree = *lease;
    CollectTree(go, tree);
    // Marking first makes hooks harmless to the teardown: AddComponent and SetActive refuse these
    // objects, and a second destroy of one returns at once.
    for (GameObject* o : tree)
        o->MarkDestroyed();
    for (GameObject* o : tree)
        for (Component* c : o->components_)
            Disable(c);
    for (GameObject* o : tree)
        for (Component* c : o->components_) {
            routines_.StopAll(c);
            invokes_.Cancel(c);
            c->live_ = false;
            c->MarkDestroyed();
        }
    listsDirty_ = true;
    // OnDestroy is owed only to components whose Awake ran.
    for (GameObject* o : tree)
        for (std::size_t i = 1; i < o->components_.size(); ++i)
            if (o->components_[i]->awoken_) o->components_[i]->OnDestroy();
    // Only the top is unlinked; links inside the dead tree stay until its memory is freed.
    DetachFromParent(go);
    for (GameObject* o : tree) {
        std::size_t i = o->sceneIndex_;
        std::unique_ptr<GameObject> owned = std::move(objects_[i]);
        // Fills the gap with the last object instead of shifting. Removing slot 1 of 5 moves the
        // object from slot 4 to slot 1 and sets its sceneIndex_ to 1. The test avoids moving the
        // last slot onto itself.
        if (i + 1 != objects_.size()) {
            objects_[i] = std::move(objects_.back());
            objects_[i]->sceneIndex_ = i;
        }
        objects_.pop_back();
        graveyard_.push_back(std::move(owned));
    }
}

void Scene::DestroyComponentNow(Component* c, bool) {
    if (c->destroyed() || dynamic_cast<Transform*>(c)) return;
    Disable(c);
    routines_.StopAll(c);
    invokes_.Cancel(c);
    c->live_ = false;
    c->MarkDestroyed();
    listsDirty_ = true;
    if (c->awoken_) c->OnDestroy();
    auto& comps = c->gameObject_->components_;
    // Ownership passes to the graveyard, so the pointer must leave this list or the game object's
    // destructor would delete it again.
    comps.erase(std::remove(comps.begin(), comps.end(), c), comps.end());
    graveyard_.push_back(std::unique_ptr<Object>(c));
}

void Scene::Purge() {
    // Destruction puts its objects here, so an empty graveyard means no list holds a dead pointer.
    if (graveyard_.empty()) return;
    auto dead = [](const Component* c) { return c->destroyed(); };
    pendingStarts_.erase(std::remove_if(pendingStarts_.begin(), pendingStarts_.end(), dead),
                         pendingStarts_.end());
    toList_.erase(std::remove_if(toList_.begin(), toList_.end(), dead), toList_.end());
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [](const PendingDestroy& p) { return p.obj->destroyed(); }),
                          pendingDestroy_.end());
    CompactLists();
    // Must come last: the filters above call destroyed() on the objects that are freed here.
    graveyard_.clear();
}

void Scene::EndFrame() {
    inFrame_ = false;
    Purge();
}

void Scene::Quit() {
    if (quitting_) return;
    quitting_ = true;
    std::vector<Component*> all;
    // Collected before any hook runs, inactive objects included, so that the quit hooks can follow
    // execution order across the scene.
    ForEachObject(
        [&](GameObject* go) {
            for (Component* c : go->components_)
                if (c->awoken_) all.push_back(c);
        },
        true);
    std::sort(all.begin(), all.end(), RunsBefore);
    for (Component* c : all)
        if (!c->destroyed()) c->OnApplicationQuit();
    // Stays set from here on, so nothing activated during or after the teardown gets its hooks.
    building_ = true;
    std::vector<GameObject*> roots = roots_;
    for (GameObject* go : roots)
        DestroyObjectNow(go);
    Purge();
}

// ---------------------------------------------------------------- per-frame lists

void Scene::CompactLists() {
    if (!listsDirty_) return;
    // Null entries are the ones RunList blanked out.
    auto gone = [](const Component* c) { return !c || c->destroyed(); };
    for (auto* list : {&fixedList_, &updateList_, &lateList_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    listsDirty_ = false;
}

void Scene::MergeListed() {
    if (toList_.empty()) return;
    // Needed before merging, because RunsBefore would dereference the null entries.
    CompactLists();
    std::sort(toList_.begin(), toList_.end(), RunsBefore);
    const std::uint8_t bits[3] = {detail::kFixedStep, detail::kUpdateStep, detail::kLateStep};
    std::vector<Component*>* lists[3] = {&fixedList_, &updateList_, &lateList_};
    for (int k = 0; k < 3; ++k) {
        std::vector<Component*>& list = *lists[k];
        std::size_t mid = list.size();
        for (Component* c : toList_)
            if (!c->destroyed() && !(c->type_->unusedSteps & bits[k])) list.push_back(c);
        // Both halves are sorted, so a merge is needed only if the first new entry belongs before
        // the last old one. Old orders 0, 10 with a new 5 need it; with a new 20, appending was
        // enough.
        if (mid != list.size() && mid != 0 && RunsBefore(list[mid], list[mid - 1]))
            std::inplace_merge(list.begin(), list.begin() + (std::ptrdiff_t)mid, list.end(), RunsBefore);
    }
    toList_.clear();
}

namespace {
// Runs one step over a list and blanks the entries of types marked as not using it. Entries are
// set to null rather than erased so that the indices hold during the walk; dirty asks for a later
// CompactLists.
template <std::uint8_t Bit, class Call> void RunList(std::vector<Component*>& list, bool& dirty, Call call) {
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        call(c);
        if (c->type().unusedSteps & Bit) [[unlikely]] {
            list[i] = nullptr;
            dirty = true;
        }
    }
}
} // namespace

void Scene::RunFixedUpdate() {
    MergeListed();
    RunList<detail::kFixedStep>(fixedList_, listsDirty_, [](Component* c) {
        c->FixedUpdate();
        // One component's flag is raised to its type: others of the type leave the list after
        // their next call, and MergeListed no longer adds new ones. The update and late update
        // steps do the same with their own bit.
        if (c->unusedSteps_ & detail::kFixedStep) c->type_->unusedSteps |= detail::kFixedStep;
    });
}

void Scene::RunUpdate() {
    MergeListed();
    RunList<detail::kUpdateStep>(updateList_, listsDirty_, [](Component* c) {
        c->Update();
        if (c->unusedSteps_ & detail::kUpdateStep) c->type_->unusedSteps |= detail::kUpdateStep;
    });
}

void Scene::RunLateUpdate() {
    MergeListed();
    RunList<detail::kLateStep>(lateList_, listsDirty_, [](Component* c) {
        c->LateUpdate();
        if (c->unusedSteps_ & detail::kLateStep) c->type_->unusedSteps |= detail::kLateStep;
    });
}

void Scene::RunPhysicsStep(float dt) {
    if (physicsStep_) physicsStep_(dt);
}

int Scene::AddFrameHook(FrameHook phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::make_shared<std::function<void()>>(std::move(fn))});
    return id;
}

void Scene::RemoveFrameHook(int id) {
    // Only the function is dropped. The entry stays, so that RunHooks can go on by index when a
    // hook removes itself or another.
    for (Hook& h : hooks_)
        if (h.id == id) h.fn.reset();
}

void Scene::RunHooks(FrameHook phase) {
    // The count is fixed first, so a hook added by a hook waits for the next run of its phase.
    const std::size_t n = hooks_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (hooks_[i].phase == phase && hooks_[i].fn) {
            // The local copy keeps the function alive if it removes itself or makes hooks_
            // reallocate.
            std::shared_ptr<std::function<void()>> fn = hooks_[i].fn;
            (*fn)();
        }
}

} // namespace engine
