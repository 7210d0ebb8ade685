#pragma once
// One model of "Characters/" on a plain stage, framed by the view camera: the whole figure ("full")
// or its head and shoulders ("avatar"). The avatar pictures and the contact sheets are shots of it
// (tools/characters/make_avatars.sh); the program's --preview-* flags choose what it shows.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Camera;
}

class Core_ModelPreviewSc : public engine::Behaviour {
  public:
    std::string Model = "Wolf";
    std::string View = "full"; // "full" or "avatar"
    std::string Clip;          // a clip to pose the model with; empty: the model's own first pose
    float ClipTime = 0;        // seconds into that clip
    float Yaw = 200;           // the model's heading; 180 faces the camera
    engine::Camera* ViewCamera = nullptr;
    engine::Color Background{0, 0, 0, 0}; // the camera's clear colour when not transparent

    void Start() override;
    engine::GameObject* Shown() const { return shown_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void Pose();
    engine::GameObject* shown_ = nullptr;
};
