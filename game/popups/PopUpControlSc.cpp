/*
 * Queues pop-up requests by number and shows them one after another. Update takes the next request
 * when nothing is up, moves the backdrop and polls the close button. ShowPopUp and ClosePopUp are
 * routines that fade over several frames and share PopUpActive, showing_, ClosePopUpLock and the
 * weak reference pop_activeTr, which together keep a second pop-up from starting. Materials and
 * texts to fade are gathered once per showing and dropped at the end of the close.
 */
#include "game/popups/PopUpControlSc.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GameInfo.h"
#include "game/menu/Menu_BtnPopSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/sound/Sound.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(PopUpControlSc);

namespace {
int BlendID() {
    static const int id = engine::Shader::PropertyToID("_Blend");
    return id;
}

// A part of a pop-up by name, at any depth.
engine::GameObject* FindPart(engine::Transform* root, std::string_view name) {
    // Searches depth first without testing the root itself; when names repeat, the first match in
    // that order wins.
    for (engine::Transform* c : root->children()) {
        if (c->gameObject()->name == name) return c->gameObject();
        if (engine::GameObject* g = FindPart(c, name)) return g;
    }
    return nullptr;
}

// Pop-ups sit this far past the camera's near plane, the backdrop a little further.
constexpr float PopUpDepth = 0.05f;
constexpr float BackdropDepth = 0.1f;
// This is 0.5625, so a camera aspect of 0.45 scales a pop-up by 0.8.
constexpr float PopUpAspect = 9.0f / 16.0f;
// Fades run at three times a second: a third of a second each way.
constexpr float FadeRate = 3;
} // namespace

void PopUpControlSc::Describe(engine::TypeBuilder& t) {
    t.Field("PopUpArray", &PopUpControlSc::PopUpArray);
    t.Field("backplateMaxDark", &PopUpControlSc::backplateMaxDark);
    t.Field("MMSc", &PopUpControlSc::MMSc);
    t.Method("CallPopUp", &PopUpControlSc::CallPopUp);
    t.Method("ClosePopUp", &PopUpControlSc::ClosePopUp);
    // The level screens' buttons ask for it by this name.
    t.Method("CloseCurrentPopUp", &PopUpControlSc::ClosePopUp);
}

void PopUpControlSc::Start() {
    if (engine::Transform* plate = transform()->Find("BlackPlate")) {
        BlackPlate = plate->gameObject();
        BlackPlateRen = BlackPlate->GetComponent<engine::MeshRenderer>();
        if (BlackPlateRen) {
            BlackPlateMat = BlackPlateRen->material();
            // Hidden until BackdropStep finds enough darkness to show.
            BlackPlateRen->SetEnabled(false);
        }
    }
    if (engine::GameObject* cam = engine::GameObject::Find(SceneNames::MenuCamera)) {
        menuCamera = cam->GetComponent<engine::Camera>();
        menuCameraTr = cam->transform();
    }
    // A menu already assigned through the described field is kept.
    if (!MMSc) MMSc = engine::GameObject::FindComponent<Menu_MainSc>(SceneNames::MenuControl);
}

void PopUpControlSc::Update() {
    FrameStep(engine::Time::deltaTime());
}

void PopUpControlSc::FrameStep(float dt) {
    TakeNext();
    BackdropStep(dt);
    if (PopUpActive && pop_btn && pop_btn->Active) {
        // Cleared so that one click starts one close.
        pop_btn->Active = false;
        StartRoutine(ClosePopUp());
    }
}

void PopUpControlSc::TakeNext() {
    // One at a time: the next waits until the shown one has faded out and gone.
    if (PopUpActive || ClosePopUpLock || showing_ || pop_activeTr || PopList.empty()) return;
    const int n = PopList.front();
    PopList.pop_front();
    StartRoutine(ShowPopUp(n));
}

// Moves a share of the remaining distance each frame, clamped so that a long frame cannot
// overshoot. With a target of 0.5 and frames of 0.1 s, darkening goes 0, 0.125, 0.219; clearing
// from 0.5 goes to 0.3, then 0.18.
void PopUpControlSc::BackdropStep(float dt) {
    if (PopUpActive)
        blackplateAnim += (backplateMaxDark - blackplateAnim) * engine::Mathf::Clamp01(dt * 2.5f);
    else
        blackplateAnim += (0 - blackplateAnim) * engine::Mathf::Clamp01(dt * 4);
    if (!BlackPlateRen) return;
    // Clearing slows down as it nears 0, so the plate is switched off at 0.01 instead of waiting
    // for 0.
    BlackPlateRen->SetEnabled(blackplateAnim > 0.01f);
    if (blackplateAnim > 0.01f && blackplateAnim < backplateMaxDark && menuCamera) {
        const engine::Quaternion turn = engine::Quaternion::Euler({-180, 0, 0});
        // Placed anew while visible, so it follows the camera. With a near plane of 0.3 it lies at
        // 0.4 and a pop-up at 0.35, in front of it.
        BlackPlate->transform()->SetPositionAndRotation(
            menuCamera->position() + menuCamera->forward() * (menuCamera->nearClipPlane + BackdropDepth),
            menuCamera->rotation() * turn);
        if (BlackPlateMat) BlackPlateMat->SetFloat(BlendID(), blackplateAnim);
    }
}

void PopUpControlSc::CallPopUp(int index) {
    // Duplicates are kept and shown again in turn; the number is not checked until ShowPopUp.
    PopList.push_back(index);
}

void PopUpControlSc::DelayCallPopUp(int index, float delay, std::string textMesh, std::string text) {
    d_i = index;
    d_textMesh = std::move(textMesh);
    d_text = std::move(text);
    // Stored before the delay ends and tied to the number, so the next showing of that number
    // takes the text. The d_ fields hold just the latest request, while each DelayedCall carries
    // its own index, so delays can overlap.
    pendingTexts_.push_back({index, d_textMesh, d_text});
    StartRoutine(DelayedCall(index, delay));
}

void PopUpControlSc::SetTextWhenShown(int index, std::string textMesh, std::string text) {
    // A text for the shown pop-up is dropped when it has no part of that name; it is not kept for
    // a later showing.
    if (index == ShownIndex()) {
        if (engine::GameObject* part = FindPart(pop_activeTr->transform(), textMesh))
            if (auto* tm = part->GetComponent<engine::TextMesh>()) tm->text = std::move(text);
        return;
    }
    pendingTexts_.push_back({index, std::move(textMesh), std::move(text)});
}

engine::Routine PopUpControlSc::DelayedCall(int index, float delay) {
    co_await engine::WaitForSeconds(delay);
    PopList.push_back(index);
    TakeNext(); // shown now unless another one is up; its text waits for it either way
}

void PopUpControlSc::SetPopUp(int index, engine::GameObject* templ) {
    if (index < 0) return;
    // New places in between are null: putting number 8 into a table of 5 makes it 9 long, and
    // HasPopUp stays false for 5 to 7.
    if ((std::size_t)index >= PopUpArray.size()) PopUpArray.resize((std::size_t)index + 1, nullptr);
    PopUpArray[(std::size_t)index] = templ;
}

bool PopUpControlSc::SetPopUp(int index, const std::string& templatePath) {
    engine::Scene* scene = gameObject()->scene();
    engine::GameObject* templ = scene ? scene->LoadTemplate(templatePath) : nullptr;
    // A failed load leaves the table as it was.
    if (!templ) return false;
    SetPopUp(index, templ);
    return true;
}

bool PopUpControlSc::HasPopUp(int index) const {
    return index >= 0 && (std::size_t)index < PopUpArray.size() && PopUpArray[(std::size_t)index];
}

engine::Routine PopUpControlSc::ShowPopUp(int index) {
    GameInfo::BtnBlock = true;
    if (!HasPopUp(index)) {
        engine::Log::Error("PopUp: Nonexistent index call!");
        // No close will follow a failed showing, so the button block has to be lifted here.
        GameInfo::BtnBlock = false;
        co_return;
    }
    showing_ = true;
    // Without a menu camera the pop-up appears at the controller's own position, unrotated.
    engine::Vector3 at = transform()->position();
    engine::Quaternion facing = engine::Quaternion::identity();
    if (menuCamera) {
        at = menuCamera->position() + menuCamera->forward() * (menuCamera->nearClipPlane + PopUpDepth);
        facing = menuCamera->rotation();
    }
    engine::GameObject* pop =
        engine::Object::Instantiate(PopUpArray[(std::size_t)index], at, facing, transform());
    // Laid out for a 9:16 view: narrower views shrink it to fit their width.
    if (menuCamera && menuCamera->aspect() < PopUpAspect)
        pop->transform()->SetLocalScale(pop->transform()->localScale() *
                                        (menuCamera->aspect() / PopUpAspect));
    pop_activeTr = pop;
    shownIndex_ = index;
    shownLog_.push_back(index);
    // Must come before the first ApplyFade, which overwrites the text alphas recorded here.
    CollectFaded(pop);
    // Texts for other numbers stay in the list. Entries for the same part are applied in request
    // order, so the last one wins.
    for (auto it = pendingTexts_.begin(); it != pendingTexts_.end();)
        if (it->index == index) {
            if (engine::GameObject* part = FindPart(pop->transform(), it->child))
                if (auto* tm = part->GetComponent<engine::TextMesh>()) tm->text = it->text;
            it = pendingTexts_.erase(it);
        } else {
            ++it;
        }

    Sound::PlayPopUp();
    PopUpActive = true;
    pop_amin = 0;
    // Makes the new pop-up transparent before the first wait, so it does not flash at full
    // strength.
    ApplyFade(0);
    while (pop_amin < 1) {
        co_await engine::NextFrame();
        // A close that starts during the fade-in takes the fade over.
        if (ClosePopUpLock || !pop_activeTr) break;
        // With frames of 0.1 s the fade goes 0.3, 0.6, 0.9 and then 1, capped by the minimum.
        pop_amin = std::min(1.0f, pop_amin + FadeRate * engine::Time::deltaTime());
        ApplyFade(pop_amin);
    }
    showing_ = false;
}

void PopUpControlSc::CollectFaded(engine::GameObject* root) {
    pop_Materials.clear();
    fadedTexts_.clear();
    // Materials without the blend property are left out and do not fade.
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
        for (const std::shared_ptr<engine::Material>& m : r->materials())
            if (m && m->HasProperty(BlendID())) pop_Materials.push_back(m);
    // The text's own alpha is kept as the full value: a text at 0.8 is drawn at 0.4 halfway
    // through the fade.
    for (engine::TextMesh* t : root->GetComponentsInChildren<engine::TextMesh>(true))
        fadedTexts_.push_back({t, t->color.a});
    engine::GameObject* btn = FindPart(root->transform(), "Pop_Btn");
    pop_btn = btn ? btn->GetComponent<Menu_BtnPopSc>() : nullptr;
    engine::GameObject* text = FindPart(root->transform(), "Pop_Text");
    engine::GameObject* text2 = FindPart(root->transform(), "Pop_Text2");
    pop_Text = text ? text->GetComponent<engine::TextMesh>() : nullptr;
    pop_Text2 = text2 ? text2->GetComponent<engine::TextMesh>() : nullptr;
}

void PopUpControlSc::ApplyFade(float amount) {
    // The stored text pointers belong to the pop-up, so they must not be used once it is gone.
    if (!pop_activeTr) return;
    // The last step of a close can pass a value below 0.
    amount = engine::Mathf::Clamp01(amount);
    for (const std::shared_ptr<engine::Material>& m : pop_Materials)
        m->SetFloat(BlendID(), amount);
    for (const FadedText& t : fadedTexts_)
        t.text->color.a = t.alpha * amount;
}

engine::Routine PopUpControlSc::ClosePopUp() {
    // A second close during the fade-out, or one with nothing shown, ends here.
    if (ClosePopUpLock || !pop_activeTr) co_return;
    ClosePopUpLock = true;
    pop_amin2 = 1;
    // With a request waiting it stays true through the fade-out, which keeps the backdrop dark.
    if (PopList.empty()) PopUpActive = false; // the backdrop starts to clear
    while (pop_amin2 > 0) {
        co_await engine::NextFrame();
        // Leaves the loop and not the routine, because the clean-up below must still release the
        // lock and the menu buttons.
        if (!pop_activeTr) break;
        pop_amin2 -= FadeRate * engine::Time::deltaTime();
        ApplyFade(pop_amin2);
    }
    PopUpActive = false;
    pop_amin = 0;
    GameInfo::BtnBlock = false;
    if (engine::GameObject* pop = pop_activeTr.get()) engine::Object::Destroy(pop);
    // There is no wait between here and the end, so TakeNext cannot see a half-cleared state.
    ClosePopUpLock = false;
    pop_activeTr.reset();
    pop_btn.reset();
    pop_Text = nullptr;
    pop_Text2 = nullptr;
    // Releases the held materials and drops the text pointers of the destroyed pop-up.
    pop_Materials.clear();
    fadedTexts_.clear();
    shownIndex_ = -1;
}
