#pragma once
// One T per process, created on first use, for types that have not moved to the scene singleton
// (game/utils/Singleton.h) yet. Same hooks (Instance, InitInstance, AfterInitInstance), so a type
// moves by changing its base class.
#include <memory>
#include <mutex>

template <class T> class ProcessSingleton {
  public:
    static T* Instance() {
        // Recursive: creation runs the set-up hooks, which may ask for the instance again.
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            _owned = std::make_unique<T>();
            _owned->InitInstance();
        }
        return _instance;
    }

    bool IsMoreThanOne() const { return false; }

    virtual void InitInstance() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        if (_instance) return;
        _instance = static_cast<T*>(this);
        AfterInitInstance();
    }
    virtual void AfterInitInstance() {}

    virtual ~ProcessSingleton() {
        if (_instance == this) _instance = nullptr;
    }

  private:
    static inline T* _instance = nullptr;
    static inline std::unique_ptr<T> _owned;
    static inline std::recursive_mutex _lock;
};
