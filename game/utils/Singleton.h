#pragma once
// One scene-wide instance of a component type: found in the scene or created on first use.
//
//   class LocalizationController : public Singleton<LocalizationController> {
//       void AfterInitInstance() override; // loading happens here, once per type
//   };
//
// Derived classes that override Awake call InitInstance() from it, as the default Awake does.
// With no active scene (tools, tests of plain logic) the instance is a detached component owned
// by the singleton, so class-wide services keep answering; the first scene that wants one later
// gets its own, and the detached one stays alive for whoever still holds it.
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "game/utils/SmartLogger.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

template <class T> class Singleton : public engine::Behaviour {
  public:
    // The one T, or none once the instance's object has been destroyed.
    static T* Instance() {
        if (applicationIsQuitting) {
            engine::Log::Warning(
                "[Singleton] Instance '" + TypeName() +
                "' already destroyed on application quit. Won't create again - returning null.");
            return nullptr;
        }
        // Recursive: creating the instance runs its set-up, which may ask for the instance again.
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (_instance && !(IsDetached(_instance) && engine::Scene::Active())) return _instance;

        engine::Scene* scene = engine::Scene::Active();
        if (!scene) return Detached();

        std::vector<T*> found = scene->FindObjectsOfType<T>();
        if (found.size() > 1) {
            _instance = found.front();
            engine::Log::Error(kMoreThanOne);
        } else if (found.empty()) {
            engine::GameObject* singleton = scene->CreateGameObject();
            T* created = singleton->AddComponent<T>();
            singleton->name = "(singleton) " + TypeName();
            created->InitInstance();
            _instance = created;
            engine::Object::DontDestroyOnLoad(singleton);
            SmartLogger::Log("[Singleton] An instance of " + TypeName() + " is needed in the scene, so '" +
                             singleton->name + " (GameObject)' was created with DontDestroyOnLoad.");
        } else {
            found.front()->InitInstance();
            _instance = found.front();
            SmartLogger::Log("[Singleton] Using instance already created: " +
                             found.front()->gameObject()->name);
        }
        return _instance;
    }

    // The scene's T if it has one already; never creates one (readers that only look).
    static T* Existing() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        return _instance && !IsDetached(_instance) && !applicationIsQuitting ? _instance : nullptr;
    }

    // True when the scene holds more than one T (logged as an error).
    bool IsMoreThanOne() {
        engine::Scene* scene = engine::Scene::Active();
        bool more = scene && scene->FindObjectsOfType<T>().size() > 1;
        if (more) engine::Log::Error(kMoreThanOne);
        return more;
    }

    // Adopts this component as the instance unless there already is one (a detached stand-in
    // gives way to a scene component).
    virtual void InitInstance() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (_instance && !(IsDetached(_instance) && gameObject())) return;
        IsMoreThanOne();
        _instance = static_cast<T*>(this);
        if (gameObject()) engine::Object::DontDestroyOnLoad(gameObject());
        AfterInitInstance();
    }
    // Runs once when a component becomes the instance.
    virtual void AfterInitInstance() {}

    void Awake() override { InitInstance(); }
    void OnDestroy() override {
        if (_instance != this) return;
        _instance = nullptr;
        applicationIsQuitting = true;
    }

    // Forgets a destroyed instance, so a new scene in the same process gets its own (tests and
    // tools that build several scenes one after another).
    static void ResetAfterQuit() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        applicationIsQuitting = false;
        if (_instance && !IsDetached(_instance)) _instance = nullptr;
    }

  private:
    static constexpr const char* kMoreThanOne =
        "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening "
        "the scene might fix it.";

    static std::string TypeName() { return engine::ComponentType::Of<T>().name; }
    static bool IsDetached(const T* c) { return c->gameObject() == nullptr; }
    static T* Detached() {
        static std::unique_ptr<T> detached;
        if (!detached) {
            detached = std::make_unique<T>();
            detached->InitInstance();
        }
        if (!_instance) _instance = detached.get();
        return _instance;
    }

    static inline T* _instance = nullptr;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;
};
