// The effect container's anchors: bone names, the scan of both models with its error messages, and
// which model's anchor the effects follow.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/fx/FxControlSc.h"
#include "game/fx/RessurectFx.h"
#include "game/utils/SceneNames.h"
#include "tests/support/BodySceneFixture.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

TEST(FxAnchorNames, MatchTheRigsBoneNames) {
    struct Case {
        const char* name;
        int character, morph;
    } cases[] = {
        {"Base HumanSpine4", 0, -1},
        {"Base HumanLDigit11", 1, 1}, // a human beast shares the hand names
        {"Base HumanRDigit11", 2, 2},
        {"Wolf:Base_HumanSpine4", 0, -1}, // the part after the first ':'
        {"Base_HumanSpine4", -1, -1},     // the underscore form only after a ':'
        {"a:b:Base_HumanSpine4", -1, -1}, // the part is everything after the first ':'
        {"x:Base HumanSpine4", -1, -1},   // the part keeps its underscore
        {"base humanspine4", -1, -1},     // exact case
        {"DogSpine3", -1, 0},
        {"Horse001LRearHoof", -1, 1},
        {"lion-bones-37", -1, 2},
        {"bigfoot-bones-41", -1, 0},
        {"CATRigTail3", -1, 1},
        {"CATRigTail4", -1, 2},
        {"Base HumanSpine3", -1, 0},
        {"Dog:DogSpine3", -1, -1}, // beasts match by the full name only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FxControlSc::CharAnchorOf(c.name), c.character) << c.name;
        EXPECT_EQ(FxControlSc::MorfAnchorOf(c.name), c.morph) << c.name;
    }
}

class FxControlTest : public BodySceneFixture {
  protected:
    FxControlSc* fx = nullptr;
    Transform* chest = nullptr;
    Transform* beastChest = nullptr;

    Transform* Bone(GameObject* model, const char* parentPath, const char* name, Vector3 at) {
        Transform* parent = parentPath ? model->transform()->Find(parentPath) : model->transform();
        GameObject* b = engine.scene().CreateGameObject(name, parent);
        b->transform()->SetLocalPosition(at);
        return b->transform();
    }

    // The hero has all three anchors (nested under one another, as in a rig); the beast lacks a foot.
    void SetUpRigs() {
        Build();
        chest = Bone(body->CharacterMesh, "Rig/Hips", "Base HumanSpine4", {0, 0.1f, 0});
        Bone(body->CharacterMesh, "Rig/Hips/Base HumanSpine4", "Hero:Base_HumanLDigit11", {0.05f, 0, 0});
        Bone(body->CharacterMesh, "Rig/Hips/Base HumanSpine4", "Base HumanRDigit11", {-0.05f, 0, 0});
        beastChest = Bone(body->MorfMesh, "Rig/Hips", "PantherSpine3", {0, 0.2f, 0});
        Bone(body->MorfMesh, "Rig/Hips/PantherSpine3", "PantherLLegDigit01", {0, -0.1f, 0});
        GameObject* container = engine.scene().CreateGameObject("FXContainer");
        fx = container->AddComponent<FxControlSc>();
        engine::Log::Clear();
        body->LoadSubChar(); // the body tells the hub, the hub the container
    }
};

TEST_F(FxControlTest, ScanFindsTheCharactersAnchorsAndReportsTheBeastsMissingOne) {
    SetUpRigs();
    EXPECT_TRUE(fx->AnchorsCharScan);
    EXPECT_FALSE(fx->AnchorsMorfScan);
    EXPECT_EQ(fx->AnchorsChar[0], chest);
    EXPECT_NE(fx->AnchorsChar[1], nullptr);
    EXPECT_EQ(fx->AnchorsMorf[0], beastChest);
    EXPECT_EQ(fx->AnchorsMorf[2], nullptr);
    EXPECT_TRUE(engine::Log::Contains("FxContainer: Insufficient anchor points in current Morf rig."));
    EXPECT_FALSE(engine::Log::Contains("FxContainer: Insufficient anchor points in current Character rig."));
}

TEST_F(FxControlTest, AnchorFollowsTheModelShownAndHidesWhereNoneApplies) {
    SetUpRigs();
    runner->ActiveBoostTime = 0;
    EXPECT_EQ(fx->GetAnchorPos(0), chest->position());
    EXPECT_EQ(fx->GetAnchorRot(0), chest->eulerAngles());
    // Morphed, and the beast's scan failed: out of sight, no rotation.
    runner->ActiveBoostTime = 3;
    EXPECT_EQ(fx->GetAnchorPos(0), FxControlSc::Hidden);
    EXPECT_EQ(fx->GetAnchorRot(0), Vector3::zero());
    // A beast with all three anchors is followed while morphed.
    Bone(body->MorfMesh, "Rig/Hips/PantherSpine3", "PantherRLegDigit01", {0, -0.1f, 0.02f});
    fx->ScanRig(body->CharacterMesh->transform(), body->MorfMesh->transform());
    EXPECT_TRUE(fx->AnchorsMorfScan);
    EXPECT_EQ(fx->GetAnchorPos(0), beastChest->position());
    EXPECT_EQ(fx->GetAnchorPos(-1), FxControlSc::Hidden);
    EXPECT_EQ(fx->GetAnchorPos(3), FxControlSc::Hidden);
}

TEST_F(FxControlTest, MissingRootsAreLoggedAndLeaveNoAnchors) {
    SetUpRigs();
    engine::Log::Clear();
    fx->ScanRig(nullptr, nullptr);
    EXPECT_FALSE(fx->AnchorsCharScan);
    EXPECT_FALSE(fx->AnchorsMorfScan);
    EXPECT_EQ(fx->AnchorsChar[0], nullptr);
    EXPECT_TRUE(engine::Log::Contains("FxContainer: Charater Transfrm is Null."));
    EXPECT_TRUE(engine::Log::Contains("FxContainer: Morf Transfrm is Null."));
    runner->ActiveBoostTime = 0;
    EXPECT_EQ(fx->GetAnchorPos(1), FxControlSc::Hidden);
}

TEST_F(FxControlTest, ResurrectionSparksComeFromTheDeeperBonesSmallerTheDeeper) {
    SetUpRigs();
    GameObject* sparks = engine.scene().CreateGameObject(SceneNames::FxRessurect, fx->transform());
    auto* ps = sparks->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    ps->startSize = {0.1f, 0.1f};
    ps->startLifetime = {2, 2};
    auto* ress = sparks->AddComponent<RessurectFx>();
    fx->FxColor = {0.2f, 0.9f, 0.4f, 1};
    engine.RunFrames(1);
    fx->OnResurrectionStart();
    // Hero / Rig / Hips (level 2) / chest (3) / two hands (4): three sparks.
    ASSERT_EQ(ress->Emitted, 3);
    ASSERT_EQ(ps->particleCount(), 3);
    float chestSize = 0, handSize = 0;
    for (const auto& p : ps->particles()) {
        EXPECT_EQ(p.velocity, Vector3::zero());
        EXPECT_FLOAT_EQ(p.color.g, 0.9f);
        if (p.position == chest->position()) {
            chestSize = p.size;
            EXPECT_FLOAT_EQ(p.lifetime, 2 - 0.1f * 2);
        } else {
            handSize = p.size;
        }
    }
    EXPECT_FLOAT_EQ(chestSize, 0.1f - 0.01f * 2);
    EXPECT_FLOAT_EQ(handSize, 0.1f - 0.01f * 3);
}
