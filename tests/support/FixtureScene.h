#pragma once
// The tests' small data scenes (tests/support/scenes/NAME.json), loaded through the one run-scene
// builder. They are read from the source tree, so a test may point the resource store at content
// of its own first.
#include <functional>
#include <string>

#include "engine/data/Field.h"
#include "game/bot/RunScene.h"

namespace testsupport {

// The scene document; `keep` (when given) chooses which top-level objects stay, by name.
engine::Json FixtureSceneDoc(const std::string& name,
                             const std::function<bool(const std::string&)>& keep = nullptr);
RunScene LoadFixtureScene(engine::Scene& scene, const std::string& name,
                          const std::function<bool(const std::string&)>& keep = nullptr);

} // namespace testsupport
