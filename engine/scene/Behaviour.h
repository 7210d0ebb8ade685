#pragma once
// Behaviour: a component that can be enabled and disabled, runs routines and delayed calls.
// This is the header game components include.
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

class Behaviour : public Component {
  public:
    bool enabled() const override { return enabled_; }
    // Runs OnEnable/OnDisable at once when the object is active.
    void SetEnabled(bool enabled);

    // Runs the routine at once up to its first pause. Fails (logged) on an inactive object.
    // Deactivating the object or destroying this component stops it; disabling does not.
    RoutineHandle StartRoutine(Routine routine);
    // Starts a registered method that returns a Routine, by name.
    RoutineHandle StartRoutine(const std::string& methodName);
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

    // Calls a registered parameterless method (or fn) after t seconds of game time; repeating calls
    // every `rate` seconds. They keep firing while disabled or inactive and end with the component.
    void Invoke(const std::string& methodName, float t);
    void Invoke(std::function<void()> fn, float t, std::string name = {});
    void InvokeRepeating(const std::string& methodName, float t, float rate);
    void InvokeRepeating(std::function<void()> fn, float t, float rate, std::string name = {});
    // As InvokeRepeating, but the call sleeps while this component is inactive or disabled: it keeps
    // its beat (t + k * rate) without running, so a pooled object costs nothing while it waits.
    void InvokeRepeatingWhileActive(std::function<void()> fn, float t, float rate, std::string name = {});
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& methodName) const;

  private:
    friend class Scene;
    void AddRepeating(std::function<void()> fn, float t, float rate, std::string name, bool whileLive);
    bool enabled_ = true;
};

} // namespace engine
