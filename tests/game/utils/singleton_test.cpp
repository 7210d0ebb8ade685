/*
 * Follows a Singleton through its life: found or created on first use, adopted from the scene,
 * duplicated, destroyed, and used with no scene at all. Probe counts how often an instance is set
 * up, which shows whether a call made a new instance or reused the old one. The tests build the
 * engine themselves, because having a scene or not changes what Instance does.
 */
#include "game/utils/Singleton.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Each test uses its own type, so class-wide state never leaks between tests.
template <int N> class Probe : public Singleton<Probe<N>> {
  public:
    // Runs once for an object that becomes the instance; a duplicate that wakes later does not add
    // to the count.
    void AfterInitInstance() override { ++initCount; }
    static inline int initCount = 0;
};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
    // Empty until a test calls emplace, so a test can also run before a scene exists or end one
    // halfway.
    std::optional<engine::Engine> engine_;
};

const char* kMoreThanOne =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the "
    "scene might fix it.";

} // namespace

TEST_F(SingletonTest, CreatedInTheSceneOnFirstUse) {
    using P = Probe<1>;
    engine_.emplace();
    P* p = P::Instance();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->gameObject(), nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(p->gameObject()->name.rfind("(singleton) ", 0), 0u) << p->gameObject()->name;
    EXPECT_EQ(P::Instance(), p);
    EXPECT_EQ(P::initCount, 1);
    EXPECT_EQ(engine_->scene().FindObjectsOfType<P>().size(), 1u);
}

TEST_F(SingletonTest, AdoptsTheSceneComponentWhenItWakes) {
    using P = Probe<2>;
    engine_.emplace();
    engine::GameObject* go = engine::GameObject::Create("LocalizationControl");
    P* own = go->AddComponent<P>();
    EXPECT_EQ(P::Instance(), own);
    EXPECT_EQ(P::initCount, 1);
    // Still one object: Instance took the existing component and created no holder of its own.
    EXPECT_EQ(engine_->scene().objectCount(), 1u);
}

TEST_F(SingletonTest, FindsASleepingComponentAndSetsItUp) {
    using P = Probe<3>;
    engine_.emplace();
    engine::GameObject* go = engine::GameObject::Create("Holder");
    go->SetActive(false);
    P* own = go->AddComponent<P>(); // no Awake while inactive
    EXPECT_EQ(P::initCount, 0);
    // Not found while inactive: the scene gets a new one, as on first use.
    P* p = P::Instance();
    EXPECT_NE(p, own);
    EXPECT_EQ(P::initCount, 1);
    // Waking the other one later does not replace the instance.
    go->SetActive(true);
    // The component that woke second stays in the scene but is neither made the instance nor set
    // up, so the count remains 1.
    EXPECT_EQ(P::Instance(), p);
    EXPECT_EQ(P::initCount, 1);
    EXPECT_TRUE(p->IsMoreThanOne());
    EXPECT_TRUE(engine::Log::Contains(kMoreThanOne));
}

TEST_F(SingletonTest, MoreThanOneInTheSceneIsAnError) {
    using P = Probe<4>;
    engine_.emplace();
    P* a = engine::GameObject::Create("A")->AddComponent<P>();
    EXPECT_FALSE(a->IsMoreThanOne());
    // Checked before the second component exists, so the message found later must come from the
    // duplicate.
    EXPECT_FALSE(engine::Log::Contains(kMoreThanOne));
    engine::GameObject::Create("B")->AddComponent<P>();
    EXPECT_EQ(P::Instance(), a);
    EXPECT_TRUE(a->IsMoreThanOne());
    EXPECT_TRUE(engine::Log::Contains(kMoreThanOne));
    EXPECT_EQ(P::initCount, 1);
}

TEST_F(SingletonTest, NoneAfterTheInstanceIsDestroyed) {
    using P = Probe<5>;
    engine_.emplace();
    P* p = P::Instance();
    // Destroyed at once, so the next call already meets a missing instance.
    engine::Object::DestroyImmediate(p->gameObject());
    // Once its instance is destroyed, the class returns null and logs the reason instead of making
    // another.
    EXPECT_EQ(P::Instance(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("[Singleton] Instance '" + engine::ComponentType::Of<P>().name +
                                      "' already destroyed on application quit. Won't create again - "
                                      "returning null."));
    // A later scene in the same process (tests, tools) can have its own after a reset.
    engine_.reset();
    // Comes after the old engine is gone and before the new one is used; without it Instance would
    // go on returning null.
    P::ResetAfterQuit();
    engine_.emplace();
    EXPECT_NE(P::Instance(), nullptr);
    // One setup for the first instance and one for its successor.
    EXPECT_EQ(P::initCount, 2);
}

TEST_F(SingletonTest, WithoutASceneADetachedInstanceAnswersUntilASceneWantsOne) {
    using P = Probe<6>;
    // No engine has been created here, so the instance has no game object.
    P* detached = P::Instance();
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(detached->gameObject(), nullptr);
    EXPECT_EQ(P::Instance(), detached);
    EXPECT_EQ(P::initCount, 1);

    engine_.emplace();
    P* inScene = P::Instance();
    ASSERT_NE(inScene, nullptr);
    // After the scene takes over, the old pointer is only compared, not dereferenced.
    EXPECT_NE(inScene, detached);
    EXPECT_NE(inScene->gameObject(), nullptr);
    // The scene's instance is set up afresh, so the hook has now run for both.
    EXPECT_EQ(P::initCount, 2);
}
