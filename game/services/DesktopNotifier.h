#pragma once
// Shows a notification through the desktop's notification service (libnotify over the session's
// D-Bus). Where the build has no libnotify, or no session bus runs (headless, the web), it shows
// nothing and says so once in the log.
#include <string>

namespace DesktopNotifier {

// False when nothing could be shown.
bool Show(const std::string& title, const std::string& text);
bool Available();

} // namespace DesktopNotifier
