#pragma once
// Where error mail goes: the SMTP server, the account and the recipient. Read from the environment
// (VELDARO_MAIL_HOST, _PORT, _USER, _PASSWORD, _FROM, _TO, _TLS), else from the settings file named
// by VELDARO_MAIL_SETTINGS, else $XDG_CONFIG_HOME/veldaro/mail.json (~/.config/veldaro/mail.json):
//   {"host": "...", "port": 587, "user": "...", "password": "...", "from": "...", "to": "...", "tls": true}
// Nothing of it is ever logged or shown; `Describe()` names only what is missing.
#include <optional>
#include <string>

struct MailSettings {
    std::string host;
    int port = 587;
    std::string user;
    std::string password;
    std::string from;
    std::string to;
    bool tls = true; // false is refused by MailSender

    // The settings, or nothing with `problem` saying why (without any of the values).
    static std::optional<MailSettings> Load(std::string& problem);
    static std::optional<MailSettings> FromJsonText(const std::string& text, std::string& problem);
    // Empty when complete, else what is missing.
    std::string Missing() const;
};
