#pragma once
// Debug builds only: every error the log takes is collected ("TimeSinceStart: ", the real time,
// the message) and mailed with the subject "Veldaro Exception Message" through MailSender, on a
// thread of its own so a slow server never holds a frame. Mails go out at most every
// `MinSecondsBetweenMails`, so an error repeated every frame makes one mail, not sixty a second.
// In release builds, or without working mail settings, it does nothing beyond saying so once.
#include "engine/scene/Behaviour.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MailSender;

class ExceptionTracker : public engine::Behaviour {
  public:
    static constexpr const char* kSubject = "Veldaro Exception Message";
    float MinSecondsBetweenMails = 60;

    // Compiled in a debug build.
    static constexpr bool kDebugBuild =
#if defined(VELDARO_DEBUG_BUILD)
        true;
#else
        false;
#endif

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // For tests: the sender to use (a debug build is assumed); null keeps the tracker off.
    void UseSender(std::unique_ptr<MailSender> sender);
    bool Active() const {
        return sender_ != nullptr;
    }
    int MailsQueued() const {
        return queued_;
    }
    // Waits until every queued mail was tried (tests).
    void Drain();

    static void Describe(engine::TypeBuilder& t) {
        t.Field("MinSecondsBetweenMails", &ExceptionTracker::MinSecondsBetweenMails);
    }

  private:
    void Collect();
    void Worker();

    std::unique_ptr<MailSender> sender_;
    std::vector<std::string> entries_;
    std::size_t seenErrors_ = 0;
    float lastMail_ = -1e9f;
    int queued_ = 0;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> outbox_;
    bool busy_ = false;
    std::string pendingWarning_; // the worker's last failure, logged on the game thread
    bool stop_ = false;
    std::thread worker_;
};
