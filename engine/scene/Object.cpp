/*
 * Gives scene objects their identity and liveness token, and forwards destruction and copying to a
 * Scene. Destruction goes to the scene that holds the object, while copies go to the active scene.
 * Null or already destroyed objects are ignored on destruction, but copying null is logged.
 */
#include "engine/scene/Object.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Ids start at 1 and only rise, so a lower id means created earlier; Scene breaks execution order
// ties with this.
std::int64_t NextInstanceId() {
    static std::int64_t next = 0;
    return ++next;
}

Scene* SceneOf(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) return go->scene();
    if (auto* c = dynamic_cast<Component*>(obj)) return c->gameObject() ? c->gameObject()->scene() : nullptr;
    return nullptr;
}

// Falls back to the original's own scene when none is active.
Scene* TargetScene(const GameObject* original) {
    Scene* s = Scene::Active();
    return s ? s : original->scene();
}
} // namespace

Object::Object() : id_(NextInstanceId()) {}

Object::~Object() = default;

std::weak_ptr<const bool> Object::aliveToken() const {
    if (destroyed_) return {};
    // The token is made on first request, so objects nobody refers to weakly pay nothing for it.
    if (!alive_) alive_ = std::make_shared<bool>(true);
    return alive_;
}

void Object::MarkDestroyed() {
    destroyed_ = true;
    // Dropping the strong pointer expires the tokens handed out, which is what Ref::get tests; the
    // bool itself stays true.
    alive_.reset();
}

void Object::Destroy(Object* obj, float t) {
    if (!obj || obj->destroyed_) return;
    if (Scene* s = SceneOf(obj)) s->Destroy(obj, t);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj || obj->destroyed_) return;
    if (Scene* s = SceneOf(obj)) s->DestroyImmediate(obj);
}

GameObject* Object::Instantiate(const GameObject* original) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    return TargetScene(original)->Instantiate(original, nullptr, false);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    return TargetScene(original)->Instantiate(original, parent, worldPositionStays);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    if (!original) {
        Log::Error("The Object you want to instantiate is null.");
        return nullptr;
    }
    return TargetScene(original)->InstantiateAt(original, position, rotation, parent);
}

} // namespace engine
