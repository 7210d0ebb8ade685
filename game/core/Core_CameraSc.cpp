/*
 * Poses the camera every frame from the current pivot; LateUpdate does the work and the switch
 * methods only change the state it reads. A plain switch replaces MyPivot, while a smooth one also
 * stores both ends and a start time, from which LateUpdate blends pose, field of view and fog. The
 * slow-motion routine runs beside it, sharing fieldOfView with the blend and GameInfo::TimeSlowMo
 * with the shake.
 */
#include "game/core/Core_CameraSc.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/settings/Settings.h"
#include "game/utils/SceneNames.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Transform;
using engine::Vector3;

namespace {
Transform* FindTransform(const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    return go ? go->transform() : nullptr;
}
} // namespace

void Core_CameraSc::Start() {
    menuPivot_ = FindTransform(SceneNames::MenuCamPivot);
    runPivot_ = FindTransform(SceneNames::CamPivot);
    if (!MyPivot) MyPivot = runPivot_.get();
    if (!CC) {
        if (engine::GameObject* go = engine::GameObject::Find(SceneNames::CharacterController))
            CC = go->GetComponent<Core_CharacterControllerSc>();
    }
}

// Timer is the moment on the Time::time clock when the blend begins, not its length; the blend
// then takes one second. Zeroing pivotS is what sends LateUpdate into its blend branch.
void Core_CameraSc::PivotSwitchSmooth(Transform* TrgPivot, float Timer) {
    StartTrn = MyPivot;
    TrgTrn = TrgPivot;
    MyPivot = TrgPivot;
    pivotS = 0;
    SmoothSwiTimer = Timer;
}

void Core_CameraSc::PivotSwitch_Menu() {
    if (!menuPivot_) menuPivot_ = FindTransform(SceneNames::MenuCamPivot);
    MyPivot = menuPivot_.get();
}

void Core_CameraSc::PivotSwitch_Run() {
    if (!runPivot_) runPivot_ = FindTransform(SceneNames::CamPivot);
    MyPivot = runPivot_.get();
}

void Core_CameraSc::ForceChange() {
    if (MyPivot) transform()->SetPositionAndRotation(MyPivot->position(), MyPivot->rotation());
}

void Core_CameraSc::LateUpdate() {
    const float dt = Time::deltaTime();
    Vector3 pos;
    Vector3 angles;
    if (pivotS > 0.999f && MyPivot) {
        pos = MyPivot->position();
        angles = MyPivot->eulerAngles();
    } else if (StartTrn && TrgTrn) {
        // With SmoothSwiTimer at 12, a frame at 12.25 gives s = 0.25: field of view 56, fog from
        // 8.75 to 17. The blend ends at 44, 5 and 8.
        pivotS = Time::time() - SmoothSwiTimer;
        const float s = Mathf::Clamp01(pivotS);
        const Vector3 a = StartTrn->position(), b = TrgTrn->position();
        pos = a + (b - a) * s;
        const Vector3 ea = StartTrn->eulerAngles(), eb = TrgTrn->eulerAngles();
        // Each axis turns the short way round: from 350 to 10 degrees is +20, not -340.
        angles = {ea.x + s * Mathf::DeltaAngle(ea.x, eb.x), ea.y + s * Mathf::DeltaAngle(ea.y, eb.y),
                  ea.z + s * Mathf::DeltaAngle(ea.z, eb.z)};
        fieldOfView = MenuFov - 16.0f * s;
        engine::RenderSettings::scene().fogStartDistance = 10.0f - 5.0f * s;
        engine::RenderSettings::scene().fogEndDistance = 20.0f - 12.0f * s;
    } else if (MyPivot) {
        // Reached mid-blend when one of the weak ends is gone; the camera then follows MyPivot
        // directly.
        pos = MyPivot->position();
        angles = MyPivot->eulerAngles();
    }
    const Vector3 current = transform()->position();
    // Only height is eased. A 0.01 second frame closes a fifth of the gap, and the clamp keeps a
    // frame over 0.05 seconds from overshooting.
    pos.y = current.y + (pos.y - current.y) * Mathf::Clamp01(20.0f * dt);
    if (ShakeFactor > 0) {
        // With the player's shake off the numbers are still drawn (the game's random sequence lays
        // the track) but move nothing.
        const float k = Settings::On(SettingId::CameraShake)
                            ? ShakeFactor * GameInfo::TimeFlow * (1.0f - GameInfo::TimeSlowMo)
                            : 0.0f;
        pos.x += k * engine::Random::Range(-0.05f, 0.05f);
        pos.z += k * engine::Random::Range(-0.05f, 0.05f);
        pos.y += k * engine::Random::Range(-0.05f, 0.05f);
        // Aiming at -0.1 rather than 0 makes the factor cross zero, so the shake really ends
        // instead of fading forever.
        ShakeFactor += (-0.1f - ShakeFactor) * Mathf::Clamp01(3.0f * dt);
    }
    transform()->SetPositionAndRotation(pos, Quaternion::Euler(angles));
    if (trig) {
        trig = false;
        StartRoutine(SlowMoFx());
    }
}

engine::Routine Core_CameraSc::SlowMoFx() {
    float t = 0;
    do {
        t += Time::deltaTime();
        // While the runner is dead t is held at 1, so the effect stays there and runs on to 3 once
        // Dead clears.
        if (CC && CC->Dead) t = 1;
        // The player may drop the camera's part of the effect; time slows all the same.
        fieldOfView = Settings::On(SettingId::SlowMotionEffect) ? FovAnim.Evaluate(t) : RunFov;
        GameInfo::TimeSlowMo = SloTimeAnim.Evaluate(t);
        co_await engine::NextFrame();
    } while (t < 3);
    GameInfo::TimeSlowMo = 0;
    fieldOfView = RunFov;
}

void Core_CameraSc::Describe(engine::TypeBuilder& t) {
    t.Field("MyPivot", &Core_CameraSc::MyPivot);
    t.Field("trig", &Core_CameraSc::trig);
    t.Field("FovAnim", &Core_CameraSc::FovAnim);
    t.Field("SloTimeAnim", &Core_CameraSc::SloTimeAnim);
    t.Method("PivotSwitch_Menu", &Core_CameraSc::PivotSwitch_Menu);
    t.Method("PivotSwitch_Run", &Core_CameraSc::PivotSwitch_Run);
    t.Method("ForceChange", &Core_CameraSc::ForceChange);
    t.Method("SlowMoFx", &Core_CameraSc::SlowMoFx);
}

REGISTER_COMPONENT(Core_CameraSc);
