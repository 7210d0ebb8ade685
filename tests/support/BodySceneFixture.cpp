#include "tests/support/BodySceneFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/utils/SceneNames.h"
#include "tests/support/FixtureScene.h"

using engine::GameObject;
using engine::Transform;

namespace {
struct ClipSpec {
    const char* name;
    float length;
    const char* wrap;
};
// Each clip lifts the hips to its own height, so a test can tell which one drives the pose.
constexpr ClipSpec kClips[] = {
    {"Run", 0.8f, "Loop"},
    {"Jump", 0.6f, "Once"},
    {"Slide", 0.8f, "Once"},
    {"Slip", 0.5f, "Once"},
    {"IdleSpawn", 1.2f, "Loop"},
    {"Spawn", 1.0f, "Once"},
    {"Morph", 1.0f, "Once"},
    {"Morph_2", 1.0f, "Once"},
    {"Dead_1", 1.0f, "ClampForever"},
    {"Dead_2", 1.0f, "ClampForever"},
    {"Dead_3", 1.0f, "ClampForever"},
};
} // namespace

void BodySceneFixture::SetUp() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    ResetGameState();
    engine.SetFixedFrameTime(1.0 / 60.0);
    engine::Random::InitState(4);
}

void BodySceneFixture::TearDown() {
    ResetGameState();
}

GameObject* BodySceneFixture::MakeModel(const std::string& name, Transform* parent) {
    engine::Scene& s = engine.scene();
    GameObject* root = s.CreateGameObject(name, parent);
    GameObject* rig = s.CreateGameObject(SceneNames::ModelRig, root->transform());
    GameObject* renderer = s.CreateGameObject(SceneNames::ModelRenderer, rig->transform());
    s.CreateGameObject("Hips", rig->transform());
    auto* r = renderer->AddComponent<engine::MeshRenderer>();
    auto mat = std::make_shared<engine::Material>(engine::ShaderLibrary::Shared().Find("Veldaro/Run"));
    mat->SetMainTexture(engine::Texture::CreateSolid(engine::Color::white()));
    r->SetSharedMaterial(mat);
    auto* anim = rig->AddComponent<engine::Animation>();
    anim->playAutomatically = false;
    float height = 1;
    for (const ClipSpec& c : kClips) {
        const std::string json =
            std::string(R"({"name": ")") + c.name + R"(", "length": )" + std::to_string(c.length) +
            R"(, "wrap": ")" + c.wrap +
            R"(", "curves": [{"path": "Hips", "property": "localPosition.y", "keys": [[0, )" +
            std::to_string(height) + "]]}]}";
        height += 1;
        std::string error;
        auto clip = engine::ClipFromJsonText(json, c.name, &error);
        EXPECT_TRUE(clip) << error;
        if (clip) anim->AddClip(std::make_shared<const engine::AnimationClip>(std::move(*clip)));
    }
    return root;
}

void BodySceneFixture::Build(bool withBeast) {
    RunScene run = testsupport::LoadFixtureScene(engine.scene(), "Body");
    runner = run.runner;
    rigidbody = run.body;
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(rigidbody, nullptr);
    body = rigidbody->gameObject()->GetComponent<Core_CharacterSubSc>();
    ASSERT_NE(body, nullptr);
    GameObject* pivot = GameObject::FindIncludingInactive(SceneNames::CharacterPivot);
    ASSERT_NE(pivot, nullptr);

    // What the character reader hands over.
    body->CharacterPivot = pivot->transform();
    body->CharacterMesh = MakeModel("Hero", pivot->transform());
    auto parts = [](GameObject* model, engine::Animation*& anim, engine::MeshRenderer*& ren,
                    std::shared_ptr<engine::Material>& mat) {
        Transform* rig = model->transform()->GetChild(0);
        anim = rig->gameObject()->GetComponent<engine::Animation>();
        ren = rig->Find(SceneNames::ModelRenderer)->gameObject()->GetComponent<engine::MeshRenderer>();
        mat = ren->material();
    };
    parts(body->CharacterMesh, body->CharacterAnim, body->CharacterRen, body->CharacterMat);
    if (withBeast) {
        body->MorfMesh = MakeModel("Beast", pivot->transform());
        body->MorfMesh->SetActive(false);
        parts(body->MorfMesh, body->MorfAnim, body->MorfRen, body->MorfMat);
    }
    Frames(1);
    body->LoadSubChar();
    Frames(1);
}
