/*
 * Holds the pivot at the runner's position and, with SmoothTurnStyle on, lets its heading trail
 * the runner's. Each LateUpdate first adjusts YFollowSpeed to the shape of the tile at the front
 * of the path, then uses it to move YLerp towards the runner's heading; the other two angles are
 * copied directly. FastShift sets the rotation and YLerp together, because LateUpdate continues
 * from YLerp and not from the transform.
 */
#include "game/core/CameraPivotSc.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "game/utils/SceneNames.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
// A curved tile: a main rail of more than two points that do not lie on one line. Straight tiles
// are written with a middle point too, so the count alone would call every tile curved.
bool IsCurved(const std::vector<Vector3>& rail) {
    if (rail.size() <= 2) return false;
    const Vector3 a = rail.front(), ab = rail.back() - a;
    const float len2 = ab.sqrMagnitude();
    for (const Vector3& p : rail) {
        const Vector3 ap = p - a;
        // Finds the nearest point on the line through the ends. For (0,0,0), (1,0,1), (2,0,0) the
        // middle point has t = 0.5 and lies 1 unit off, so the rail is curved; the tolerance is
        // 0.001 units, squared. If the ends coincide, t is 0 and the distance to the first point
        // counts.
        const float t = len2 > 0 ? Vector3::Dot(ap, ab) / len2 : 0.0f;
        if ((ap - ab * t).sqrMagnitude() > 1e-6f) return true;
    }
    return false;
}
} // namespace

void CameraPivotSc::Start() {
    if (!CCs) {
        if (engine::GameObject* go = engine::GameObject::Find(SceneNames::CharacterController))
            CCs = go->GetComponent<Core_CharacterControllerSc>();
    }
    if (!CC && CCs) CC = CCs->transform();
    // Starting from the scene's heading avoids a swing from 0 in the first frames.
    YLerp = transform()->eulerAngles().y;
}

void CameraPivotSc::LateUpdate() {
    if (!CC) return;
    const float dt = engine::Time::deltaTime();
    transform()->SetPosition(CC->position());
    if (!SmoothTurnStyle) {
        transform()->SetRotation(CC->rotation());
        return;
    }
    const Vector3 runner = CC->eulerAngles();
    if (CCs && !CCs->RefRails.empty() && !GameInfo::RunPath_Main.empty()) {
        const Core_Tile_ControlSc* tile = GameInfo::RunPath_Main.front();
        if (IsCurved(tile->CurrentRails)) {
            // Eases the follow speed down to a slow 2.5 on curves: from 15 with dt 0.02 the factor
            // is 0.08 and the result 14.
            YFollowSpeed += (2.5f - YFollowSpeed) * Mathf::Clamp01(4.0f * dt);
        } else if (!tile->CurrentRails_SubL.empty() || !tile->CurrentRails_SubR.empty()) {
            const float f = YFollowSpeed + (60.0f - YFollowSpeed) *
                                               Mathf::Clamp01(dt * CornerSmooth.Evaluate(CCs->Movment_Pos));
            // Only a rise is taken, so a speed already above 60 is not pulled down on tiles with
            // side rails.
            if (f > YFollowSpeed) YFollowSpeed = f;
        } else {
            YFollowSpeed += (15.0f - YFollowSpeed) * Mathf::Clamp01(dt);
        }
    }
    // DeltaAngle takes the short way round: from 350 to 10 is +20, and with dt 0.02 and speed 15
    // YLerp moves 6 degrees to 356. The clamp prevents overshoot in a long frame.
    YLerp += Mathf::DeltaAngle(YLerp, runner.y) * Mathf::Clamp01(dt * YFollowSpeed);
    transform()->SetRotation(Quaternion::Euler(runner.x, YLerp, runner.z));
}

void CameraPivotSc::FastShift() {
    // The quaternion's y read as degrees: a number between -1 and 1, so the heading is almost 0.
    const float yaw = transform()->rotation().y;
    Vector3 e = transform()->eulerAngles();
    e.y = yaw;
    transform()->SetEulerAngles(e);
    // Without this the next LateUpdate would bring back the old heading.
    YLerp = yaw;
}

void CameraPivotSc::Describe(engine::TypeBuilder& t) {
    t.Field("SmoothTurnStyle", &CameraPivotSc::SmoothTurnStyle);
    t.Field("CornerSmooth", &CameraPivotSc::CornerSmooth);
    t.Field("YFollowSpeed", &CameraPivotSc::YFollowSpeed);
    t.Method("FastShift", &CameraPivotSc::FastShift);
}

REGISTER_COMPONENT(CameraPivotSc);
