#include "game/visual/Core_CollectibleLookSc.h"

#include "engine/time/Time.h"
#include "game/visual/LookBuilder.h"
#include "game/visual/VisualLibrary.h"

void Core_CollectibleLookSc::Awake() {
    root_ = AttachLook(gameObject(), LookName);
    if (const auto* look = VisualLibrary::Shared().FindLook(LookName)) spin_ = look->spin;
}

void Core_CollectibleLookSc::Update() {
    if (!root_ || spin_ == 0) return;
    root_->transform()->Rotate({0, spin_ * engine::Time::deltaTime(), 0});
}

void Core_CollectibleLookSc::Describe(engine::TypeBuilder& t) {
    t.Field("LookName", &Core_CollectibleLookSc::LookName);
}

REGISTER_COMPONENT(Core_CollectibleLookSc);
