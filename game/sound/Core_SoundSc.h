#pragma once
// The sound data on "SoundControl": every clip the game plays, in four records, and the two music
// clips. It starts the sound manager when the scene starts (the first start switches both sounds
// on), runs its per-frame update, and owns the music fades. It is also the runner's sound
// presenter: the runner's jumps, landings, turns, stumbles, forms, resurrections and the ground
// under it reach the sound manager through the runner's presentation hub.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"
#include "game/sound/SoundRecords.h"

class Core_SoundSc : public engine::Behaviour, public RunnerPresenter {
  public:
    // Starts before the scene control, whose start-up opens the menu with its music.
    static constexpr int ExecutionOrder = -60;

    std::vector<CharacterSound> CharactersSounds; // by a character's SoundGroup
    EnvironmentSound EnvironmentSounds;
    FXSound FXSounds;
    MenuSound MenuSounds;
    SoundClip Music;     // in a run
    SoundClip MusicMenu; // in the menu

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnJump() override;
    void OnLand() override;
    void OnTurn(int side) override;
    void OnSurface(int zone) override;
    void OnStumble() override;
    void OnMorphStart() override;
    void OnMorphEnd() override;
    void OnResurrectionStart() override;

    engine::Routine AnimateMusicVolume();
    engine::Routine AnimateMusicVolumeDown();
    engine::Routine AnimteMenuTransition();
    engine::Routine AnimateRunStart();
    // What callers start: the menu after a run, and the run-start purchase. Each ends the other
    // (a run started within a second of the menu opening would otherwise get the menu music back),
    // and a volume fade ends the one before it, so two never write the volume at once.
    void StartMenuTransition();
    void StartRunStart();

    static void Describe(engine::TypeBuilder& t) {
        t.Field("CharactersSounds", &Core_SoundSc::CharactersSounds);
        t.Field("EnvironmentSounds", &Core_SoundSc::EnvironmentSounds);
        t.Field("FXSounds", &Core_SoundSc::FXSounds);
        t.Field("MenuSounds", &Core_SoundSc::MenuSounds);
        t.Field("Music", &Core_SoundSc::Music);
        t.Field("MusicMenu", &Core_SoundSc::MusicMenu);
        t.Method("AnimteMenuTransition", &Core_SoundSc::AnimteMenuTransition);
        t.Method("AnimateRunStart", &Core_SoundSc::AnimateRunStart);
    }

  private:
    void AttachToRunner();
    void StartFade(engine::Routine fade);
    engine::RoutineHandle fade_, transition_;
};
