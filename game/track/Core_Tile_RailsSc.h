#pragma once
// The rails of one tile: the main rail, the corner rails of corner and fork tiles, and the soul
// line, authored in tile coordinates and kept in world coordinates for the runner.
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/track/StepInfo.h"

#include <vector>

class Core_Tile_RailsSc : public engine::Behaviour {
  public:
    std::vector<engine::Vector3> CurvePath;
    std::vector<engine::Vector3> CornerPath_Left;
    std::vector<engine::Vector3> CornerPath_Right;
    std::vector<engine::Vector3> CoinPath;

    // World points (the names say Local; they are world points), refreshed by UpdateRails.
    std::vector<engine::Vector3> LocalPath;
    std::vector<engine::Vector3> CornerPathLocal_Left;
    std::vector<engine::Vector3> CornerPathLocal_Right;
    std::vector<engine::Vector3> CoinPathLocal;

    StepInfo NextStep;

    // Recomputes the world points from the current placement; returns the main rail's step.
    StepInfo UpdateRails();
    StepInfo GetStepPoint() { return GetStepPoint(0); }
    // 0 main rail, 1 left corner rail, 2 right corner rail: where the following tile goes.
    StepInfo GetStepPoint(int Rails);

    void Update() override;

    static void Describe(engine::TypeBuilder& t);

  private:
    void RecomputeWorldPoints();
    void DrawRails() const;
};
