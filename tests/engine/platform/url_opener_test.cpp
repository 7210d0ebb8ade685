// The URL opener hands on web addresses only, and starts the desktop's opener with the address as
// one argument (no shell between them).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using engine::UrlOpener;

namespace {
struct Case {
    const char* url;
    bool accepted;
};

// The refused rows cover a missing or foreign scheme, an address without a host, a leading dash,
// and spaces, control characters or bytes outside ASCII. The scheme may be in capitals.
const Case kCases[] = {
    {"https://veldaro.example/online", true},
    {"http://veldaro.example", true},
    {"HTTPS://veldaro.example/a?b=c#d", true},
    {"https://user@veldaro.example:8080/x", true},
    {"https://veldaro.example/$(touch%20x);rm", true}, // odd, but only ever an argument
    {"", false},
    {"veldaro.example", false},
    {"file:///etc/passwd", false},
    {"javascript:alert(1)", false},
    {"market://details?id=com.veldaro.online", false},
    {"ftp://veldaro.example", false},
    {"https://", false},
    {"https:///path", false},
    {"https://?q", false},
    {"https://:80", false},
    {"-https://veldaro.example", false},
    {"https://veldaro.example/a b", false},
    {"https://veldaro.example/\n--new-window", false},
    {"https://veldaro.example/\t", false},
    {"https://veldaro.example/\xc3\xa9", false},
};
} // namespace

TEST(UrlOpener, OnlyHttpAndHttpsAddressesAreHandedOnAndRecordedWithoutTheDesktop) {
    engine::Log::SetEcho(false);
    // With the desktop off, an accepted address is just recorded, so the test starts no browser.
    UrlOpener::UseDesktop(false);
    for (const Case& c : kCases) {
        // Cleared for each row, so the size checked below is 1 or 0 for this address alone.
        UrlOpener::ClearOpened();
        EXPECT_EQ(UrlOpener::IsWebAddress(c.url), c.accepted) << c.url;
        EXPECT_EQ(UrlOpener::Open(c.url), c.accepted) << c.url;
        EXPECT_EQ(UrlOpener::Opened().size(), c.accepted ? 1u : 0u) << c.url;
    }
    // This address has nothing wrong but its length: 24 characters and 2100 more.
    EXPECT_FALSE(UrlOpener::IsWebAddress("https://veldaro.example/" + std::string(2100, 'a')));
    UrlOpener::ClearOpened();
}

TEST(UrlOpener, TheDesktopOpenerGetsTheAddressAsItsOneArgument) {
    engine::Log::SetEcho(false);
    // A stand-in xdg-open first on the PATH writes the arguments it was given, one a line.
    const fs::path dir = fs::temp_directory_path() / ("veldaro_url_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "args.txt";
    {
        // The inner block closes the stream, so the script is completely written before anything
        // runs it.
        std::ofstream s(dir / "xdg-open");
        // The script writes under a temporary name and renames at the end, so the waiting loop
        // below cannot see a half-written args.txt.
        s << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string() << ".tmp'\n"
          << "mv '" << out.string() << ".tmp' '" << out.string() << "'\n";
    }
    // The script needs the execute permission to be found and started through the PATH.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied into a string because the setenv below may invalidate the pointer from getenv.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

    // Dollar sign, brackets, semicolon, ampersand and backquotes all mean something to a shell, so
    // an address that arrives unchanged on one line was not interpreted or split.
    const std::string url = "https://veldaro.example/$(touch%20pwned);x=1&y=`id`";
    UrlOpener::UseDesktop(true);
    EXPECT_TRUE(UrlOpener::Open(url));
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd"));
    UrlOpener::UseDesktop(false);
    ::setenv("PATH", oldPath.c_str(), 1);

    // The opener may still be running when Open returns, so this waits for its file, for about two
    // seconds at most (200 times 10 ms).
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), url + "\n");
    EXPECT_FALSE(fs::exists("pwned"));
    UrlOpener::ClearOpened();
    fs::remove_all(dir);
}
