/*
 * Plays the game's sounds through a few scene players held in static weak references. IniSound
 * finds the players and hands out the looping clips; the one-shot functions then check a switch
 * and the data and play through the camera's player, or through the coin player for souls and
 * gems. State that changes over time is settled in Update once per frame: timed repeats, pitch,
 * group volumes, the boost loops and the footstep clip. Callers elsewhere therefore mostly set a
 * value, such as the surface or a switch, and Update makes it heard.
 */
#include "game/sound/Sound.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/GameInfo.h"
#include "game/settings/Settings.h"
#include "game/sound/Core_SoundSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

bool Sound::SounActive = false;
bool Sound::MusicActive = false;
engine::Ref<Core_SoundSc> Sound::SD;
engine::Ref<Core_CharacteReaderSc> Sound::CR;
engine::Ref<Core_CharacterControllerSc> Sound::CC;
engine::Ref<engine::AudioSource> Sound::ASource;
engine::Ref<engine::AudioSource> Sound::FootSource;
engine::Ref<engine::AudioSource> Sound::CoinSource;
engine::Ref<engine::AudioSource> Sound::MusicSource;
engine::Ref<engine::AudioSource> Sound::LoopMagnetSource;
engine::Ref<engine::AudioSource> Sound::LoopWindSource;
float Sound::CoinPitch = 1;
float Sound::GemsPitch = 1;
float Sound::loopAnim_Magnet = 0;
float Sound::loopAnim_Wind = 0;
std::vector<Sound::AudioLoop> Sound::LoopList;
int Sound::surface_ = 0;
// -2 differs from both a character index and the -1 that GetCharGroup uses for no active
// character, so a first failure with no character is logged too.
int Sound::groupErrorFor_ = -2;

namespace {

engine::AudioSource* Player(const char* objectName) {
    // The loop players are switched off while silent, so they are found inactive too.
    engine::GameObject* go = engine::GameObject::FindIncludingInactive(objectName);
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

// A missing camera player or an empty clip plays nothing, so callers pass clips on unchecked.
void OneShot(const SoundClip& clip, float volume) {
    if (engine::AudioSource* a = Sound::ASource.get(); a && clip) a->PlayOneShot(clip, volume);
}

// Clip choices have their own generator: whether a sound plays (switches, missing clips) must
// never shift the game's random sequence, which lays the track.
std::uint32_t pickState = 0x9E3779B9u;
// A xorshift step picks the clip. The state must start non-zero: zero would shift to zero again
// and pick the first clip each time. An empty list returns before the state moves. The result
// points into the caller's list, so use it before that list changes.
const SoundClip* Pick(const SoundClips& clips) {
    if (clips.empty()) return nullptr;
    pickState ^= pickState << 13;
    pickState ^= pickState >> 17;
    pickState ^= pickState << 5;
    return &clips[pickState % clips.size()];
}

// SD can be dereferenced here because GetCharGroup returns -1 when there is no sound data, and
// otherwise an index inside CharactersSounds.
const CharacterSound* Group() {
    const int g = Sound::GetCharGroup();
    return g < 0 ? nullptr : &Sound::SD->CharactersSounds[(std::size_t)g];
}

bool InForm() {
    return Sound::CC && Sound::CC->ActiveBoostTime > 0;
}

// Takes two members of CharacterSound, the normal clips and those for the form, and picks from one
// of them according to the boost time left. An empty list for the chosen state stays silent; it
// does not fall back to the other list.
void CharacterOneShot(SoundClips CharacterSound::*normal, SoundClips CharacterSound::*form) {
    if (!Sound::SounActive) return;
    const CharacterSound* g = Group();
    if (!g) return; // no group for this character: nothing to play
    if (const SoundClip* c = Pick(InForm() ? g->*form : g->*normal)) OneShot(*c, 0.4f);
}

// x moves towards its target by the fraction clamp(frame time, 0, 1) of the gap.
float Towards(float x, float target) {
    // With a 0.02 s frame, a value of 0 heading for 1 becomes 0.02. The clamp means a frame of a
    // second or more lands on the target instead of passing it.
    return x + (target - x) * std::clamp(engine::Time::deltaTime(), 0.0f, 1.0f);
}

// Strength, activity and volume of one boost loop (magnet or wind).
void LoopStep(float& strength, bool on, bool off, engine::AudioSource* player, float volume) {
    // Switching the effects off drops the strength to 0 at once, without the fade that the end of
    // a boost gets. With both on and off false, the strength stays where it is.
    if (!Sound::SounActive)
        strength = 0;
    else if (on)
        strength = Towards(strength, 1);
    else if (off)
        strength = Towards(strength, 0);
    if (!player) return;
    engine::GameObject* go = player->gameObject();
    // Towards closes a share of the gap, so a fading strength nears 0 without reaching it. This
    // cut-off ends the loop: from full strength it takes about 4.6 s to fall below 0.01.
    if (strength < 0.01f) {
        if (go->activeSelf()) go->SetActive(false);
    } else if (strength > 0.01f) {
        if (!go->activeSelf()) {
            // The object is activated before Play, and Play is called just on that change, so a
            // loop already sounding is not restarted each frame.
            go->SetActive(true);
            player->Play();
        }
        player->volume = volume * strength;
    }
}

} // namespace

// Needed before any sound can play, and run again for each new scene. Objects that are not found
// leave their reference empty, and the functions using it then do nothing. The two switches are
// not touched; Core_SoundSc::Start loads them afterwards.
void Sound::IniSound() {
    SD = engine::GameObject::FindComponent<Core_SoundSc>(SceneNames::SoundControl);
    CR = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    CC = engine::GameObject::FindComponent<Core_CharacterControllerSc>(SceneNames::CharacterController);
    ASource = engine::GameObject::FindComponent<engine::AudioSource>(SceneNames::MainCamera);
    FootSource = Player("Audio_Foot");
    CoinSource = Player("Audio_Coin");
    MusicSource = Player("Audio_Music");
    LoopMagnetSource = Player("Audio_MagnetLoop");
    LoopWindSource = Player("Audio_WindLoop");
    CoinPitch = GemsPitch = 1;
    loopAnim_Magnet = loopAnim_Wind = 0;
    LoopList.clear();
    LoopList.reserve(8);
    surface_ = 0;
    groupErrorFor_ = -2;
    // Back to the same seed, so the clip choices repeat the same sequence after each start.
    pickState = 0x9E3779B9u;
    if (!SD) return;
    if (LoopMagnetSource) {
        LoopMagnetSource->clip = SD->FXSounds.MagnetLoopSound;
        LoopMagnetSource->loop = true;
    }
    if (LoopWindSource) {
        LoopWindSource->clip = SD->FXSounds.WindLoopSound;
        LoopWindSource->loop = true;
    }
    // Just a starting clip: Update replaces it to suit the ground or the form.
    if (FootSource) FootSource->clip = SD->EnvironmentSounds.Footsteps;
}

void Sound::Reset() {
    SD.reset();
    CR.reset();
    CC.reset();
    ASource.reset();
    FootSource.reset();
    CoinSource.reset();
    MusicSource.reset();
    LoopMagnetSource.reset();
    LoopWindSource.reset();
    // Both switches stay off until Core_SoundSc::Start reads them from the save again.
    SounActive = MusicActive = false;
    CoinPitch = GemsPitch = 1;
    loopAnim_Magnet = loopAnim_Wind = 0;
    LoopList.clear();
    surface_ = 0;
    groupErrorFor_ = -2;
}

// Looks up the active character's SoundGroup and accepts it if it is an index into
// CharactersSounds. With three groups, 0 to 2 are returned as they are, while 3 or a negative
// number is logged and gives -1.
int Sound::GetCharGroup() {
    if (!SD) return -1;
    int active = -1, group = -1;
    if (CR && CR->ActiveChar >= 0 && CR->ActiveChar < (int)CR->CharacterData.size()) {
        active = CR->ActiveChar;
        group = CR->CharacterData[(std::size_t)active].SoundGroup;
    }
    if (group >= 0 && group < (int)SD->CharactersSounds.size()) return group;
    // Said once per character rather than at every jump.
    if (groupErrorFor_ != active) {
        // Remembers the last failing character alone, so one that fails again after another has
        // failed is logged again.
        groupErrorFor_ = active;
        engine::Log::Error("Sound Group Exeption.");
    }
    return -1;
}

void Sound::SetSurface(int zone) {
    surface_ = zone;
}

// --- one-shots ---

void Sound::PlayCoin() {
    if (!SounActive || !SD || !CoinSource) return;
    // Each soul raises the pitch by 0.05 while Update pulls it back towards 1, so quick pick-ups
    // climb (1.05, then nearly 1.10) and slow ones stay near 1.05.
    CoinPitch += 0.05f;
    CoinSource->pitch = CoinPitch;
    CoinSource->PlayOneShot(SD->FXSounds.Pickup_Soul, 1);
}

void Sound::PlayGems() {
    if (!SounActive || !SD || !CoinSource) return;
    GemsPitch += 0.05f;
    // Souls and gems share this player but keep separate pitches, so each call must set its own
    // before playing.
    CoinSource->pitch = GemsPitch;
    CoinSource->PlayOneShot(SD->FXSounds.PickUp, 1);
}

void Sound::PlayPickUp() {
    if (SounActive && SD) OneShot(SD->FXSounds.PickUp, 0.3f);
}
void Sound::PlayCharacterJump() {
    CharacterOneShot(&CharacterSound::Jump, &CharacterSound::MorphJump);
}
void Sound::PlayCharacterLand() {
    CharacterOneShot(&CharacterSound::Land, &CharacterSound::MorphLand);
}
void Sound::PlayCharacterSlip() {
    CharacterOneShot(&CharacterSound::Slip, &CharacterSound::MorphSlip);
}
// Morph is a single clip, not a list, so nothing is picked and the generator does not advance. The
// same clip serves both the start and the end of the form.
void Sound::PlayCharacterMorph() {
    if (!SounActive) return;
    if (const CharacterSound* g = Group()) OneShot(g->Morph, 0.4f);
}
void Sound::PlayCharacterHit() {
    if (!SounActive || !SD) return;
    if (const SoundClip* c = Pick(SD->EnvironmentSounds.Hits)) OneShot(*c, 0.16f);
}
void Sound::PlayCharacterSlide() {
    if (SounActive && SD) OneShot(SD->EnvironmentSounds.Slide, 0.11f);
}
void Sound::PlayCharacterTurn() {
    if (SounActive && SD) OneShot(SD->EnvironmentSounds.Turn, 0.04f);
}
void Sound::PlayGolem() {
    if (!SounActive || !SD) return;
    if (const SoundClip* c = Pick(SD->FXSounds.GolemShouts)) OneShot(*c, 0.16f);
}
void Sound::PlayRessurect() {
    if (SounActive && SD) OneShot(SD->FXSounds.RessurectChoir, 0.16f);
}
void Sound::PlayMagnet() {
    if (SounActive && SD) OneShot(SD->FXSounds.MagnetSound, 0.16f);
}
void Sound::PlayShield() {
    if (SounActive && SD) OneShot(SD->FXSounds.ShieldSound, 0.16f);
}
void Sound::PlaySpeedBoost() {
    if (SounActive && SD) OneShot(SD->FXSounds.SpeedBoostSound, 0.16f);
}
void Sound::PlayScoreStart() {
    if (SounActive && SD) OneShot(SD->MenuSounds.ScoreStart, 0.4f);
}
void Sound::PlayBtnClick() {
    if (SounActive && SD) OneShot(SD->MenuSounds.BtnSound, 0.1f);
}
void Sound::PlayPopUp() {
    if (SounActive && SD) OneShot(SD->MenuSounds.PopUp, 0.3f);
}
// Follows the music switch rather than the effects switch, though it plays through the effects
// player.
void Sound::MenuTransition() {
    if (MusicActive && SD) OneShot(SD->MenuSounds.RunOutro, 0.4f);
}
// Either switch is enough, so the intro is skipped just when both are off.
void Sound::PlayRunStart() {
    if ((MusicActive || SounActive) && SD) OneShot(SD->MenuSounds.RunIntro, 0.4f);
}

void Sound::PlayPurchase() {
    if (SounActive && SD) OneShot(SD->MenuSounds.Purchase, 0.4f);
}
void Sound::PlayLevelUp() {
    if (SounActive && SD) OneShot(SD->MenuSounds.LevelUp, 0.4f);
}

// --- switches, music, loops ---

void Sound::SwitchSound() {
    SounActive = !SounActive;
    SavedKeys::Write(SavedKeys::SounActive, SounActive ? 1 : 0);
}

void Sound::SwitchMusic() {
    // Flipped before the calls below, because PlayMusic and PlayMenuMusic return at once while
    // MusicActive is false.
    MusicActive = !MusicActive;
    SavedKeys::Write(SavedKeys::MusicActive, MusicActive ? 1 : 0);
    if (!MusicActive)
        StopMusic();
    else if (GameInfo::SessionInProgress)
        PlayMusic();
    else
        PlayMenuMusic();
}

void Sound::PlayMusic() {
    if (!MusicActive || !SD || !MusicSource) return;
    MusicSource->clip = SD->Music;
    MusicSource->loop = true;
    // Set on each start, since the player is shared with the menu music and may have been left at
    // 0 by a fade.
    MusicSource->volume = 0.4f;
    MusicSource->Play();
}

void Sound::PlayMenuMusic() {
    if (!MusicActive || !SD || !MusicSource) return;
    MusicSource->clip = SD->MusicMenu;
    MusicSource->loop = true;
    MusicSource->volume = 0.2f;
    MusicSource->Play();
}

// Does not check the switch: SwitchMusic calls it when MusicActive is already false.
void Sound::StopMusic() {
    if (MusicSource) MusicSource->Stop();
}

void Sound::PlayFootsteps() {
    if (!SounActive || !FootSource) return;
    FootSource->loop = true;
    FootSource->Play();
}

void Sound::StopFootsteps() {
    if (FootSource) FootSource->Stop();
}

// Covers the timed repeats and the footsteps. The magnet and wind loops are not stopped here; they
// follow the boost values in Update.
void Sound::StopAllLoops() {
    LoopList.clear();
    StopFootsteps();
}

// Adding a clip that is already listed changes nothing, so its timing carries on and one
// RemoveLoop is enough to end it.
void Sound::AddLoop(const std::shared_ptr<engine::AudioClip>& TrgAudio) {
    if (!TrgAudio) return;
    for (const AudioLoop& l : LoopList)
        if (l.Audio == TrgAudio) return;
    // The start time far in the past makes the clip due at the next Update. A 2 s clip gets a
    // length of 1.99, so each repeat begins just before the last one ends.
    LoopList.push_back({TrgAudio, TrgAudio->length() - 0.01f, -1e9f});
}

// Ends further repeats; it makes no call to stop the one already playing.
void Sound::RemoveLoop(const std::shared_ptr<engine::AudioClip>& TrgAudio) {
    std::erase_if(LoopList, [&](const AudioLoop& l) { return l.Audio == TrgAudio; });
}

void Sound::Update() {
    const float now = engine::Time::time();
    // 1. Timed repeats.
    if (SounActive)
        for (AudioLoop& l : LoopList)
            if (l.LStartTime + l.Length <= now) {
                // Counts from now, not from the moment the repeat was due, so a late frame delays
                // the following repeats instead of bunching them up. While effects are off the
                // times stand still, and overdue loops play as soon as effects return.
                l.LStartTime = now;
                OneShot(l.Audio, 0.2f);
            }
    // 2. A paused or slowed run lowers the pitch (0 holds the sound).
    const float flow = GameInfo::TimeFlow;
    // CoinSource is left out because PlayCoin and PlayGems set its pitch themselves.
    for (engine::AudioSource* a :
         {FootSource.get(), MusicSource.get(), LoopMagnetSource.get(), LoopWindSource.get(), ASource.get()})
        if (a) a->pitch = flow;
    // The player's volumes scale each group on top of the game's own levels and fades.
    const float effects = Settings::Factor(SettingId::EffectsVolume);
    // Here CoinSource is included and the music player is not, as music has its own setting. A
    // setting of 50 gives a factor of 0.5.
    for (engine::AudioSource* a :
         {FootSource.get(), CoinSource.get(), LoopMagnetSource.get(), LoopWindSource.get(), ASource.get()})
        if (a) a->groupVolume = effects;
    if (MusicSource) MusicSource->groupVolume = Settings::Factor(SettingId::MusicVolume);
    // 3, 4. Boost loops.
    Core_CharacterControllerSc* cc = CC.get();
    // Without a controller both values are 0, which lets the loops fade out.
    const float magnet = cc ? cc->Boost_Magnet : 0;
    const float wind = cc ? cc->Boost_InviRun : 0;
    // The last argument is the volume at full strength: a strength of 0.5 gives the magnet loop
    // 0.075. A value exactly on the threshold sets neither flag and holds the strength.
    LoopStep(loopAnim_Magnet, magnet > 0.1f, magnet < 0.1f, LoopMagnetSource.get(), 0.15f);
    LoopStep(loopAnim_Wind, wind > 1, wind < 1, LoopWindSource.get(), 0.1f);
    // 5. Footstep clip: the ground's, or the beast's.
    if (SounActive && SD && FootSource) {
        const float form = cc ? cc->ActiveBoostTime : 0;
        const EnvironmentSound& e = SD->EnvironmentSounds;
        const SoundClip* clip = nullptr;
        float volume = 0;
        // A form value of exactly 0.01 matches neither branch; clip stays null and the footsteps
        // are left as they were.
        if (form < 0.01f) {
            clip = &e.Footsteps;
            // Zone 1 reads entry 0. Zone 0, a zone past the end of the list or an empty entry
            // keeps the plain footsteps.
            if (surface_ >= 1 && surface_ <= (int)e.SurfaceFootsteps.size() &&
                e.SurfaceFootsteps[(std::size_t)surface_ - 1])
                clip = &e.SurfaceFootsteps[(std::size_t)surface_ - 1];
            volume = 0.086f;
        } else if (form > 0.01f) {
            clip = &e.FootstepsMorph;
            volume = 0.3f;
        }
        if (clip) {
            FootSource->volume = volume;
            // Swaps the clip just when it differs, so steps are not restarted each frame. Whether
            // the player was running is read before the swap, and Play follows only then, so a
            // change of ground cannot start footsteps that were stopped.
            if (FootSource->clip != *clip) {
                const bool playing = FootSource->isPlaying();
                FootSource->clip = *clip;
                if (playing) FootSource->Play();
            }
        }
    }
    // 6. Pick-up pitches settle back to 1.
    GemsPitch = Towards(GemsPitch, 1);
    CoinPitch = Towards(CoinPitch, 1);
}
