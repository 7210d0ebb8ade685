// Error mail: refused without TLS, and the account never shows in anything we print or log.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/services/mail/ExceptionTracker.h"
#include "game/services/mail/MailSender.h"
#include "game/services/mail/MailSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Unusual on purpose: a match in the output can hardly be chance.
constexpr const char* kUser = "tracker-user-7f3a";
constexpr const char* kPassword = "pw-Zq81-never-shown";

// Fills in all that a sender asks for, so a test can spoil one setting and know which one is
// refused. The .invalid domain is reserved, so the addresses can belong to nobody.
MailSettings Complete() {
    MailSettings s;
    s.host = "127.0.0.1";
    s.port = 1; // nothing listens: the connection is refused at once
    s.user = kUser;
    s.password = kPassword;
    s.from = "game@example.invalid";
    s.to = "dev@example.invalid";
    return s;
}

} // namespace

TEST(MailSender, RefusesToStartWithoutTls) {
    struct Case {
        const char* json;
        bool tls;
    } cases[] = {
        {R"({"tls": false})", false},
        {R"({"tls": "off"})", false},
        {R"({"tls": "none"})", false},
        {R"({"tls": true})", true},
        {R"({})", true}, // required unless turned off
    };
    // Parsing accepts settings with TLS off and just records it, also for the words "off" and
    // "none"; the refusal comes later, from the sender.
    for (const auto& c : cases) {
        std::string problem;
        auto s = MailSettings::FromJsonText(c.json, problem);
        ASSERT_TRUE(s) << c.json;
        EXPECT_EQ(s->tls, c.tls) << c.json;
    }
    MailSettings plain = Complete();
    plain.tls = false;
    MailSender sender(plain);
    EXPECT_FALSE(sender.Ready());
    EXPECT_NE(sender.Problem().find("TLS is required"), std::string::npos);
    std::string error;
    // A sender that is not ready fails the call and hands back its standing problem as the error.
    EXPECT_FALSE(sender.Send("s", "b", error));
    EXPECT_EQ(error, sender.Problem());

    MailSender incomplete(MailSettings{});
    EXPECT_FALSE(incomplete.Ready());
    EXPECT_NE(incomplete.Problem().find("host"), std::string::npos);
    std::string problem;
    // Valid JSON but a list where an object is needed, so there are no settings and the problem is
    // filled in.
    EXPECT_FALSE(MailSettings::FromJsonText("[1, 2]", problem));
    EXPECT_FALSE(problem.empty());
}

TEST(MailSender, MessageKeepsHeadersAndBodyApart) {
    MailSender sender(Complete());
    // Carriage return and line feed each become a space, hence the two spaces expected after
    // "Veldaro". In the body a bare line feed becomes the pair that SMTP wants.
    const std::string m = sender.Message("Veldaro\r\nBcc: someone@example.invalid", "one\n.\ntwo");
    EXPECT_EQ(m.find("\r\nBcc:"), std::string::npos) << "a subject never adds a header";
    EXPECT_NE(m.find("Subject: Veldaro  Bcc: someone@example.invalid\r\n"), std::string::npos) << m;
    // SMTP ends a message at a line holding just a dot, so that dot is doubled; the receiving
    // server removes the extra one.
    EXPECT_NE(m.find("\r\n\r\none\r\n..\r\ntwo\r\n"), std::string::npos) << "a lone dot would end the mail";
}

TEST(ExceptionTracker, MailsErrorsWithoutEverPrintingTheAccount) {
    engine::Engine engine;
    engine::Log::Clear();
    // Capturing starts before the tracker exists, so its start-up output is searched too.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto* tracker = engine::GameObject::Create("InAppControl")->AddComponent<ExceptionTracker>();
    tracker->MinSecondsBetweenMails = 0;
    auto sender = std::make_unique<MailSender>(Complete());
    // Asked before the move, which leaves this pointer empty.
    const bool ready = sender->Ready();
    tracker->UseSender(std::move(sender));
    engine::Log::Error("something broke in a test");
    engine.RunFrame();
    const int queued = tracker->MailsQueued();
    // The queue is counted before this, since draining finishes the pending mail.
    tracker->Drain();
    engine.RunFrame(); // the failure is logged on the game thread
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();

    // Without a ready sender there is no delivery to check, but the search for the account below
    // still runs.
    if (ready) {
        EXPECT_EQ(queued, 1);
        EXPECT_TRUE(engine::Log::Contains("ExceptionTracker: the mail was not sent: " +
                                          std::string("Couldn't connect to server")))
            << err;
    }
    std::string logged;
    for (const auto& e : engine::Log::Entries())
        logged += e.message + "\n";
    for (const char* secret : {kUser, kPassword}) {
        EXPECT_EQ(out.find(secret), std::string::npos) << secret;
        EXPECT_EQ(err.find(secret), std::string::npos) << secret;
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(logged.find("127.0.0.1"), std::string::npos) << "nor the server";
}
