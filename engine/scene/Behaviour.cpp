/*
 * Checks a component's requests and passes them to its scene: enable changes to the scene itself,
 * routines to its scheduler, delayed calls to its invoke queue. The overloads that start work by
 * name look the method up in the component's type, then go through the overload taking a routine
 * or function, so both share its checks.
 */
#include "engine/scene/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    GameObject* go = gameObject();
    // The flag is already stored, so a component that is inactive or has not awoken just keeps the
    // new value; the scene hears only of changes that take effect now.
    if (destroyed() || !go || go->isTemplate() || !go->activeInHierarchy() || !awoken_) return;
    if (enabled)
        go->scene()->Enable(this);
    else
        go->scene()->Disable(this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    GameObject* go = gameObject();
    if (destroyed() || !go || !go->activeInHierarchy()) {
        Log::Error("Coroutine couldn't be started because the game object '" +
                   (go ? go->name : std::string()) + "' is inactive!");
        return {};
    }
    return go->scene()->routines().Start(this, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(const std::string& methodName) {
    const MethodInfo* m = type().FindMethod(methodName);
    if (!m || !m->returnsRoutine) {
        Log::Error("Coroutine '" + methodName + "' couldn't be started: " + type().name +
                   " has no such routine method.");
        return {};
    }
    // Calling the method only builds the coroutine, which starts suspended; if the start is
    // refused, none of its body has run.
    return StartRoutine(m->routine(this));
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
    if (!routine || routine.done()) return;
    if (routine.state()->owner != this) return; // only our own routines
    routine.state()->scheduler->Stop(*routine.state());
}

void Behaviour::StopAllRoutines() {
    if (GameObject* go = gameObject()) go->scene()->routines().StopAll(this);
}

namespace {
void InvokeError(const Behaviour& b, const std::string& method) {
    Log::Error("Trying to Invoke method: " + b.type().name + "." + method + " couldn't be called.");
}
} // namespace

void Behaviour::Invoke(const std::string& methodName, float t) {
    const MethodInfo* m = type().FindMethod(methodName);
    // A delayed call has no argument to pass, and a routine method leaves `call` empty, which
    // would throw when invoked.
    if (!m || m->arity != 0 || m->returnsRoutine) {
        InvokeError(*this, methodName);
        return;
    }
    // The method's entry lives as long as its type: a pointer keeps the call small enough for
    // std::function to hold without allocating.
    Invoke([this, m] { m->call(this, nullptr); }, t, methodName);
}

void Behaviour::Invoke(std::function<void()> fn, float t, std::string name) {
    if (destroyed() || !fn) return;
    Scene* s = gameObject()->scene();
    if (t < 0) t = 0;
    // The due time is absolute game time: at 10 s, a t of 1.5 falls due at 11.5. The last argument
    // is true only for a zero delay requested outside a frame; negative delays count too, as they
    // were raised to 0 above.
    s->invokes().Add(this, std::move(name), std::move(fn), Time::timeAsDouble() + t, 0,
                     !s->inFrame() && t == 0);
}

void Behaviour::InvokeRepeating(const std::string& methodName, float t, float rate) {
    const MethodInfo* m = type().FindMethod(methodName);
    if (!m || m->arity != 0 || m->returnsRoutine) {
        InvokeError(*this, methodName);
        return;
    }
    // As Invoke: the method's entry, not a copy of its caller, keeps the call in place.
    InvokeRepeating([this, m] { m->call(this, nullptr); }, t, rate, methodName);
}

void Behaviour::InvokeRepeating(std::function<void()> fn, float t, float rate, std::string name) {
    AddRepeating(std::move(fn), t, rate, std::move(name), false);
}

void Behaviour::InvokeRepeatingWhileActive(std::function<void()> fn, float t, float rate, std::string name) {
    AddRepeating(std::move(fn), t, rate, std::move(name), true);
}

void Behaviour::AddRepeating(std::function<void()> fn, float t, float rate, std::string name,
                             bool whileLive) {
    if (destroyed() || !fn) return;
    // Negated so that a NaN rate is refused along with zero and negative ones.
    if (!(rate > 0.00001f)) {
        Log::Error("InvokeRepeating: the repeat rate has to be larger than 0.00001 (" + type().name + "." +
                   name + ").");
        return;
    }
    Scene* s = gameObject()->scene();
    if (t < 0) t = 0;
    s->invokes().Add(this, std::move(name), std::move(fn), Time::timeAsDouble() + t, rate,
                     !s->inFrame() && t == 0, whileLive);
}

void Behaviour::CancelInvoke() {
    gameObject()->scene()->invokes().Cancel(this);
}
void Behaviour::CancelInvoke(const std::string& methodName) {
    // Calls made by method name are queued under that name, calls made with a function under their
    // optional `name` argument.
    gameObject()->scene()->invokes().Cancel(this, methodName);
}
bool Behaviour::IsInvoking() const {
    return gameObject()->scene()->invokes().Pending(this);
}
bool Behaviour::IsInvoking(const std::string& methodName) const {
    return gameObject()->scene()->invokes().Pending(this, methodName);
}

} // namespace engine
