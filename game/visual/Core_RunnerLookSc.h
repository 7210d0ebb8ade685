#pragma once
// The runner's figure: a jointed body (torso, head, arms, legs) from "Visual/Runner", built once
// under this object in both forms, of which one is shown. The joints ("Hips", "Torso", "Head",
// "ArmL", "ArmR", "LegL", "LegR") sit at the shoulders and hips, so turning one swings its limb.
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

class Core_RunnerLookSc : public engine::Behaviour {
  public:
    std::string HumanLook = "Runner_Human";
    std::string BeastLook = "Runner_Beast";
    bool BeastForm = false; // shown form at start

    void Awake() override;
    // Shows the beast figure (true) or the human one.
    void SetBeastForm(bool beast);
    bool IsBeastForm() const { return beastShown_; }
    // A joint of the shown figure by name, or null.
    engine::Transform* Joint(const std::string& name) const;
    engine::GameObject* Figure(bool beast) const { return beast ? beast_ : human_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    engine::GameObject* human_ = nullptr;
    engine::GameObject* beast_ = nullptr;
    bool beastShown_ = false;
};
