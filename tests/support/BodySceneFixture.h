#pragma once
// A small scene for the runner's body and the golem (tests/support/scenes/Body.json): a runner (its
// own steps switched off, so a test sets its state by hand), the body with its rigid body and visual
// pivot, and two small models (BodyModel.json, a normal and a beast one) with every clip the body
// plays (BodyClips.json), handed to the body as the character reader does.
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
class Animation;
class GameObject;
class Material;
class Rigidbody;
} // namespace engine
class Core_CharacterControllerSc;
class Core_CharacterSubSc;

class BodySceneFixture : public testing::Test {
  protected:
    engine::Engine engine;
    Core_CharacterControllerSc* runner = nullptr;
    Core_CharacterSubSc* body = nullptr;
    engine::Rigidbody* rigidbody = nullptr;

    void SetUp() override;
    void TearDown() override;
    // Builds the scene; without a beast model the character has no form.
    void Build(bool withBeast = true);
    // A model from BodyModel.json: "Rig" (the animation, one curve per clip on "Rig/Hips") with a
    // "Renderer".
    engine::GameObject* MakeModel(const std::string& name, engine::Transform* parent);
    void Frames(int n) { engine.RunFrames(n); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};
