/*
 * Runs the tutorial as a list of scenarios read from JSON, each with tiles, timed messages and a
 * script effect. LoadScenario queues the tiles; GetTile hands them out one by one and notes where
 * the flagged start tile and the last tile go. Update compares the runner's distance to both
 * points: past the start the message clock runs, past the end ScenarioSuccess moves on.
 * ScenarioFail queues the same scenario again. The current message is animated each frame from the
 * loaded curves.
 */
#include "game/tutorial/Core_TutorialControlSc.h"

#include "engine/core/Log.h"
#include "engine/curve/CurveJson.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/collectibles/Core_CoinControlSc.h"
#include "game/collectibles/Core_PickUpMasterSc.h"
#include "game/core/Core_CharacterControllerSc.h"
#include "game/core/Core_SceneControlSc.h"
#include "game/core/GameInfo.h"
#include "game/core/RunnerPresentation.h"
#include "game/localization/LocalizationController.h"
#include "game/menu/Menu_MainSc.h"
#include "game/pause/TempPauseBtn.h"
#include "game/services/analytics/AnaliticsProxy.h"
#include "game/services/analytics/AnalyticsController.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SavedKeys.h"
#include "game/utils/SceneNames.h"
#include "game/utils/SmartLogger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(Core_TutorialControlSc);

using nlohmann::json;

Core_TutorialControlSc::Core_TutorialControlSc() : analytics_(std::make_unique<AnalyticsController<>>()) {}
// Defined here because unique_ptr needs the complete AnalyticsController type to delete it.
Core_TutorialControlSc::~Core_TutorialControlSc() = default;

void Core_TutorialControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("TutAnimP", &Core_TutorialControlSc::TutAnimP);
    t.Field("TutAnimStuff", &Core_TutorialControlSc::TutAnimStuff);
    t.Field("PickUpRef", &Core_TutorialControlSc::PickUpRef);
    t.Field("ScenarioFile", &Core_TutorialControlSc::ScenarioFile);
    t.Method("IniTutorial", &Core_TutorialControlSc::IniTutorial);
    t.Method("DeactivateTutorial", &Core_TutorialControlSc::DeactivateTutorial);
    t.Method("ScenarioFail", &Core_TutorialControlSc::ScenarioFail);
}

// ---------------------------------------------------------------- content
namespace {
// A missing key succeeds and leaves out at its default; a value that is no string or not in names
// fails. The index in names becomes the enum value, so the lists below must keep the enumerators'
// order.
template <class E>
bool EnumFrom(const json& j, const char* key, const std::vector<const char*>& names, E& out) {
    if (!j.contains(key)) return true;
    if (!j[key].is_string()) return false;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (j[key].get<std::string>() == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
const std::vector<const char*> kMsgAnims{"None", "ButtomToTop", "LeftToRight", "RightToLeft", "TopToButtom"};
// The arrows must stay at 1 to 4, since UpdateMessage recognises an arrow by that range.
const std::vector<const char*> kPictures{"None",      "ArrowLtoR",  "ArrowRtoL", "ArrowBtoU",
                                         "ArrowUtoB", "DeviceTilt", "FingerTap"};
const std::vector<const char*> kScripts{"None",  "CompleteTut1", "CompleteTut2", "CompleteTut3",
                                        "Morph", "Pickup",       "EndTutorial"};
} // namespace

bool Core_TutorialControlSc::LoadContent(const std::string& resourcePath) {
    const auto text = engine::Resources::LoadText(resourcePath);
    if (!text) {
        engine::Log::Error("Tutorial: " + resourcePath + " is missing; the tutorial has no lessons");
        return false;
    }
    // With exceptions off, malformed text gives a discarded value, which the overload below
    // rejects as having no Tutorial list.
    const json j = json::parse(*text, nullptr, false);
    return LoadContent(j, resourcePath);
}

// Everything is built in locals and moved into the members only after the last check, so a failure
// halfway leaves the earlier lessons, fillers and curves whole.
bool Core_TutorialControlSc::LoadContent(const json& j, const std::string& where) {
    auto bad = [&where](const std::string& what) {
        engine::Log::Error("Tutorial: " + where + ": " + what + "; the tutorial keeps its lessons");
        return false;
    };
    if (!j.is_object() || !j.contains("Tutorial") || !j["Tutorial"].is_array())
        return bad("no Tutorial list");
    std::vector<TutScenario> scenarios;
    for (const json& s : j["Tutorial"]) {
        TutScenario sc;
        // Tiles are required because the end of a scenario is set when GetTile takes its last
        // tile; without one the scenario could not finish.
        if (!s.is_object() || !s.contains("TilesArr") || !s["TilesArr"].is_array() || s["TilesArr"].empty())
            return bad("a scenario without tiles");
        sc.ScenarioName = s.value("ScenarioName", "");
        if (!EnumFrom(s, "TutScript", kScripts, sc.Script))
            return bad(sc.ScenarioName + ": unknown TutScript");
        for (const json& t : s["TilesArr"]) {
            TutTile tile;
            if (!t.is_object() || !t.contains("TileIndex") || !t["TileIndex"].is_array() ||
                t["TileIndex"].size() != 3)
                return bad(sc.ScenarioName + ": a tile without TileIndex [config, type, variant]");
            const json& i = t["TileIndex"];
            if (!i[0].is_number_integer() || !i[1].is_number_integer() || !i[2].is_number_integer())
                return bad(sc.ScenarioName + ": TileIndex needs whole numbers");
            tile.TileIndex = {i[0].get<float>(), i[1].get<float>(), i[2].get<float>()};
            tile.TileStartFlag = t.value("TileStartFlag", false);
            // The default 4 has the same value as TrackPlan::NoSouls; 0 to 2 are lanes.
            tile.TileSoulsLine = t.value("TileSoulsLine", 4);
            tile.TileSouls = t.value("TileSouls", 0);
            const int lane = tile.TileSoulsLine;
            if (lane != 0 && lane != 1 && lane != 2 && lane != 4)
                return bad(sc.ScenarioName + ": TileSoulsLine is 0, 1, 2 or 4");
            sc.TilesArr.push_back(tile);
        }
        // Messages are optional; a scenario without MsgArr just runs its tiles.
        for (const json& m : s.value("MsgArr", json::array())) {
            TutMsg msg;
            if (!m.is_object() || !m.contains("Text") || !m["Text"].is_string())
                return bad(sc.ScenarioName + ": a message without Text");
            msg.Text = m["Text"].get<std::string>();
            msg.Length = m.value("Length", 2.0f);
            msg.StartTime = m.value("StartTime", 0.0f);
            if (!EnumFrom(m, "TextAnimation", kMsgAnims, msg.TextAnimation) ||
                !EnumFrom(m, "ShowAnimation", kPictures, msg.ShowAnimation))
                return bad(sc.ScenarioName + ": unknown TextAnimation or ShowAnimation");
            sc.MsgArr.push_back(msg);
        }
        scenarios.push_back(std::move(sc));
    }
    std::vector<int> fillers;
    // Without this list the fillers stay empty and GetApprovedEmptyTile answers 4.
    if (j.contains("ApprovedEmptyTiles")) {
        if (!j["ApprovedEmptyTiles"].is_array()) return bad("ApprovedEmptyTiles is not a list");
        for (const json& v : j["ApprovedEmptyTiles"]) {
            if (!v.is_number_integer() || v.get<int>() < 1)
                return bad("ApprovedEmptyTiles holds variant numbers");
            fillers.push_back(v.get<int>());
        }
    }
    engine::AnimationCurve curves[3];
    const char* names[3] = {"TextAanim", "TextPosAnim_1", "TextPosAnim_2"};
    // All three curves are required because UpdateMessage evaluates each of them every frame.
    for (int c = 0; c < 3; ++c) {
        if (!j.contains(names[c])) return bad(std::string("no curve ") + names[c]);
        std::string error;
        auto curve = engine::CurveFromJson(j[names[c]], &error);
        if (!curve) return bad(std::string(names[c]) + ": " + error);
        curves[c] = *curve;
    }
    Tutorial = std::move(scenarios);
    ApprovedEmptyTiles = std::move(fillers);
    TextAanim = curves[0];
    TextPosAnim_1 = curves[1];
    TextPosAnim_2 = curves[2];
    return true;
}

// ---------------------------------------------------------------- lifecycle
void Core_TutorialControlSc::Awake() {
    // Lessons already present are kept; the file is read only when there are none.
    if (Tutorial.empty() && !ScenarioFile.empty()) LoadContent(ScenarioFile);
}

// Fills only the references that are still null, so it can be repeated: Start and IniTutorial call
// it, and Update does so while SSC is missing.
void Core_TutorialControlSc::FindReferences() {
    if (engine::GameObject* sc = engine::GameObject::Find(SceneNames::SceneControl))
        if (!SSC) SSC = sc->GetComponent<Core_SesStatControlSc>();
    if (!CC) CC = engine::GameObject::FindComponent<Core_CoinControlSc>(SceneNames::CoinControl);
    if (!PickUpRef)
        if (engine::GameObject* p = engine::GameObject::FindIncludingInactive(SceneNames::PickUp))
            PickUpRef = p->GetComponent<Core_PickUpMasterSc>();
}

void Core_TutorialControlSc::Start() {
    FindReferences();
}

void Core_TutorialControlSc::IniTutorial() {
    FindReferences();
    if (TutAnimP) TutAnimP->gameObject()->SetActive(true);
    TutorialActive = true;
    // A lesson left when the run was quit starts again with its own tiles.
    TutGenArr.clear();
    // The scenario reached earlier is resumed; an index outside the list falls back to the first.
    if (ActieScenario < 0 || ActieScenario >= static_cast<int>(Tutorial.size())) ActieScenario = 0;
    LoadScenario(ActieScenario);
    // Restarts the message state so that no text movement or arrow from an earlier run goes on.
    PlayTextMsd("", 1, TutMsgAnim::None, TutAnim::None);
    analytics_->TutorialStarted();
}

void Core_TutorialControlSc::DeactivateTutorial() {
    if (TutAnimP) TutAnimP->gameObject()->SetActive(false);
    TutorialActive = false;
}

// Appends to the tile queue instead of replacing it, which lets ScenarioFail put a tile in front.
// Callers that want a fresh start clear the queue first.
void Core_TutorialControlSc::LoadScenario(int ScenarioNo) {
    StartSpwned = false;
    EndSpwned = false;
    // The distances start large so that the first measurement counts as approaching, not as having
    // passed the point.
    lastEndDistance = 10000;
    lastStartDistance = 1000;
    ScenarioTime = 0;
    if (ScenarioNo < 0 || ScenarioNo >= static_cast<int>(Tutorial.size())) return;
    TutScenario& s = Tutorial[ScenarioNo];
    for (const TutTile& t : s.TilesArr)
        TutGenArr.push_back(t);
    for (TutMsg& m : s.MsgArr)
        m.Played = false;
    if (ActieScenario < 0 || ActieScenario >= static_cast<int>(Tutorial.size())) return;
    // Morph and Pickup act as the scenario loads, so a retry applies them again; the CompleteTut
    // and EndTutorial scripts wait for ScenarioSuccess.
    switch (Tutorial[ActieScenario].Script) {
    case TutScript::Morph:
        if (GameInfo::PlayerSc) GameInfo::PlayerSc->Boost = Core_CharacterBoosts::FullMeter;
        if (auto* pause = engine::GameObject::FindComponent<TempPauseBtn>(SceneNames::GameGui))
            pause->IniTutMorphSplash();
        // Written on loading, so the key is set even when the run is quit during this lesson.
        SavedKeys::Write(SavedKeys::Tut(3), 1);
        break;
    case TutScript::Pickup:
        if (PickUpRef) PickUpRef->PrepereSpawn(4);
        if (CC) CC->PickUpPending = true;
        break;
    default:
        break;
    }
}

int Core_TutorialControlSc::GetApprovedEmptyTile() {
    // The draw is 0 to 9, so half of the calls return variant 4 without touching lastreturn.
    if (engine::Random::Range(0, 10) <= 4) return 4;
    if (ApprovedEmptyTiles.empty()) return 4;
    // A list of one kind of variant cannot alternate: it repeats.
    const bool allSame = std::all_of(ApprovedEmptyTiles.begin(), ApprovedEmptyTiles.end(),
                                     [this](int v) { return v == ApprovedEmptyTiles.front(); });
    int v = 0;
    // Redraws until the variant differs from the last one taken from the list: with {1, 3} and a
    // last result of 1 the answer is 3.
    do {
        v = ApprovedEmptyTiles[engine::Random::Range(0, static_cast<int>(ApprovedEmptyTiles.size()))];
    } while (!allSame && v == lastreturn);
    lastreturn = v;
    return v;
}

// Returns config, type, variant and soul lane in x, y, z and w. With the queue empty it supplies
// filler tiles of config 1, type 1 without souls, so the track can go on while the runner is still
// on the way to the end point.
engine::Vector4 Core_TutorialControlSc::GetTile(engine::Transform* GenT) {
    if (TutGenArr.empty()) return {1, 1, static_cast<float>(GetApprovedEmptyTile()), 4};
    const TutTile e = TutGenArr.front();
    const engine::Vector3 at = GenT ? GenT->position() : engine::Vector3{};
    // The position is the generator's at the time of the call, so GetTile must be called while
    // GenT stands where this tile goes.
    if (e.TileStartFlag) {
        StartSpwned = true;
        StartPos = at;
    }
    // Zero leaves the current coin count alone.
    if (e.TileSouls > 0 && CC) CC->CoinsForPlasement = e.TileSouls;
    TutGenArr.pop_front();
    // The last queued tile marks the end, with no flag of its own; in a scenario of one flagged
    // tile start and end coincide.
    if (TutGenArr.empty()) {
        EndSpwned = true;
        EndPos = at;
    }
    return {e.TileIndex.x, e.TileIndex.y, e.TileIndex.z, static_cast<float>(e.TileSoulsLine)};
}

// Dropping both flags first keeps points of the failed attempt from counting. The queue then gets
// one lead tile without souls or start flag, and LoadScenario adds the scenario's tiles behind it.
void Core_TutorialControlSc::ScenarioFail() {
    StartSpwned = false;
    EndSpwned = false;
    lastEndDistance = 10000;
    lastStartDistance = 1000;
    SmartLogger::Log("ScenarioFail");
    ++ScenariosRetried;
    TutGenArr.clear();
    TutGenArr.push_back(TutTile{{1, 1, 2}, false, 4, 0});
    LoadScenario(ActieScenario);
    if (ActieScenario >= 0 && ActieScenario < static_cast<int>(Tutorial.size()))
        for (TutMsg& m : Tutorial[ActieScenario].MsgArr)
            m.Played = false;
}

engine::Routine Core_TutorialControlSc::ScenarioSuccess() {
    // Cleared before any wait, since UpdateScenarioLogic starts this routine whenever EndSpwned is
    // set and the runner moves away; otherwise the wait below would bring a new success each
    // frame.
    EndSpwned = false;
    SmartLogger::Log("ScenarioSuccess");
    ++ScenariosPassed;
    const TutScript script = ActieScenario >= 0 && ActieScenario < static_cast<int>(Tutorial.size())
                                 ? Tutorial[ActieScenario].Script
                                 : TutScript::None;
    if (script == TutScript::CompleteTut1) SavedKeys::Write(SavedKeys::Tut(1), 1);
    if (script == TutScript::CompleteTut2) SavedKeys::Write(SavedKeys::Tut(2), 1);
    if (script == TutScript::CompleteTut3) SavedKeys::Write(SavedKeys::Tut(3), 1);
    // Ordinary scenarios go straight on to the next within the same run; only EndTutorial closes
    // the session.
    if (script != TutScript::EndTutorial) {
        NextScenario();
        co_return;
    }
    // The body rises as after a resurrection; the run ends once no presenter holds it.
    if (RunnerPresentation* body = RunnerPresentation::OfScene()) {
        body->OnResurrectionStart();
        // Waits frame by frame while the presenter holds the body; TutorialActive stays set until
        // then, so Update keeps running.
        while (body->HoldsResurrection())
            co_await engine::NextFrame();
    }
    TutorialActive = false;
    if (GameInfo::SessionInProgress && GameInfo::MainMenu) GameInfo::MainMenu->CleanMenu();
    if (auto* sc = engine::GameObject::FindComponent<Core_SceneControlSc>(SceneNames::SceneControl))
        sc->DeactivateSession();
    // Comes after the session has ended. If more scenarios follow, their tiles are queued now, and
    // IniTutorial clears and queues them again at the next start.
    NextScenario();
}

void Core_TutorialControlSc::NextScenario() {
    // Reported before the increment so that the step carries the index of the finished scenario.
    analytics_->TutorialStepComplete(ActieScenario);
    ++ActieScenario;
    if (ActieScenario < static_cast<int>(Tutorial.size())) {
        LoadScenario(ActieScenario);
        return;
    }
    DeactivateTutorial();
    // Back to the first scenario, so a later IniTutorial plays the tutorial from the beginning.
    ActieScenario = 0;
    analytics_->TutorialComplete();
    SmartLogger::Log("Tutorial Ended.");
}

// ---------------------------------------------------------------- per frame
engine::Vector3 Core_TutorialControlSc::RunnerPos() const {
    return GameInfo::PlayerT ? GameInfo::PlayerT->position() : engine::Vector3{};
}

bool Core_TutorialControlSc::RunnerDead() const {
    // A missing runner counts as dead, which stops both the message clock and the end check.
    return !GameInfo::PlayerSc || GameInfo::PlayerSc->Dead;
}

void Core_TutorialControlSc::Update() {
    if (!TutorialActive) return;
    if (!SSC) FindReferences();
    // Holds the run distance at 0 for as long as the tutorial is active.
    if (SSC && SSC->Distance.GetValue() != 0) SSC->Distance.SetValue(0);
    const float dt = engine::Time::deltaTime();
    // The logic goes first so that a message started in this frame is also drawn in it.
    UpdateScenarioLogic(dt);
    UpdateMessage(dt);
}

void Core_TutorialControlSc::UpdateScenarioLogic(float dt) {
    if (StartSpwned && !RunnerDead()) {
        const float d = engine::Vector3::Distance(RunnerPos(), StartPos);
        // The point counts as passed once the distance stops shrinking: after 12, 8 and 5, a 6
        // starts the clock. The minimum stays at 5, so the clock keeps running as the runner moves
        // away.
        if (d < lastStartDistance) {
            lastStartDistance = d; // still approaching
        } else {
            ScenarioTime += dt;
            UpdateMsgStart();
        }
    }
    // While time stands still the distance doesn't shrink, which would look like passing the end;
    // the time scale check keeps a pause from completing the scenario.
    if (EndSpwned && !RunnerDead() && engine::Time::timeScale() > 0.05f) {
        const float d = engine::Vector3::Distance(RunnerPos(), EndPos);
        if (d < lastEndDistance)
            lastEndDistance = d;
        else
            StartRoutine(ScenarioSuccess());
    }
}

void Core_TutorialControlSc::UpdateMsgStart() {
    if (ScenarioTime <= 0 || ActieScenario < 0 || ActieScenario >= static_cast<int>(Tutorial.size())) return;
    std::vector<TutMsg>& msgs = Tutorial[ActieScenario].MsgArr;
    for (std::size_t i = 0; i < msgs.size(); ++i) {
        TutMsg& m = msgs[i];
        // Each message plays once per load, when the clock exceeds its StartTime. If two fall due
        // in one frame the later in the list wins, as there is one text to show.
        if (m.Played || m.StartTime >= ScenarioTime) continue;
        m.Played = true;
        PlayTextMsd(LocalizationController::GetStr(m.Text), m.Length, m.TextAnimation, m.ShowAnimation);
        SmartLogger::Log("Massage " + std::to_string(i) + " Spwned");
    }
}

// Only stores the message and its start time; UpdateMessage derives the animation from them each
// frame, so a new call replaces the running message at once.
void Core_TutorialControlSc::PlayTextMsd(const std::string& Text, float Length, TutMsgAnim MsgAnim,
                                         TutAnim ImageAnim) {
    TextTrgAlphaAnimT = engine::Time::time();
    shownText_ = Text;
    if (!TutAnimStuff.empty() && TutAnimStuff[0])
        if (auto* tm = TutAnimStuff[0]->gameObject()->GetComponent<engine::TextMesh>()) tm->text = Text;
    TextAnimLength = Length;
    TextAnimType = static_cast<int>(MsgAnim);
    IAnim = static_cast<int>(ImageAnim);
}

void Core_TutorialControlSc::SetBlend(engine::Transform* t, float v) {
    if (!t) return;
    // Writes only when the value differs, so an unchanged blend costs no material update.
    for (engine::MeshRenderer* r : t->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (auto m = r->material(); m && m->GetFloat("_Blend") != v) m->SetFloat("_Blend", v);
}

void Core_TutorialControlSc::UpdateMessage(float dt) {
    // A slot beyond the list gives null, and each use below tests for it. Slot 0 is the text, 1
    // the arrow, 2 the finger and 3 the device.
    auto stuff = [this](std::size_t i) { return i < TutAnimStuff.size() ? TutAnimStuff[i] : nullptr; };
    const float now = engine::Time::time();
    // Time as a fraction of the message length: 0.5 s into a message of 2 s gives 0.25. The lower
    // bound prevents division by zero for a length of 0.
    const float t = (now - TextTrgAlphaAnimT) / std::max(TextAnimLength, 1e-3f);
    const float alpha = TextAanim.Evaluate(t);
    const float p1 = TextPosAnim_1.Evaluate(t), p2 = TextPosAnim_2.Evaluate(t);

    if (engine::Transform* text = stuff(0)) {
        if (auto* tm = text->gameObject()->GetComponent<engine::TextMesh>()) tm->color.a = alpha;
        engine::Vector3 pos{0, 0, 0};
        // Opposite directions share one curve with the sign turned. The text uses p1 vertically
        // and p2 horizontally; the arrows below use them the other way round.
        switch (static_cast<TutMsgAnim>(TextAnimType)) {
        case TutMsgAnim::ButtomToTop:
            pos.y = p1;
            break;
        case TutMsgAnim::LeftToRight:
            pos.x = p2;
            break;
        case TutMsgAnim::RightToLeft:
            pos.x = -p2;
            break;
        case TutMsgAnim::TopToButtom:
            pos.y = -p1;
            break;
        default:
            break;
        }
        text->SetLocalPosition(pos);
    }
    const TutAnim picture = ShownPicture();
    const bool arrow = IAnim >= 1 && IAnim <= 4;
    auto show = [](engine::Transform* t, bool on) {
        if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
    };
    show(stuff(1), arrow);
    show(stuff(3), picture == TutAnim::DeviceTilt);
    show(stuff(2), picture == TutAnim::FingerTap);

    if (engine::Transform* finger = stuff(2); finger && picture == TutAnim::FingerTap) {
        // Looked up including inactive objects and then kept, because the button may be hidden
        // when the hint first appears.
        if (!morphBtn_) morphBtn_ = engine::GameObject::FindIncludingInactive(SceneNames::MorphBtn);
        if (engine::GameObject* target = morphBtn_; target && target->activeInHierarchy()) {
            finger->SetPosition(target->transform()->position());
            // The offset is in the parent's space, so it is added after the world position has
            // been set. While the button is inactive the finger stays where it was.
            finger->SetLocalPosition(finger->localPosition() + engine::Vector3{3, -11, 0});
        }
        // n runs from 0 to 1.2 in 0.6 s, so the brightness goes from 0.4 up to 1 at n = 0.6 and
        // back to 0.4, scaled by the message's alpha.
        const float n = engine::Mathf::Repeat(2 * now, 1.2f);
        SetBlend(finger, (1.0f - std::fabs(n - 0.6f)) * alpha);
    }
    if (engine::Transform* a = stuff(1); a && arrow) {
        engine::Vector3 pos{0, 0, 0};
        engine::Vector3 rot{0, 0, 0};
        switch (picture) {
        case TutAnim::ArrowLtoR:
            pos.x = p1;
            rot = {0, 90, 90};
            break;
        case TutAnim::ArrowRtoL:
            pos.x = -p1;
            rot = {0, 270, 270};
            break;
        case TutAnim::ArrowBtoU:
            pos.y = p2;
            rot = {270, 180, 0};
            break;
        case TutAnim::ArrowUtoB:
            pos.y = -p2;
            rot = {90, 0, 0};
            break;
        default:
            break;
        }
        // Position and rotation are written in full each frame, so an arrow keeps nothing from the
        // previous direction.
        a->SetLocalPosition(pos);
        a->SetLocalEulerAngles(rot);
        SetBlend(a, alpha);
    }
    if (engine::Transform* device = stuff(3); device && picture == TutAnim::DeviceTilt) {
        SetBlend(device, alpha);
        // w runs from 0 to 100 in about 1.4 s, so the target tilt swings from -25 degrees up to 25
        // at w = 50 and back.
        const float w = engine::Mathf::Repeat(70 * now, 100);
        const float target = 25 - std::fabs(w - 50);
        engine::Vector3 e = device->localEulerAngles();
        // DeltaAngle takes the short way round, so an angle read as 350 needs no turn to reach
        // -10. At 0.02 s a frame covers 6 percent of the remainder; the clamp stops a long frame
        // from overshooting.
        e.z += engine::Mathf::DeltaAngle(e.z, target) * std::clamp(3 * dt, 0.0f, 1.0f);
        device->SetLocalEulerAngles(e);
    }
}
