#pragma once
// The active character's avatar picture on a menu plate: cross-fades to the new picture whenever
// the shown character changes.
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"

class Core_CharacteReaderSc;

class Menu_AvatarDisplaySc : public engine::Behaviour {
  public:
    std::shared_ptr<engine::Material> myMat;
    Core_CharacteReaderSc* CR = nullptr;
    int CurrentCharacter = -1;
    bool ActiveAnim = false;
    float Blend = 0;
    std::shared_ptr<engine::Texture> trgTex;

    void Start() override;
    void Update() override;
    void AnimateTo(std::shared_ptr<engine::Texture> texture);
    void ChangeTo(std::shared_ptr<engine::Texture> texture);

    static void Describe(engine::TypeBuilder&) {}
};
