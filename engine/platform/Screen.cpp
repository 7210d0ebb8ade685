#include "engine/platform/Screen.h"

namespace engine {

ScreenInfo& Screen::info() {
    static ScreenInfo screen;
    return screen;
}

} // namespace engine
