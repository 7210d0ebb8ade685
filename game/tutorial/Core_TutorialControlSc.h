#pragma once
// The tutorial of level 1, on "TutorialControl": a scripted row of lessons (scenarios) in place of
// the generator's zone plan. Each scenario lays its fixed tiles with fixed soul lines, plays its
// messages once the runner passes its start tile and succeeds when the runner passes its last tile.
// A death restarts the scenario after a clear tile; scripts mark the steps done ("Tut_1" .. "Tut_3"),
// fill the meter for the morph lesson, lay a gem, and the last one ends the run. While it runs the
// run distance stays 0.
//
// Scenarios, filler variants and the message curves are content ("Tutorial/Scenarios", named by the
// scene field ScenarioFile). A tutorial left unfinished (the run was quit) resumes at the lesson it
// was in, with that lesson's tiles only.
#include "engine/curve/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "game/tutorial/TutorialTypes.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Material;
class TextMesh;
} // namespace engine
#include "game/services/analytics/AnalyticsFwd.h"
class Core_CoinControlSc;
class Core_PickUpMasterSc;
class Core_SesStatControlSc;

class Core_TutorialControlSc : public engine::Behaviour {
  public:
    // After all other per-frame work: the distance it holds at 0 is written by the statistics first.
    static constexpr int ExecutionOrder = 90;

    bool TutorialActive = false;
    int ActieScenario = 0;
    Core_CoinControlSc* CC = nullptr;
    Core_SesStatControlSc* SSC = nullptr;
    std::vector<int> ApprovedEmptyTiles;
    engine::Transform* TutAnimP = nullptr;
    std::vector<engine::Transform*> TutAnimStuff; // [0] text, [1] arrow, [2] finger, [3] device
    engine::AnimationCurve TextAanim, TextPosAnim_1, TextPosAnim_2;
    std::deque<TutTile> TutGenArr;
    bool StartSpwned = false;
    engine::Vector3 StartPos;
    bool EndSpwned = false;
    engine::Vector3 EndPos;
    float ScenarioTime = 0;
    std::vector<TutScenario> Tutorial;
    float lastEndDistance = 10000, lastStartDistance = 1000;
    Core_PickUpMasterSc* PickUpRef = nullptr;
    int lastreturn = 0;
    float TextTrgAlphaAnimT = -1000;
    float TextAnimLength = 2;
    int TextAnimType = 0, IAnim = 0;
    std::string ScenarioFile = "Tutorial/Scenarios";

    // Counts for reports: scenarios completed and restarted since the scene started.
    int ScenariosPassed = 0;
    int ScenariosRetried = 0;

    Core_TutorialControlSc();
    ~Core_TutorialControlSc() override;

    void Awake() override;
    void Start() override;
    void Update() override;

    void IniTutorial();
    void DeactivateTutorial();
    // The next tile: (config, type, variant, lane code).
    engine::Vector4 GetTile(engine::Transform* GenT);
    void ScenarioFail();
    engine::Routine ScenarioSuccess();
    void LoadScenario(int ScenarioNo);
    void NextScenario();
    void PlayTextMsd(const std::string& Text, float Length, TutMsgAnim MsgAnim, TutAnim ImageAnim);
    int GetApprovedEmptyTile();

    // Reads scenarios, fillers and curves; false (logged, nothing changed) when the content is bad.
    bool LoadContent(const nlohmann::json& j, const std::string& where);
    bool LoadContent(const std::string& resourcePath);

    // The picture shown now (what a player sees): TutAnim as a number.
    TutAnim ShownPicture() const { return static_cast<TutAnim>(IAnim); }
    const std::string& ShownText() const { return shownText_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void UpdateScenarioLogic(float dt);
    void UpdateMsgStart();
    void UpdateMessage(float dt);
    void FindReferences();
    engine::Vector3 RunnerPos() const;
    bool RunnerDead() const;
    void SetBlend(engine::Transform* t, float v);

    std::unique_ptr<AnalyticsController<>> analytics_;
    std::string shownText_;
    engine::GameObject* morphBtn_ = nullptr; // where the finger points, found on first use
};
