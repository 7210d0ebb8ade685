#pragma once
// One frame of the intro's picture sequence: where it sits, when it starts, how far it slides and
// how strongly it shows. A plain record; the intro moves it.
#include <memory>

namespace engine {
class Material;
class Transform;
} // namespace engine

struct FrameAnimation {
    engine::Transform* FrameTr = nullptr;
    float StartTime = 0;
    float Xpos = 0;
    float Blend = 0;
    std::shared_ptr<engine::Material> FrameMat;
};
