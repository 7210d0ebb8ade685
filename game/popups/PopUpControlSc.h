#pragma once
// The pop-up controller on "PopupControl": every message box of the game is a template from the
// numbered table `PopUpArray`, shown one at a time in front of the menu camera over a darkened
// backdrop, faded in and out. Requests made while one is shown wait in `PopList`, in request
// order. From the start of a showing to the end of its closing the menu buttons are blocked
// (`GameInfo::BtnBlock`); the pop-up's own buttons (`Menu_BtnPopSc`) still work.
//
// A template's parts are found by name: "Pop_Btn" (its close button), "Pop_Image", "Pop_Text" and
// "Pop_Text2". Every renderer and text of the shown pop-up fades with it, so the extra buttons of
// the pop-ups with their own component fade too.
//
// Callers ask by message ("CallPopUp" with the number, "ClosePopUp") or directly. New pop-ups add
// a template to the table, in the scene (content/PopUps/PopupControl.json) or with `SetPopUp`.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class MeshRenderer;
class TextMesh;
class Transform;
} // namespace engine
class Menu_BtnPopSc;
class Menu_MainSc;

class PopUpControlSc : public engine::Behaviour {
  public:
    // Templates by pop-up number; a gap is null.
    std::vector<engine::GameObject*> PopUpArray;
    bool PopUpActive = false;
    std::deque<int> PopList;

    engine::GameObject* BlackPlate = nullptr;
    engine::MeshRenderer* BlackPlateRen = nullptr;
    std::shared_ptr<engine::Material> BlackPlateMat;
    engine::Camera* menuCamera = nullptr;
    engine::Transform* menuCameraTr = nullptr;

    // Weak: the shown pop-up may be removed with the scene while it fades.
    engine::Ref<engine::GameObject> pop_activeTr;
    engine::Ref<Menu_BtnPopSc> pop_btn;
    std::vector<std::shared_ptr<engine::Material>> pop_Materials;
    engine::TextMesh* pop_Text = nullptr;
    engine::TextMesh* pop_Text2 = nullptr;
    float pop_amin = 0;
    float pop_amin2 = 0;
    bool ClosePopUpLock = false;
    float blackplateAnim = 0;
    float backplateMaxDark = 0.5f;

    // The pending delayed request.
    int d_i = -1;
    std::string d_textMesh;
    std::string d_text;

    Menu_MainSc* MMSc = nullptr;

    void Start() override;
    void Update() override;

    void CallPopUp(int index);
    void DelayCallPopUp(int index, float delay, std::string textMesh, std::string text);
    // Sets a text of pop-up `index` when it appears (at once when it is the one shown), so a pop-up
    // that waits behind another still gets its words.
    void SetTextWhenShown(int index, std::string textMesh, std::string text);
    engine::Routine ClosePopUp();
    // Puts a template at a number of the table (growing it), replacing what was there.
    void SetPopUp(int index, engine::GameObject* templ);
    bool SetPopUp(int index, const std::string& templatePath);
    bool HasPopUp(int index) const;
    // The number of the shown pop-up, or -1.
    int ShownIndex() const { return pop_activeTr ? shownIndex_ : -1; }
    // Shown numbers, in order (counted for the program's report and tests).
    const std::vector<int>& shownLog() const { return shownLog_; }

    static void Describe(engine::TypeBuilder& t);

  private:
    void FrameStep(float dt);
    void TakeNext();
    void BackdropStep(float dt);
    engine::Routine ShowPopUp(int index);
    engine::Routine DelayedCall(int index, float delay);
    void ApplyFade(float amount);
    void CollectFaded(engine::GameObject* root);
    void StartClose();

    struct FadedText {
        engine::TextMesh* text;
        float alpha;
    };
    std::vector<FadedText> fadedTexts_;
    // Texts of delayed requests, set on their own pop-up when it appears (not on whichever
    // pop-up happens to be shown when the delay ends).
    struct PendingText {
        int index;
        std::string child, text;
    };
    std::vector<PendingText> pendingTexts_;
    int shownIndex_ = -1;
    bool showing_ = false; // a showing routine is fading in
    std::vector<int> shownLog_;
};
