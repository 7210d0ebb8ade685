/*
 * Builds a plain-text mail and passes it to libcurl. The constructor settles once whether sending
 * is possible and leaves the reason in problem_; an empty problem_ is what Ready() tests, so Send
 * returns that reason before it opens any connection. Message joins headers and body into one
 * string, and Send lets libcurl pull that string through ReadChunk, with an Upload as the read
 * position. Without VELDARO_HAVE_CURL each path of the constructor sets a problem, so Send then
 * fails with that text.
 */
#include "game/services/mail/MailSender.h"

#include <algorithm>
#include <cstring>

#if defined(VELDARO_HAVE_CURL)
#include <curl/curl.h>
#endif

MailSender::MailSender(MailSettings settings) : settings_(std::move(settings)) {
    // Checks stop at the first failure, so problem_ holds one reason even when several apply.
    if (!settings_.tls) {
        problem_ = "TLS is required for error mail; the settings turn it off, so mail is not started";
        return;
    }
    if (const std::string missing = settings_.Missing(); !missing.empty()) {
        problem_ = "the mail settings lack " + missing;
        return;
    }
#if defined(VELDARO_HAVE_CURL)
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (!info || !(info->features & CURL_VERSION_SSL)) problem_ = "libcurl has no TLS; mail is not started";
#else
    problem_ = "built without libcurl; mail is unavailable";
#endif
}

namespace {
// Header values never carry a line break of their own (a subject with one would add headers).
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\r', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s;
}
} // namespace

std::string MailSender::Message(const std::string& iSubject, const std::string& iBody) const {
    std::string body;
    // Lines end in CRLF, and a line of a lone dot would end the message early.
    std::size_t start = 0;
    // With <= the loop still runs when start equals the size: an empty body gives one empty line,
    // and "a\n" gives "a" and an empty line. For "a\nb" start goes 0, 2, 4 and stops past size 3.
    while (start <= iBody.size()) {
        std::size_t end = iBody.find('\n', start);
        if (end == std::string::npos) end = iBody.size();
        std::string line = iBody.substr(start, end - start);
        // Drops the CR of a body that already has CRLF, or the line would end in two CRs.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '.') line.insert(line.begin(), '.');
        body += line + "\r\n";
        start = end + 1;
    }
    return "From: <" + OneLine(settings_.from) + ">\r\nTo: <" + OneLine(settings_.to) +
           ">\r\nSubject: " + OneLine(iSubject) + "\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" +
           body;
}

#if defined(VELDARO_HAVE_CURL)
namespace {
// Borrows the message, which must outlive the transfer; at counts the bytes already handed over.
struct Upload {
    const std::string* data;
    std::size_t at = 0;
};
// Copies at most size * n bytes per call and moves the position on. A 100-byte message with a
// 64-byte buffer goes out as 64, then 36, then 0, and the 0 tells libcurl that the upload is
// complete.
std::size_t ReadChunk(char* out, std::size_t size, std::size_t n, void* user) {
    auto* u = static_cast<Upload*>(user);
    const std::size_t left = u->data->size() - u->at;
    const std::size_t take = std::min(left, size * n);
    std::memcpy(out, u->data->data() + u->at, take);
    u->at += take;
    return take;
}
} // namespace
#endif

bool MailSender::Send(const std::string& iSubject, const std::string& iBody, std::string& error) const {
    if (!Ready()) {
        error = problem_;
        return false;
    }
#if defined(VELDARO_HAVE_CURL)
    CURL* curl = curl_easy_init();
    if (!curl) {
        error = "libcurl could not start";
        return false;
    }
    const std::string url = "smtp://" + settings_.host + ":" + std::to_string(settings_.port);
    const std::string message = Message(iSubject, iBody);
    const std::string from = "<" + settings_.from + ">";
    const std::string to = "<" + settings_.to + ">";
    curl_slist* rcpt = curl_slist_append(nullptr, to.c_str());
    Upload upload{&message};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, (long)CURLUSESSL_ALL); // STARTTLS or nothing
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes libcurl match the certificate's name against the host; VERIFYPEER alone
    // checks just who signed it.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_USERNAME, settings_.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, settings_.password.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    // libcurl keeps the pointer and does not copy the list, so it is freed after the transfer.
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadChunk);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Keeps libcurl from using signals for its time-outs, which matters in a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
    // This limit covers the whole transfer, so the 10 seconds for connecting are part of these 20.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    const CURLcode code = curl_easy_perform(curl);
    curl_slist_free_all(rcpt);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        // curl's fixed text for the code: it names neither the server nor the account.
        error = std::string("the mail was not sent: ") + curl_easy_strerror(code);
        return false;
    }
    return true;
#else
    (void)iSubject;
    (void)iBody;
    error = problem_;
    return false;
#endif
}
