#pragma once
// The share window beside the resurrection offer ("Gui_ShareWindow" under "GameGui"). The
// resurrection screen opens it with MakeScreenShootMenu; a moment later one of the two share cameras
// (`dataSender`: the run as the game camera sees it; `frontSender`: a close-up of the character)
// draws the death once, and the photo appears small beside the offer, tinted by the zone. A tap on
// the photo (or the share button) brings it to the middle, pauses the countdown and shares it 2.5 s
// later: the picture with its watermark goes to "screen.png" in the save's folder and to the
// pictures folder, whose path pop-up 31 shows (the desktop's share sheet). When the share is
// confirmed (or cancelled) the photo goes back to its small place.
//
// After a run that set a new best score the game also offers to share the death's picture
// (pop-up `SharePopUp`).
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"

#include <string>
#include <vector>

namespace engine {
class MeshRenderer;
class TextMesh;
class Transform;
} // namespace engine
class DataSender;
class Menu_BtnSc;
class Menu_GuiRessurectSc;

class ScreenShotMenu : public engine::Behaviour, public RunnerPresenter {
  public:
    static constexpr float QuickDeathDelay = 0.1f; // a fall (death type 2) is photographed at once
    static constexpr float PhotoShowDelay = 0.2f;
    static constexpr float PlacementRate = 0.05f; // of the way, per frame
    static constexpr float ShareDelay = 2.5f;
    static constexpr float CloseUpUvLift = 0.2f;
    static constexpr float SmallScaleShare = 0.2f; // endScale is this much of the holder's scale
    // The close-up, in front of the pelvis (the runners stand about 0.2 high).
    static constexpr float CloseUpDistance = 0.32f;
    static constexpr float CloseUpHeight = 0.05f;
    static constexpr float CloseUpLookHeight = 0.02f;

    DataSender* dataSender = nullptr;
    DataSender* frontSender = nullptr;
    DataSender* currentSender = nullptr;
    Menu_GuiRessurectSc* guiResurect = nullptr;
    engine::Transform* characterHolder = nullptr; // where the close-up items rest between photos
    engine::Transform* frontTextShare = nullptr;  // the close-up's caption
    engine::Color noPhotoColor{0.2f, 0.2f, 0.25f, 1};
    std::vector<engine::Color> photoFilters;      // five, by zone
    engine::Vector3 screenPlacePos;               // small, beside the offer (opened with the video button)
    engine::Vector3 screenCenterPlacePos;         // small, without the video button
    engine::Vector3 screenOriginPos;              // large, in the middle
    engine::Vector3 photoStartPos;                // where a new photo grows from
    engine::Vector3 shareBtnOffset{0, -0.09f, 0}; // the share button, under the small photo
    engine::Vector3 originScale;
    engine::Vector3 endScale;
    engine::MeshRenderer* screenshotImage = nullptr;
    float delayToMakeScreen = 0.5f;
    float timeToMakeScreen = 0;
    int deathType = 0;
    bool isScreenWasMade = false;
    bool isScreenWasPasted = false;
    Menu_BtnSc* shareBtn = nullptr;
    Menu_BtnSc* photoBtn = nullptr; // the photo's own collider: a tap toggles its placement
    engine::Transform* windowRoot = nullptr;
    engine::Transform* photoHolder = nullptr;
    engine::Transform* hashTag = nullptr;
    std::vector<engine::TextMesh*> scoreTexts; // four
    bool isRewarderBtn = false;
    bool isScaleDown = true;
    bool canBeScaled = false;
    bool shareEnabled = true;
    int SharePopUp = 30;

    static ScreenShotMenu* Find();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void MakeScreenShootMenu(bool isRewarderBtn);
    void SetScreenState();
    void Share();
    // The window is up (opened for this death, not yet closed).
    bool IsOpen() const { return open_; }
    // The photo has come to rest in the placement it is heading for (it covers the offer's buttons
    // while it travels back from the middle).
    bool Settled() const;
    void Close();

    void OnDeath(int type, bool) override { deathType = type; }
    void OnRunEnd() override;

    // Which sender the next photo uses: the run's view when the challenge's animal form is 0 or
    // more or `roll` (a random number in [-1, 1]) is positive, else the close-up.
    static bool UsesRunView(int animalForm, float roll) { return animalForm >= 0 || roll > 0; }
    // The photo's uv rectangle (y, height) for a render of this size.
    static engine::Vector2 UvRect(int width, int height, bool closeUp);
    int ShareCount() const { return shares_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void TakePhoto();
    void AfterPhoto();
    void ShowPhoto();
    void AttachCloseUp();
    void OnShareConfirmed(bool result, bool sameWindow);
    void OfferIfBest();
    void SetShareEnabled(bool enabled);
    engine::Transform* PelvisOfCharacter() const;

    bool open_ = false;
    bool attached_ = false;
    float sinceRender_ = 0;
    int shares_ = 0;
    int shareSerial_ = 0;
};
