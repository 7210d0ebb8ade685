/*
 * Builds the runner's body scene from JSON fixtures and fills in by hand what the character reader
 * would supply. SetUp only resets shared state and fixes frame time and random seed; a test must
 * call Build itself before it uses the runner, body or rigidbody pointers. Build loads the scene,
 * hangs one or two models under the visual pivot, wires their parts into the body and then has the
 * body load its character.
 */
#include "tests/support/BodySceneFixture.h"

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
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

void BodySceneFixture::SetUp() {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    ResetGameState();
    engine.SetFixedFrameTime(1.0 / 60.0);
    // A fixed seed makes each test draw the same random sequence, whatever ran before it.
    engine::Random::InitState(4);
}

void BodySceneFixture::TearDown() {
    ResetGameState();
}

GameObject* BodySceneFixture::MakeModel(const std::string& name, Transform* parent) {
    engine::Scene& s = engine.scene();
    GameObject* templ = engine::data::LoadTemplateJson(s, testsupport::FixtureSceneDoc("BodyModel"),
                                                       "tests/support/scenes/BodyModel.json");
    EXPECT_NE(templ, nullptr);
    // EXPECT records the failure but carries on, so the null case still has to leave here.
    if (!templ) return nullptr;
    GameObject* root = engine::Object::Instantiate(templ, parent);
    root->name = name;
    auto* anim =
        root->transform()->Find(SceneNames::ModelRig)->gameObject()->GetComponent<engine::Animation>();
    const engine::Json clips = testsupport::FixtureSceneDoc("BodyClips");
    // Each clip is parsed on its own, so a bad one fails the test with its own error while the
    // others are still added.
    for (const engine::Json& c : clips["clips"]) {
        std::string error;
        auto clip = engine::ClipFromJsonText(c.dump(), c.value("name", ""), &error);
        EXPECT_TRUE(clip) << error;
        if (clip) anim->AddClip(std::make_shared<const engine::AnimationClip>(std::move(*clip)));
    }
    return root;
}

void BodySceneFixture::Build(bool withBeast) {
    RunScene run = testsupport::LoadFixtureScene(engine.scene(), "Body");
    runner = run.runner;
    rigidbody = run.body;
    // A failed ASSERT returns from Build only; the calling test goes on unless it checks for a
    // fatal failure itself.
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
        // Takes the rig by position, so "Rig" must stay the first child in BodyModel.json,
        // although MakeModel finds it by name.
        Transform* rig = model->transform()->GetChild(0);
        anim = rig->gameObject()->GetComponent<engine::Animation>();
        ren = rig->Find(SceneNames::ModelRenderer)->gameObject()->GetComponent<engine::MeshRenderer>();
        mat = ren->material();
    };
    parts(body->CharacterMesh, body->CharacterAnim, body->CharacterRen, body->CharacterMat);
    // Without a beast this leaves the body's four Morf fields as the scene load set them.
    if (withBeast) {
        body->MorfMesh = MakeModel("Beast", pivot->transform());
        body->MorfMesh->SetActive(false);
        parts(body->MorfMesh, body->MorfAnim, body->MorfRen, body->MorfMat);
    }
    Frames(1);
    body->LoadSubChar();
    Frames(1);
}
