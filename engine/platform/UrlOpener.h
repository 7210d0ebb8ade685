#pragma once
// Opens a web address in the desktop's browser: `xdg-open <address>`, started with an argument
// vector (never through a shell), in the browser page's own window on the web build.
//
// Only absolute http:// and https:// addresses with a host are accepted: no other scheme (file:,
// javascript:, a local path) and no space or control character, so what reaches the opener is
// always one web address. A refused address is logged and Open returns false.
//
// Until a program turns the desktop opener on (the window does, for a player), addresses are only
// recorded: tests, the headless runner and bots never start a browser. Recorded addresses can be
// read back and cleared.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class UrlOpener {
  public:
    // True when the address was accepted and handed on (recorded or given to the opener); it says
    // nothing of whether a browser showed it.
    static bool Open(const std::string& url);
    static bool IsWebAddress(std::string_view url);

    // The window turns this on; off (the default) records instead of opening.
    static void UseDesktop(bool on);
    static bool UsesDesktop();

    // Every address accepted since the last clear, in order (also those given to the desktop).
    static const std::vector<std::string>& Opened();
    static void ClearOpened();

  private:
    static bool Launch(const std::string& url);
};

} // namespace engine
