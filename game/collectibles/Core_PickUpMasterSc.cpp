/*
 * Lets one scene object play each kind of pick-up in turn. PrepereSpawn decides whether the
 * requested kind may appear, stores it in Mod and attaches the matching model; contact then runs
 * Collect, which applies the effect chosen by Mod and parks the object through ResRemove. A
 * pick-up the runner has passed is switched off by SlowUpdate instead. Setup has to come before
 * any of this, so both Start and PrepereSpawn call it.
 */
#include "game/collectibles/Core_PickUpMasterSc.h"

#include "engine/math/Random.h"
#include "game/collectibles/BoostPower.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/fx/PickUpFx.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/sound/Sound.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(Core_PickUpMasterSc);

using engine::GameObject;
using engine::Vector3;

namespace {} // namespace

void Core_PickUpMasterSc::Describe(engine::TypeBuilder& t) {
    t.Field("PickTemplateRef", &Core_PickUpMasterSc::PickTemplateRef);
    t.Field("Tutorial", &Core_PickUpMasterSc::Tutorial);
    t.Method("ResRemove", &Core_PickUpMasterSc::ResRemove);
}

void Core_PickUpMasterSc::Start() {
    Setup();
}

void Core_PickUpMasterSc::Setup() {
    // Whichever caller comes second returns here; otherwise the models would be instantiated twice
    // and a second periodic check would run.
    if (setUp_) return;
    setUp_ = true;
    BD = GameObject::FindComponent<Core_BoostDataSc>(SceneNames::BoostData);
    Pfx = GameObject::FindComponent<PickUpFx>(SceneNames::FxPickUp);
    SSC = GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    if (!Tutorial) Tutorial = GameObject::FindComponent<Core_TutorialControlSc>(SceneNames::TutorialControl);
    MiniPool.clear();
    for (GameObject* tpl : PickTemplateRef) {
        GameObject* model = tpl ? engine::Object::Instantiate(tpl) : nullptr;
        if (model) model->SetActive(false);
        // An empty template still adds a null entry, so the index in MiniPool stays equal to the
        // kind.
        MiniPool.push_back(model);
    }
    SlowUpdate();
    InvokeRepeating([this] { SlowUpdate(); }, CheckInterval, CheckInterval, "SlowUpdate");
}

bool Core_PickUpMasterSc::PrepereSpawn(int _mod) {
    Setup(); // the object may wait inactive in the scene until its first use
    const bool tutorial = Tutorial && Tutorial->TutorialActive;
    // Kinds 0 to 3 are refused while their row is at level 0 or the table is absent. A refusal
    // here or below comes before Mod and the models are changed, so the previous kind stays
    // prepared.
    if (_mod >= 0 && _mod <= 3 && (!BD || BD->PickUpData[_mod].CurrentLevel == 0)) return false;
    // The gem has no level to check; outside the tutorial a draw of 3 or less refuses it, while
    // the tutorial gets it without a draw.
    if (_mod == 4 && !tutorial && engine::Random::Range(0, 10) <= 3) return false;
    Mod = _mod;
    HideModels();
    // Super run becomes a boost bonus four times in five for a runner whose own power is super run.
    if (Mod == 2 && GameInfo::PlayerSc &&
        GameInfo::PlayerSc->ActiveBoostPowers[0] == BoostPower::InviRunBoost &&
        engine::Random::Range(0.0f, 1.0f) > 0.2f)
        Mod = 3;
    DetachModel();
    const Vector3 p = transform()->position();
    // The object is not activated here; it stays far below the track until it is laid.
    transform()->SetPosition(Vector3{p.x, ParkedHeight, p.z});
    if (Mod >= 0 && Mod < static_cast<int>(MiniPool.size()) && MiniPool[Mod]) {
        GameObject* model = MiniPool[Mod];
        model->SetActive(true);
        model->transform()->SetParent(transform(), false);
        // Position and angles are set outright, overwriting whatever the model kept from its last
        // use.
        model->transform()->SetLocalPosition(Vector3{0, 0, 0});
        model->transform()->SetLocalEulerAngles(Vector3{0, 180, 0});
        attached_ = model;
    }
    return true;
}

void Core_PickUpMasterSc::OnTriggerEnter(engine::Collider*) {
    if (gameObject()->activeInHierarchy()) Collect();
}

void Core_PickUpMasterSc::Collect() {
    Core_CharacterControllerSc* runner = GameInfo::PlayerSc;
    if (!SSC) SSC = GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
    // The gem and unknown kinds have no row to look up, so their power is 0, as it is when the
    // table is absent.
    const int power = BD && Mod >= 0 && Mod <= 3 ? BD->GetPickUpPower(Mod) : 0;
    bool counted = true;
    switch (Mod) {
    case 0:
        if (runner) runner->Boost_AddMagnet(static_cast<float>(power));
        break;
    case 1:
        if (runner) runner->Boost_AddShield(static_cast<float>(power));
        break;
    case 2:
        if (runner) runner->Boost_AddInviRun(static_cast<float>(power));
        break;
    case 3:
        // May take the meter above 100; the form still needs exactly 100 to start.
        if (runner) runner->Boost += static_cast<float>(power);
        break;
    case 4:
        if (SSC) SSC->Cur_Gems.AddValue(1); // saved with the totals at the end of the run
        AnalyticsController<>().GemsOperation(GemsOperationType::Recieve, GemsPlacement::Pickup, 1);
        break;
    default:
        // Keeps an unknown kind out of the counts and also guards the Collected[Mod] index below;
        // the sound, the effect and the removal still follow.
        counted = false;
        break;
    }
    if (counted) {
        if (SSC) ++SSC->PickupsCollected;
        ++Collected[Mod];
    }
    Sound::PlayPickUp();
    if (Pfx) Pfx->CallPickUp();
    ResRemove();
}

// Detaches and hides the model as well as parking the object, so nothing of this kind shows when
// another is prepared.
void Core_PickUpMasterSc::ResRemove() {
    const Vector3 p = transform()->position();
    transform()->SetPosition(Vector3{p.x, ParkedHeight, p.z});
    DetachModel();
    HideModels();
    gameObject()->SetActive(false);
}

void Core_PickUpMasterSc::SlowUpdate() {
    if (!gameObject()->activeSelf() || !GameInfo::PlayerT) return;
    // More than one unit behind the runner in the runner's own space. Only the object is switched
    // off; its model stays attached until the next PrepereSpawn detaches it.
    if (GameInfo::PlayerT->InverseTransformPoint(transform()->position()).x < -1)
        gameObject()->SetActive(false);
}

void Core_PickUpMasterSc::DetachModel() {
    // The model must leave this object before another is attached, or both would follow it.
    if (attached_) attached_->transform()->SetParent(nullptr, true);
    attached_ = nullptr;
}

void Core_PickUpMasterSc::HideModels() {
    for (GameObject* model : MiniPool)
        if (model) model->SetActive(false);
}
