/*
 * Reads a fixture scene from the source tree, optionally drops some of its objects, and passes the
 * document to the run-scene builder. Failures are recorded as EXPECT failures, and the result is
 * still returned to the caller.
 */
#include "tests/support/FixtureScene.h"

#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/RecordingCoinControl.h"

REGISTER_COMPONENT(RecordingCoinControl);

namespace testsupport {

engine::Json FixtureSceneDoc(const std::string& name, const std::function<bool(const std::string&)>& keep) {
    const std::string path = std::string(VELDARO_SOURCE_DIR) + "/tests/support/scenes/" + name + ".json";
    std::ifstream in(path);
    // With exceptions off, a missing or malformed file gives a discarded value, which the check
    // below reports with its path.
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << path << " is not valid JSON";
    if (keep && doc.is_object() && doc.contains("objects")) {
        engine::Json kept = engine::Json::array();
        for (const engine::Json& o : doc["objects"])
            if (keep(o.value("name", std::string()))) kept.push_back(o);
        // An object without a name is offered to the filter as an empty string.
        doc["objects"] = std::move(kept);
    }
    return doc;
}

RunScene LoadFixtureScene(engine::Scene& scene, const std::string& name,
                          const std::function<bool(const std::string&)>& keep) {
    RunScene r = RunScene::Load(scene, FixtureSceneDoc(name, keep), "tests/support/scenes/" + name + ".json");
    EXPECT_TRUE(r.ok) << name;
    return r;
}

} // namespace testsupport
