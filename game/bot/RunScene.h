#pragma once
// The objects a run needs, built in code for the headless program, tests and benchmarks: the tile
// pool and generator, the runner with its rigid body, the controls, the camera and its pivot.
// Object names are the ones the components look each other up by.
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
    bool ok = false; // the tile database loaded

    // Builds the objects in the active scene, fills the registry and loads the tiles. The controls
    // start in keyboard mode when asked (before their first frame).
    static RunScene Build(engine::Scene& scene, bool keyboard = false);
};
