// The run camera never has scenery in its face: through whole bot runs (corners, forks, zones),
// no scenery box of a placed tile (trees, posts, columns, pillars: neither road nor obstacle) reaches
// into the slab between the camera and just past its near plane, where it would fill the picture or
// be cut open. Obstacles leave the picture at its foot as the camera passes over them; they are not
// scenery.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/scene/GameObject.h"
#include "game/bot/RunSession.h"
#include "game/bot/RunnerBot.h"
#include "game/core/Core_CameraSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/track/Core_TileBoxSc.h"
#include "game/track/Core_Tile_ControlSc.h"
#include "tests/support/RunnerSceneFixture.h"

using namespace engine;

namespace {

// The game camera's view in a run: near plane 0.3, 44 degrees high, a portrait 9:16 picture.
constexpr float kNear = 0.3f;
constexpr float kHalfH = 0.1212f; // 0.3 x tan 22
constexpr float kHalfW = kHalfH * 9.0f / 16.0f;

// Points of the slab in front of the camera: the view ray up to a little past the near plane, and
// the near plane's corners and edge middles.
std::vector<Vector3> ViewSlab(const Transform& cam) {
    std::vector<Vector3> pts;
    for (float d = 0.05f; d <= kNear + 0.06f; d += 0.05f)
        pts.push_back(cam.TransformPoint({0, 0, d}));
    for (float x : {-kHalfW, 0.0f, kHalfW})
        for (float y : {-kHalfH, 0.0f, kHalfH})
            pts.push_back(cam.TransformPoint({x, y, kNear}));
    return pts;
}

bool Inside(const Core_TileBoxSc& box, const Vector3& world) {
    const Vector3 p = box.transform()->InverseTransformPoint(world);
    return std::abs(p.x) < box.Size.x / 2 && std::abs(p.y) < box.Size.y / 2 && std::abs(p.z) < box.Size.z / 2;
}

class CameraClearance : public RunnerSceneFixture {};

TEST_F(CameraClearance, NoSceneryReachesIntoTheCameraThroughCornersAndZones) {
    std::map<std::string, int> hits; // tile/box -> frames
    int frames = 0, corners = 0;
    {
        Build(5);
        RunnerBot bot({1.0f, false, 5});
        RunSession session(engine, run, &bot);
        session.SetMaxFrames(90 * 60);
        session.BeginRun();
        const Transform* cam = run.camera->transform();
        while (session.Frame()) {
            ++frames;
            const std::vector<Vector3> slab = ViewSlab(*cam);
            for (Core_Tile_ControlSc* tile : run.pool->InfoPool) {
                if (!tile->TileActive) continue;
                for (Core_TileBoxSc* box : tile->gameObject()->GetComponentsInChildren<Core_TileBoxSc>()) {
                    if (!box->Visible || box->Solid || !box->Trigger.empty()) continue;
                    for (const Vector3& p : slab)
                        if (Inside(*box, p)) {
                            ++hits[tile->gameObject()->name + "/" + box->gameObject()->name];
                            break;
                        }
                }
            }
        }
        const RunReport r = session.EndRun();
        corners += r.cornersLeft + r.cornersRight + r.forks;
    }
    EXPECT_GT(corners, 8); // the camera swung round enough corners to mean something
    EXPECT_GT(frames, 60 * 60);
    for (const auto& [where, n] : hits)
        ADD_FAILURE() << where << ": in the camera's face for " << n << " frames";
}

} // namespace
