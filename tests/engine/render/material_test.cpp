// Material property rules, render queues and the shared-versus-instance rule.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialSlots.h"
#include "engine/render/ShaderLibrary.h"

using namespace engine;

namespace {

// Builds a shader in memory with empty sources, since these tests read only its property table and
// queue. A float default sits in the first of the four numbers, so "_Blend" starts at 1.
std::shared_ptr<Shader> FadeShader() {
    auto s = std::make_shared<Shader>("Test/Fade", "", "");
    s->renderQueue = RenderQueue::Transparent;
    s->DeclareProperty("_Color", ShaderPropertyType::Color, {1, 1, 1, 1});
    s->DeclareProperty("_MainTex", ShaderPropertyType::Texture);
    s->DeclareProperty("_Blend", ShaderPropertyType::Float, {1, 0, 0, 0});
    return s;
}

// Walks the lookup order: a value set on the material wins, then the default the shader declared,
// then zero. Reading an unknown name must stay harmless, as callers get no error to check for.
TEST(Material, ReadsSetValueThenShaderDefaultThenZero) {
    Material m(FadeShader());
    EXPECT_EQ(m.GetFloat("_Blend"), 1.0f);   // the shader's default
    EXPECT_EQ(m.color(), Color(1, 1, 1, 1)); // "_Color" is the main colour
    m.SetFloat("_Blend", 0.25f);
    EXPECT_EQ(m.GetFloat("_Blend"), 0.25f);
    // Undeclared: stored silently, read back, but not declared.
    EXPECT_EQ(m.GetFloat("_HeatPow"), 0.0f);
    // An unknown colour reads as all zeros, alpha included, unlike "_Color", whose declared
    // default is opaque white.
    EXPECT_EQ(m.GetColor("_Glow"), Color(0, 0, 0, 0));
    EXPECT_EQ(m.GetTexture("_GhostTex"), nullptr);
    m.SetFloat("_HeatPow", 0.7f);
    EXPECT_EQ(m.GetFloat("_HeatPow"), 0.7f);
    EXPECT_FALSE(m.HasProperty("_HeatPow"));
    EXPECT_TRUE(m.HasProperty("_Blend"));
    EXPECT_TRUE(m.HasProperty("_MainTex_ST")); // textures declare their scale/offset
    // Ids and names address the same property.
    m.SetColor(Shader::PropertyToID("_Color"), {0.5f, 0.25f, 0, 1});
    EXPECT_EQ(m.GetColor("_Color"), Color(0.5f, 0.25f, 0, 1));
    EXPECT_EQ(Shader::PropertyToID("_Color"), Shader::PropertyToID("_Color"));
    // Property names are case-sensitive, so "_color" gets an id of its own.
    EXPECT_NE(Shader::PropertyToID("_Color"), Shader::PropertyToID("_color"));
}

// Scale and offset have no storage of their own: both are views of the "_ST" vector, scale in x
// and y, offset in z and w.
TEST(Material, TextureScaleAndOffsetLiveInTheSTVector) {
    Material m(FadeShader());
    EXPECT_EQ(m.GetTextureScale("_MainTex"), Vector2(1, 1));
    EXPECT_EQ(m.GetTextureOffset("_MainTex"), Vector2(0, 0));
    // The offset goes in first and the scale second, so the vector (2, 3, 0, 0.75) shows that each
    // setter keeps the half it does not own.
    m.SetTextureOffset("_MainTex", {0, 0.75f});
    m.SetTextureScale("_MainTex", {2, 3});
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(2, 3, 0, 0.75f));
    // A texture the shader does not know still gets the (1, 1, 0, 0) default.
    EXPECT_EQ(m.GetTextureScale("_BlendTex"), Vector2(1, 1));
    auto tex = Texture::CreateSolid(Color::red());
    m.SetMainTexture(tex);
    EXPECT_EQ(m.mainTexture(), tex);
}

TEST(Material, RenderQueueFollowsShaderUntilSetAndResetsWithANewShader) {
    Material m(FadeShader());
    EXPECT_EQ(m.renderQueue(), RenderQueue::Transparent);
    // A queue set on the material overrides the shader's. Values above the top are clamped, so
    // 9000 reads back as RenderQueue::Max, and -1 removes the override.
    m.SetRenderQueue(2999);
    EXPECT_EQ(m.renderQueue(), 2999);
    m.SetRenderQueue(9000);
    EXPECT_EQ(m.renderQueue(), RenderQueue::Max);
    m.SetRenderQueue(-1);
    EXPECT_EQ(m.renderQueue(), RenderQueue::Transparent);
    // An override is in place again here, so the next check can tell that SetShader drops it. If
    // 3002 survived, the opaque shader would draw among the transparent ones.
    m.SetRenderQueue(3002);
    auto opaque = std::make_shared<Shader>("Test/Opaque", "", "");
    m.SetShader(opaque);
    // The new shader never set a queue, so this also pins the default for shaders at Geometry.
    EXPECT_EQ(m.renderQueue(), RenderQueue::Geometry);
}

// Accepted forms are a queue name, a name with a signed offset, and a plain number:
// "Transparent-1" gives 3000 - 1 = 2999. An unknown name, a bad offset or the number 6000 gives
// -1. So a number out of range is refused here, while SetRenderQueue clamps one.
TEST(Material, QueueNamesParse) {
    struct Case {
        const char* text;
        int queue;
    } cases[] = {{"Background", 1000},  {"Geometry", 2000}, {"AlphaTest", 2450},  {"GeometryLast", 2500},
                 {"Transparent", 3000}, {"Overlay", 4000},  {"Geometry+1", 2001}, {"Transparent-1", 2999},
                 {"2450", 2450},        {"Sideways", -1},   {"Geometry+x", -1},   {"6000", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(ShaderLibrary::ParseQueue(c.text), c.queue) << c.text;
}

TEST(MaterialSlots, FirstReadOfMaterialClonesOnceAndLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>(FadeShader());
    shared->name = "ForceRoad";
    MaterialSlots a, b;
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    // The first call to material() replaces slot 0 of this object with a clone. From then on
    // sharedMaterial() returns the clone too, not the asset that was set.
    auto inst = a.material();
    EXPECT_NE(inst, shared);
    EXPECT_EQ(inst->name, "ForceRoad (Instance)");
    EXPECT_EQ(a.material(), inst); // no second clone
    EXPECT_EQ(a.sharedMaterial(), inst);
    // The write lands in the clone only. The asset has no "_Blend" of its own and still answers
    // with the shader's default of 1.
    inst->SetFloat("_Blend", 0.1f);
    EXPECT_EQ(shared->GetFloat("_Blend"), 1.0f); // the asset is untouched
    // The clone belongs to the slots of a, so b keeps pointing at the asset.
    EXPECT_EQ(b.sharedMaterial(), shared);

    // Changing the shared material changes every renderer still using it.
    shared->SetColor({0, 1, 0, 1});
    // at(0) reads the slot without cloning, which keeps b on the shared material for this check.
    EXPECT_EQ(b.at(0)->color(), Color(0, 1, 0, 1));
    // A new shared material drops the instance.
    a.SetSharedMaterial(shared);
    EXPECT_FALSE(a.isInstance(0));
    EXPECT_EQ(a.sharedMaterial(), shared);
}

TEST(MaterialSlots, PerSlotCloning) {
    auto m0 = std::make_shared<Material>(FadeShader());
    auto m1 = std::make_shared<Material>(FadeShader());
    m0->name = "A";
    m1->name = "B";
    MaterialSlots s;
    s.SetSharedMaterials({m0, m1});
    // Asking for the whole list clones every slot at once, each from its own material, and the
    // order is kept.
    auto all = s.materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name, "A (Instance)");
    EXPECT_EQ(all[1]->name, "B (Instance)");
    // A second call hands out the same clones. New ones each time would lose whatever was set on
    // the earlier ones.
    EXPECT_EQ(s.materials()[1], all[1]);
    // With no slots there is nothing to clone, so the result is null and callers have to check it.
    MaterialSlots empty;
    EXPECT_EQ(empty.material(), nullptr);
}

TEST(ShaderLibrary, ManifestLoadsAndBadEntriesAreSkipped) {
    // Errors are provoked on purpose further down, so echoing is off until the end of the test.
    Log::SetEcho(false);
    ShaderLibrary lib;
    EXPECT_GE(lib.LoadManifest(), 9);
    for (const char* name :
         {"Veldaro/Run", "Veldaro/Menu", "Veldaro/Morph", "Veldaro/Dissolve", "Veldaro/UnlitFade",
          "Veldaro/TexBlend", "Veldaro/Text", "Veldaro/ParticleAdd", "Veldaro/SkyGradient"})
        EXPECT_NE(lib.Find(name), nullptr) << name;
    // Every parameter the game sets is declared by some shader.
    for (const char* prop :
         {"_Color", "_MainTex", "_Blend", "_Shadow", "_HeatColor", "_HeatPow", "_MiddlePos", "_Higth",
          "_GhostTex", "_VertexPush", "_Glow", "_Hide", "_BlendTex", "_GrayFactor"}) {
        // One shader that declares the property is enough. The flag gathers the answers of all
        // shaders before it is checked.
        bool declared = false;
        for (const auto& s : lib.all())
            declared = declared || s->HasProperty(Shader::PropertyToID(prop));
        EXPECT_TRUE(declared) << prop;
    }
    EXPECT_EQ(lib.Find("Veldaro/Text")->blend, BlendMode::Alpha);
    EXPECT_FALSE(lib.Find("Veldaro/Text")->zWrite);

    // Empties the log so that the error count below covers the broken manifests alone.
    Log::Clear();
    ShaderLibrary broken;
    // The return value is the number of shaders loaded. Text that does not parse gives 0 and an
    // error in the log, not an exception.
    EXPECT_EQ(broken.LoadManifestText("{not json", "Shaders/"), 0);
    EXPECT_EQ(broken.LoadManifestText(
                  R"({"shaders":[{"name":"X","vertex":"Nope.vert","fragment":"Nope.frag"},{}]})", "Shaders/"),
              0);
    // At least one error for each fault: the text that does not parse, the shader whose source
    // files do not exist, and the entry with no fields.
    EXPECT_GE(Log::ErrorCount(), 3u);
    Log::Clear();
    Log::SetEcho(true);
}

} // namespace
