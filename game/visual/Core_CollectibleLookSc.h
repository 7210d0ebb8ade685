#pragma once
// Wears a named look from "Visual/Looks" (a soul, a shard, a pick-up) and turns it slowly about
// its up axis when the look asks for a spin. With the player's colour-safe palette it wears the
// look's "_Safe" variant where the library has one (told apart by shape and brightness, not by hue
// alone), and follows the setting when it changes.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Core_CollectibleLookSc : public engine::Behaviour {
  public:
    static constexpr const char* SafeSuffix = "_Safe";
    std::string LookName;

    // The look worn for a name under a palette: the "_Safe" variant when asked for and known.
    static std::string WornLookName(const std::string& lookName, bool colourSafe);

    void Awake() override;
    void Update() override;
    engine::GameObject* LookRoot() const { return root_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void Wear();

    engine::GameObject* root_ = nullptr;
    std::string worn_;
    int paletteSeen_ = -1;
    float spin_ = 0;
};
