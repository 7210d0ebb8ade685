#pragma once
// What the runner shows and plays. The runner's movement and death halves tell every presentation
// event to one RunnerPresentation on the body object ("CharacterSubController"); the character
// body, the sound and the effects attach to it as presenters and override what they present.
//
// RunnerPresenter itself is the null presenter: every event does nothing, and None() is the shared
// one the runner talks to while it has no body. Events carry no game rule: the runner decides and
// then tells; no presenter changes the run.
#include <vector>

class RunnerPresentation;
namespace engine {
class Transform;
}

enum class CrushKind {
    Front, // ran into something
    Back,  // knocked backwards (a slide obstacle, a rail crush)
    Fall,  // fell off the track
};

class RunnerPresenter {
  public:
    RunnerPresenter() = default;
    RunnerPresenter(const RunnerPresenter&) = delete;
    RunnerPresenter& operator=(const RunnerPresenter&) = delete;
    virtual ~RunnerPresenter();

    static RunnerPresenter& None();

    // Menu and run.
    virtual void OnGameStart() {}      // the scene is ready; the runner stands in its menu pose
    virtual void OnCharacterShown() {} // the chosen character is brought on in the menu
    // A character's models were loaded (the beast model may be null).
    virtual void OnModelsLoaded(engine::Transform* /*character*/, engine::Transform* /*morph*/) {}
    virtual void OnSpawn() {} // a bought run starts: the runner springs up from the altar
    virtual void OnRunStart() {}
    virtual void OnRunEnd() {}

    // Movement.
    virtual void OnJump() {}
    virtual void OnLand() {}
    virtual void OnSlide(float /*seconds*/) {}
    virtual void OnSlideEnd() {}
    virtual void OnTurn(int /*side: 1 left, 2 right*/) {}
    virtual void OnLaneChange(float /*targetZ*/) {}
    virtual void OnSurface(int /*zone of the tile under the runner*/) {}
    virtual void OnBodyPitch(float /*degrees, on sloped tiles*/) {}
    virtual void OnShadowBlend(float /*0 far above the ground .. 1 on it*/) {}

    // Failure: a stumble, a crush, and the death that follows a crush.
    virtual void OnStumble() {}
    virtual void OnCrush(CrushKind) {}
    virtual void OnDeath(int /*TriggerType*/, bool /*caughtWhileStumbling*/) {}

    // Beast form.
    virtual void OnMorphStart() {}
    virtual void OnMorphEnd() {}

    // Resurrection: the runner waits while any presenter holds it, then is placed on the rebuilt
    // track and told OnResurrected.
    virtual void OnResurrectionStart() {}
    virtual bool HoldsResurrection() const { return false; }
    virtual void OnResurrected() {}

  private:
    friend class RunnerPresentation;
    RunnerPresentation* attachedTo_ = nullptr;
};
