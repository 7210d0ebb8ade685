#pragma once
// One objective row of the level screens, the score screen and the pause screen: the task text with
// its progress line, a bar (scaled, or five segments), a star lit when the task is done, and a skip
// button that opens the skip window. A challenge allows one skip: once any of its tasks was skipped,
// every row hides its skip button, as it does for a finished task and for the tutorial challenge.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class TextMesh;
} // namespace engine
class Core_ObjectiveTrackerSc;
class Menu_BtnSc;

class Menu_ObjectiveDisplaySc : public engine::Behaviour {
  public:
    static constexpr int WrapLength = 30;
    static constexpr int StarParticles = 6;
    static constexpr const char* ValueColour = "#ff7427";
    static constexpr const char* DoneColour = "#ffa500ff";

    std::vector<engine::GameObject*> Caps; // the bar's two end caps
    engine::Transform* Bar = nullptr;      // scaled along x from 0 to 1
    engine::TextMesh* DescriptionText = nullptr;
    std::vector<engine::GameObject*> Stars; // [0] lit, [1] unlit
    bool DisplayStars = true;
    bool barFormat = false; // five segments instead of the scaled bar
    std::vector<engine::GameObject*> bars;
    std::vector<engine::GameObject*> Bar2_on;
    std::vector<engine::GameObject*> Bar2_off;
    bool isShowSkip = false;
    engine::GameObject* skipBtnPopUp = nullptr; // the skip window; without it pop-up 22 is asked for
    Menu_BtnSc* SkipBtn = nullptr;
    int taskIDRef = 0;

    Core_ObjectiveTrackerSc* OT = nullptr;
    engine::ParticleSystem* StarParticle = nullptr;

    // What the row shows, for readers that do not draw (tests, the bot).
    float shownProgress = 0;
    bool starLit = false;

    void Start() override;
    void Update() override;

    void ApplayOptions();
    void SetStarOn();
    void SetStarOff();
    void DisplayObjective(const std::string& Description, double Value, double MaxValue, int Index);
    void DisplayObjective(const std::string& Description, double Value, double MaxValue, int Index,
                          double animateValue);

    // The description wrapped for the row, with the progress line when the limit is 2 or more.
    static std::string ObjectiveText(const std::string& description, double value, double maxValue);
    // The task position a row takes from its object's name ending in 1, 2 or 3; -1 for another end.
    static int TaskIdFromName(const std::string& name);
    // Segment i (0 to 4) of the five-segment bar at progress p.
    static bool SegmentOn(int i, float p);

    static void Describe(engine::TypeBuilder& t);

  private:
    engine::Routine Animate(float p, float s, bool done);
    void ShowProgress(float p);
    void ShowSkip(bool on);
    engine::RoutineHandle showing_;
};
