#pragma once
// A flipbook (torch flames): shows the frames of TextureSequence one after another as the
// material's "_MainTex", one every FrameStep seconds, wrapping; each flame starts at its own
// random frame so torches side by side do not flicker in step.
#include <memory>
#include <vector>

#include "engine/render/RenderAssets.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
class Texture;
} // namespace engine

class FireFxSc : public engine::Behaviour {
  public:
    std::vector<std::string> TextureSequence; // texture resource paths
    float FrameStep = 0.08f;

    int Frame = 0;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    std::vector<std::shared_ptr<engine::Texture>> frames_;
    std::shared_ptr<engine::Material> mat_;
    float clock_ = 0;
};
