#pragma once
// Sends one mail through an SMTP server with TLS required (STARTTLS on port 587, the server's
// certificate checked), through libcurl. It refuses to start when the settings turn TLS off, when
// they are incomplete, or when the build has no libcurl with TLS: `Ready()` is false and
// `Problem()` says why. Neither the host nor the account ever appears in what it logs or returns.
#include "game/services/mail/MailSettings.h"

#include <string>

class MailSender {
  public:
    explicit MailSender(MailSettings settings);

    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }

    // Blocks until the server answers (or a 20 s time-out). False with `error` on failure.
    bool Send(const std::string& iSubject, const std::string& iBody, std::string& error) const;

    // The message as sent (headers and body), for tests.
    std::string Message(const std::string& iSubject, const std::string& iBody) const;

  private:
    MailSettings settings_;
    std::string problem_;
};
