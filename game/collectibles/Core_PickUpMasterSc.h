#pragma once
// The one pick-up object of the scene: carries a model per kind (magnet, shield, super run, boost
// bonus, gem), is prepared for a kind, laid on a tile by the soul placement, and applies the kind's
// effect when the runner touches it.
#include "engine/scene/Behaviour.h"

#include <vector>

class Core_BoostDataSc;
class Core_SesStatControlSc;
class Core_TutorialControlSc;
class PickUpFx;

class Core_PickUpMasterSc : public engine::Behaviour {
  public:
    static constexpr float CheckInterval = 0.02f;
    static constexpr float ParkedHeight = -1000;
    static constexpr int Kinds = 5; // 0 magnet, 1 shield, 2 super run, 3 boost bonus, 4 gem

    std::vector<engine::GameObject*> PickTemplateRef; // model templates by kind
    std::vector<engine::GameObject*> MiniPool;        // one instance of each model
    int Mod = 0;
    Core_BoostDataSc* BD = nullptr;
    Core_SesStatControlSc* SSC = nullptr;
    PickUpFx* Pfx = nullptr;
    Core_TutorialControlSc* Tutorial = nullptr;
    // What was collected, by kind, since the scene started (for the headless report).
    std::vector<int> Collected = std::vector<int>(Kinds, 0);

    void Start() override;
    // Once: partners, one instance of each model, the periodic check.
    void Setup();
    bool PrepereSpawn(int _mod);
    void OnTriggerEnter(engine::Collider* other) override;
    // Applies the effect of the current kind (what touching it does).
    void Collect();
    void ResRemove();
    void SlowUpdate();

    static void Describe(engine::TypeBuilder& t);

  private:
    void DetachModel();
    void HideModels();
    engine::GameObject* attached_ = nullptr;
    bool setUp_ = false;
};
