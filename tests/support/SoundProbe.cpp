/*
 * Fills a test scene with what the sound manager needs and counts the voices that play a given
 * clip. Install reuses objects already in the scene and creates the others, gives each sound slot
 * its own clip, and only then initialises Sound. Sounding then compares by clip object, so tests
 * pass it the clips held in `data`.
 */
#include "tests/support/SoundProbe.h"

#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"

namespace {
// Numbers the clips so that names stay unique, even when Install runs again.
int counter = 0;
// Five seconds at 4 kHz: long enough to be still sounding when a test looks.
SoundClip Clip(const std::string& name) {
    // 20000 samples at 4000 per second make the five seconds; the constant value 1000 is about 3 %
    // of full scale.
    return engine::AudioClip::FromSamples(name + "#" + std::to_string(++counter),
                                          std::vector<std::int16_t>(20000, 1000), 1, 4000);
}
SoundClips Clips(const std::string& name) {
    return {Clip(name + "_a"), Clip(name + "_b")};
}
// Looks among inactive objects as well, so a switched-off one is not doubled.
engine::GameObject* FindOrCreate(const char* name) {
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(name);
    return go ? go : engine::GameObject::Create(name);
}
void Player(const char* name) {
    engine::GameObject* go = FindOrCreate(name);
    // A source that is already there keeps its settings; a new one must not start by itself, or it
    // would add voices.
    if (!go->GetComponent<engine::AudioSource>())
        go->AddComponent<engine::AudioSource>()->playOnAwake = false;
}
} // namespace

void SoundProbe::Install() {
    Sound::Reset();
    engine::GameObject* sc = FindOrCreate(SceneNames::SoundControl);
    data = sc->GetComponent<Core_SoundSc>();
    if (!data) data = sc->AddComponent<Core_SoundSc>();
    CharacterSound g;
    g.Jump = Clips("Jump");
    g.Land = Clips("Land");
    g.Slip = Clips("Slip");
    g.MorphJump = Clips("MorphJump");
    g.MorphLand = Clips("MorphLand");
    g.MorphSlip = Clips("MorphSlip");
    g.Morph = Clip("Morph");
    // A single entry, so only sound group 0 has character sounds.
    data->CharactersSounds = {g};
    auto& e = data->EnvironmentSounds;
    e.Footsteps = Clip("Footsteps");
    e.FootstepsMorph = Clip("FootstepsMorph");
    e.Hits = Clips("Hit");
    e.Slide = Clip("Slide");
    e.Turn = Clip("Turn");
    auto& f = data->FXSounds;
    f.Pickup_Soul = Clip("Soul");
    f.PickUp = Clip("PickUp");
    f.GolemShouts = Clips("Golem");
    f.RessurectChoir = Clip("Choir");
    f.MagnetSound = Clip("Magnet");
    f.ShieldSound = Clip("Shield");
    f.SpeedBoostSound = Clip("SpeedBoost");
    f.MagnetLoopSound = Clip("MagnetLoop");
    f.WindLoopSound = Clip("WindLoop");
    auto& m = data->MenuSounds;
    m.ScoreStart = Clip("ScoreStart");
    m.BtnSound = Clip("Btn");
    m.PopUp = Clip("PopUp");
    m.RunIntro = Clip("RunIntro");
    m.RunOutro = Clip("RunOutro");
    m.Purchase = Clip("Purchase");
    m.LevelUp = Clip("LevelUp");
    data->Music = Clip("Music");
    data->MusicMenu = Clip("MusicMenu");

    Player(SceneNames::MainCamera);
    for (const char* name : {"Audio_Foot", "Audio_Coin", "Audio_Music", "Audio_MagnetLoop", "Audio_WindLoop"})
        Player(name);
    engine::GameObject* reader = FindOrCreate(SceneNames::CharacterReader);
    auto* cr = reader->GetComponent<Core_CharacteReaderSc>();
    if (!cr) cr = reader->AddComponent<Core_CharacteReaderSc>();
    // Characters loaded by the scene are kept; the probe only fills an empty list.
    if (cr->CharacterData.empty()) {
        Character probe;
        probe.Name = "Probe";
        cr->CharacterData.push_back(probe);
    }
    // Comes after the clips, players and reader are in place, since it looks them up.
    Sound::IniSound();
    Sound::SounActive = Sound::MusicActive = true;
}

// Gives 0 for an empty clip or when no audio device is open.
int SoundProbe::Sounding(const SoundClip& clip) const {
    engine::AudioDevice* dev = engine::AudioDevice::IfOpen();
    return dev && clip ? dev->VoicesPlaying(clip.get()) : 0;
}
