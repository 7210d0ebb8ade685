/*
 * Turns the platform's safe area into the rectangle used for fitting and tells the listeners when
 * its position or size differs from the last one seen.
 */
#include "game/screens/SafeArea.h"

#include "engine/platform/Screen.h"

REGISTER_COMPONENT(SafeArea);

engine::Rect SafeArea::GetSafeArea() const {
    engine::Rect r = engine::Screen::safeArea();
    if (!ConformX) {
        r.x = 0;
        r.width = static_cast<float>(engine::Screen::width());
    }
    if (!ConformY) {
        r.y = 0;
        r.height = static_cast<float>(engine::Screen::height());
    }
    return r;
}

void SafeArea::Refresh() {
    const engine::Rect r = GetSafeArea();
    if (r.x == LastSafeArea.x && r.y == LastSafeArea.y && r.width == LastSafeArea.width &&
        r.height == LastSafeArea.height)
        return;
    // Stored before the listeners run, so one that reads LastSafeArea already sees the new
    // rectangle.
    LastSafeArea = r;
    for (const auto& listener : SafeAreaChanged)
        if (listener) listener(r);
}
