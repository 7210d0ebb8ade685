#include "game/visual/Core_CollectibleLookSc.h"

#include "engine/time/Time.h"
#include "game/settings/Settings.h"
#include "game/visual/LookBuilder.h"
#include "game/visual/VisualLibrary.h"

std::string Core_CollectibleLookSc::WornLookName(const std::string& lookName, bool colourSafe) {
    if (colourSafe) {
        std::string safe = lookName + SafeSuffix;
        if (VisualLibrary::Shared().FindLook(safe)) return safe;
    }
    return lookName;
}

void Core_CollectibleLookSc::Awake() {
    Wear();
}

// The colour-safe palette is a look of its own ("Soul" and "Soul_Safe"); both stay built once worn,
// and a change of the setting shows the other.
void Core_CollectibleLookSc::Wear() {
    paletteSeen_ = Settings::Revision();
    if (LookName.empty()) return; // set after Awake by code that builds the object itself
    const std::string name = WornLookName(LookName, Settings::On(SettingId::ColourSafePalette));
    if (root_ && name == worn_) return;
    engine::GameObject* root = AttachLook(gameObject(), name);
    if (!root) return;
    if (root_ && root_ != root) root_->SetActive(false);
    root->SetActive(true);
    // The new look turns on from where the old one stood.
    if (root_ && root_ != root) root->transform()->SetLocalRotation(root_->transform()->localRotation());
    root_ = root;
    worn_ = name;
    const auto* look = VisualLibrary::Shared().FindLook(name);
    spin_ = look ? look->spin : 0;
}

void Core_CollectibleLookSc::Update() {
    if (paletteSeen_ != Settings::Revision()) Wear();
    if (!root_ || spin_ == 0) return;
    root_->transform()->Rotate({0, spin_ * engine::Time::deltaTime(), 0});
}

void Core_CollectibleLookSc::Describe(engine::TypeBuilder& t) {
    t.Field("LookName", &Core_CollectibleLookSc::LookName);
}

REGISTER_COMPONENT(Core_CollectibleLookSc);
