/*
 * Checks how local and world poses, parent links and active flags behave in a small scene owned by
 * a live Engine. The fixture builds a rotated, scaled parent with one child, and each test then
 * moves, reparents, turns or deactivates objects and reads the result back through the other side,
 * such as world position after a local change. Refused operations are observed through the static
 * Log, which is cleared before each test so that counts start from zero.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Compares by the angle between the rotations, because q and -q have different components but
// describe the same rotation.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_LT(Quaternion::Angle(a, b), 0.01f);
}

class TransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        parent = engine.scene().CreateGameObject("parent")->transform();
        parent->SetLocalPosition({1, 2, 3});
        parent->SetLocalRotation(Quaternion::Euler(10, 40, 70));
        // The scale is uniform, so the child's 90 degree turn cannot mix unequal axes and its
        // lossyScale can be expected as plain {2, 2, 2}.
        parent->SetLocalScale({2, 2, 2});
        child = engine.scene().CreateGameObject("child", parent)->transform();
        child->SetLocalPosition({0.5f, -1, 2});
        child->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    }
    // The scene in this engine creates both objects, so the pointers below are borrowed and are
    // only good while the fixture lives.
    Engine engine;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, ChildWorldPoseComposesWithTheParent) {
    ExpectSameRotation(child->rotation(), parent->rotation() * child->localRotation());
    ExpectNear(child->position(), parent->TransformPoint(child->localPosition()));
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // Changing the parent moves the cached child.
    parent->SetPosition({10, 0, 0});
    ExpectNear(child->position(), parent->TransformPoint(child->localPosition()));
}

TEST_F(TransformTest, PointConversionsAreInverse) {
    const Vector3 points[] = {{0, 0, 0}, {1, -2, 3.5f}, {-7, 0.25f, 100}};
    for (const Vector3& p : points) {
        // The tolerance is wider than the default because the points reach 100, where float
        // rounding through two conversions is larger.
        ExpectNear(child->InverseTransformPoint(child->TransformPoint(p)), p, 1e-3f);
        ExpectNear(child->InverseTransformDirection(child->TransformDirection(p)), p, 1e-3f);
        ExpectNear(child->InverseTransformVector(child->TransformVector(p)), p, 1e-3f);
    }
    // Direction keeps length; vector applies the parent's scale.
    EXPECT_NEAR(child->TransformDirection({0, 0, 1}).magnitude(), 1, 1e-5);
    EXPECT_NEAR(child->TransformVector({0, 0, 1}).magnitude(), 2, 1e-5);
    ExpectNear(child->forward(), child->rotation() * Vector3::forward());
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseUnlessAskedNot) {
    Transform* other = engine.scene().CreateGameObject("other")->transform();
    other->SetPositionAndRotation({-4, 1, 9}, Quaternion::Euler(0, -30, 15));
    other->SetLocalScale({0.5f, 0.5f, 0.5f});

    // The world pose is captured before the move because SetParent rewrites the local values to
    // preserve it.
    Vector3 pos = child->position();
    Quaternion rot = child->rotation();
    child->SetParent(other);
    ExpectNear(child->position(), pos);
    ExpectSameRotation(child->rotation(), rot);
    ExpectNear(child->lossyScale(), {2, 2, 2});
    // The world scale stays 2 under a parent of scale 0.5, so the local scale has to become 2 /
    // 0.5 = 4.
    ExpectNear(child->localScale(), {4, 4, 4});

    Vector3 local = child->localPosition();
    // With false the local values are kept as they are, and the world pose follows from the new
    // parent instead.
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), local);

    child->SetParent(nullptr);
    ExpectNear(child->localPosition(), child->position());
    EXPECT_EQ(child->parent(), nullptr);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    // The child already hangs below parent, so this link would close a loop. The call leaves
    // parent at the root and logs one error.
    parent->SetParent(child);
    EXPECT_EQ(parent->parent(), nullptr);
    EXPECT_EQ(Log::ErrorCount(), 1u);
}

TEST_F(TransformTest, LookAtRotateTranslate) {
    Transform* t = engine.scene().CreateGameObject("t")->transform();
    t->LookAt(Vector3{1, 0, 0});
    ExpectNear(t->forward(), {1, 0, 0});
    ExpectNear(t->eulerAngles(), {0, 90, 0});
    // Adding the object's own position makes the direction exactly (1, 1, 1). Yaw is then 45, and
    // looking up by 35.2644 degrees is a negative pitch, reported as 360 - 35.2644 = 324.7356.
    t->LookAt(Vector3{1, 1, 1} + t->position());
    ExpectNear(t->eulerAngles(), {324.7356f, 45, 0}, 1e-3f);
    Quaternion before = t->rotation();
    t->LookAt(t->position());
    ExpectSameRotation(t->rotation(), before); // no direction: unchanged

    t->SetRotation(Quaternion::identity());
    t->Rotate(0, 90, 0);
    ExpectNear(t->forward(), {1, 0, 0});
    t->Translate(0, 0, 2); // along the local forward
    ExpectNear(t->position(), {2, 0, 0});
    t->Translate(0, 0, 2, Space::World);
    ExpectNear(t->position(), {2, 0, 2});
    // A quarter turn about the up axis takes +z to +x and +x to -z, so (2, 0, 2) lands on (2, 0,
    // -2).
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    ExpectNear(t->position(), {2, 0, -2});
}

TEST_F(TransformTest, ActiveInHierarchyFollowsAncestorsAndFindUsesIt) {
    GameObject* c = child->gameObject();
    // Only the parent's own flag changes. The child keeps activeSelf, yet counts as inactive
    // through its ancestor, so the global Find skips it while the search from the parent's
    // transform still reaches it.
    parent->gameObject()->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(GameObject::FindIncludingInactive("child"), c);
    EXPECT_EQ(parent->Find("child"), child);
    parent->gameObject()->SetActive(true);
    EXPECT_EQ(GameObject::Find("parent/child"), c);
    EXPECT_EQ(GameObject::Find("child"), c);
    GameObject* grand = engine.scene().CreateGameObject("grand", child);
    EXPECT_EQ(GameObject::Find("child/grand"), grand) << "a path may start below the roots";
    EXPECT_EQ(GameObject::Find("/child/grand"), nullptr) << "a leading slash starts at a root";
    EXPECT_EQ(GameObject::Find("/parent/child/grand"), grand);
}

} // namespace
