/*
 * Keeps one shared tally of sound requests by name and plays nothing. The play and stop calls add
 * to it and Count reads it. Nothing here resets the tally, so counts run on for the whole program.
 */
#pragma once
// Placeholder for the class-wide sound manager: counts what it was asked to play. The sound
// system replaces it.
// Replaced by: Sound
#include <map>
#include <string>

class Sound {
  public:
    // An entry appears at its first request: operator[] creates it at 0 and the increment makes it
    // 1.
    static inline std::map<std::string, int> Played;

    static void PlayCoin() { ++Played["Coin"]; }
    static void PlayPickUp() { ++Played["PickUp"]; }
    static void PlayShield() { ++Played["Shield"]; }
    static void PlayMagnet() { ++Played["Magnet"]; }
    static void PlaySpeedBoost() { ++Played["SpeedBoost"]; }
    static void PlayCharacterMorph() { ++Played["CharacterMorph"]; }
    static void PlayCharacterSlip() { ++Played["CharacterSlip"]; }
    static void PlayCharacterJump() { ++Played["CharacterJump"]; }
    static void PlayCharacterLand() { ++Played["CharacterLand"]; }
    static void PlayCharacterTurn() { ++Played["CharacterTurn"]; }
    static void PlayRessurect() { ++Played["Ressurect"]; }
    static void PlayBtnClick() { ++Played["BtnClick"]; }
    static void StopAllLoops() {}
    static void PlayFootsteps() { ++Played["Footsteps"]; }
    // A stop has its own counter and takes nothing off the start: two starts and one stop leave
    // Footsteps at 2 and StopFootsteps at 1.
    static void StopFootsteps() { ++Played["StopFootsteps"]; }
    static void PlayCharacterSlide() { ++Played["CharacterSlide"]; }
    static void PlayCharacterHit() { ++Played["CharacterHit"]; }
    static void PlayGolem() { ++Played["Golem"]; }
    static void StopMusic() { ++Played["StopMusic"]; }
    static void PlayMenuMusic() { ++Played["MenuMusic"]; }
    static void AnimateMenuTransition() { ++Played["MenuTransition"]; }
    static void AnimateRunStart() { ++Played["RunStart"]; }
    static int Count(const std::string& name) {
        // Uses find so that asking about an unplayed name does not add an entry.
        auto it = Played.find(name);
        return it == Played.end() ? 0 : it->second;
    }
};
