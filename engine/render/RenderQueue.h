#pragma once
// Named render queues. Lower values draw first; up to GeometryLast the queue counts as opaque and
// is drawn front to back, above it back to front.
namespace engine {

struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int GeometryLast = 2500;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
    static constexpr int Min = 0;
    static constexpr int Max = 5000;
    // Material value meaning "use the shader's queue".
    static constexpr int FromShader = -1;

    static constexpr bool IsTransparent(int queue) { return queue > GeometryLast; }
};

} // namespace engine
