// The sound manager in the run scene, heard through the loopback mix: switches and what they
// silence, music of the place, pick-up pitches, boost loops, footsteps, the character's group,
// timed repeats, the pause's pitch, the menu toggles, and missing clips.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/prefs/FilePreferences.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/sound/Menu_MusicBtnSc.h"
#include "game/sound/Sound.h"
#include "game/sound/SoundMuteSc.h"
#include "game/utils/SceneNames.h"
#include "tests/support/AudioCapture.h"
#include "tests/support/RunSceneFixture.h"

namespace {

// Builds a mono 16-bit test tone. The peak of 16000 is just under half of full scale, far above
// the 1e-4 level that the tests accept as silence. The sample count is seconds times 22050 cut to
// a whole number, so 0.5 s gives 11025 samples.
SoundClip Sine(float hz, float seconds) {
    const int rate = 22050;
    std::vector<std::int16_t> s((std::size_t)(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = (std::int16_t)std::lrint(16000 * std::sin(6.2831853 * hz * (double)i / rate));
    return engine::AudioClip::FromSamples("sine", std::move(s), 1, rate);
}

// Shortcuts into the fixture's run scene. Both accessors follow a pointer at the time of the call
// and hold nothing themselves, so they must be used while the scene that set those pointers is
// alive.
class SoundTest : public RunSceneFixture {
  protected:
    Core_SoundSc& data() { return *sound.data; }
    engine::AudioSource& music() { return *Sound::MusicSource; }
};

} // namespace

// The body triggers nothing itself: the stored keys and the static flags it reads were set while
// the fixture started the scene.
TEST_F(SoundTest, FirstStartSwitchesBothOnAndStoresThem) {
    EXPECT_EQ(SavedKeys::Read(SavedKeys::FirstStart), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::SounActive), 1);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::MusicActive), 1);
    EXPECT_TRUE(Sound::SounActive);
    EXPECT_TRUE(Sound::MusicActive);
}

// Walks through three states in order: music on, music off with effects on, then effects off. Two
// generated tones replace the clips so that the recorded level shows whether something is heard.
TEST_F(SoundTest, MusicOffSilencesTheMusicButNotTheEffects) {
    data().MusicMenu = Sine(220, 4);
    data().FXSounds.PickUp = Sine(880, 0.3f);
    Sound::PlayMenuMusic();
    {
        RecordedMix mix;
        Seconds(0.5f);
        EXPECT_GT(mix.Rms(0.1), 0.02) << "the menu music plays";
    }
    Sound::SwitchMusic();
    EXPECT_FALSE(Sound::MusicActive);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::MusicActive), 0);
    {
        RecordedMix mix;
        Seconds(0.3f);
        EXPECT_LT(mix.Rms(0.05), 1e-4) << "music off: silence";
        // A request made while the switch is off must not start the source. The level measured
        // below then comes from the pick-up tone alone.
        Sound::PlayMenuMusic(); // asked again while off
        Sound::PlayPickUp();
        // Drops the silence recorded so far, which would otherwise lower the measured level of the
        // pick-up.
        mix.Clear();
        Seconds(0.3f);
        EXPECT_FALSE(music().isPlaying());
        EXPECT_GT(mix.Rms(0.02), 0.02) << "effects still play";
    }
    // Turning the music back on starts it playing again, which is why StopMusic is called before
    // the silent stretch below is measured.
    Sound::SwitchMusic();
    Sound::SwitchSound();
    EXPECT_EQ(SavedKeys::Read(SavedKeys::SounActive), 0);
    Seconds(0.5f); // the pick-up ends
    {
        RecordedMix mix;
        Sound::PlayPickUp();
        Sound::StopMusic();
        Seconds(0.3f);
        EXPECT_LT(mix.Rms(0.05), 1e-4) << "sound off: no effect";
    }
}

TEST_F(SoundTest, MusicTurnedOnPlaysTheMusicOfThePlace) {
    // The two places share one source and differ in clip and volume: 0.2 in the menu, 0.4 in a
    // run.
    const struct {
        bool inRun;
        float volume;
    } cases[] = {{false, 0.2f}, {true, 0.4f}};
    for (const auto& c : cases) {
        // SwitchMusic flips the flag, so it has to start from off in both passes. Without this
        // line the second pass would turn the music off.
        Sound::MusicActive = false;
        GameInfo::SessionInProgress = c.inRun;
        Sound::SwitchMusic();
        EXPECT_TRUE(music().isPlaying()) << c.inRun;
        EXPECT_EQ(music().clip, c.inRun ? data().Music : data().MusicMenu) << c.inRun;
        EXPECT_FLOAT_EQ(music().volume, c.volume) << c.inRun;
        EXPECT_TRUE(music().loop);
    }
    // The flag is static and outlives the test body, so it is put back by hand.
    GameInfo::SessionInProgress = false;
}

TEST_F(SoundTest, RunIntroNeedsEitherSwitchRunOutroNeedsTheMusic) {
    // The full truth table of the two switches. The intro column equals sound or music, the outro
    // column equals music alone, so with sound on and music off the intro is heard and the outro
    // is not.
    const struct {
        bool sound, music, intro, outro;
    } cases[] = {{true, true, true, true},
                 {true, false, true, false},
                 {false, true, true, true},
                 {false, false, false, false}};
    for (const auto& c : cases) {
        Sound::SounActive = c.sound;
        Sound::MusicActive = c.music;
        // Counts are taken before the calls and compared as differences. No frame runs inside the
        // loop, so clips begun by earlier rows are still counted: by the third row two intros are
        // already sounding, and one more must make three.
        const int intro = sound.Sounding(data().MenuSounds.RunIntro);
        const int outro = sound.Sounding(data().MenuSounds.RunOutro);
        Sound::PlayRunStart();
        Sound::MenuTransition();
        // The two flags printed after a failure name the row, for example 10 for sound on and
        // music off.
        EXPECT_EQ(sound.Sounding(data().MenuSounds.RunIntro) - intro, c.intro ? 1 : 0) << c.sound << c.music;
        EXPECT_EQ(sound.Sounding(data().MenuSounds.RunOutro) - outro, c.outro ? 1 : 0) << c.sound << c.music;
    }
}

// Each pick-up raises the pitch by 0.05, so five souls give 1 + 5 * 0.05 = 1.25. No frame runs
// between them, so the pitch has no time to sink back and the five voices all still sound
// together.
TEST_F(SoundTest, QuickSoulsClimbInPitchThenSettle) {
    for (int i = 0; i < 5; ++i)
        Sound::PlayCoin();
    EXPECT_NEAR(Sound::CoinPitch, 1.25f, 1e-5f);
    EXPECT_NEAR(Sound::CoinSource->pitch, 1.25f, 1e-5f);
    EXPECT_EQ(sound.Sounding(data().FXSounds.Pickup_Soul), 5);
    Sound::PlayGems();
    EXPECT_NEAR(Sound::GemsPitch, 1.05f, 1e-5f) << "gems climb on their own";
    // Time without pick-ups lets both pitches drift back towards 1. The tolerance of 0.01 allows
    // for a remainder that is still closing.
    Seconds(5);
    EXPECT_NEAR(Sound::CoinPitch, 1.0f, 0.01f);
    EXPECT_NEAR(Sound::GemsPitch, 1.0f, 0.01f);
}

TEST_F(SoundTest, BoostLoopsFadeWithTheirPowerAndStopAtOnceWithSoundOff) {
    StartRun();
    // The game objects are kept because silence is shown by switching the whole object off, which
    // activeSelf reveals, and not merely by a volume of zero.
    engine::GameObject* magnet = Sound::LoopMagnetSource->gameObject();
    engine::GameObject* wind = Sound::LoopWindSource->gameObject();
    Frames(1);
    EXPECT_FALSE(magnet->activeSelf()) << "silent loops are switched off";
    // Both powers start together, so the two loops climb side by side until the wind's power is
    // cut further down.
    runner->Boost_Magnet = 5;
    runner->Boost_InviRun = 5;
    Seconds(0.5f);
    ASSERT_TRUE(magnet->activeSelf());
    EXPECT_TRUE(Sound::LoopMagnetSource->isPlaying());
    EXPECT_EQ(Sound::LoopMagnetSource->clip, data().FXSounds.MagnetLoopSound);
    // An even climb over 3 s would reach about 0.17 after half a second. The expected 0.3 to 0.5
    // means the fade rises fast at first and slows as it nears full strength.
    EXPECT_GT(Sound::loopAnim_Magnet, 0.3f);
    EXPECT_LT(Sound::loopAnim_Magnet, 0.5f) << "about 3 s to full strength";
    // The source volume is the loop's ceiling times its fade value. At a fade of 0.4 the magnet
    // plays at 0.15 * 0.4 = 0.06 and the wind at 0.1 * 0.4 = 0.04.
    EXPECT_FLOAT_EQ(Sound::LoopMagnetSource->volume, 0.15f * Sound::loopAnim_Magnet);
    EXPECT_FLOAT_EQ(Sound::LoopWindSource->volume, 0.1f * Sound::loopAnim_Wind);
    runner->Boost_InviRun = 0.5f; // below 1: the wind fades out
    Seconds(0.5f);
    EXPECT_LT(Sound::loopAnim_Wind, Sound::loopAnim_Magnet);
    // Both loops still have strength here, so reaching exactly zero within one frame shows that
    // the switch skips the fade. The frame is needed because the loops are brought up to date
    // there and not in SwitchSound.
    Sound::SwitchSound();
    Frames(1);
    EXPECT_EQ(Sound::loopAnim_Magnet, 0);
    EXPECT_EQ(Sound::loopAnim_Wind, 0);
    EXPECT_FALSE(magnet->activeSelf());
    EXPECT_FALSE(wind->activeSelf());
}

TEST_F(SoundTest, FootstepsFollowTheGroundAndTheForm) {
    // Surfaces are numbered from one: SetSurface(3) picks index 2 of this list, and SetSurface(1)
    // picks index 0, whose null entry makes the plain footsteps the fallback.
    data().EnvironmentSounds.SurfaceFootsteps = {nullptr, Sine(100, 1), Sine(120, 1)};
    engine::AudioSource& foot = *Sound::FootSource;
    Sound::PlayFootsteps();
    Frames(1);
    EXPECT_TRUE(foot.isPlaying());
    EXPECT_EQ(foot.clip, data().EnvironmentSounds.Footsteps);
    EXPECT_FLOAT_EQ(foot.volume, 0.086f);
    Sound::SetSurface(3);
    Frames(1);
    EXPECT_EQ(foot.clip, data().EnvironmentSounds.SurfaceFootsteps[2]);
    EXPECT_TRUE(foot.isPlaying()) << "a playing loop goes on with the new clip";
    Sound::SetSurface(1); // no clip for this ground: the plain footsteps
    Frames(1);
    EXPECT_EQ(foot.clip, data().EnvironmentSounds.Footsteps);
    // A running form outranks the ground: the morph footsteps take over, at 0.3 instead of 0.086.
    runner->ActiveBoostTime = 5;
    Frames(1);
    EXPECT_EQ(foot.clip, data().EnvironmentSounds.FootstepsMorph);
    EXPECT_FLOAT_EQ(foot.volume, 0.3f);
    Sound::StopAllLoops();
    EXPECT_FALSE(foot.isPlaying());
    // Ending the form makes the next frame choose the plain clip again. A change of clip restarts
    // the source only when it was playing, so StopAllLoops keeps its effect.
    runner->ActiveBoostTime = 0;
    Frames(1);
    EXPECT_FALSE(foot.isPlaying()) << "a stopped loop stays stopped when its clip changes";
}

TEST_F(SoundTest, CharacterSoundsComeFromTheGroupAndTheForm) {
    const CharacterSound& g = data().CharactersSounds[0];
    // Adds up both variants of a sound, so the check holds whichever of the two was played.
    auto sounding = [&](const SoundClips& clips) {
        return sound.Sounding(clips[0]) + sound.Sounding(clips[1]);
    };
    Sound::PlayCharacterJump();
    Sound::PlayCharacterLand();
    EXPECT_EQ(sounding(g.Jump), 1);
    EXPECT_EQ(sounding(g.Land), 1);
    // Time left on the boost puts the runner in its form, and the same calls now take their clips
    // from the Morph sets.
    runner->ActiveBoostTime = 3;
    Sound::PlayCharacterJump();
    Sound::PlayCharacterSlip();
    EXPECT_EQ(sounding(g.MorphJump), 1);
    EXPECT_EQ(sounding(g.MorphSlip), 1);
    EXPECT_EQ(sounding(g.Jump), 1) << "no plain jump in the form";

    // Cleared so that the error count below covers just the calls that follow.
    engine::Log::Clear();
    auto* reader = engine::GameObject::FindComponent<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    // Group 4 lies outside the data, so GetCharGroup gives -1 and the play calls return without a
    // sound. The form is still active, so MorphJump is the set that would have grown; it stays at
    // the 1 left from before.
    reader->CharacterData[0].SoundGroup = 4; // the data has one group
    for (int i = 0; i < 3; ++i)
        Sound::PlayCharacterJump();
    Sound::PlayCharacterMorph();
    EXPECT_EQ(Sound::GetCharGroup(), -1);
    EXPECT_EQ(sounding(g.MorphJump), 1) << "nothing is played for a character without a group";
    EXPECT_EQ(sound.Sounding(g.Morph), 0);
    // Four play calls and one direct lookup meet the bad group, yet they leave a single error.
    EXPECT_EQ(engine::Log::ErrorCount(), 1u) << "logged once for the character";
    EXPECT_TRUE(engine::Log::Contains("Sound Group Exeption."));
}

TEST_F(SoundTest, TimedRepeatsRestartAfterTheirLength) {
    // The repeat length is the clip's length less 0.01 s, so 0.5 s becomes 0.49 s and the next
    // start slightly overlaps the end.
    auto beep = Sine(600, 0.5f);
    Sound::AddLoop(beep);
    Sound::AddLoop(beep);
    EXPECT_EQ(Sound::LoopList.size(), 1u) << "a clip is listed once";
    EXPECT_FLOAT_EQ(Sound::LoopList[0].Length, 0.49f);
    Frames(1);
    EXPECT_EQ(sound.Sounding(beep), 1);
    int starts = 1;
    float last = Sound::LoopList[0].LStartTime;
    // A changed start time is the sign of a restart. At 60 frames a second 0.49 s is 29.4 frames,
    // so the first restart falls on frame 30; 90 frames hold three restarts, which with the first
    // start makes four.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        if (Sound::LoopList[0].LStartTime != last) {
            EXPECT_GE(Sound::LoopList[0].LStartTime - last, 0.49f);
            last = Sound::LoopList[0].LStartTime;
            ++starts;
        }
    }
    EXPECT_EQ(starts, 4) << "every 0.49 s over 1.5 s";
    Sound::RemoveLoop(beep);
    EXPECT_TRUE(Sound::LoopList.empty());
}

TEST_F(SoundTest, APausedGameHoldsItsSounds) {
    data().Music = Sine(300, 4);
    GameInfo::SessionInProgress = true;
    Sound::PlayMusic();
    ASSERT_TRUE(music().isPlaying());
    // A stopped time flow sets the pitch to 0 and leaves the source playing, so the music keeps
    // its place and can go on from there.
    GameInfo::TimeFlow = 0;
    // The new pitch is applied in a frame. Running one before recording keeps the last audible
    // stretch out of the silence check.
    Frames(1);
    RecordedMix mix;
    Seconds(0.3f);
    EXPECT_EQ(music().pitch, 0);
    EXPECT_TRUE(music().isPlaying());
    EXPECT_LT(mix.Rms(), 1e-4) << "held while the time stands";
    // The pitch follows the time flow, so at 0.5 the 300 Hz tone is heard at 150 Hz.
    GameInfo::TimeFlow = 0.5f;
    Frames(1);
    mix.Clear();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(music().pitch, 0.5f) << "a slowed game sounds lower";
    EXPECT_GT(mix.Rms(0.05), 0.02);
    GameInfo::TimeFlow = 1;
    GameInfo::SessionInProgress = false;
}

TEST_F(SoundTest, MenuTogglesFlipTheirSwitchAndShowIt) {
    // Builds a toggle with its two pictures: rend[0] is shown while the switch is on, rend[1]
    // while it is off. The Menu_BtnSc goes on the same object, and myBtn is not set here because
    // the toggle finds it itself.
    auto toggle = [](bool music) {
        auto* go = engine::GameObject::Create(music ? "MusicBtn" : "SoundBtn");
        go->AddComponent<Menu_BtnSc>();
        auto* b = go->AddComponent<Menu_MusicBtnSc>();
        b->thisMusic = music;
        b->rend = {engine::GameObject::Create("On")->AddComponent<engine::MeshRenderer>(),
                   engine::GameObject::Create("Off")->AddComponent<engine::MeshRenderer>()};
        return b;
    };
    Menu_MusicBtnSc* musicBtn = toggle(true);
    Menu_MusicBtnSc* soundBtn = toggle(false);
    Frames(1);
    EXPECT_TRUE(musicBtn->rend[0]->enabled());
    EXPECT_FALSE(musicBtn->rend[1]->enabled());
    // Setting Active stands for a press. The next frame takes it up, flips the matching switch and
    // swaps the pictures.
    musicBtn->myBtn->Active = true;
    Frames(1);
    EXPECT_FALSE(Sound::MusicActive);
    EXPECT_TRUE(Sound::SounActive) << "the music button leaves the effects alone";
    EXPECT_FALSE(musicBtn->rend[0]->enabled());
    EXPECT_TRUE(musicBtn->rend[1]->enabled());
    soundBtn->myBtn->Active = true;
    Frames(1);
    EXPECT_FALSE(Sound::SounActive);
    EXPECT_TRUE(soundBtn->rend[1]->enabled());

    // Created while the effects are already off, so the mute has to act on the present state and
    // not just on a change. It works by disabling the source, and enables it again once the switch
    // is back on.
    auto* muted = engine::GameObject::Create("Ambience")->AddComponent<engine::AudioSource>();
    muted->gameObject()->AddComponent<SoundMuteSc>();
    Frames(1);
    EXPECT_FALSE(muted->enabled()) << "off while sound effects are off";
    Sound::SwitchSound();
    Frames(1);
    EXPECT_TRUE(muted->enabled());
}

TEST_F(SoundTest, MissingOrDamagedClipsLogOneErrorAndPlayNothing) {
    const std::filesystem::path dir =
        std::filesystem::path(VELDARO_BINARY_DIR) / "test-data" / "broken-content";
    std::filesystem::create_directories(dir / "Audio");
    // The file exists and opens with the right tags, so it passes the search for a file and fails
    // when its content is read. The missing clip fails one step earlier, at the search.
    std::ofstream(dir / "Audio" / "Broken.wav", std::ios::binary) << "RIFF....WAVEfmt this is not a sound";
    const std::filesystem::path root = engine::Resources::Root();
    engine::Resources::SetRoot(dir);
    // The cache is emptied on both sides of the loads: here so that they really go to the
    // temporary folder, and afterwards so that clips from that folder are not handed to later
    // loads.
    engine::AudioClip::ForgetCache();
    engine::Log::Clear();
    data().FXSounds.PickUp = engine::AudioClip::Load("Audio/Broken");
    data().MenuSounds.BtnSound = engine::AudioClip::Load("Audio/Missing");
    engine::Resources::SetRoot(root);
    engine::AudioClip::ForgetCache();

    EXPECT_EQ(engine::Log::ErrorCount(), 2u);
    EXPECT_TRUE(engine::Log::Contains("Audio clip \"Audio/Missing\": no such sound file (.ogg or .wav)"));
    bool named = false;
    // Both conditions must hold for the same entry: rfind with position 0 tests that the message
    // begins with the clip's name, and find looks for the consequence further on.
    for (const auto& e : engine::Log::Entries())
        named |= e.message.rfind("Audio clip \"Audio/Broken\" ", 0) == 0 &&
                 e.message.find("it plays nothing") != std::string::npos;
    EXPECT_TRUE(named) << "the damaged clip is named";
    RecordedMix mix;
    // Repeated requests for both clips must neither occupy a voice nor add to the two errors
    // logged at load time.
    for (int i = 0; i < 3; ++i) {
        Sound::PlayPickUp();
        Sound::PlayBtnClick();
    }
    Seconds(0.2f);
    EXPECT_EQ(Sound::ASource->oneShotsPlaying(), 0);
    EXPECT_LT(mix.Rms(), 1e-4);
    EXPECT_EQ(engine::Log::ErrorCount(), 2u) << "playing them logs nothing more";
}

// Both switches are saved and read back by the next start of the game, over the file store.
TEST(SoundSwitches, SurviveARestart) {
    const std::filesystem::path dir =
        std::filesystem::path(VELDARO_BINARY_DIR) / "test-data" / "sound-switches";
    // Leftovers from an earlier test run would make the first start below look like a later one.
    std::filesystem::remove_all(dir);
    engine::Log::SetEcho(false);
    // Plays one launch of the game. The store is installed before the sound component exists,
    // since the component reads its switches while starting in the first frame. The returned
    // engine keeps the launch alive until its block ends.
    auto start = [&] {
        engine::Preferences::Install(std::make_unique<engine::FilePreferences>(dir));
        auto engine = std::make_unique<engine::Engine>();
        engine->SetFixedFrameTime(1.0 / 60.0);
        engine::GameObject::Create(SceneNames::SoundControl)->AddComponent<Core_SoundSc>();
        engine->RunFrame();
        return engine;
    };
    {
        auto game = start();
        EXPECT_TRUE(Sound::SounActive && Sound::MusicActive) << "first start";
        Sound::SwitchMusic();
        // Written out explicitly because the next start installs a new store object, which knows
        // just what the folder holds.
        ASSERT_TRUE(engine::Preferences::Instance().Save());
    }
    {
        auto game = start();
        EXPECT_TRUE(Sound::SounActive);
        EXPECT_FALSE(Sound::MusicActive) << "music stays off";
        // Flips both switches, so the saved pair goes from sound on and music off to the reverse.
        // The third start thus checks that the two keys are kept apart.
        Sound::SwitchSound();
        Sound::SwitchMusic();
        ASSERT_TRUE(engine::Preferences::Instance().Save());
    }
    {
        auto game = start();
        EXPECT_FALSE(Sound::SounActive) << "sound effects stay off";
        EXPECT_TRUE(Sound::MusicActive);
    }
    // The installed store and the sound state are static, so they are cleared here for the tests
    // that follow.
    engine::Preferences::Install(nullptr);
    Sound::Reset();
}
