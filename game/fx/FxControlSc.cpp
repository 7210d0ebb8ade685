/*
 * Keeps the runner's effects placed on whichever model is in use. Awake attaches this object to
 * the presentation hub, whose model event leads to ScanRig; that walks both rigs, fills the anchor
 * arrays and sets a scan flag for each complete rig. The position and rotation queries go through
 * ActiveAnchor, which picks an array by those flags and the controller's ActiveBoostTime. Spawn
 * and resurrection events are passed on to their own effects. The partner pointers are shared by
 * nearly all of this and may be null, so the queries have fallbacks.
 */
#include "game/fx/FxControlSc.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/TrailBatch.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"
#include "game/fx/FxSpwn.h"
#include "game/fx/RessurectFx.h"
#include "game/utils/SceneNames.h"

using engine::Transform;
using engine::Vector3;

REGISTER_COMPONENT(FxControlSc);

namespace {
constexpr std::string_view kCharNames[3] = {"Base HumanSpine4", "Base HumanLDigit11", "Base HumanRDigit11"};
constexpr std::string_view kCharParts[3] = {"Base_HumanSpine4", "Base_HumanLDigit11", "Base_HumanRDigit11"};
// Each row lists the bone names accepted for one anchor, the row number being the anchor index. A
// new beast rig needs a name in all three rows, since ScanRig rejects a rig with an anchor
// missing.
constexpr std::string_view kMorfNames[3][7] = {
    {"DogSpine3", "PantherSpine3", "Horse001Spine3", "bigfoot-bones-41", "lion-bones-45", "Base HumanSpine3",
     "CATRigSpine3"},
    {"DogLLegDigit01", "PantherLLegDigit01", "Horse001LRearHoof", "bigfoot-bones-49", "lion-bones-13",
     "Base HumanLDigit11", "CATRigTail3"},
    {"DogRLegDigit01", "PantherRLegDigit01", "Horse001RRearHoof", "bigfoot-bones-45", "lion-bones-37",
     "Base HumanRDigit11", "CATRigTail4"},
};

// Depth first: each child is checked, then its own children; the last match of an anchor wins.
template <class Match> void Walk(Transform* t, std::array<Transform*, 3>& anchors, Match match) {
    // The root's own name is not tested, only those of its descendants.
    for (Transform* child : t->children()) {
        const int i = match(child->gameObject()->name);
        if (i >= 0) anchors[static_cast<std::size_t>(i)] = child;
        Walk(child, anchors, match);
    }
}

bool AllSet(const std::array<Transform*, 3>& a) {
    return std::all_of(a.begin(), a.end(), [](Transform* t) { return t != nullptr; });
}
} // namespace

void FxControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("FxColor", &FxControlSc::FxColor);
    t.Field("FxScale", &FxControlSc::FxScale);
}

// For example, "rig:Base_HumanSpine4" gives 0 through its part after the colon, while
// "Base_HumanSpine4" alone gives -1, because the underscore form counts only after a colon.
int FxControlSc::CharAnchorOf(std::string_view name) {
    const std::size_t colon = name.find(':');
    const std::string_view part =
        colon == std::string_view::npos ? std::string_view{} : name.substr(colon + 1);
    for (int i = 0; i < 3; ++i)
        if (name == kCharNames[i] || (colon != std::string_view::npos && part == kCharParts[i])) return i;
    return -1;
}

int FxControlSc::MorfAnchorOf(std::string_view name) {
    for (int i = 0; i < 3; ++i)
        for (std::string_view n : kMorfNames[i])
            if (name == n) return i;
    return -1;
}

void FxControlSc::Awake() {
    if (RunnerPresentation* hub = RunnerPresentation::OfScene()) hub->Attach(*this);
    FindPartners();
}

void FxControlSc::Start() {
    // The joined trails face the run camera.
    for (engine::TrailBatch* b : GetComponentsInChildren<engine::TrailBatch>(true))
        if (!b->viewer) b->viewer = GameInfo::MainCamera;
}

void FxControlSc::OnDestroy() {
    // The hub forgets its presenters on its own when either side goes.
}

// Looks up only the pointers still null, so calling it again is cheap once all are found and picks
// up partners that did not exist at Awake.
void FxControlSc::FindPartners() {
    if (!CS) CS = engine::GameObject::FindComponent<Core_CharacterSubSc>(SceneNames::CharacterSubController);
    if (!CC)
        CC = engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    if (!CR) CR = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    if (!spawn_) spawn_ = engine::GameObject::FindComponent<FxSpwn>(SceneNames::FxCharSpwn);
    if (!ressurect_) ressurect_ = engine::GameObject::FindComponent<RessurectFx>(SceneNames::FxRessurect);
}

void FxControlSc::ScanRig(Transform* CharRigRoot, Transform* MorfRigRoot) {
    FindPartners();
    // Flags and anchors are cleared before the walk so that no pointer into a previously loaded
    // model outlives a failed scan. An incomplete rig may leave some anchors filled, but its flag
    // stays false and ActiveAnchor ignores them.
    AnchorsCharScan = AnchorsMorfScan = false;
    // Read after FindPartners, because both values come from the character reader.
    FxColor = GetFxColor();
    FxScale = GetFxScale();
    AnchorsChar.fill(nullptr);
    AnchorsMorf.fill(nullptr);
    if (CharRigRoot) {
        Walk(CharRigRoot, AnchorsChar, CharAnchorOf);
        if (AllSet(AnchorsChar))
            AnchorsCharScan = true;
        else
            engine::Log::Error("FxContainer: Insufficient anchor points in current Character rig.");
    } else {
        engine::Log::Error("FxContainer: Charater Transfrm is Null.");
    }
    if (MorfRigRoot) {
        Walk(MorfRigRoot, AnchorsMorf, MorfAnchorOf);
        if (AllSet(AnchorsMorf))
            AnchorsMorfScan = true;
        else
            engine::Log::Error("FxContainer: Insufficient anchor points in current Morf rig.");
    } else {
        engine::Log::Error("FxContainer: Morf Transfrm is Null.");
    }
}

bool FxControlSc::Morphed() const {
    return CC && CC->ActiveBoostTime > 0;
}

bool FxControlSc::RunnerAlive() const {
    return CC && !CC->Dead;
}

int FxControlSc::ActiveCharacter() const {
    return CR ? CR->ActiveChar : 0;
}

Transform* FxControlSc::ActiveAnchor(int i) const {
    if (!CC || i < 0 || i > 2) return nullptr;
    const auto k = static_cast<std::size_t>(i);
    // The character's anchors also win in the last thousandth of the boost: at 0.0005 Morphed() is
    // true, yet this line returns first if the character scan succeeded. When the model in use has
    // no complete scan, the result is null.
    if (AnchorsCharScan && (!Morphed() || CC->ActiveBoostTime < 0.001f)) return AnchorsChar[k];
    if (AnchorsMorfScan && (Morphed() || CC->ActiveBoostTime > 0)) return AnchorsMorf[k];
    return nullptr;
}

Vector3 FxControlSc::GetAnchorPos(int trgAnchore) const {
    const Transform* a = ActiveAnchor(trgAnchore);
    // Read from the live transform on each call, so an effect must ask every frame to follow the
    // animation.
    return a ? a->position() : Hidden;
}

Vector3 FxControlSc::GetAnchorRot(int trgAnchore) const {
    const Transform* a = ActiveAnchor(trgAnchore);
    return a ? a->eulerAngles() : Vector3::zero();
}

engine::Color FxControlSc::GetFxColor() const {
    if (!CR || CR->CharacterData.empty()) return engine::Color::white();
    // The clamp keeps a bad index inside the roster: with three entries, 5 reads entry 2 and -1
    // reads entry 0.
    const int i = std::clamp(CR->ActiveChar, 0, static_cast<int>(CR->CharacterData.size()) - 1);
    return CR->CharacterData[static_cast<std::size_t>(i)].FxColor;
}

float FxControlSc::GetFxScale() const {
    if (!CR || CR->CharacterData.empty()) return 1;
    const int i = std::clamp(CR->ActiveChar, 0, static_cast<int>(CR->CharacterData.size()) - 1);
    return CR->CharacterData[static_cast<std::size_t>(i)].FxScale;
}

void FxControlSc::OnSpawn() {
    FindPartners();
    if (spawn_) spawn_->AnimateSpwn();
}

void FxControlSc::OnResurrectionStart() {
    FindPartners();
    if (ressurect_) ressurect_->Animate();
}
