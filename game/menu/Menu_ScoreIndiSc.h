#pragma once
// The score screen after a run: the run's score, souls and distance count up from zero over two
// seconds; the score multiplier, the player level and the next level's objectives are shown.
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}
class Core_SesStatControlSc;
class Core_LevelControlSc;
class Core_BoostDataSc;

class Menu_ScoreIndiSc : public engine::Behaviour {
  public:
    std::vector<engine::TextMesh*> TextRef; // score, souls, distance, two level headings
    std::vector<engine::GameObject*> ObjectiveDisplay;
    engine::TextMesh* multiText = nullptr;
    std::vector<engine::Transform*> sideElements;
    float Anim = 0;
    Core_SesStatControlSc* SC = nullptr;
    Core_LevelControlSc* LC = nullptr;
    Core_BoostDataSc* BD = nullptr;
    engine::Camera* mCamera = nullptr;

    void Awake() override;
    void Update() override;
    void SetScores();

    static void Describe(engine::TypeBuilder& t);
};
