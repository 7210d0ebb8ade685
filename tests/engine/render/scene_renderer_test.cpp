// Drawing a scene: cameras and renderers found on active objects, poses from transforms.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/support/GlTestContext.h"

using namespace engine;

namespace {

// Sets up a scene with one tagged camera and a red material, and offers a helper for boxes. The
// raw pointers are borrowed from the scene, so they are good only while their objects live in it.
class SceneRendering : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.SetActive();
        camObj = scene.CreateGameObject("Main Camera");
        camObj->tag = "MainCamera";
        // Two units up and six back, tilted 15 degrees down towards the origin, so a box placed
        // there is in view.
        camObj->transform()->SetPositionAndRotation({0, 2, -6}, Quaternion::Euler(15, 0, 0));
        cam = camObj->AddComponent<Camera>();
        mat = std::make_shared<Material>(ShaderLibrary::Shared().Find("Veldaro/Run"));
        mat->SetColor({0.9f, 0.1f, 0.1f, 1});
    }
    // The position is in world space even with a parent: a child put at (1, 0, 3) under a parent
    // at (1, 0, 0) gets the local offset (0, 0, 3). All boxes share one mesh and one material.
    GameObject* Box(const std::string& name, const Vector3& pos, Transform* parent = nullptr) {
        GameObject* go = scene.CreateGameObject(name, parent);
        go->transform()->SetPosition(pos);
        go->AddComponent<MeshFilter>()->sharedMesh = box;
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
        return go;
    }

    Scene scene;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
    std::shared_ptr<Material> mat;
    std::shared_ptr<Mesh> box = Mesh::CreateBox();
};

TEST_F(SceneRendering, CollectsActiveEnabledRenderersWithTheirTransforms) {
    GameObject* parent = Box("Parent", {1, 0, 0});
    GameObject* child = Box("Child", {1, 0, 3}, parent->transform());
    // Two ways to drop out of the picture: this one has its whole object inactive, the next has
    // only its renderer component disabled.
    GameObject* hidden = Box("Hidden", {0, 0, 1});
    hidden->SetActive(false);
    GameObject* off = Box("Off", {0, 0, 2});
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    GameObject* twoPass = Box("TwoPass", {0, 0, 4});
    auto outline = std::make_shared<Material>(ShaderLibrary::Shared().Find("Veldaro/UnlitFade"));
    // Two materials on a mesh mean that it is drawn once with each, so this object adds two items
    // to the list.
    twoPass->GetComponent<MeshRenderer>()->SetSharedMaterials({mat, outline});
    GameObject* label = scene.CreateGameObject("Label");
    label->AddComponent<TextMesh>()->text = "Hi";

    // The main camera is looked up by the "MainCamera" tag, and a disabled one does not count, as
    // the end of this test shows.
    EXPECT_EQ(Camera::main(), cam);
    EXPECT_EQ(cam->position(), Vector3(0, 2, -6));

    NullRenderBackend backend;
    SceneRenderer sr(backend);
    sr.Render(scene, 540, 960);
    ASSERT_EQ(sr.cameras().size(), 1u);
    // Parent, child, two passes, text; not the inactive or disabled ones.
    EXPECT_EQ(sr.drawList().size(), 5u);
    // Counts alone could hide a missing item behind a doubled one, so the child and the label are
    // looked for by position and by shader.
    int childDraws = 0, textDraws = 0;
    for (const auto& item : sr.drawList().items()) {
        if (item.world.GetPosition() == Vector3(1, 0, 3)) ++childDraws;
        if (item.material->shader() && item.material->shader()->name() == "Veldaro/Text") ++textDraws;
    }
    EXPECT_EQ(childDraws, 1);
    EXPECT_EQ(textDraws, 1);
    EXPECT_EQ(backend.calls.size(), 5u); // the scene has no sky material
    // Moving the parent moves the child's draw.
    parent->transform()->SetPosition({-2, 0, 0});
    // Collect refills the lists without drawing. It has to run again after a move because items
    // hold the world matrix from the time they were gathered.
    sr.Collect(scene);
    bool moved = false;
    // The child keeps its local offset (0, 0, 3), so with the parent at (-2, 0, 0) it must show up
    // at (-2, 0, 3).
    for (const auto& item : sr.drawList().items())
        moved |= item.world.GetPosition() == Vector3(-2, 0, 3);
    EXPECT_TRUE(moved);
    (void)child;

    // A disabled camera draws nothing.
    cam->SetEnabled(false);
    sr.Collect(scene);
    EXPECT_TRUE(sr.cameras().empty());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(SceneRendering, BoxOnScreenWhereTheCameraPutsIt) {
    auto* gl = testsupport::SharedGl();
    if (!gl) GTEST_SKIP() << "no GL context on this machine";
    Box("Box", {0, 0.5f, 0});
    SceneRenderer sr(gl->backend);
    // The picture has the same size as the one passed to Render, so a screen point can be used
    // directly as a pixel position.
    gl->backend.SetOffscreenSize(90, 160);
    sr.Render(scene, 90, 160);
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gl->backend.ReadPixels(px, w, h));
    const Vector3 s = cam->WorldToScreenPoint({0, 0.5f, 0});
    // Four bytes a pixel, row after row. Rows are counted in the same direction as screen y, so y
    // is not flipped.
    const std::size_t i = (static_cast<std::size_t>(s.y) * w + static_cast<std::size_t>(s.x)) * 4;
    // The material is (0.9, 0.1, 0.1). The limits are wide because shading changes the exact
    // value, but red must clearly win.
    EXPECT_GT(px[i], 100);    // red
    EXPECT_LT(px[i + 1], 60); // not green
}

} // namespace
