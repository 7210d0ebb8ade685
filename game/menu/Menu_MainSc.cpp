/*
 * Builds the menu between runs and animates it. IniMainMenuScene is the way in: it restarts the
 * wiring, replaces the scenery, refreshes the stats and then branches into the plain menu or a
 * result screen. Update polls buttons, labels, counters and swipes only outside a run, but eases
 * the element groups at all times, towards the flags MenuElementsActive and UpperMenu. The easing
 * moves nothing until Wiring has recorded the rest positions. DeactivateMainMenu and CleanMenu
 * take the scenery down again.
 */
#include "game/menu/Menu_MainSc.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/characters/Core_CharacteReaderSc.h"
#include "game/collectibles/Core_BoostDataSc.h"
#include "game/core/Core_CameraSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_CharacterSubSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/MenuCamAnim.h"
#include "game/menu/MenuMigration.h"
#include "game/menu/Menu_BackPlateConfigSc.h"
#include "game/menu/Menu_BoostBuildBtn.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_DimondIndiSc.h"
#include "game/menu/Menu_StartArrowSc.h"
#include "game/menu/Menu_SubMenuSc.h"
#include "game/menu/RollingCounter.h"
#include "game/progression/Core_LevelControlSc.h"
#include "game/services/AdvertisementsController.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/services/promo/CountryTest.h"
#include "game/services/promo/PromotionConfig.h"
#include "game/sound/Core_SoundSc.h"
#include "game/sound/Sound.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"

using engine::GameObject;
using engine::Mathf;
using engine::Time;
using engine::Vector3;

REGISTER_COMPONENT(Menu_MainSc);

namespace {
// Finds inactive objects too, and gives null when either the object or the component is missing,
// so users of these references test them first.
template <class T> T* On(const char* name) {
    GameObject* go = GameObject::FindIncludingInactive(name);
    return go ? go->GetComponent<T>() : nullptr;
}
} // namespace

void Menu_MainSc::Describe(engine::TypeBuilder& t) {
    t.Field("MenuRootEl", &Menu_MainSc::MenuRootEl);
    t.Field("MainMenuBtns", &Menu_MainSc::MainMenuBtns);
    t.Field("BoostBtns", &Menu_MainSc::BoostBtns);
    t.Field("BoostBP", &Menu_MainSc::BoostBP);
    t.Field("BoostLocks", &Menu_MainSc::BoostLocks);
    t.Field("SoulDisplayElements", &Menu_MainSc::SoulDisplayElements);
    t.Field("menuParticles", &Menu_MainSc::menuParticles);
    t.Field("menuGemsParticles", &Menu_MainSc::menuGemsParticles);
    t.Field("Connection", &Menu_MainSc::Connection);
    t.Field("countryTest", &Menu_MainSc::countryTest);
    t.Field("timeToDelayPlayBtnLock", &Menu_MainSc::timeToDelayPlayBtnLock);
    t.Method("CleanMenu", &Menu_MainSc::CleanMenu);
    t.Method("UpdateBoostBuild", &Menu_MainSc::UpdateBoostBuild);
    t.Method("StartBtnKlick", &Menu_MainSc::StartBtnKlick);
    t.Method("ReOpenChallange", &Menu_MainSc::ReOpenChallange);
    t.Method("BuyParticleAnim", &Menu_MainSc::BuyParticleAnim);
    t.Method("CheckCrosSPromo", &Menu_MainSc::CheckCrosSPromo);
}

// Defined here, where AnalyticsController.h is included, because destroying the unique_ptr member
// needs the complete type.
Menu_MainSc::Menu_MainSc() = default;
Menu_MainSc::~Menu_MainSc() = default;

void Menu_MainSc::Awake() {
    // First instant: before any start-up step.
    _analyticsController = std::make_unique<AnalyticsController<>>();
    // May come back null this early; FindReferences and CallCommercial try again.
    _advertisementsController = AdvertisementsController::Find();
    SavedKeys::Write(SavedKeys::SessionCount, SavedKeys::Read(SavedKeys::SessionCount) + 1);
    SavedKeys::Write(SavedKeys::SessionStart, 1);
    SavedKeys::Write(SavedKeys::LateGPC, 0);
    engine::Preferences::Instance().Save();
    PromoPackage = PromotionConfig::Load().characterApp.Package;
}

void Menu_MainSc::Start() {
    StartRoutine(Wiring());
}

// Runs at every wiring and overwrites the earlier results, so a reference whose object has gone
// becomes null instead of staying stale.
void Menu_MainSc::FindReferences() {
    SC = On<Core_SceneControlSc>(SceneNames::SceneControl);
    SSC = On<Core_SesStatControlSc>(SceneNames::SceneControl);
    LC = On<Core_LevelControlSc>(SceneNames::SceneControl);
    CS = On<Core_CharacterSubSc>(SceneNames::CharacterSubController);
    MCam = On<Core_CameraSc>(SceneNames::MainCamera);
    MenuCam = On<engine::Camera>(SceneNames::MenuCamera);
    SubM = GetComponent<Menu_SubMenuSc>();
    Arrow = On<Menu_StartArrowSc>(SceneNames::StartBtn);
    BD = On<Core_BoostDataSc>(SceneNames::BoostData);
    CC = On<Core_CharacterControllerSc>(SceneNames::CharacterController);
    CR = On<Core_CharacteReaderSc>(SceneNames::CharacterReader);
    DI = On<Menu_DimondIndiSc>(SceneNames::DinondIndi);
    AltarFx = GameObject::FindIncludingInactive(SceneNames::FxAltar);
    MenuFx = GameObject::FindIncludingInactive(SceneNames::MenuFx);
    Pop = GameObject::FindIncludingInactive(SceneNames::PopupControl);
    ANReciver = GameObject::FindIncludingInactive(SceneNames::InAppControl);
    // Cleared first, so it stays null when the fourth root element or its text child is missing,
    // and UpdateLevelText then does nothing.
    LevelText = nullptr;
    if (MenuRootEl.size() > 3 && MenuRootEl[3])
        if (engine::Transform* t = MenuRootEl[3]->Find(SceneNames::LevelText))
            LevelText = t->gameObject()->GetComponent<engine::TextMesh>();
    if (!_advertisementsController) _advertisementsController = AdvertisementsController::Find();
}

// Started by Start and again by each IniMainMenuScene, so two of these can be under way at once.
// The serial number, the font flag and the test on MenuElRootPos keep the one-time steps from
// being repeated.
engine::Routine Menu_MainSc::Wiring() {
    const int serial = ++wiringSerial_;
    FindReferences();
    FirstRun();
    if (countryTest) countryTest->StartCountryCheck();
    if (!isFontPreloaded) {
        // Opening the level menu once (and closing it) renders each of its fonts before a player
        // opens it for real.
        isFontPreloaded = true;
        // The flag is set before this first wait, so another Wiring that starts meanwhile skips
        // the preload.
        co_await engine::NextFrame();
        ReOpenChallange();
        co_await engine::NextFrame();
        ReOpenChallange();
        co_await engine::NextFrame();
    }
    // Recorded once only: at a later wiring the groups may be slid away, and those positions would
    // become the new rest. A null element still gets a zero entry, so the indices keep matching
    // MenuRootEl.
    if (!MenuElRootPos) {
        std::vector<Vector3> rest;
        for (engine::Transform* t : MenuRootEl)
            rest.push_back(t ? t->position() : Vector3{});
        MenuElRootPos = rest;
        co_await engine::WaitForSeconds(0.2f);
        MenuElementsActive = true;
        UpperMenu = true;
        co_await engine::WaitForSeconds(0.5f);
    } else {
        co_await engine::WaitForSeconds(0.5f);
    }
    // Only the first wiring starts the repeating check; otherwise each return to the menu would
    // add one more. It begins after 2 seconds once IntroSuperDone is 1, else after 22, and repeats
    // every 3.
    if (serial == 1) {
        const float delay = SavedKeys::Read(SavedKeys::IntroSuperDone) == 1 ? 2.0f : 22.0f;
        // One repeating call rather than a new delayed call per check: the beat costs nothing.
        InvokeRepeating("CheckCrosSPromo", delay, 3);
    }
    // Restarts the rolling counters from the saved totals; UpdateMenuData steps on from there to
    // the live totals in SSC.
    lastSouls = SavedKeys::Read(SavedKeys::PlayerSouls).GetValue();
    lastGems = SavedKeys::Read(SavedKeys::PlayerGems).GetValue();
    co_await engine::WaitForSeconds(0.5f);
}

// Despite its name this runs at every wiring, so the migration is called again each time the menu
// is built.
void Menu_MainSc::FirstRun() {
    MenuMigration::MigrateTotals();
}

// A null SceneMesh means there is no scenery, which makes a second call harmless to repeat.
void Menu_MainSc::DestroyScenery() {
    if (!SceneMesh) return;
    // The camera must not keep following a pivot inside the scenery that is going away.
    if (MCam && MCam->MyPivot && MCam->MyPivot->IsChildOf(SceneMesh)) MCam->PivotSwitch_Run();
    engine::Object::Destroy(SceneMesh->gameObject());
    SceneMesh = nullptr;
    // The altar's effects stand round the scenery: nobody sees them steer and turn without it.
    if (MenuFx) MenuFx->SetActive(false);
    // It pointed to a child of the destroyed scenery.
    CamAnim = nullptr;
    // The back plates frame the scenery; they go with it.
    if (auto* plates = GetComponent<Menu_BackPlateConfigSc>()) plates->DestroyMenuBackPlate();
}

// Takes the old scenery down first, so there is one copy at most. If the template does not load,
// SceneMesh stays null and the camera and fog keep their current settings.
void Menu_MainSc::LoadScenery() {
    DestroyScenery();
    GameObject* tpl = engine::Scene::Active()->LoadTemplate(SceneNames::MenuMesh);
    if (!tpl) {
        engine::Log::Error("Menu: the menu scenery 'MenuMesh' did not load");
        return;
    }
    GameObject* mesh = engine::Object::Instantiate(tpl, transform());
    mesh->name = SceneNames::MenuMesh;
    SceneMesh = mesh->transform();
    SceneMesh->SetPosition(Vector3{0, 0, 0});
    if (MenuFx) MenuFx->SetActive(true);
    if (engine::Transform* a = SceneMesh->Find(SceneNames::CamAnim)) CamAnim = a->gameObject();
    MenuCamAnim::Play(CamAnim, "BasePos", 1);
    if (MCam)
        if (auto* cam = MCam->GetComponent<engine::Camera>()) {
            cam->fieldOfView = 60;
            cam->SetEnabled(true);
        }
    auto& rs = engine::RenderSettings::scene();
    rs.fogStartDistance = 10;
    rs.fogEndDistance = 20;
    // The camera now follows a bone inside the scenery, which is why DestroyScenery has to move it
    // off before destroying the mesh.
    if (MCam && CamAnim)
        if (engine::Transform* pivot = CamAnim->transform()->Find(SceneNames::MenuCamBone))
            MCam->PivotSwitch(pivot);
    // Placed from the menu camera's viewport, so they follow the window's shape at every build.
    if (auto* plates = GetComponent<Menu_BackPlateConfigSc>()) plates->IniMenuBackPlate();
}

// A plain start ends in status 0 with the controls released at once. After a run it ends in status
// 1 or 2 with the result screen up, and ReleaseMenuControls is not called here.
engine::Routine Menu_MainSc::IniMainMenuScene(bool AfterRun) {
    ++menuBuilds;
    lastAfterRun = AfterRun;
    StartRoutine(Wiring());
    LoadScenery();
    // Stats and level are refreshed before the after-run branch compares the player level.
    if (SSC) SSC->UpdateCurrentStats();
    if (LC) LC->UpdateLevel();
    if (MenuCam) MenuCam->SetEnabled(true);
    MenuElementsActive = false;
    UpperMenu = true;
    // UpdateIndi refreshes the boost build too, but only if the gem booster exists and has found
    // this menu, so the direct call below covers the other case.
    if (DI) DI->UpdateIndi();
    UpdateBoostBuild();
    // The menu's music: after a run the transition (outro, then the menu music fades in).
    Sound::StopMusic();
    if (!AfterRun) Sound::PlayMenuMusic();
    if (AfterRun) {
        if (Sound::SD) Sound::SD->StartMenuTransition();
        if (Arrow) Arrow->ChangeTo(2);
        if (SubM) {
            // With LastCharacterLevel 3 and a player level of 4 the level-up screen comes first;
            // with both at 4 it is the score screen, and only that one asks for the banner.
            if (LC && LastCharacterLevel < LC->PlayerLevel()) {
                SubM->GetLevelUpMenu();
                MenuStatus = 2;
            } else {
                SubM->GetScoreMenu();
                MenuStatus = 1;
                if (_advertisementsController) _advertisementsController->ShowBanner();
            }
        } else {
            MenuStatus = 1;
        }
        // The start button carries no soul icon or price while a result screen is up.
        if (GameObject* start = GameObject::FindIncludingInactive(SceneNames::StartBtn)) {
            if (engine::Transform* icon = start->transform()->Find(SceneNames::SoulIcon))
                if (auto* r = icon->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
            if (engine::Transform* price = start->transform()->Find(SceneNames::Price))
                if (auto* text = price->gameObject()->GetComponent<engine::TextMesh>()) text->text.clear();
        }
        // Both the time stamp and the wait use real time, so a changed time scale neither
        // stretches nor freezes the delay, which is 1 second by default.
        TimeToBlockBtn = Time::realtimeSinceStartup();
        co_await engine::WaitForSecondsRealtime(timeToDelayPlayBtnLock);
        if (Arrow) Arrow->AnimateTo(1);
    } else {
        UpdateMenuData();
        UpdateBoostBuild();
        Sound::PlayMenuMusic();
        MenuStatus = 0;
        ReleaseMenuControls();
    }
}

void Menu_MainSc::ReleaseMenuControls() {
    MenuElementsActive = true;
    if (SubM) SubM->DeactivateAll();
}

// The state is tested after the wait, not before: if the run has ended or the character has died
// within the 2 seconds, the scenery is kept.
engine::Routine Menu_MainSc::DeactivateMainMenu() {
    co_await engine::WaitForSeconds(2);
    if (SceneMesh && !(CC && CC->Dead) && GameInfo::SessionInProgress) DestroyScenery();
}

// Unlike DeactivateMainMenu, this neither waits nor looks at the state of the run.
void Menu_MainSc::CleanMenu() {
    DestroyScenery();
}

void Menu_MainSc::Update() {
    if (!GameInfo::SessionInProgress) {
        // A new routine each frame instead of one that loops, so a wait inside one does not hold
        // up the next frame's poll.
        StartRoutine(ButtonMonitor());
        UpdateLevelText();
        UpdateMenuData();
        // Swipes change the character only while no sub-menu is open.
        if (!SubM || SubM->ActiveMenu == 0) SwipeTracker();
    }
    // Outside the test, so groups told to leave when a run starts still finish sliding.
    SlideAnimation();
}

// Rewritten every frame between runs, so a change of level or language shows without any notice
// being sent. Without the level control the level reads 1.
void Menu_MainSc::UpdateLevelText() {
    if (!LevelText) return;
    if (LevelText->font) LevelText->font = LocalizationController::GetLocalFont(LevelText->font);
    const int level = LC ? LC->PlayerLevel() : 1;
    LevelText->text = LocalizationController::GetStr("LV_ID") + " " + std::to_string(level);
}

// Moves each shown total one step towards the real one per call, so the roll depends on being
// called every frame. A label is written only while its numbers differ.
void Menu_MainSc::UpdateMenuData() {
    if (!SSC) return;
    const int souls = SSC->Cur_Souls.GetValue();
    if (lastSouls != souls) {
        lastSouls = RollingCounter::StepSouls(lastSouls, souls);
        // With a threshold of 4, ten steps from tick 0 play a coin at ticks 0, 4 and 8. The tick
        // is not reset between rolls, and the threshold must not be 0 because it is a divisor.
        if (soulTick++ % soulTickTreshold == 0) Sound::PlayCoin();
        if (!SoulDisplayElements.empty() && SoulDisplayElements[0])
            SoulDisplayElements[0]->text = engine::ToString(lastSouls, "n0");
    }
    const int gems = SSC->Cur_Gems.GetValue();
    if (lastGems != gems) {
        lastGems = RollingCounter::StepGems(lastGems, gems);
        if (gemsTick++ % gemsTickTreshold == 0) Sound::PlayCoin();
        if (SoulDisplayElements.size() > 1 && SoulDisplayElements[1])
            SoulDisplayElements[1]->text = engine::ToString(lastGems, "n0");
    }
}

// Reads touches only, so a mouse drag never changes the character. One touch gives at most one
// change: TouchConsumed blocks the rest of it until the next Began.
void Menu_MainSc::SwipeTracker() {
    using engine::Input;
    if (Input::touchCount() == 0) {
        SipeStatus = 0;
        return;
    }
    const engine::Touch touch = Input::GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) {
        TouchStartPos = touch.position;
        TouchConsumed = false;
    }
    if (touch.phase == engine::TouchPhase::Moved && !TouchConsumed) {
        // Positive for a drag to the left. Dividing by the dpi turns pixels into hundredths of an
        // inch, so the limit of 50 is half an inch on any screen.
        const float dx = TouchStartPos.x - touch.position.x;
        const float d = dx / engine::Screen::dpi() * 100;
        SipeStatus = d * 0.00045f;
        // The drag must pass both half an inch and 50 pixels. At 160 dpi, 100 pixels give 62.5 and
        // change the character; at 80 dpi, 45 pixels give 56.25, which uses up the touch without a
        // change. Left means next, right means previous.
        if (Mathf::Abs(d) > 50) {
            TouchConsumed = true;
            if (Mathf::Abs(dx) > 50) ChangeCharacter(dx > 50);
        }
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled)
        TouchConsumed = true;
}

void Menu_MainSc::ChangeCharacter(bool next) {
    if (CR) CR->StartRoutine(CR->ChengeCharacter(next));
    if (AltarFx) AltarFx->SendMessage("AnimateCharChange");
}

// Each frame covers a share of the remaining distance, so groups start fast and settle slowly. At
// 0.02 seconds a frame that share is 0.06 on the way in and 0.16 on the way out. The clamp stops a
// long frame from overshooting: 0.5 seconds times 3 would be 1.5 and counts as 1.
void Menu_MainSc::SlideAnimation() {
    const float dt = Time::deltaTime();
    const float elTarget = MenuElementsActive ? 1.0f : 0.0f;
    MenuElAnim += (elTarget - MenuElAnim) * Mathf::Clamp01(dt * (MenuElementsActive ? 3.0f : 8.0f));
    MenuUpperAnim += ((UpperMenu ? 1.0f : 0.0f) - MenuUpperAnim) * Mathf::Clamp01(dt * 3);
    // Moving anything before the rest positions are recorded would make Wiring record displaced
    // ones.
    if (!MenuElRootPos) return;
    const auto& rest = *MenuElRootPos;
    // Changes one axis (0 is x, otherwise y) and keeps the others as they are. A group resting at
    // y 2 with offset -0.5 stands at 1.5 for a = 0, 1.75 for 0.5 and 2 for 1.
    auto place = [&](std::size_t i, int axis, float offset, float a) {
        if (i >= MenuRootEl.size() || i >= rest.size() || !MenuRootEl[i]) return;
        Vector3 p = MenuRootEl[i]->position();
        const float r = axis == 0 ? rest[i].x : rest[i].y;
        (axis == 0 ? p.x : p.y) = Mathf::Lerp(r + offset, r, a);
        MenuRootEl[i]->SetPosition(p);
    };
    // A long frame can carry an animation past its end in one step; the groups are then placed
    // once more at the end value instead of staying where the last in-between frame left them.
    const bool elMoving = (MenuElAnim > 0.00001f && MenuElAnim < 0.99999f) || prevElAnim_ != MenuElAnim;
    const bool upMoving =
        (MenuUpperAnim > 0.00001f && MenuUpperAnim < 0.99999f) || prevUpperAnim_ != MenuUpperAnim;
    // Stored after both tests above; stored earlier, the comparison with the previous frame could
    // never find a change.
    prevElAnim_ = MenuElAnim;
    prevUpperAnim_ = MenuUpperAnim;
    if (elMoving) {
        // Groups 0 and 2 come in from lower y, 3 and 4 from higher y, 5 and 6 from either side
        // along x. Group 1 follows UpperMenu on its own, so it can stay while the others leave.
        place(0, 1, -0.5f, MenuElAnim);
        place(2, 1, -0.5f, MenuElAnim);
        place(3, 1, 0.5f, MenuElAnim);
        place(4, 1, 0.5f, MenuElAnim);
        place(5, 0, -0.3f, MenuElAnim);
        place(6, 0, 0.3f, MenuElAnim);
    }
    if (upMoving) place(1, 1, -0.5f, MenuUpperAnim);
}

// Both arguments are ignored. The count is read before it is raised, so calls with n = 0, 3 and 6
// ask for an interstitial. It rises even when InroDone is still 0: such a call uses up its turn,
// and the next chance comes three calls later.
void Menu_MainSc::CallCommercial(float, float) {
    ++commercialCalls;
    if (!_advertisementsController) _advertisementsController = AdvertisementsController::Find();
    if (!_advertisementsController) return;
    const int n = _advertisementsController->LifetimeInterstitialsShows();
    _advertisementsController->IncrementLifetimeInterstitialsShows();
    if (n % 3 == 0 && SavedKeys::Read(SavedKeys::InroDone) != 0)
        _advertisementsController->ShowInterstitial({});
}

// Opens the character menu at the position of main button 3; Wiring calls it twice, to open and
// then close it. Does nothing if the sub-menu or that button is missing.
void Menu_MainSc::ReOpenChallange() {
    if (SubM && MainMenuBtns.size() > 3 && MainMenuBtns[3])
        SubM->GetCharMenu(MainMenuBtns[3]->transform()->position());
}
