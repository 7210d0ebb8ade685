#pragma once
// The game's sound manager: class-wide only (no instances). It holds the two switches (sound
// effects, music), the players it found in the scene and one operation per game sound; callable
// from anywhere. Until IniSound has found the data and the players (no "SoundControl" in the
// scene), every operation plays nothing. References to scene objects are weak, so a scene that
// goes away leaves the manager silent rather than pointing at freed players.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"

class Core_SoundSc;
class Core_CharacteReaderSc;
class Core_CharacterControllerSc;

class Sound {
  public:
    Sound() = delete;

    struct AudioLoop {
        std::shared_ptr<engine::AudioClip> Audio;
        float Length = 0;     // the clip's length - 0.01 s
        float LStartTime = 0; // game time of the last start
    };

    static bool SounActive;
    static bool MusicActive;
    static engine::Ref<Core_SoundSc> SD;
    static engine::Ref<Core_CharacteReaderSc> CR;
    static engine::Ref<Core_CharacterControllerSc> CC;
    static engine::Ref<engine::AudioSource> ASource;
    static engine::Ref<engine::AudioSource> FootSource;
    static engine::Ref<engine::AudioSource> CoinSource;
    static engine::Ref<engine::AudioSource> MusicSource;
    static engine::Ref<engine::AudioSource> LoopMagnetSource;
    static engine::Ref<engine::AudioSource> LoopWindSource;
    static float CoinPitch;
    static float GemsPitch;
    static float loopAnim_Magnet;
    static float loopAnim_Wind;
    static std::vector<AudioLoop> LoopList;

    // One-shots.
    static void PlayCoin();
    static void PlayGems();
    static void PlayPickUp();
    static void PlayCharacterJump();
    static void PlayCharacterLand();
    static void PlayCharacterSlip();
    static void PlayCharacterMorph();
    static void PlayCharacterHit();
    static void PlayCharacterSlide();
    static void PlayCharacterTurn();
    static void PlayGolem();
    static void PlayRessurect();
    static void PlayMagnet();
    static void PlayShield();
    static void PlaySpeedBoost();
    static void PlayScoreStart();
    static void PlayBtnClick();
    static void PlayPopUp();
    static void MenuTransition();
    static void PlayRunStart();
    // Menu sounds beyond the run's: a purchase paid (character, boost), a level reached.
    static void PlayPurchase();
    static void PlayLevelUp();

    static void IniSound();
    static void Update();
    static void SwitchSound();
    static void SwitchMusic();
    static void PlayMusic();
    static void PlayMenuMusic();
    static void StopMusic();
    static void PlayFootsteps();
    static void StopFootsteps();
    static void StopAllLoops();
    static void AddLoop(const std::shared_ptr<engine::AudioClip>& TrgAudio);
    static void RemoveLoop(const std::shared_ptr<engine::AudioClip>& TrgAudio);
    // The active character's sound group, or -1 (logged once per character) when the data has none.
    static int GetCharGroup();

    // The zone under the runner picks the footstep clip (0: none known, the plain footsteps).
    static void SetSurface(int zone);
    // Forgets the scene's players and puts every field back to its first-use value (a new scene).
    static void Reset();

  private:
    static int surface_;
    static int groupErrorFor_; // the character whose missing group was last logged
};
