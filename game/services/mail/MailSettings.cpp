/*
 * Fills a MailSettings from one of two sources and does not mix their fields. A non-empty
 * VELDARO_MAIL_HOST makes Load take the values from the environment; otherwise SettingsFile gives
 * a path and FromJsonText parses what is there. Neither checks that the result is complete: a
 * field not given keeps its default, and the caller has to ask Missing.
 */
#include "game/services/mail/MailSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

// A variable set to an empty string counts as unset, so an empty VELDARO_MAIL_HOST still leads to
// the file.
const char* Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// Any other word counts as true, so a misspelt "flase" leaves TLS on.
bool IsFalse(std::string v) {
    for (char& c : v)
        c = (char)std::tolower((unsigned char)c);
    return v == "0" || v == "false" || v == "no" || v == "off" || v == "none";
}

// Takes the first variable that is set without looking whether the file exists, so a wrong
// VELDARO_MAIL_SETTINGS does not fall back to the next place. A relative XDG_CONFIG_HOME is passed
// over.
std::filesystem::path SettingsFile() {
    if (const char* f = Env("VELDARO_MAIL_SETTINGS")) return f;
    if (const char* xdg = Env("XDG_CONFIG_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "veldaro" / "mail.json";
    if (const char* home = Env("HOME"))
        return std::filesystem::path(home) / ".config" / "veldaro" / "mail.json";
    return {};
}

} // namespace

// Joins the gaps with commas: no user and port 0 give "user, a valid port".
std::string MailSettings::Missing() const {
    std::string missing;
    auto need = [&](const std::string& v, const char* what) {
        if (v.empty()) missing += (missing.empty() ? "" : ", ") + std::string(what);
    };
    need(host, "host");
    need(user, "user");
    need(password, "password");
    need(from, "sender");
    need(to, "recipient");
    if (port < 1 || port > 65535) missing += (missing.empty() ? "" : ", ") + std::string("a valid port");
    return missing;
}

std::optional<MailSettings> MailSettings::FromJsonText(const std::string& text, std::string& problem) {
    // The false turns exceptions off: broken text gives a discarded value, which is not an object
    // and so fails the same test.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) {
        problem = "the mail settings file is not a JSON object";
        return std::nullopt;
    }
    MailSettings s;
    // A missing key or a value of another type leaves the default.
    auto str = [&](const char* key, std::string& out) {
        if (j.contains(key) && j[key].is_string()) out = j[key].get<std::string>();
    };
    str("host", s.host);
    str("user", s.user);
    str("password", s.password);
    str("from", s.from);
    str("to", s.to);
    if (j.contains("port") && j["port"].is_number_integer()) s.port = j["port"].get<int>();
    if (j.contains("tls")) {
        const auto& t = j["tls"];
        if (t.is_boolean()) s.tls = t.get<bool>();
        if (t.is_string()) s.tls = !IsFalse(t.get<std::string>());
    }
    return s;
}

std::optional<MailSettings> MailSettings::Load(std::string& problem) {
    if (Env("VELDARO_MAIL_HOST")) {
        MailSettings s;
        s.host = Env("VELDARO_MAIL_HOST");
        // Text without leading digits becomes 0, which Missing then reports as no valid port.
        if (const char* v = Env("VELDARO_MAIL_PORT")) s.port = std::atoi(v);
        if (const char* v = Env("VELDARO_MAIL_USER")) s.user = v;
        if (const char* v = Env("VELDARO_MAIL_PASSWORD")) s.password = v;
        if (const char* v = Env("VELDARO_MAIL_FROM")) s.from = v;
        if (const char* v = Env("VELDARO_MAIL_TO")) s.to = v;
        if (const char* v = Env("VELDARO_MAIL_TLS")) s.tls = !IsFalse(v);
        return s;
    }
    const std::filesystem::path file = SettingsFile();
    std::ifstream in(file);
    if (file.empty() || !in) {
        problem = "no mail settings (VELDARO_MAIL_HOST or a mail settings file)";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return FromJsonText(text.str(), problem);
}
