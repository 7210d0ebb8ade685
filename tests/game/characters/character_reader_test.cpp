// The character reader in the game's own scene: ownership, loading under the pivot, the menu switch.
#include "game/characters/Core_CharacteReaderSc.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/challenge/SubTaskKinds.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/GameInfo.h"
#include "game/core/GameState.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

namespace {

// Launch is called by each test rather than by SetUp, so a test can first write the saved keys
// that the scene reads while starting.
class CharacterReader : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        engine::Preferences::Install(nullptr);
    }
    void TearDown() override {
        // The engine goes first, so none of its scene objects is alive when the game state and
        // preferences are reset.
        engine_.reset();
        ResetGameState();
        engine::Preferences::Install(nullptr);
        engine::Log::SetEcho(true);
    }
    void Launch() {
        engine_ = std::make_unique<engine::Engine>();
        // A fixed step makes the fades last the same number of frames on a slow or a fast machine.
        engine_->SetFixedFrameTime(1.0 / 60.0);
        ASSERT_TRUE(engine_->LoadScene("Scenes/Main"));
        // The shader list is emptied before the first frame, so the warm-up has nothing to work
        // through.
        engine_->scene().FindObjectOfType<ShaderWarmUpSc>()->Shaders.clear();
        Frames(1);
        cr = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
        ASSERT_NE(cr, nullptr);
        body = cr->CharSubControler;
        ASSERT_NE(body, nullptr);
        // Tests use index 3 and the roster's last entry, so a short roster must stop here. A
        // failed assertion leaves only Launch, not the test that called it.
        ASSERT_GE(cr->CharacterData.size(), 8u);
        last = static_cast<int>(cr->CharacterData.size()) - 1;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine_->RunFrame();
    }
    // Runs a switch to its end (both fades).
    void Switch(bool next) {
        cr->StartRoutine(cr->ChengeCharacter(next));
        // 600 frames are ten seconds of game time; a switch that never frees Lock fails the
        // assertion instead of hanging the test.
        for (int i = 0; i < 600 && cr->Lock; ++i)
            Frames(1);
        ASSERT_FALSE(cr->Lock);
    }
    int Stored() const { return SavedKeys::Read(SavedKeys::LastCharacter); }
    int ModelsUnderPivot() const {
        int n = 0;
        // Destroyed objects are left out of the count, as they may still be listed as children.
        for (int i = 0; i < body->CharacterPivot->childCount(); ++i)
            n += !body->CharacterPivot->GetChild(i)->gameObject()->destroyed();
        return n;
    }

    std::unique_ptr<engine::Engine> engine_;
    Core_CharacteReaderSc* cr = nullptr;
    Core_CharacterSubSc* body = nullptr;
    int last = 0;
};

} // namespace

TEST_F(CharacterReader, OwnedByNameByTheSecondNameOnlyOrForFree) {
    SavedKeys::Write(SavedKeys::Char("HeavyPanda"), 1);
    SavedKeys::Write(SavedKeys::Char("Ember_iOS"), 1);
    SavedKeys::Write(SavedKeys::Char("Tundra"), 2); // only 1 means owned
    Launch();
    for (const Character& c : cr->CharacterData) {
        // HeavyPanda is owned under its plain key, Ember only through the key with the suffix; the
        // 2 stored for Tundra does not count, and free characters need no key.
        const bool owned = c.Free || c.Name == "HeavyPanda" || c.Name == "Ember";
        EXPECT_EQ(c.Bought, owned) << c.Name;
    }
    EXPECT_EQ(SubTaskCharacter::valueToStr.front(), cr->CharacterData.front().Name)
        << "challenge conditions name the roster's characters";
    // The static name tables of the conditions are filled from the roster at start-up, with one
    // animal entry per character.
    EXPECT_EQ(SubTaskAnimal::valueToStr.size(), cr->CharacterData.size());
}

TEST_F(CharacterReader, StartUpLoadsTheLastCharacterUnderThePivot) {
    SavedKeys::Write(SavedKeys::LastCharacter, 3);
    Launch();
    Frames(2);
    EXPECT_EQ(cr->ActiveChar, 3);
    // A single load shows that the stored character came up directly, without another being loaded
    // first.
    EXPECT_EQ(cr->CharacterLoads, 1);
    const Character& c = cr->CharacterData[3];
    ASSERT_NE(body->CharacterMesh, nullptr);
    ASSERT_NE(body->CharacterPivot, nullptr);
    EXPECT_EQ(body->CharacterPivot->gameObject()->name, SceneNames::CharacterPivot);
    EXPECT_EQ(body->CharacterMesh->name, c.MainMesh);
    EXPECT_EQ(body->CharacterMesh->transform()->parent(), body->CharacterPivot);
    EXPECT_EQ(body->CharacterMesh->transform()->localPosition(), engine::Vector3::zero());
    EXPECT_LT(engine::Quaternion::Angle(body->CharacterMesh->transform()->localRotation(),
                                        cr->transform()->rotation()),
              0.01f)
        << "the reader's turn, to face along the run";
    ASSERT_NE(body->MorfMesh, nullptr);
    // The beast's object carries the Characters/ prefix, while the main figure's name equals
    // MainMesh as it stands.
    EXPECT_EQ(body->MorfMesh->name, "Characters/" + c.MorfMesh);
    EXPECT_FALSE(body->MorfMesh->activeSelf()) << "the beast waits hidden";
    EXPECT_NE(body->CharacterAnim, nullptr);
    EXPECT_NE(body->MorfAnim, nullptr);
    ASSERT_NE(body->CharacterMat, nullptr);
    EXPECT_NE(body->CharacterMat, body->MorfMat);
    for (auto* r : body->CharacterMesh->GetComponentsInChildren<engine::MeshRenderer>(true))
        EXPECT_EQ(r->slots().at(0), body->CharacterMat) << "one material carries the whole figure's look";
}

TEST_F(CharacterReader, ACharacterNumberOutsideTheRosterIsClampedAndStored) {
    Launch();
    for (int asked : {99, -3, 2}) {
        cr->UnloadActiveCharacter();
        cr->LoadCharacter(asked);
        // 99 becomes the last index, -3 becomes 0 and 2 stays; the store must get the corrected
        // number, not the one asked for.
        const int expected = asked < 0 ? 0 : (asked > last ? last : asked);
        EXPECT_EQ(cr->ActiveChar, expected) << asked;
        EXPECT_EQ(Stored(), expected) << asked;
        EXPECT_EQ(body->CharacterMesh->name, cr->CharacterData[expected].MainMesh);
    }
}

TEST_F(CharacterReader, SwitchingWrapsBothWaysAndStoresTheLoadedCharacter) {
    Launch();
    // Starting from the last entry puts the wrap into the first step forward. This direct load is
    // not counted as a switch, so the total below is 2.
    cr->UnloadActiveCharacter();
    cr->LoadCharacter(last);
    Frames(1);
    Switch(true);
    EXPECT_EQ(cr->ActiveChar, 0) << "after the last comes the first";
    EXPECT_EQ(Stored(), 0);
    EXPECT_EQ(body->CharacterMesh->name, cr->CharacterData[0].MainMesh);
    Switch(false);
    EXPECT_EQ(cr->ActiveChar, last) << "before the first comes the last";
    EXPECT_EQ(Stored(), last);
    EXPECT_EQ(cr->CharacterSwitches, 2);
    // A character with an empty MorfMesh has no beast model, so either one or two live models are
    // expected.
    const int beasts = cr->CharacterData[last].MorfMesh.empty() ? 0 : 1;
    EXPECT_EQ(ModelsUnderPivot(), 1 + beasts) << "the models switched from are gone";
}

TEST_F(CharacterReader, ASecondSwitchWhileOneRunsIsIgnored) {
    Launch();
    const int start = cr->ActiveChar;
    cr->StartRoutine(cr->ChengeCharacter(true));
    // Two frames let the first routine take Lock before the second is started.
    Frames(2);
    ASSERT_TRUE(cr->Lock) << "the change-out fade runs";
    cr->StartRoutine(cr->ChengeCharacter(true));
    for (int i = 0; i < 600 && cr->Lock; ++i)
        Frames(1);
    // With last + 1 characters the remainder wraps the index; a second accepted switch would have
    // moved it two places.
    EXPECT_EQ(cr->ActiveChar, (start + 1) % (last + 1));
    EXPECT_EQ(cr->CharacterSwitches, 1);
}

TEST_F(CharacterReader, AvatarsComeFromTheRosterAndAMissingOneIsLogged) {
    Launch();
    for (int i = 0; i <= last; ++i)
        EXPECT_NE(cr->GetCharTexture(i), nullptr) << i;
    engine::Log::Clear();
    // An index past the roster yields null here, where LoadCharacter would clamp it.
    EXPECT_EQ(cr->GetCharTexture(last + 1), nullptr);
    ASSERT_FALSE(engine::Log::Entries().empty());
    EXPECT_EQ(engine::Log::Entries().back().message,
              "Character avatar texture not found! index:" + std::to_string(last + 1));
}
