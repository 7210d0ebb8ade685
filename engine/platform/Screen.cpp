/*
 * Holds the one screen state and display request everybody shares.
 */
#include "engine/platform/Screen.h"

namespace engine {

ScreenInfo& Screen::info() {
    static ScreenInfo screen;
    return screen;
}

DisplayRequest& Screen::request() {
    static DisplayRequest request;
    return request;
}

} // namespace engine
