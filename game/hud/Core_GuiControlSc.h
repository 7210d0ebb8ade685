#pragma once
// The in-run HUD on "GameGui", seen through the HUD camera "GuiCamera" (on only during a run): score
// and souls with the score's backplate, the boost meter with its glow and spark, the morph button,
// the timed power icons, the boost-power icons of the run, the distance panel (the gem count while
// the resurrection offer is open) and the objective banner. The soul counter's viewport point is
// published for the souls' flight.
//
// Frame of the HUD: "GameGui" shares the camera's placement and orientation, so its local x is
// screen right, y screen up and z the depth from the camera.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
} // namespace engine

class Core_BoostDataSc;
class Core_CharacterControllerSc;
class Core_ObjectiveTrackerSc;
class Core_SesStatControlSc;
class Menu_BtnSc;
class Menu_GuiRessurectSc;
class SkipOrHellInCode;

class Core_GuiControlSc : public engine::Behaviour {
  public:
    // The shader's fade parameter "_Blend", resolved on the first activation.
    static inline int Blend = -1;
    static constexpr const char* BLEND = "_Blend";
    static constexpr const char* NoBannerError = "GuiControl has no ObjectiveDisplay refrenced";
    // A power icon blinks during its last seconds, this long on and this long off.
    static constexpr float BlinkFrom = 2;
    static constexpr float BlinkHalf = 0.1f;
    static constexpr float CalmBlinkHalf = 0.5f; // with reduced flashing
    // The banner stays this long, then fades out before the next one may start.
    static constexpr float BannerShown = 3.5f;
    static constexpr float BannerGap = 1;

    // Boost meter.
    bool BoostActive = false;
    float BoostAnim = 0;
    float CurrentBoostMetr = -1;
    engine::Transform* BoostIndiT = nullptr;
    engine::MeshRenderer* BoostactiveT = nullptr;
    engine::ParticleSystem* boostParticle = nullptr;

    // Score and souls; -1 forces a refresh.
    int CurrentScoreDisp = -1;
    int CurrentSoulsDisp = -1;
    engine::TextMesh* ScoreDispMeshDisp = nullptr;
    engine::TextMesh* SoulsDispMeshDisp = nullptr;
    std::vector<std::shared_ptr<engine::Mesh>> ScoreDisplayEl; // backplates for 6, 7, 8, 9 digits
    engine::MeshFilter* ScoreDisplayMF = nullptr;
    int ScoreDisplayCurrent = 0;

    Core_CharacterControllerSc* CC = nullptr;
    Core_SesStatControlSc* SC = nullptr;
    Core_BoostDataSc* BD = nullptr;
    Core_ObjectiveTrackerSc* OT = nullptr;
    Menu_GuiRessurectSc* resG = nullptr;
    engine::Camera* GuiCam = nullptr;

    // Timed power icons and their blink timers.
    engine::MeshRenderer* D_Shield = nullptr;
    engine::MeshRenderer* D_Run = nullptr;
    engine::MeshRenderer* D_Magnet = nullptr;
    float ShieldSwitch = 0;
    float RunSwitch = 0;
    float MagnetSwitch = 0;

    // Boost-power icon layouts for one to four icons (index = count - 1), copied under BoostRoot.
    std::vector<engine::Transform*> BoostIconsFormat;
    engine::Transform* BoostRoot = nullptr;

    // The tutorial's skip button; its holder (the button's grandparent) is anchored at the distance
    // panel's point, the button slides along its own local z inside the turned holder.
    SkipOrHellInCode* skipPlane = nullptr;

    // The anchored groups; [5] is the distance panel, pushed back to its hidden depth, [6] the banner.
    std::vector<engine::Transform*> GuiParts;
    bool Active = false;

    // Objective banner.
    std::array<bool, 3> CountedObjectives{};
    int callCicle = 0;
    std::shared_ptr<engine::Material> od_backplateMat;
    std::shared_ptr<engine::Material> od_avatar;
    engine::TextMesh* od_headerText = nullptr;
    engine::TextMesh* od_dicrText = nullptr;
    engine::GameObject* od_root = nullptr;
    float od_blendAnim = 0;
    bool od_animActive = false;
    bool od_functionLock = false;

    // The morph button "MorphBtn" under "GuiPart_PauseBtn" and its glow "GameGuiGlow" under
    // "GuiPart_BoostFrontPlate".
    float mb_anim = 0;
    Menu_BtnSc* mb_sc = nullptr;
    std::shared_ptr<engine::Material> mb_mat;
    engine::MeshRenderer* mb_ren = nullptr;
    engine::MeshRenderer* mg_ren = nullptr;
    std::shared_ptr<engine::Material> mg_mat;

    // Distance panel.
    engine::TextMesh* DistanceText = nullptr;
    engine::TextMesh* GemText = nullptr;
    engine::Transform* GemPlane = nullptr;
    bool dm_Active = false;
    float dm_posA = 0;
    float dm_pos = 0;
    std::vector<int> dm_Checkpoints;
    int db_CurrentCheckpint = 0;
    bool db_Accent = false;
    int db_displayValue = 0;
    float db_AccentValue = 0;
    engine::Vector3 db_textScale{1, 1, 1};

    void ActivateGameGui();
    void DeactivateGameGui();
    void Update() override;

    bool DisplayObjectiveComplition(int index);
    void UpdateScoreDisplay(int length);
    static std::string ResolveTextSize(const std::string& input, int lineLength);
    static std::string ResolveTextSizeWithMax(const std::string& input, int lineLength, int maxline);

    // The distance the panel is heading for (the next checkpoint).
    int NextCheckpoint() const;

    // The player's HUD settings, applied at every activation from the layout the scene gives: the
    // left-handed layout mirrors the corner groups (the morph and pause buttons change sides, and
    // what stood there moves across), the text size scales the score, distance and banner groups
    // about their anchors, high contrast makes the backplates opaque and the texts bright.
    void ApplyPlayerSettings();
    bool LeftHanded() const { return leftHanded_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void FindReferences();
    void FindMorphButton();
    void FindPowerIcons();
    void AnchorGuiParts();
    void PublishSoulTarget();
    void BuildBoostIcons();
    void FindBanner();
    void ClearBoostIcons();

    void UpdateDistanceMeter(float dt);
    void UpdateObjectiveBanner(float dt);
    void UpdateMorphButton(float dt);
    void ShowMorphButton(bool on);
    void UpdateScoreAndSouls();
    void UpdateBoostMeter(float dt);
    void UpdatePowerIcon(engine::MeshRenderer*& icon, const char* name, float left, float& timer, float dt);
    engine::Routine ShowObjective(int index);

    void RecordSceneLayout();
    void MirrorTree(engine::Transform* root);

    // What the scene gave, restored before each application of the player's settings.
    struct Placed {
        engine::Ref<engine::Transform> t;
        engine::Vector3 position, scale;
        engine::Quaternion rotation;
        engine::TextMesh* text = nullptr;
        int anchor = 0, alignment = 0;
        engine::Color colour;
    };
    std::vector<Placed> sceneLayout_;
    struct Plate {
        std::shared_ptr<engine::Material> material;
        engine::Color colour;
    };
    std::vector<Plate> plates_;
    bool layoutRecorded_ = false;
    bool leftHanded_ = false;

    // The decimal digits of the last shown numbers, kept so a change reuses their storage.
    std::string digits_;
    int shownDistance_ = -1;
    int shownGems_ = -1;
    engine::GameObject* boostIcons_ = nullptr;
    std::shared_ptr<engine::Material> glowMat_; // of the full-meter glow
    std::set<std::string> missingPictures_;     // pictures already reported missing
};
