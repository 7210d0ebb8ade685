#pragma once
// Keeps one audio player (on the same object when not set) enabled exactly while sound effects are on.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"

class SoundMuteSc : public engine::Behaviour {
  public:
    engine::AudioSource* mySurce = nullptr;

    void Awake() override;
    void Update() override;

    static void Describe(engine::TypeBuilder& t) { t.Field("mySurce", &SoundMuteSc::mySurce); }
};
