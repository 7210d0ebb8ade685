#pragma once
// The one way to make a run scene, for the headless bot program, tests and benchmarks: a data scene
// loaded into a scene, its parts found by their names and the runner and the pool put in the
// registry. "Scenes/Run" is the whole run (the tile pool and generator, the runner with its rigid
// body, the controls, the camera and its pivot, with the game scene's values); smaller data scenes
// (the tests' fixtures) carry only some of these parts, and the parts they lack stay null.
#include <string>

#include "engine/data/Field.h"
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
    // Load: the data scene loaded. Build: the whole run loaded and its tile database too.
    bool ok = false;

    static constexpr const char* Path = "Scenes/Run";

    // Loads the data scene at the resource path, or a scene document read elsewhere (`source` names
    // it in data errors), into `scene`.
    static RunScene Load(engine::Scene& scene, const std::string& path);
    static RunScene Load(engine::Scene& scene, const engine::Json& doc, const std::string& source);

    // The whole run from "Scenes/Run", with the tiles loaded. The controls start in keyboard mode
    // when asked (before their first frame).
    static RunScene Build(engine::Scene& scene, bool keyboard = false);

  private:
    void FindParts(engine::Scene& scene);
};
