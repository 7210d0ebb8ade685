#pragma once
// Rectangle, (x, y) at the bottom-left; normalised or in pixels depending on use.
namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

} // namespace engine
