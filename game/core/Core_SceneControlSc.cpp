/*
 * Sequences start-up, runs and their end. Start fills the static registry and the member pointers,
 * then launches GameIni and the menu. A run goes through ActivateGameSession, a routine with
 * pauses, and DeactivateSession; they share SessionInProgress and runSerial_, so an end during a
 * pause stops the rest of the start. Update works beside them, deriving the time scale first and
 * then the force-road strength and material. Missing controllers are null and their steps are
 * skipped.
 */
#include "game/core/Core_SceneControlSc.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/ShaderLibrary.h"
#include "engine/render/TextMesh.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"
#include "game/death/Menu_GuiRessurectSc.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/menu/BlendControlSc.h"
#include "game/menu/Menu_BackPlateConfigSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/scenery/ShaderWarmUpSc.h"
#include "game/screens/MenuSplashScreen.h"
#include "game/screens/Menu_IntroControlSc.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/analytics/AnalyticsSc.h"
#include "game/sound/Sound.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/track/Core_GeneratorSc.h"
#include "game/track/Core_PoolSc.h"
#include "game/tutorial/Core_TutorialControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "game/utils/SmartLogger.h"

using engine::GameObject;
using engine::Log;
using engine::Time;

REGISTER_COMPONENT(Core_SceneControlSc);

namespace {

// Inactive objects count as found; a missing one is logged and comes back as null, so callers must
// check.
GameObject* FindObject(const char* name) {
    GameObject* go = GameObject::FindIncludingInactive(name);
    if (!go) Log::Error(std::string("SceneControl: the scene has no object '") + name + "'");
    return go;
}

// A scene without one of the controllers is broken; say which one is missing once, then carry on
// without it rather than crash.
template <class T> T* FindOn(const char* name) {
    GameObject* go = FindObject(name);
    if (!go) return nullptr;
    T* c = go->GetComponent<T>();
    if (!c)
        Log::Error(std::string("SceneControl: object '") + name + "' has no " +
                   engine::ComponentType::Of<T>().name);
    return c;
}

// The component of a type on a named object, looked up when needed; no message when it is missing.
template <class T> T* Optional(const char* name) {
    GameObject* go = GameObject::FindIncludingInactive(name);
    return go ? go->GetComponent<T>() : nullptr;
}

} // namespace

void Core_SceneControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("PlayerT", &Core_SceneControlSc::PlayerT);
    t.Field("DisplayRails", &Core_SceneControlSc::DisplayRails);
    t.Field("SSP", &Core_SceneControlSc::SSP);
    t.Field("ForceRoadShader", &Core_SceneControlSc::ForceRoadShader);
    t.Field("ForceRoadColor", &Core_SceneControlSc::ForceRoadColor);
    t.Method("GameIni", &Core_SceneControlSc::GameIni);
    t.Method("PreActivateSession", &Core_SceneControlSc::PreActivateSession);
    t.Method("ActivateGameSession", &Core_SceneControlSc::ActivateGameSession);
    // By message the run ends as after a death (the resurrection screen sends it).
    t.Method("DeactivateSession",
             static_cast<void (Core_SceneControlSc::*)()>(&Core_SceneControlSc::DeactivateSession));
    t.Method("SetSleepTimeout", &Core_SceneControlSc::SetSleepTimeout);
}

Core_SceneControlSc::Core_SceneControlSc()
    : _analyticsController(std::make_unique<AnalyticsController<>>()) {}

Core_SceneControlSc::~Core_SceneControlSc() = default;

void Core_SceneControlSc::SetSleepTimeout() {
    Time::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}

// A material that is already set is kept with its own colour. Otherwise the colour set here is the
// one UpdateFirceRoadMat later captures as the base.
void Core_SceneControlSc::Awake() {
    if (!ForceRoadMat) {
        ForceRoadMat =
            std::make_shared<engine::Material>(engine::ShaderLibrary::Shared().Find(ForceRoadShader));
        ForceRoadMat->name = "ForceRoad";
        ForceRoadMat->SetColor("_Color", ForceRoadColor);
    }
}

// The session statistics and the level control are looked up on this same object; the others are
// found by object name.
void Core_SceneControlSc::FindReferences() {
    PC = FindOn<Core_PoolSc>(SceneNames::PoolControl);
    CC = FindOn<Core_CharacterControllerSc>(SceneNames::CharacterController);
    if (GameObject* body = FindObject(SceneNames::CharacterSubController))
        Presentation = &RunnerPresentation::Of(*body);
    GuiC = FindOn<Core_GuiControlSc>(SceneNames::GameGui);
    GC = FindOn<Core_GeneratorSc>(SceneNames::GeneratorControl);
    SST = GetComponent<Core_SesStatControlSc>();
    if (!SST) Log::Error("SceneControl: object 'SceneControl' has no Core_SesStatControlSc");
    CoinC = FindOn<Core_CoinControlSc>(SceneNames::CoinControl);
    CR = FindOn<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    OT = FindOn<Core_ObjectiveTrackerSc>(SceneNames::ObjectivesTracker);
    TC = FindOn<Core_TutorialControlSc>(SceneNames::TutorialControl);
    LC = GetComponent<Core_LevelControlSc>();
    if (!LC) Log::Error("SceneControl: object 'SceneControl' has no Core_LevelControlSc");
    GameCam = FindObject(SceneNames::MainCamera);
    MenuCam = FindObject(SceneNames::MenuCamera);
    MB = FindOn<Menu_BackPlateConfigSc>(SceneNames::MenuControl);
    MM = FindOn<Menu_MainSc>(SceneNames::MenuControl);
}

// Without a level control the player counts as level 1, which also means the tutorial is started
// and the resurrection road is suppressed.
int Core_SceneControlSc::PlayerLevel() const {
    return LC ? LC->PlayerLevel() : 1;
}

void Core_SceneControlSc::Start() {
    SetSleepTimeout();

    // These lookups are silent and leave null for what is missing. The registry is static, so each
    // assignment also replaces a pointer left by an earlier scene.
    GameInfo::CoinControl = Optional<Core_CoinControlSc>(SceneNames::CoinControl);
    GameInfo::PlayerT = PlayerT;
    GameInfo::GuiCamera = Optional<engine::Camera>(SceneNames::GuiCamera);
    GameInfo::MainCamera = Optional<engine::Camera>(SceneNames::MainCamera);
    GameObject* body = GameObject::FindIncludingInactive(SceneNames::CharacterSubController);
    GameInfo::CharT = body ? body->transform() : nullptr;
    GameInfo::Pool = Optional<Core_PoolSc>(SceneNames::PoolControl);
    GameInfo::PlayerSc = Optional<Core_CharacterControllerSc>(SceneNames::CharacterController);

    Time::SetTargetFrameRate(60);
    // Must come before GameIni is started: that routine reads PC, SST, CR and Presentation and
    // takes null to mean there is nothing to do.
    FindReferences();
    if (SSP) SSP->gameObject()->SetActive(true);
    GameInfo::MainMenu = MM;
    SetSleepTimeout();

    StartRoutine(GameIni());

    if (MM) {
        MM->lastSouls = SavedKeys::Read(SavedKeys::PlayerSouls).GetValue();
        MM->lastGems = SavedKeys::Read(SavedKeys::PlayerGems).GetValue();
        // Slot 0 shows the souls and slot 1 the gems; either may be absent or null.
        const auto& texts = MM->SoulDisplayElements;
        if (texts.size() > 0 && texts[0]) texts[0]->text = engine::ToString(MM->lastSouls, "n0");
        if (texts.size() > 1 && texts[1]) texts[1]->text = engine::ToString(MM->lastGems, "n0");
        // False opens the menu without the after-run screens, as no run has just ended.
        MM->StartRoutine(MM->IniMainMenuScene(false));
    }
}

// Loads the tiles, statistics and last character, then holds everything visible back until the
// shader warm-up is gone.
engine::Routine Core_SceneControlSc::GameIni() {
    GameInfo::RVRessurectCount = 0;
    if (PC) PC->LoadTileDatabase();
    if (SST) SST->UpdateCurrentStats();
    if (CR) CR->LoadCharacter(SavedKeys::Read(SavedKeys::LastCharacter));
    // The reference turns empty once the warm-up's object is destroyed, which is what ends the
    // loop below. A plain pointer would dangle instead. With no such object the wait is skipped.
    engine::Ref<ShaderWarmUpSc> warmUp = Optional<ShaderWarmUpSc>(SceneNames::ShaderWarmup);
    if (warmUp) warmUp->StartRoutine(warmUp->WarmUp());

    // The warm-up removes its own object when it is done.
    while (warmUp)
        co_await engine::NextFrame();

    if (Presentation) Presentation->OnGameStart();
    if (SSP) SSP->Activate();

    Menu_IntroControlSc* intro = Optional<Menu_IntroControlSc>(SceneNames::IntroSystem);
    // The first launch finds the flag unset, sets it and plays the intro; later launches come
    // through here, record IntroSuperDone and remove the intro.
    if (SavedKeys::Read(SavedKeys::InroDone) == 1) {
        SavedKeys::Write(SavedKeys::IntroSuperDone, 1);
        if (intro) intro->Clean();
    } else {
        // On disk at once: a crash during the intro must not show it again at the next launch.
        SavedKeys::Write(SavedKeys::InroDone, 1);
        engine::Preferences::Instance().Save();
        if (intro) intro->StartRoutine(intro->StartIntro());
    }

    co_await engine::WaitForSeconds(0.85f);

    if (Presentation) Presentation->OnCharacterShown();
}

// Clears the statistics before the track generator is switched on. It does not mark a run as in
// progress; ActivateGameSession does that.
void Core_SceneControlSc::PreActivateSession() {
    if (SST) SST->ClearSessionStats();
    if (GC) GC->ActivateGen();
    // The resource store keeps only what the scene holds (the pooled templates), so there is
    // nothing unused to unload here.
}

// Starts a run in three stages, parted by a one-second wait and a single frame. After each pause
// it checks that the run is still its own before going on.
engine::Routine Core_SceneControlSc::ActivateGameSession() {
    // The flag alone is not enough. Say this run takes serial 1, is quit during the wait (2), and
    // a new run starts (3): the flag is true again, but 3 differs from 1, so the old routine
    // stops.
    const std::uint64_t run = ++runSerial_;
    // A run that ended (a quit from the pause menu) while this routine paused must not be
    // started after all.
    auto ended = [this, run] { return run != runSerial_ || !GameInfo::SessionInProgress; };

    if (LC) LC->NextLevelFix = false;
    if (MM) MM->StartRoutine(MM->DeactivateMainMenu());
    if (PlayerLevel() == 1 && TC) TC->IniTutorial();
    // Set before the wait, because DeactivateSession returns at once while it is false and a quit
    // during that second would be ignored.
    GameInfo::SessionInProgress = true;
    // This object's own position is the starting point of a run.
    if (GameInfo::PlayerT) GameInfo::PlayerT->SetPosition(transform()->position());
    if (GameCam)
        if (engine::Camera* cam = GameCam->GetComponent<engine::Camera>()) cam->SetEnabled(true);
    co_await engine::WaitForSeconds(1);
    // A run ended within the first second is not added to the run count, and the runner is not
    // activated.
    if (ended()) co_return;

    SavedKeys::Write(SavedKeys::GALevelRun, SavedKeys::Read(SavedKeys::GALevelRun) + 1);
    if (AnalyticsSc* a = Optional<AnalyticsSc>(SceneNames::Analytics)) a->ReportExperiment();
    if (CC) CC->StartRoutine(CC->ActivateSession());
    if (Presentation) Presentation->OnRunStart();
    if (TC) {
        if (SavedKeys::Read(SavedKeys::Tut(3)) == 1) TC->DeactivateTutorial();
        if (!TC->TutorialActive && TC->TutAnimP) TC->TutAnimP->gameObject()->SetActive(false);
    }
    co_await engine::NextFrame();
    if (ended()) co_return;

    if (GuiC) GuiC->ActivateGameGui();
    std::string characterName;
    // An active index outside the character list leaves the name empty rather than reading past
    // the end.
    if (CR && CR->ActiveChar >= 0 && CR->ActiveChar < static_cast<int>(CR->CharacterData.size()))
        characterName = CR->CharacterData[CR->ActiveChar].Name;
    _analyticsController->SessionStart(characterName,
                                       CC ? CC->ActiveBoostPowers : std::array<BoostPower, 4>{});
}

// Ends the current run. A second call for the same run returns at once, so its statistics are
// processed and runsEnded_ is raised only once.
void Core_SceneControlSc::DeactivateSession(bool SesQuit) {
    if (!GameInfo::SessionInProgress) return;

    if (GuiC) {
        GuiC->od_animActive = false;
        GuiC->od_blendAnim = false;
        if (GuiC->od_root) GuiC->od_root->SetActive(false);
    }
    if (BlendControlSc* blend = Optional<BlendControlSc>(SceneNames::BlendControl))
        blend->StartRoutine(blend->AnimateSplashOut());

    // The flag and serial change before the controllers are told, so code they call already sees
    // the run as over, and a paused start routine gives up when it resumes.
    GameInfo::SessionInProgress = false;
    ++runSerial_;
    ++runsEnded_;
    SmartLogger::Log("Session Deactivated");

    if (CoinC) CoinC->CoinsForPlasement = 0;
    if (GC) GC->DeactivateGen();
    if (CC) CC->DeactivateSession();
    if (Presentation) Presentation->OnRunEnd();
    if (GuiC) GuiC->DeactivateGameGui();
    // Taken before the statistics and objectives are processed, since those can raise the level
    // compared below.
    const int levelBefore = LC ? LC->PlayerLevel() : 1;
    {
        // Everything the run changed (totals, objectives, a level-up and its rewards) reaches disk
        // in one save: a kill after it loses nothing, a kill before it loses the whole run only.
        engine::PreferencesStore& store = engine::Preferences::Instance();
        engine::SaveBatch batch(store);
        if (SST) SST->ProcessSessionStats();
        if (OT) OT->UpdateProgress();
        // A quit skips the after-run screens, except when the run raised the level: the level-up
        // screen (and its new level's pop-up) is shown once, after the run that earned it, or never.
        const bool levelRose = LC && LC->PlayerLevel() > levelBefore;
        // A quit at an unchanged level passes false. A quit that went from level 3 to 4 passes
        // true, as does every other ending.
        if (MM) MM->StartRoutine(MM->IniMainMenuScene(!SesQuit || levelRose));
        Sound::StopAllLoops();
        // The interstitial pacing counts this run end in the same save.
        if (GuiC && GuiC->resG) GuiC->resG->ShowInterstitial(0);
        store.Save();
    }
    if (SST)
        _analyticsController->SessionEnd(SST->lastSession_Score, SST->lastSession_Distance,
                                         SST->lastSession_Souls);
}

// Multiplies the run speed by what slow motion leaves: flow 1 with slow motion 0.25 gives 0.75,
// and slow motion 1 freezes time. Death clears the slow motion, so a run cannot stay frozen by it.
void Core_SceneControlSc::UpdateTimeFlow() {
    if (!GameInfo::SessionInProgress) GameInfo::TimeFlow = 1;
    if (CC && CC->Dead) GameInfo::TimeSlowMo = 0;
    Time::SetTimeScale(GameInfo::TimeFlow * (1 - GameInfo::TimeSlowMo));
}

void Core_SceneControlSc::UpdateFirceRoadMat() {
    // At strength 0 the material is left with its last alpha.
    if (!(GameInfo::ForceRoads > 0)) return;
    if (!ForceRoadMat) return;
    // A red of 0 means not captured yet. A base colour without red is read again each time with
    // the same result, because only alpha is changed below.
    if (FRcolor.r == 0) FRcolor = ForceRoadMat->GetColor("_Color");
    // At most half opaque, reached at strength 2.
    const float alpha = engine::Mathf::Clamp(GameInfo::ForceRoads * 0.5f, 0.0f, 1.0f) * 0.5f;
    // Strength 1 gives alpha 0.25; strength 2 and above give 0.5. The base colour's own alpha is
    // not used.
    ForceRoadMat->SetColor("_Color", engine::Color(FRcolor.r, FRcolor.g, FRcolor.b, alpha));
}

void Core_SceneControlSc::Update() {
    UpdateTimeFlow();

    // Overwrites the shared strength with the boost's value each frame, so the resurrection road
    // has to be applied after this.
    if (CC) {
        GameInfo::Coin_BoostMagnet = CC->Boost_Magnet;
        GameInfo::ForceRoads = CC->Boost_InviRun;
        // Held at 1 for as long as the runner reports the grace; the fade below takes effect once
        // that stops.
        if (CC->RessRoads) resForceRoads = 1;
    }
    if (resForceRoads > 0) {
        float r;
        // At level 1 the resurrection road is cancelled outright instead of fading.
        if (PlayerLevel() == 1) {
            resForceRoads = 0;
            r = 0;
        } else {
            r = resForceRoads;
        }
        // The stronger of the two wins, so a fading resurrection road never weakens an active
        // boost.
        if (r > GameInfo::ForceRoads) GameInfo::ForceRoads = resForceRoads;
        // Loses a share of what is left: a 0.02 s frame takes 1 to 0.98. Such a decay never
        // reaches 0, so it is cut off below 0.01, after roughly 4.6 s.
        resForceRoads -= resForceRoads * engine::Mathf::Clamp01(Time::deltaTime());
        if (resForceRoads < 0.01f) resForceRoads = 0;
    }

    // Runs last of the force-road steps, so the alpha matches the strength settled for this frame.
    UpdateFirceRoadMat();
    GameInfo::Debug_DisplayRails = DisplayRails;
}
