/*
 * Builds a fixed view of a stretch of track in one go, all of it from Awake. Tile templates are
 * set in a row along x, and each placed tile is then dressed with a pick-up look, a shard and a
 * line of souls. After the row stands, the runner and camera are posed against the same point, and
 * fog and sky are set for the scene.
 */
#include "game/visual/Core_LookPreviewSc.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/track/Core_Tile_RailsSc.h"
#include "game/utils/SceneNames.h"
#include "game/visual/LookBuilder.h"
#include "game/visual/SceneLook.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {
// Handed out in this order and starting over after the last, so the spawn after "Gem" gets
// "Magnet" again.
constexpr std::array<const char*, 5> kPickUps{"Magnet", "Shield", "SuperRun", "BoostBonus", "Gem"};
}

void Core_LookPreviewSc::Awake() {
    engine::Scene* scene = gameObject()->scene();
    placed_ = 0;
    for (std::size_t i = 0; i < Tiles.size(); ++i) {
        const std::string path = "Environment/TileSet_" + std::to_string(Zone) + "/" + Tiles[i];
        GameObject* original = scene->LoadTemplate(path);
        // Positions come from i, not from placed_, so a tile that fails to load leaves a gap: with
        // TileLength 10, Tiles[2] stands at x = 20 even if Tiles[1] is absent.
        if (!original) continue; // logged by the loader
        GameObject* tile = scene->InstantiateAt(original, {TileLength * static_cast<float>(i), 0, 0},
                                                Quaternion::identity(), transform());
        // A placed tile hides its force road until the road is called for.
        if (engine::Transform* road = tile->transform()->Find(SceneNames::TileForceRoad))
            road->gameObject()->SetActive(false);
        PlaceCollectibles(tile, TileLength * static_cast<float>(i));
        ++placed_;
    }
    if (Runner) Runner->SetPositionAndRotation(RunnerPosition, Quaternion::Euler(0, 90, 0));
    if (ViewCamera) {
        ViewCamera->transform()->SetPositionAndRotation(RunnerPosition + CameraOffset,
                                                        Quaternion::Euler(CameraPitch, 90, 0));
        ViewCamera->fieldOfView = FieldOfView;
    }
    auto& settings = engine::RenderSettings::scene();
    settings.fogStartDistance = FogStart;
    settings.fogEndDistance = FogEnd;
    // With no SkyMaterial the sky is left as it is and FogColour goes unused here.
    if (!SkyMaterial.empty()) SceneLook::ChangeSky(SkyMaterial, {FogColour.x, FogColour.y, FogColour.z, 1});
}

void Core_LookPreviewSc::PlaceCollectibles(GameObject* tile, float tileX) {
    engine::Transform* root = tile->transform();
    // The counter moves on only when a tile has this spawn point, so tiles without one use up no
    // look.
    if (engine::Transform* spawn = root->Find(SceneNames::TilePickUpSpawn))
        AttachLook(spawn->gameObject(), kPickUps[static_cast<std::size_t>(pickUps_++) % kPickUps.size()]);
    if (engine::Transform* spawn = root->Find(SceneNames::TileSoulShardSpawn))
        AttachLook(spawn->gameObject(), "Shard");
    auto* rails = tile->GetComponentInChildren<Core_Tile_RailsSc>();
    // A segment needs two points, and a spacing of zero or less would keep the loop below from
    // ever ending.
    if (!rails || rails->CoinPath.size() < 2 || SoulSpacing <= 0) return;
    // Souls every SoulSpacing along the soul line, a little above it.
    float next = SoulSpacing * 0.5f, travelled = 0;
    int n = 0;
    for (std::size_t k = 0; k + 1 < rails->CoinPath.size(); ++k) {
        const Vector3 a = rails->CoinPath[k], b = rails->CoinPath[k + 1];
        const float len = Vector3::Distance(a, b);
        // Distances run on across segments: with spacing 2 and segments of 3 and 4, souls fall at
        // 1 and 3, then at 5 and 7 (halfway and end of the second). The len test keeps repeated
        // points from dividing by zero.
        for (; len > 0 && next <= travelled + len; next += SoulSpacing) {
            const Vector3 at = Vector3::Lerp(a, b, (next - travelled) / len);
            // Skipping still advances next, so the spacing holds, while n stays put and the names
            // run without holes.
            if (tileX + at.x < SoulsFrom) continue;
            GameObject* soul = tile->scene()->CreateGameObject("Soul_" + std::to_string(n++), root);
            soul->transform()->SetLocalPosition(at + Vector3{0, 0.05f, 0});
            AttachLook(soul, "Soul");
        }
        travelled += len;
    }
}

// The counters placed_ and pickUps_ are not registered, as Awake works them out.
void Core_LookPreviewSc::Describe(engine::TypeBuilder& t) {
    t.Field("Zone", &Core_LookPreviewSc::Zone);
    t.Field("Tiles", &Core_LookPreviewSc::Tiles);
    t.Field("TileLength", &Core_LookPreviewSc::TileLength);
    t.Field("Runner", &Core_LookPreviewSc::Runner);
    t.Field("ViewCamera", &Core_LookPreviewSc::ViewCamera);
    t.Field("RunnerPosition", &Core_LookPreviewSc::RunnerPosition);
    t.Field("CameraOffset", &Core_LookPreviewSc::CameraOffset);
    t.Field("CameraPitch", &Core_LookPreviewSc::CameraPitch);
    t.Field("FieldOfView", &Core_LookPreviewSc::FieldOfView);
    t.Field("FogStart", &Core_LookPreviewSc::FogStart);
    t.Field("FogEnd", &Core_LookPreviewSc::FogEnd);
    t.Field("SoulSpacing", &Core_LookPreviewSc::SoulSpacing);
    t.Field("SoulsFrom", &Core_LookPreviewSc::SoulsFrom);
    t.Field("SkyMaterial", &Core_LookPreviewSc::SkyMaterial);
    t.Field("FogColour", &Core_LookPreviewSc::FogColour);
}

REGISTER_COMPONENT(Core_LookPreviewSc);
