/*
 * Reads name and tag from the owning object and sends messages through it, so these calls need a
 * component already attached to one.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(const std::string& t) const {
    return gameObject_->tag == t;
}

void Component::SendMessage(const std::string& method, SendMessageOptions o) const {
    gameObject_->SendMessage(method, o);
}
void Component::SendMessage(const std::string& method, std::any arg, SendMessageOptions o) const {
    gameObject_->SendMessage(method, std::move(arg), o);
}

// The defaults mark the step as unused so the scene stops calling it.
void Component::FixedUpdate() {
    // Sets only this step's bit: a type overriding just Update ends up with 1 | 4 = 5 once both
    // other defaults have run.
    unusedSteps_ |= detail::kFixedStep;
}
void Component::Update() {
    unusedSteps_ |= detail::kUpdateStep;
}
void Component::LateUpdate() {
    unusedSteps_ |= detail::kLateStep;
}

} // namespace engine
