#pragma once
// A straight stretch of one zone's tiles with souls, shards and pick-ups on them and the camera
// behind the runner, for looking at the game's visuals without a run (screenshots, render checks).
// Tiles are laid end to end along +x from the origin; the runner stands on the first one.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

class Core_LookPreviewSc : public engine::Behaviour {
  public:
    int Zone = 1;                   // tile set number
    std::vector<std::string> Tiles; // template names in that set, in order
    float TileLength = 1.5f;        // straight tiles are this long
    engine::Transform* Runner = nullptr;
    engine::Camera* ViewCamera = nullptr;
    engine::Vector3 RunnerPosition{0.25f, 0, 0};
    // The run camera's place relative to the runner, its pitch (degrees down) and field of view.
    engine::Vector3 CameraOffset{-0.8f, 0.4f, 0};
    float CameraPitch = 14;
    float FieldOfView = 44;
    // The run's narrow fog (the run camera's settled range).
    float FogStart = 5;
    float FogEnd = 8;
    float SoulSpacing = 0.15f;
    float SoulsFrom = 0.45f; // no souls before this x (between the camera and the runner)
    // Another sky than the scene's starting one (empty: keep it), with its fog colour.
    std::string SkyMaterial;
    engine::Vector3 FogColour{0.5f, 0.5f, 0.5f};

    void Awake() override;
    int PlacedTiles() const { return placed_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void PlaceCollectibles(engine::GameObject* tile, float tileX);
    int placed_ = 0;
    int pickUps_ = 0;
};
