#pragma once

namespace engine {
// Shapes a 0..1 parameter before a curve is evaluated.
enum class EasingType : int {
    Step = 0,
    Linear = 1,
    Sine = 2,
    Quadratic = 3,
    Cubic = 4,
    Quartic = 5,
    Quintic = 6,
};

} // namespace engine
