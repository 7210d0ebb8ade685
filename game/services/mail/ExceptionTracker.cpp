/*
 * Gathers new log errors on the game thread, joins them into one text and hands it to a worker
 * thread that sends it as mail. Update does the gathering and the timing; the outbox, the busy and
 * stop flags and the last failure are shared with the worker under one mutex. The worker does not
 * touch the log: it leaves its failure for Update to write. OnDestroy must stop and join the
 * worker before the object goes away.
 */
#include "game/services/mail/ExceptionTracker.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/mail/MailSender.h"

REGISTER_COMPONENT(ExceptionTracker);

void ExceptionTracker::Awake() {
    // Errors logged before this point count as seen and are not mailed.
    seenErrors_ = engine::Log::ErrorCount();
    if (!kDebugBuild) return;
    std::string problem;
    auto settings = MailSettings::Load(problem);
    if (!settings) {
        engine::Log::Info("ExceptionTracker: error mail unavailable: " + problem);
        return;
    }
    auto sender = std::make_unique<MailSender>(std::move(*settings));
    if (!sender->Ready()) {
        engine::Log::Warning("ExceptionTracker: error mail unavailable: " + sender->Problem());
        return;
    }
    UseSender(std::move(sender));
}

void ExceptionTracker::UseSender(std::unique_ptr<MailSender> sender) {
    sender_ = std::move(sender);
    seenErrors_ = engine::Log::ErrorCount();
    // A second call changes the sender but starts no second thread, and a null sender starts none.
    if (sender_ && !worker_.joinable()) worker_ = std::thread(&ExceptionTracker::Worker, this);
}

void ExceptionTracker::Collect() {
    const std::size_t errors = engine::Log::ErrorCount();
    if (errors < seenErrors_) seenErrors_ = 0; // the log was cleared
    // With 7 errors now and 4 seen, 3 are fresh. The walk back from the end of the log stops after
    // 3 error entries, or earlier if the log holds fewer.
    std::size_t fresh = errors - seenErrors_;
    seenErrors_ = errors;
    if (fresh == 0) return;
    // The newest errors are at the end of the kept entries.
    const auto& all = engine::Log::Entries();
    std::vector<const engine::LogEntry*> found;
    for (auto it = all.rbegin(); it != all.rend() && found.size() < fresh; ++it)
        if (it->level == engine::LogLevel::Error) found.push_back(&*it);
    // They were found newest first, so this second reversal puts them back in the order they were
    // logged. The time written is that of collecting.
    for (auto it = found.rbegin(); it != found.rend(); ++it)
        entries_.push_back("TimeSinceStart: " + engine::ToString(engine::Time::realtimeSinceStartup()) +
                           "\n" + (*it)->message + "\n" + "\n\n");
}

void ExceptionTracker::Update() {
    if (!sender_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!pendingWarning_.empty()) engine::Log::Warning("ExceptionTracker: " + pendingWarning_);
        pendingWarning_.clear();
    }
    Collect();
    const float now = engine::Time::realtimeSinceStartup();
    // Errors held back here stay in entries_ for the next mail. After a mail at 100 seconds,
    // errors at 110 and 130 go out together at 160. The first mail has no wait, since lastMail_
    // starts far in the past.
    if (entries_.empty() || now - lastMail_ < MinSecondsBetweenMails) return;
    std::string body;
    for (const std::string& e : entries_)
        body += e;
    entries_.clear();
    lastMail_ = now;
    // Must come before the move below, which gives the text away to the outbox.
    AnaliticsProxy::SendExceptionMessage(body);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        outbox_.push_back(std::move(body));
        ++queued_;
    }
    wake_.notify_one();
}

void ExceptionTracker::Worker() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !outbox_.empty(); });
        if (stop_) return; // quitting: what is not sent yet is not worth holding the exit for
        std::string body = std::move(outbox_.front());
        outbox_.pop_front();
        // The outbox may already be empty while the mail is still being sent; this flag is what
        // makes Drain wait for it.
        busy_ = true;
        // The lock is released while sending, so a slow server cannot block Update at the mutex.
        lock.unlock();
        std::string error;
        const bool sent = sender_->Send(kSubject, body, error);
        lock.lock();
        busy_ = false;
        // A warning, not an error: a failed mail must not make the next mail.
        if (!sent) pendingWarning_ = error;
        // Wakes Drain, which waits on the same condition variable as this thread.
        wake_.notify_all();
    }
}

void ExceptionTracker::Drain() {
    std::unique_lock<std::mutex> lock(mutex_);
    wake_.wait(lock, [this] { return outbox_.empty() && !busy_; });
}

void ExceptionTracker::OnDestroy() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that the worker cannot miss it between testing its condition and
        // going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    // Waits for a mail that is being sent to finish. The thread uses this object's members, and
    // destroying a std::thread that is still joinable ends the program.
    if (worker_.joinable()) worker_.join();
}
