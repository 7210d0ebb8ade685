#pragma once
// A decorative stream of souls: ten copies of a soul (the object's children, or copies of the
// first) ride a curve through the object's points, evenly spaced, each advancing a tenth of the
// curve per second and starting over at the end; each faces "Main Camera", rolled by its own angle.
#include <array>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

class CoinsBuffFx : public engine::Behaviour {
  public:
    static constexpr int Count = 10;
    std::vector<engine::Vector3> Points; // in the object's own frame
    engine::Transform* Soul = nullptr;   // the soul to copy; the first child when unset

    std::array<engine::Transform*, Count> Souls{};
    std::array<float, Count> Param{};
    std::array<float, Count> Roll{};

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    std::vector<engine::Vector3> world_; // the points this frame, kept between frames
    engine::Transform* camera_ = nullptr;
};
