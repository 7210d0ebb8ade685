/*
 * Runs the localization components in a real engine scene over a temporary content folder with an
 * English-style default table and a German one. LocalizationController picks the language, loads
 * the table and answers look-ups for strings and fonts; LocalText and LocalTextWrap ask it for
 * their text and font, and LocalScaleFix chooses a scale by language. FitScaleText is tested here
 * too, though it depends on the measured text and not on the language. The fixture must set the
 * content root and locale before it creates the engine, and it restores the process-wide state
 * afterwards. Tests that change the controller's font list call LoadLocalization to make the
 * change take effect.
 */
#include "game/localization/FitScaleText.h"
#include "game/localization/LocalScaleFix.h"
#include "game/localization/LocalText.h"
#include "game/localization/LocalTextWrap.h"
#include "game/localization/LocalizationController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/SceneData.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A scene over a content folder of its own, with the system language set to German.
class TextComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        oldRoot_ = engine::Resources::Root();
        // The process id and test name keep the folders apart when several test processes run at
        // once.
        root_ = fs::temp_directory_path() / ("veldaro_loctext_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_ / "Localization");
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before anything reads it.
        std::ofstream(root_ / "Localization" / "Localization.xml") << "LEVEL_ID = Level\nTITLE = Veldaro\n";
        std::ofstream(root_ / "Localization" / "Localization_German.xml")
            << "LEVEL_ID = Stufe\nTITLE = Veldaro\nLEFT = links\nlinks = never looked up twice\n";
        engine::Resources::SetRoot(root_);
        // The value is copied into a string before setenv runs, because setenv may invalidate the
        // pointer that getenv returned.
        if (const char* v = std::getenv("LC_ALL")) oldLcAll_ = v;
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        // Comes last, so the engine starts with the content root and the German locale already in
        // place.
        engine_.emplace();
    }
    void TearDown() override {
        // The engine and its scene go first, while the content folder and settings they ran with
        // still exist.
        engine_.reset();
        LocalizationController::ResetAfterQuit();
        // The default font is shared by the whole process and a test may have replaced it, so it
        // is reset for the next one.
        engine::Font::SetDefault(nullptr);
        // A variable that was not set before is removed again, since an empty LC_ALL is not the
        // same as none.
        if (oldLcAll_)
            setenv("LC_ALL", oldLcAll_->c_str(), 1);
        else
            unsetenv("LC_ALL");
        engine::Resources::SetRoot(oldRoot_);
        fs::remove_all(root_);
        engine::Log::SetEcho(true);
    }
    // A failed ASSERT here returns from Load only, and the calling test goes on. The last log
    // message is read only when the check fails, so an empty log is no problem in the normal case.
    void Load(const char* json) {
        ASSERT_TRUE(engine::data::LoadSceneJson(engine_->scene(), engine::Json::parse(json), "test"));
        ASSERT_EQ(engine::Log::ErrorCount(), errorsExpected_) << engine::Log::Entries().back().message;
    }
    // Gives null both when no object has that path and when the object lacks the component.
    template <class T> T* On(const char* path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Optional, so that SetUp can delay construction until the environment is ready and TearDown
    // can destroy the engine before the folder is deleted.
    std::optional<engine::Engine> engine_;
    // Compared with the total number of errors since SetUp cleared the log, not with those of a
    // single Load.
    std::size_t errorsExpected_ = 0;
    fs::path root_, oldRoot_;
    std::optional<std::string> oldLcAll_;
};

// One component, not a whole scene: tests splice it into a "components" list. Russian stands
// before German, so taking the first substitute without comparing languages would give the wrong
// font.
const char* kFonts = R"({"type": "LocalizationController", "fields": {"fonts": [
    {"font": "Fonts/Main", "lFont": [{"language": "Russian", "font": "Fonts/MainCyr"},
                                     {"language": "German", "font": "Fonts/MainDe"}]}]}})";

// These are real font files, needed where a test compares loaded fonts or atlases. Names such as
// "Fonts/Main" are only compared as strings.
const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

} // namespace

TEST_F(TextComponentsTest, LocalTextLooksUpOnCreationAndOnEveryAssignment) {
    Load((std::string(R"({"objects": [
        {"name": "LocalizationControl", "components": [)") +
          kFonts + R"(]},
        {"name": "Label", "components": [{"type": "LocalText", "fields": {"text": "LEVEL_ID", "font": "Fonts/Main"}}]},
        {"name": "Plain", "components": [{"type": "LocalText", "fields": {"text": "NOT_A_KEY", "font": "Fonts/Other"}}]}
    ]})")
             .c_str());
    LocalText* label = On<LocalText>("Label");
    ASSERT_NE(label, nullptr);
    // Both tables have LEVEL_ID; the German "Stufe" wins over "Level" from the default table.
    EXPECT_EQ(label->text(), "Stufe");
    EXPECT_EQ(label->font, "Fonts/MainDe");
    EXPECT_EQ(LocalizationController::Instance()->SysLanguage(), "German");
    EXPECT_EQ(LocalizationController::Instance()->gameObject()->name, "LocalizationControl");

    // The German table also has an entry for the key "links", so a second look-up would show up as
    // "never looked up twice".
    label->text("LEFT");
    EXPECT_EQ(label->text(), "links"); // once per assignment: "links" is not looked up again
    EXPECT_EQ(label->text(), "links");

    LocalText* plain = On<LocalText>("Plain");
    // An unknown key is shown as it is, and a font without an entry in the list keeps its name.
    EXPECT_EQ(plain->text(), "NOT_A_KEY");
    EXPECT_EQ(plain->font, "Fonts/Other");
}

TEST_F(TextComponentsTest, LocalTextWrapLocalizesTheTextMeshBesideIt) {
    Load((std::string(R"({"objects": [
        {"name": "LocalizationControl", "components": [)") +
          kFonts + R"(]},
        {"name": "Both", "components": [
            {"type": "LocalText", "fields": {"text": "LEFT"}},
            {"type": "LocalTextWrap"}]}
    ]})")
             .c_str());
    // Beside a text element the wrap leaves the look-up to the element: no second look-up.
    EXPECT_EQ(On<LocalText>("Both")->text(), "links");
    EXPECT_EQ(On<LocalTextWrap>("Both")->textComponent, On<LocalText>("Both"));

    // A text mesh whose font has a German substitute: text, font and the material's atlas change.
    std::shared_ptr<engine::Font> regular = engine::Font::Load(kRegular);
    ASSERT_TRUE(regular);
    // The list is matched by the font's name, which for a font loaded from a file is its path.
    LocalizationController::Instance()->fonts = {{kRegular, {{"German", kBold}}}};
    LocalizationController::Instance()->LoadLocalization();
    engine::GameObject* go = engine::GameObject::Create("Mesh");
    // The object stays inactive while it is put together, so the wrap first runs at
    // SetActive(true), when the mesh, its font and the renderer are all there to be changed.
    go->SetActive(false);
    auto* mesh = go->AddComponent<engine::TextMesh>();
    mesh->text = "LEVEL_ID";
    mesh->font = regular;
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(nullptr));
    // Starts on the old font's atlas, so the later comparison proves that the wrap replaced it.
    renderer->sharedMaterial()->SetMainTexture(regular->atlas());
    auto* wrap = go->AddComponent<LocalTextWrap>();
    go->SetActive(true);
    EXPECT_TRUE(wrap->isLocalCheck);
    EXPECT_EQ(wrap->textMeshComponent, mesh);
    EXPECT_EQ(mesh->text, "Stufe");
    ASSERT_TRUE(mesh->font);
    EXPECT_EQ(mesh->font->name, kBold);
    // Glyph coordinates belong to one atlas. If the font changed and the texture did not, the
    // letters would be cut from the wrong places.
    EXPECT_EQ(renderer->material()->mainTexture(), mesh->font->atlas());
    // The same substitute is shared by every text that asks for it.
    EXPECT_EQ(LocalizationController::GetLocalFont(regular), mesh->font);
}

TEST_F(TextComponentsTest, UnreadableSubstituteFontKeepsTheFont) {
    Load(R"({"objects": []})");
    std::shared_ptr<engine::Font> regular = engine::Font::Load(kRegular);
    // The scene has no controller object, yet Instance() still returns one, which the test then
    // sets up by hand.
    LocalizationController* lc = LocalizationController::Instance();
    lc->fonts = {{kRegular, {{"German", "/no/such/font.ttf"}}}};
    lc->LoadLocalization();
    EXPECT_EQ(LocalizationController::GetLocalFont(regular), regular);
    // No substitutions at all: a text with the default font stays on it without baking anything.
    lc->fonts.clear();
    lc->LoadLocalization();
    // The typed null pointer selects the overload for font objects and not the one for names. Null
    // comes back as null, which stands for the default font.
    EXPECT_EQ(LocalizationController::GetLocalFont(std::shared_ptr<engine::Font>()), nullptr);
}

TEST_F(TextComponentsTest, LocalTextWrapWithoutATextIsAnError) {
    // No frame is run: the error is logged as soon as the component is added to an object without
    // a text.
    engine::GameObject::Create("Lonely")->AddComponent<LocalTextWrap>();
    EXPECT_TRUE(engine::Log::Contains("LocalTextWrap: Can't find Text or TextMesh Component"));
}

TEST_F(TextComponentsTest, LocalScaleFixTakesTheLastEntryForTheLanguage) {
    Load(R"({"objects": [
        {"name": "Badge", "scale": [1, 1, 1], "components": [{"type": "LocalScaleFix", "fields": {"localization": [
            {"language": "German", "localScale": [0.8, 0.8, 1]},
            {"language": "Russian", "localScale": [0.5, 0.5, 1]},
            {"language": "German", "localScale": [0.7, 0.9, 1]}]}}]},
        {"name": "Other", "scale": [2, 2, 2], "components": [{"type": "LocalScaleFix", "fields": {"localization": [
            {"language": "Russian", "localScale": [0.5, 0.5, 1]}]}}]}
    ]})");
    // The scales are read only after one frame has run, so the components have had their turn.
    // Badge has two German entries and ends at (0.7, 0.9), not (0.8, 0.8); Other has only a
    // Russian one and keeps its 2.
    engine_->RunFrame();
    engine::Vector3 s = engine::GameObject::Find("Badge")->transform()->localScale();
    EXPECT_FLOAT_EQ(s.x, 0.7f);
    EXPECT_FLOAT_EQ(s.y, 0.9f);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("Other")->transform()->localScale().x, 2.0f);
}

TEST_F(TextComponentsTest, FitScaleTextSizesThePlateToTheTextEveryFrame) {
    Load(R"({"objects": [
        {"name": "Plate", "scale": [1, 1, 1], "components": [{"type": "FitScaleText"}], "children": [
            {"name": "Text", "scale": [0.5, 0.5, 1], "components": [{"type": "TextMesh", "fields": {"text": "Level 12"}}]}]}
    ]})");
    auto* text = On<engine::TextMesh>("Plate/Text");
    ASSERT_NE(text, nullptr);
    // Extents are half the size. Text with an x extent of 3 is 6 wide, and under the child's scale
    // of 0.5 it covers 3 units, so the plate's expected scale equals the extent itself.
    engine::Vector3 laidOut = text->localBounds().extents;
    ASSERT_GT(laidOut.x, 0);
    engine_->RunFrame();
    auto* fit = On<FitScaleText>("Plate");
    EXPECT_EQ(fit->textMesh, text);
    engine::Transform* plate = engine::GameObject::Find("Plate")->transform();
    EXPECT_NEAR(plate->localScale().x, laidOut.x, 1e-4); // twice the extents at half scale
    EXPECT_NEAR(plate->localScale().y, laidOut.y, 1e-4);
    EXPECT_FLOAT_EQ(plate->localScale().z, 1.0f); // flat text keeps the plate's depth

    // Measured at the original scale each frame, so the fit does not feed on itself.
    engine_->RunFrames(3);
    // The text is a child of the plate, so its world size grows with the plate's scale. Measuring
    // it as it stands would multiply the scale again in each of these frames.
    EXPECT_NEAR(plate->localScale().x, laidOut.x, 1e-4);
    text->text = "Level 1";
    engine_->RunFrame();
    EXPECT_LT(plate->localScale().x, laidOut.x);
    EXPECT_NEAR(plate->localScale().x, text->localBounds().extents.x, 1e-4);
}

TEST_F(TextComponentsTest, ClassWideLookUpUsesTheSceneController) {
    Load((std::string(R"({"objects": [{"name": "LocalizationControl", "components": [)") + kFonts + "]}]}")
             .c_str());
    // The static calls reach the controller that the scene loaded, so its font list applies; the
    // last check confirms that no second controller took its place.
    EXPECT_EQ(LocalizationController::GetStr("LEVEL_ID"), "Stufe");
    EXPECT_EQ(LocalizationController::GetLocalFont("Fonts/Main"), "Fonts/MainDe");
    EXPECT_EQ(LocalizationController::GetLocalFont("Fonts/Unknown"), "Fonts/Unknown");
    EXPECT_EQ(LocalizationController::Instance()->gameObject()->name, "LocalizationControl");
}

namespace {

TEST_F(TextComponentsTest, DefaultFontAndLanguageFollowThePlayersChoice) {
    Load(R"({"objects": []})");
    LocalizationController* lc = LocalizationController::Instance();
    // Kept as a shared pointer so that the end of the test can check that the very same font
    // object returns, not merely one of the same name.
    const std::shared_ptr<engine::Font> own = engine::Font::Default();
    ASSERT_TRUE(own);
    // A language whose script needs another font: texts that never ask for a substitute get it too.
    lc->fonts = {{own->name, {{"German", kBold}}}};
    lc->LoadLocalization();
    ASSERT_TRUE(engine::Font::Default());
    EXPECT_EQ(engine::Font::Default()->name, kBold);
    // This mesh belongs to no object and has no font. Building its geometry makes it take the
    // current default, which is by then the substitute.
    engine::TextMesh mesh;
    mesh.text = "Stufe";
    mesh.mesh();
    EXPECT_EQ(mesh.font->name, kBold);

    // --language English beats the German locale, and the game's own font comes back.
    engine::SetSystemLanguageOverride("English");
    // The controller keeps its own language, so it must be told the new one before the table and
    // default font are loaded again.
    lc->SysLanguage(engine::SystemLanguageName());
    lc->LoadLocalization();
    // The override applies to the whole process. It can be cleared here because the controller has
    // already taken the name, and leaving it set would change later tests.
    engine::SetSystemLanguageOverride({});
    EXPECT_EQ(LocalizationController::GetStr("LEVEL_ID"), "Level");
    EXPECT_EQ(engine::Font::Default(), own);
}

} // namespace
