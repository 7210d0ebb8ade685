/*
 * Sends messages by method name to an object that carries a base and a derived component, then
 * reads their counters to see who received them. Names resolve through each type's Describe, and a
 * component can send on behalf of its whole object. Failed sends are judged by the error log and
 * by counters left at their starting values.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"

using namespace engine;

namespace {

class ServiceA : public Behaviour {
  public:
    int logins = 0;
    // Starts at -1 so that a score that never arrived can be told apart from a real one.
    int lastScore = -1;
    void inBroadcast_Login() { ++logins; }
    void inBroadcast_Score(int score) { lastScore = score; }
    static void Describe(TypeBuilder& t) {
        t.Method("inBroadcast_Login", &ServiceA::inBroadcast_Login);
        t.Method("inBroadcast_Score", &ServiceA::inBroadcast_Score);
    }
};

class ServiceB : public ServiceA {
  public:
    int ownCalls = 0;
    void Own() { ++ownCalls; }
    static void Describe(TypeBuilder& t) {
        // Registers the inherited methods for this type too; the broadcasts sent to b rely on
        // them.
        ServiceA::Describe(t);
        t.Method("Own", &ServiceB::Own);
    }
};

class SendMessageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEcho(false);
        go = engine.scene().CreateGameObject("InAppControl");
        a = go->AddComponent<ServiceA>();
        b = go->AddComponent<ServiceB>();
    }
    Engine engine;
    GameObject* go = nullptr;
    ServiceA* a = nullptr;
    ServiceB* b = nullptr;
};

TEST_F(SendMessageTest, ReachesEveryComponentWithThatMethodEnabledOrNot) {
    b->SetEnabled(false);
    go->SendMessage("inBroadcast_Login");
    EXPECT_EQ(a->logins, 1);
    EXPECT_EQ(b->logins, 1);
    go->SendMessage("inBroadcast_Score", 120);
    EXPECT_EQ(a->lastScore, 120);
    EXPECT_EQ(b->lastScore, 120);
    // Sent through a, whose type has no Own, yet it reaches b on the same object. The component
    // that lacks the method raises no error.
    a->SendMessage("Own");
    EXPECT_EQ(b->ownCalls, 1);
    EXPECT_EQ(Log::ErrorCount(), 0u);
}

TEST_F(SendMessageTest, UnknownNamesAndInactiveObjectsAreIgnoredUnlessAReceiverIsRequired) {
    go->SendMessage("inBroadcast_Unknown");
    EXPECT_EQ(Log::ErrorCount(), 0u);
    go->SendMessage("inBroadcast_Unknown", SendMessageOptions::RequireReceiver);
    EXPECT_TRUE(Log::Contains("SendMessage inBroadcast_Unknown has no receiver!"));

    go->SetActive(false);
    go->SendMessage("inBroadcast_Login");
    EXPECT_EQ(a->logins, 0);
}

TEST_F(SendMessageTest, WrongArgumentTypeIsAnErrorNotACrash) {
    // The text is not converted to an int: the method isn't called and the score stays at -1.
    go->SendMessage("inBroadcast_Score", std::string("12"));
    EXPECT_EQ(a->lastScore, -1);
    EXPECT_GE(Log::ErrorCount(), 1u);
    // An argument for a method that takes none also prevents the call.
    go->SendMessage("inBroadcast_Login", 5);
    EXPECT_EQ(a->logins, 0);
}

TEST_F(SendMessageTest, BroadcastReachesActiveDescendants) {
    GameObject* kid = engine.scene().CreateGameObject("kid", go->transform());
    auto* ka = kid->AddComponent<ServiceA>();
    GameObject* hidden = engine.scene().CreateGameObject("hidden", go->transform());
    auto* ha = hidden->AddComponent<ServiceA>();
    // Hidden by its own flag while its parent stays active, so only this branch is left out of the
    // broadcast.
    hidden->SetActive(false);
    go->BroadcastMessage("inBroadcast_Login");
    EXPECT_EQ(a->logins, 1);
    EXPECT_EQ(ka->logins, 1);
    EXPECT_EQ(ha->logins, 0);
}

} // namespace
