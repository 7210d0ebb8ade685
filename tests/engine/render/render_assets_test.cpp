// Materials and meshes as content: files, inline data, scene fields, and copies made by Instantiate.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// On failure MaterialFromJson returns null and puts the reason in the error string, so both are
// checked for each bad input.
TEST(RenderAssets, MaterialFromDataAndItsErrors) {
    std::string error;
    auto m = RenderAssets::MaterialFromJson(
        Json::parse(R"({"shader": "Veldaro/UnlitFade", "queue": "Transparent+2",
                        "properties": {"_Blend": 0.25, "_Color": [1, 0.5, 0], "_MainTex_ST": [2, 2, 0, 0.5]}})"),
        error);
    ASSERT_NE(m, nullptr) << error;
    // The queue text takes an offset in content as well: Transparent is 3000, plus 2.
    EXPECT_EQ(m->renderQueue(), 3002);
    EXPECT_EQ(m->GetFloat("_Blend"), 0.25f);
    // A colour with three numbers is accepted and gets alpha 1. One with two numbers is an error,
    // as the cases below show.
    EXPECT_EQ(m->color(), Color(1, 0.5f, 0, 1));
    // The offset is the second half of the "_ST" vector given in the data, here (0, 0.5).
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0, 0.5f));

    // Each entry breaks one rule. The second string is only a fragment that the message must
    // contain, so wording may change as long as the culprit is still named.
    struct Case {
        const char* json;
        const char* error;
    } bad[] = {
        {R"({"properties": {}})", "shader"},
        {R"({"shader": "Nope"})", "unknown shader"},
        {R"({"shader": "Veldaro/Run", "queue": "Sideways"})", "queue"},
        {R"({"shader": "Veldaro/Run", "properties": {"_Color": [1, 2]}})", "_Color"},
        {R"({"shader": "Veldaro/Run", "properties": {"_MainTex": "Textures/Missing"}})", "not found"},
    };
    Log::SetEcho(false);
    for (const auto& c : bad) {
        // Cleared before each case, or a message left by the one before could satisfy the search.
        error.clear();
        EXPECT_EQ(RenderAssets::MaterialFromJson(Json::parse(c.json), error), nullptr) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
    EXPECT_EQ(RenderAssets::LoadMaterial("Materials/DoesNotExist"), nullptr);
    Log::Clear();
    Log::SetEcho(true);
}

TEST(RenderAssets, MeshesBuiltInInlineAndChecked) {
    auto box = RenderAssets::LoadMesh("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(RenderAssets::LoadMesh("Box"), box); // cached: one shared asset
    std::string error;
    // The data gives no normals, so the loader has to work them out from the order of the corners.
    auto tri = RenderAssets::MeshFromJson(
        Json::parse(R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0,1,2]})"), error);
    ASSERT_NE(tri, nullptr) << error;
    ASSERT_EQ(tri->normals().size(), 3u);
    // The edges from the first corner are (0, 1, 0) and (1, 0, 0), and their cross product is (0,
    // 0, -1). Swapping two indices would turn the face round.
    EXPECT_EQ(tri->normals()[0], Vector3(0, 0, -1)); // clockwise seen from -z faces -z
    // Only index 0 exists with a single vertex, so 1 and 2 must be refused before they can be used
    // to read past the vertex list.
    EXPECT_EQ(
        RenderAssets::MeshFromJson(Json::parse(R"({"vertices": [[0,0,0]], "triangles": [0,1,2]})"), error),
        nullptr);
    EXPECT_NE(error.find("outside"), std::string::npos);
    auto inlineBox =
        RenderAssets::MeshFromJson(Json::parse(R"({"box": [2, 1, 1], "color": [1, 0, 0]})"), error);
    ASSERT_NE(inlineBox, nullptr);
    // Extents are half sizes: a box 2 wide reaches 1 to either side of its centre.
    EXPECT_NEAR(inlineBox->bounds().extents.x, 1, 1e-6f);
}

TEST(RenderAssets, SceneFieldsLoadAndInstantiateSharesTheAssets) {
    Scene scene;
    scene.SetActive();
    // Mesh and material are written inline in the component fields here, not named as files, so
    // the scene needs no other content than the shader.
    const Json doc = Json::parse(R"({"objects": [{"name": "Road", "components": [
        {"type": "MeshFilter", "fields": {"mesh": {"box": [1, 0.1, 4]}}},
        {"type": "MeshRenderer", "fields": {"materials": [
            {"shader": "Veldaro/Run", "properties": {"_Color": [0.2, 0.4, 0.6, 1]}}]}}]}]})");
    ASSERT_TRUE(data::LoadSceneJson(scene, doc, "test"));
    GameObject* road = scene.Find("Road");
    ASSERT_NE(road, nullptr);
    auto* mr = road->GetComponent<MeshRenderer>();
    ASSERT_NE(mr->sharedMaterial(), nullptr);
    EXPECT_EQ(mr->sharedMaterial()->color(), Color(0.2f, 0.4f, 0.6f, 1));
    ASSERT_NE(road->GetComponent<MeshFilter>()->sharedMesh, nullptr);

    // Taken before the copy is made, so that Instantiate meets a slot that already holds a clone,
    // the harder case.
    auto instance = mr->material(); // the original now has its own copy
    GameObject* copy = Object::Instantiate(road);
    auto* cmr = copy->GetComponent<MeshRenderer>();
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh, road->GetComponent<MeshFilter>()->sharedMesh);
    // The copy takes over the pointer in the slot, which is the original's clone, but not the mark
    // that it owns it.
    EXPECT_EQ(cmr->sharedMaterial(), instance);
    EXPECT_FALSE(cmr->slots().isInstance(0));
    // Because the mark was not copied, the first access clones again. Otherwise editing the copy's
    // material would change the original as well.
    EXPECT_NE(cmr->material(), instance); // the copy clones on its own first access
}

} // namespace
