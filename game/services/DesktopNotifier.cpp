#include "game/services/DesktopNotifier.h"

#include "engine/core/Log.h"

#include <cstdlib>

#if defined(VELDARO_HAVE_LIBNOTIFY)
#include <libnotify/notify.h>
#endif

namespace DesktopNotifier {

namespace {
void Unavailable(const char* why) {
    static bool said = false;
    if (!said) engine::Log::Info(std::string("DesktopNotifier: desktop notifications unavailable: ") + why);
    said = true;
}
} // namespace

bool Available() {
#if defined(VELDARO_HAVE_LIBNOTIFY)
    // Without a session bus libnotify would try to start one; there is no desktop to show on.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return bus && *bus;
#else
    return false;
#endif
}

bool Show(const std::string& title, const std::string& text) {
#if defined(VELDARO_HAVE_LIBNOTIFY)
    if (!Available()) {
        Unavailable("no session bus");
        return false;
    }
    if (!notify_is_initted() && !notify_init("Veldaro")) {
        Unavailable("the notification service did not answer");
        return false;
    }
    // Title and text are handed over as data: nothing here is ever run or parsed by a shell.
    NotifyNotification* n = notify_notification_new(title.c_str(), text.c_str(), "veldaro");
    GError* error = nullptr;
    const bool shown = notify_notification_show(n, &error);
    if (error) {
        Unavailable(error->message);
        g_error_free(error);
    }
    g_object_unref(G_OBJECT(n));
    return shown;
#else
    (void)title;
    (void)text;
    Unavailable("built without libnotify");
    return false;
#endif
}

} // namespace DesktopNotifier
