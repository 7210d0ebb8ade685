// Every screen's texts in every language, laid out with the real fonts and text meshes, stay inside
// the plate they stand on: the game scene's menus, HUD, pause and level screens, the settings
// panel, and every pop-up; the objective texts the code writes (banner and rows) in their longest
// forms, wrapped as the screens wrap them.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/scene/GameObject.h"
#include "game/challenge/ChallengeText.h"
#include "game/core/GameState.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/levels/Menu_ObjectiveDisplaySc.h"
#include "game/localization/LocalText.h"
#include "game/localization/LocalTextWrap.h"
#include "game/localization/LocalizationController.h"
#include "game/popups/PopUpControlSc.h"
#include "game/progression/SavePreset.h"
#include "game/scenery/ShaderWarmUpSc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Vector3;

// A text may reach this far past its plate's edge (glyph quads carry a little padding).
constexpr float kSlack = 0.01f;

std::string PathOf(const engine::Transform* t) {
    std::string path = t->gameObject()->name;
    for (const engine::Transform* p = t->parent(); p; p = p->parent())
        path = p->gameObject()->name + "/" + path;
    return path;
}

// The plate a text stands on: the smallest mesh among the text's ancestors, their other children
// and the text's own siblings whose face holds the text's anchor point. None for a free text.
struct Plate {
    const engine::MeshFilter* filter = nullptr;
    int u = 0, v = 1; // the face's two axes (the thinnest of the three is its depth)
    float area = 0;
};

Plate PlateOf(const engine::Transform* text) {
    Plate best;
    auto consider = [&](const engine::Transform* t) {
        const auto* f = t->gameObject()->GetComponent<engine::MeshFilter>();
        if (!f || !f->sharedMesh || t == text) return;
        const engine::Bounds& b = f->sharedMesh->bounds();
        const float e[3] = {b.extents.x, b.extents.y, b.extents.z};
        const int depth = static_cast<int>(std::min_element(e, e + 3) - e);
        const int u = depth == 0 ? 1 : 0, v = depth == 2 ? 1 : 2;
        const Vector3 p = t->InverseTransformPoint(text->position()) - b.center;
        const float c[3] = {p.x, p.y, p.z};
        if (std::abs(c[u]) > e[u] || std::abs(c[v]) > e[v]) return;
        const float area = e[u] * e[v];
        if (!best.filter || area < best.area) best = {f, u, v, area};
    };
    for (const engine::Transform* a = text; a; a = a->parent()) {
        consider(a);
        if (const engine::Transform* p = a->parent())
            for (const engine::Transform* s : p->children())
                consider(s);
    }
    return best;
}

class LanguageFit : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr);
        ASSERT_EQ(SavePreset::Apply("tutorial-done"), SavePreset::Result::Applied);
        ResetGameState();
        engine::SetSystemLanguageOverride(GetParam());
        engine_ = std::make_unique<engine::Engine>();
        engine_->SetFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine_->LoadScene("Scenes/Main"));
        engine_->scene().FindObjectOfType<ShaderWarmUpSc>()->Shaders.clear();
        for (int i = 0; i < 120; ++i)
            engine_->RunFrame();
        ASSERT_EQ(LocalizationController::Instance()->SysLanguage(), GetParam());
    }
    void TearDown() override {
        engine_.reset();
        ResetGameState();
        engine::SetSystemLanguageOverride({});
        engine::Preferences::Install(nullptr);
        engine::Log::SetEcho(true);
    }

    // Lays `shown` out in the text mesh and notes it when it passes its plate's edge.
    void Check(engine::TextMesh* tm, const std::string& shown) {
        if (shown.empty()) return;
        const engine::Transform* t = tm->transform();
        const Plate plate = PlateOf(t);
        if (!plate.filter) return;
        tm->text = shown;
        const engine::Bounds lb = tm->localBounds();
        const engine::Transform* pt = plate.filter->transform();
        const engine::Bounds& pb = plate.filter->sharedMesh->bounds();
        float over = 0;
        for (float x : {lb.min().x, lb.max().x})
            for (float y : {lb.min().y, lb.max().y}) {
                const Vector3 p =
                    pt->InverseTransformPoint(t->TransformPoint({x, y, lb.center.z})) - pb.center;
                const float c[3] = {p.x, p.y, p.z};
                const float e[3] = {pb.extents.x, pb.extents.y, pb.extents.z};
                for (int axis : {plate.u, plate.v})
                    over = std::max(over, (std::abs(c[axis]) - e[axis]) / (2 * e[axis]));
            }
        ++checked_;
        if (over > kSlack) {
            std::ostringstream out;
            out << PathOf(t) << " passes " << PathOf(pt) << " by " << static_cast<int>(over * 100 + 0.5f)
                << "% of its size: \"" << shown << "\"";
            problems_.push_back(out.str());
        }
    }

    // Every localized text under `root`, in its language's font, as the text components show it.
    void CheckLocalizedTexts(engine::GameObject* root) {
        for (engine::TextMesh* tm : root->GetComponentsInChildren<engine::TextMesh>(true)) {
            engine::GameObject* go = tm->gameObject();
            if (!go->GetComponent<LocalTextWrap>() && !go->GetComponent<LocalText>()) continue;
            tm->font = LocalizationController::GetLocalFont(tm->font);
            Check(tm, LocalizationController::GetStr(tm->text));
        }
    }

    std::unique_ptr<engine::Engine> engine_;
    std::vector<std::string> problems_;
    int checked_ = 0;
};

// The objective texts in their longest forms: each main task with a large goal, with and without
// each condition and "in one run".
std::vector<std::string> ObjectiveMessages(bool withConditions) {
    const auto L = [](const char* key) { return ChallengeText::Localize(key); };
    const char* mains[] = {"Score {0} Points",
                           "Run {0} Meters",
                           "Collect {0} Souls",
                           "Gather {0} Pick-ups",
                           "Spend {0} Souls on Boost",
                           "Pick Up {0} Shards",
                           "Jump {0} Times",
                           "Slide {0} Times",
                           "Keep animal form {0}s",
                           "Collect {0} souls at the time of death",
                           "Boost your beast with {0} gems",
                           "REACH_MOUNT",
                           "REACH_LAVA",
                           "REACH_SNOW",
                           "Learn dodge moves",
                           "Learn how to collect souls",
                           "Release your inner beast"};
    std::vector<std::string> conditions{""};
    if (withConditions) {
        for (const char* c :
             {"while running", "while jumping", "while sliding", "while turn", "with magnet active",
              "with shield active", "being immortal", "with monster behind"})
            conditions.push_back(L(c));
        for (const char* side : {"Left", "Right"})
            conditions.push_back(ChallengeText::Format(L("close to {0} side"), L(side)));
        for (const char* land : {"Mountain", "Lava"})
            conditions.push_back(ChallengeText::Format(L("being on {0} land"), L(land)));
        conditions.push_back(ChallengeText::Format(L("with character {0}"), "Human"));
        conditions.push_back(ChallengeText::Format(L("in {0} beast form"), "wolf"));
    }
    std::vector<std::string> out;
    for (const char* m : mains)
        for (const std::string& c : conditions)
            for (const std::string& run : {std::string(), L("IN_A_RUN")}) {
                std::string text = ChallengeText::Format(L(m), "25000");
                if (!c.empty()) text += " " + c;
                text += " " + run;
                out.push_back(text);
            }
    return out;
}

TEST_P(LanguageFit, EveryTextStaysOnItsPlate) {
    // The scene's own texts: menu, HUD, pause, level screens, settings, resurrection screen.
    for (engine::GameObject* root : engine_->scene().rootObjects())
        CheckLocalizedTexts(root);
    // Every pop-up, as the pop-up controller makes it.
    auto* popups = engine_->scene().FindObjectOfType<PopUpControlSc>(true);
    ASSERT_NE(popups, nullptr);
    int shownPopups = 0;
    for (engine::GameObject* templ : popups->PopUpArray) {
        if (!templ) continue;
        engine::GameObject* copy = engine::Object::Instantiate(templ);
        CheckLocalizedTexts(copy);
        engine::Object::Destroy(copy);
        ++shownPopups;
    }
    EXPECT_GE(shownPopups, 20);

    // The HUD's objective banner: the short message, at most two lines of 20.
    engine::GameObject* banner = engine_->scene().Find("ObjectiveDisplay/Objective Text", true);
    ASSERT_NE(banner, nullptr);
    auto* bannerText = banner->GetComponent<engine::TextMesh>();
    ASSERT_NE(bannerText, nullptr);
    bannerText->font = engine::Font::Default(); // as the HUD's code-set texts draw
    for (const std::string& m : ObjectiveMessages(false))
        Check(bannerText, Core_GuiControlSc::ResolveTextSizeWithMax(m, 20, 2));
    // The objective rows of the level, score and pause screens, with their progress line.
    int rows = 0;
    for (auto* row : engine_->scene().FindObjectsOfType<Menu_ObjectiveDisplaySc>(true)) {
        if (!row->DescriptionText) continue;
        ++rows;
        for (const std::string& m : ObjectiveMessages(true))
            Check(row->DescriptionText, Menu_ObjectiveDisplaySc::ObjectiveText(m, 12345, 25000));
    }
    EXPECT_GE(rows, 3);
    EXPECT_GT(checked_, 200); // the texts were found and laid out

    std::string report;
    for (const std::string& p : problems_)
        report += "\n  " + p;
    EXPECT_TRUE(problems_.empty()) << problems_.size() << " texts pass their plates in " << GetParam() << ":"
                                   << report;
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageFit,
                         ::testing::Values("English", "German", "French", "Spanish", "Portuguese", "Russian",
                                           "ChineseSimplified", "Japanese"),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
