/*
 * Turns a tile's authored rail points into world points and derives from the end of a rail where
 * the following tile goes. UpdateRails transforms the point lists with the tile's current
 * placement and then reads the main rail. GetStepPoint works on the lists already transformed, so
 * a tile that has moved needs UpdateRails first. Results pass through NextStep, which also serves
 * as the answer when a rail can't be read.
 */
#include "game/track/Core_Tile_RailsSc.h"

#include "engine/core/Log.h"
#include "engine/curve/Spline.h"
#include "engine/math/Quaternion.h"
#include "game/core/GameInfo.h"

using engine::Vector3;

namespace {
void ToWorld(const engine::Transform& t, const std::vector<Vector3>& src, std::vector<Vector3>& dst) {
    // Resizes only when the counts differ, so a tile placed again writes into the storage it
    // already has.
    if (dst.size() != src.size()) dst.assign(src.size(), Vector3{});
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[i] = t.TransformPoint(src[i]);
}
} // namespace

void Core_Tile_RailsSc::RecomputeWorldPoints() {
    const engine::Transform& t = *transform();
    ToWorld(t, CurvePath, LocalPath);
    // The optional rails are transformed only when they were authored; an empty one leaves its
    // world list as it was.
    if (!CornerPath_Left.empty()) ToWorld(t, CornerPath_Left, CornerPathLocal_Left);
    if (!CornerPath_Right.empty()) ToWorld(t, CornerPath_Right, CornerPathLocal_Right);
    if (!CoinPath.empty()) ToWorld(t, CoinPath, CoinPathLocal);
}

StepInfo Core_Tile_RailsSc::UpdateRails() {
    RecomputeWorldPoints();
    return GetStepPoint(0);
}

StepInfo Core_Tile_RailsSc::GetStepPoint(int Rails) {
    const std::vector<Vector3>* list = nullptr;
    switch (Rails) {
    case 0:
        list = &LocalPath;
        break;
    case 1:
        list = &CornerPathLocal_Left;
        break;
    case 2:
        list = &CornerPathLocal_Right;
        break;
    default:
        engine::Log::Error("GetStepPoint: no rail " + std::to_string(Rails));
        // An unknown or empty rail returns the step of the last successful call, or the default
        // StepInfo before any.
        return NextStep;
    }
    if (list->empty()) {
        engine::Log::Error("GetStepPoint: rail " + std::to_string(Rails) + " of " + gameObject()->name +
                           " has no points");
        return NextStep;
    }
    NextStep.position = list->back();
    // The heading of the rail's last tenth, which is what a look-at helper placed there reports.
    const Vector3 from =
        engine::Spline::InterpConstantSpeed(*list, 0.9f, engine::EasingType::Sine, true, true);
    // The helper belongs to GameInfo and is moved in place, so its previous pose is lost.
    engine::Transform* helper = GameInfo::LookatHelper();
    helper->SetPosition(from);
    helper->LookAt(NextStep.position);
    // A look-at yaw of 90 becomes 0, so a rail ending at yaw 90 leaves the next tile unturned; yaw
    // 0 gives -90.
    NextStep.rotation = helper->eulerAngles().y - 90.0f;
    return NextStep;
}

void Core_Tile_RailsSc::Update() {
    if (!GameInfo::Debug_DisplayRails) return;
    RecomputeWorldPoints();
    DrawRails();
}

void Core_Tile_RailsSc::DrawRails() const {
    // Debug lines are drawn by the renderer when it offers them; nothing to do without one.
}

void Core_Tile_RailsSc::Describe(engine::TypeBuilder& t) {
    t.Field("CurvePath", &Core_Tile_RailsSc::CurvePath);
    t.Field("CornerPath_Left", &Core_Tile_RailsSc::CornerPath_Left);
    t.Field("CornerPath_Right", &Core_Tile_RailsSc::CornerPath_Right);
    t.Field("CoinPath", &Core_Tile_RailsSc::CoinPath);
}

REGISTER_COMPONENT(Core_Tile_RailsSc);
