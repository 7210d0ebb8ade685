#pragma once
// The one way to make the run scene for the headless bot program, tests and benchmarks: the data
// scene "Scenes/Run" (the tile pool and generator, the runner with its rigid body, the controls,
// the camera and its pivot, with the game scene's values), loaded into a scene, its parts found.
#include "engine/scene/Scene.h"

class Core_PoolSc;
class Core_GeneratorSc;
class Core_CharacterControllerSc;
class Core_ControlsSc;
class Core_CameraSc;
class CameraPivotSc;
class Core_SesStatControlSc;
namespace engine {
class Rigidbody;
}

struct RunScene {
    Core_PoolSc* pool = nullptr;
    Core_GeneratorSc* gen = nullptr;
    Core_CharacterControllerSc* runner = nullptr;
    engine::Rigidbody* body = nullptr;
    Core_ControlsSc* controls = nullptr;
    Core_CameraSc* camera = nullptr;
    CameraPivotSc* pivot = nullptr;
    Core_SesStatControlSc* stats = nullptr;
    bool ok = false; // the scene loaded whole and the tile database loaded

    static constexpr const char* Path = "Scenes/Run";

    // Loads the run scene into `scene`, fills the registry and loads the tiles. The controls start
    // in keyboard mode when asked (before their first frame).
    static RunScene Build(engine::Scene& scene, bool keyboard = false);
};
