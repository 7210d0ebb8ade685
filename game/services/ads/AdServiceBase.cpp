/*
 * Finds the scene's ad screen and keeps it, and deals out creatives in rotation, or a default one
 * when the list is empty.
 */
#include "game/services/ads/AdServiceBase.h"

#include "engine/scene/GameObject.h"
#include "game/utils/SceneNames.h"

AdScreenSc* AdServiceBase::Screen() {
    if (!screen_) screen_ = engine::GameObject::FindComponent<AdScreenSc>(SceneNames::AdScreens);
    return screen_.get();
}

const AdCreative& AdServiceBase::NextCreative(const std::vector<AdCreative>& looks) {
    static const AdCreative none;
    if (looks.empty()) return none;
    // Three looks come as 0, 1, 2, 0.
    const AdCreative& c = looks[nextLook_ % looks.size()];
    ++nextLook_;
    return c;
}
