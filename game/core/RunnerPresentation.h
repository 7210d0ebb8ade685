#pragma once
// The runner's presentation hub, a component on the runner's body object: the runner tells it every
// presentation event and it passes each to the attached presenters in the order they attached.
// Presenters attach themselves (usually in Awake) and detach when they go; a presenter destroyed
// while attached detaches on its own.
//
// The hub is made on the body object when first asked for, so scenes need not declare it.
#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"

#include <vector>

namespace engine {
class GameObject;
}

class RunnerPresentation : public engine::Behaviour, public RunnerPresenter {
  public:
    ~RunnerPresentation() override;

    // The hub on this body object, added when missing.
    static RunnerPresentation& Of(engine::GameObject& body);
    // The hub of the active scene's runner body; null when the scene has no body.
    static RunnerPresentation* OfScene();

    void Attach(RunnerPresenter& p);
    void Detach(RunnerPresenter& p);
    int PresenterCount() const { return static_cast<int>(presenters_.size()); }

    void OnGameStart() override;
    void OnCharacterShown() override;
    void OnModelsLoaded(engine::Transform* character, engine::Transform* morph) override;
    void OnSpawn() override;
    void OnRunStart() override;
    void OnRunEnd() override;
    void OnJump() override;
    void OnLand() override;
    void OnSlide(float seconds) override;
    void OnSlideEnd() override;
    void OnTurn(int side) override;
    void OnLaneChange(float targetZ) override;
    void OnSurface(int zone) override;
    void OnBodyPitch(float degrees) override;
    void OnShadowBlend(float blend) override;
    void OnStumble() override;
    void OnCrush(CrushKind kind) override;
    void OnDeath(int type, bool caughtWhileStumbling) override;
    void OnMorphStart() override;
    void OnMorphEnd() override;
    void OnResurrectionStart() override;
    bool HoldsResurrection() const override;
    void OnResurrected() override;

  private:
    template <class F> void Tell(F f);
    std::vector<RunnerPresenter*> presenters_;
};
