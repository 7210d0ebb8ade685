/*
 * Shows one objective as a text, a progress bar or five segments, and a star. DisplayObjective
 * turns the values into an end fraction and a start fraction, sets the text and star, then either
 * draws the end state at once or starts Animate, which calls ShowProgress frame by frame. A new
 * showing stops the one still running, so two routines never drive the same row. Separately,
 * Update decides whether the skip button is visible and reacts when it is pressed.
 */
#include "game/levels/Menu_ObjectiveDisplaySc.h"

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "game/challenge/ChallengeController.h"
#include "game/hud/Core_GuiControlSc.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/progression/Core_ObjectiveTrackerSc.h"
#include "game/utils/SceneNames.h"

#include <algorithm>
#include <cmath>

REGISTER_COMPONENT(Menu_ObjectiveDisplaySc);

void Menu_ObjectiveDisplaySc::Describe(engine::TypeBuilder& t) {
    t.Field("Caps", &Menu_ObjectiveDisplaySc::Caps);
    t.Field("Bar", &Menu_ObjectiveDisplaySc::Bar);
    t.Field("DescriptionText", &Menu_ObjectiveDisplaySc::DescriptionText);
    t.Field("Stars", &Menu_ObjectiveDisplaySc::Stars);
    t.Field("DisplayStars", &Menu_ObjectiveDisplaySc::DisplayStars);
    t.Field("barFormat", &Menu_ObjectiveDisplaySc::barFormat);
    t.Field("bars", &Menu_ObjectiveDisplaySc::bars);
    t.Field("Bar2_on", &Menu_ObjectiveDisplaySc::Bar2_on);
    t.Field("Bar2_off", &Menu_ObjectiveDisplaySc::Bar2_off);
    t.Field("isShowSkip", &Menu_ObjectiveDisplaySc::isShowSkip);
    t.Field("skipBtnPopUp", &Menu_ObjectiveDisplaySc::skipBtnPopUp);
    t.Field("SkipBtn", &Menu_ObjectiveDisplaySc::SkipBtn);
    t.Field("taskIDRef", &Menu_ObjectiveDisplaySc::taskIDRef);
    t.Field("OT", &Menu_ObjectiveDisplaySc::OT);
}

namespace {
// Acts only on a real change, since the animation calls this every frame for the same objects.
// Null is accepted, so optional parts may be left unset.
void Show(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}
} // namespace

// Only the last character counts: "Objective_2" gives 1. An empty name or another ending gives -1,
// and Start then keeps the taskIDRef already set.
int Menu_ObjectiveDisplaySc::TaskIdFromName(const std::string& name) {
    if (name.empty()) return -1;
    const char c = name.back();
    return c >= '1' && c <= '3' ? c - '1' : -1;
}

// Segments light at fifths, with the step just under 0.2 so that rounding can't hold one back. At
// p = 0.6 the third needs 0.59997 and lights, while the fourth needs 0.79996 and stays off. The
// first lights on any progress at all.
bool Menu_ObjectiveDisplaySc::SegmentOn(int i, float p) {
    return p >= (i + 1) * 0.19999f || (i == 0 && p > 0);
}

std::string Menu_ObjectiveDisplaySc::ObjectiveText(const std::string& description, double value,
                                                   double maxValue) {
    std::string text = Core_GuiControlSc::ResolveTextSize(description, WrapLength);
    const long long m = static_cast<long long>(maxValue);
    // Goals below 2 get no counter. The value is cut to a whole number between 0 and the goal, so
    // 7.9 of 10 reads "7 / 10" and 80 of 50 reads "50 / 50".
    if (m >= 2) {
        const long long v = std::min(static_cast<long long>(std::max(value, 0.0)), m);
        text += "\n <b>";
        text += "<color=";
        text += v < m ? ValueColour : DoneColour;
        text += ">" + std::to_string(v) + "</color><color=" + DoneColour + "> / " + std::to_string(m) +
                "</color> </b>";
    }
    return text;
}

void Menu_ObjectiveDisplaySc::Start() {
    if (!OT) OT = engine::GameObject::FindComponent<Core_ObjectiveTrackerSc>(SceneNames::ObjectivesTracker);
    if (engine::Transform* p = transform()->Find(SceneNames::LevelStarParticle))
        StarParticle = p->gameObject()->GetComponent<engine::ParticleSystem>();
    ApplayOptions();
    // A row without its own skip button is told its task by its name ("Objective_1" .. "_3").
    if (!SkipBtn) {
        const int id = TaskIdFromName(gameObject()->name);
        if (id >= 0) taskIDRef = id;
    }
}

// Runs at Start and again with each showing, so hidden stars and the objects in bars are switched
// off again if something turned them on.
void Menu_ObjectiveDisplaySc::ApplayOptions() {
    if (!DisplayStars)
        for (engine::GameObject* s : Stars)
            Show(s, false);
    for (engine::GameObject* b : bars)
        Show(b, false);
}

// Stars[0] is the lit star and Stars[1] the unlit one, so one replaces the other. starLit is
// recorded even when the row draws no stars.
void Menu_ObjectiveDisplaySc::SetStarOn() {
    starLit = true;
    if (!DisplayStars) return;
    if (Stars.size() > 0) Show(Stars[0], true);
    if (Stars.size() > 1) Show(Stars[1], false);
}

void Menu_ObjectiveDisplaySc::SetStarOff() {
    starLit = false;
    if (!DisplayStars) return;
    if (Stars.size() > 0) Show(Stars[0], false);
    if (Stars.size() > 1) Show(Stars[1], true);
}

void Menu_ObjectiveDisplaySc::ShowSkip(bool on) {
    if (SkipBtn) Show(SkipBtn->gameObject(), on);
}

void Menu_ObjectiveDisplaySc::Update() {
    ChallengeController* cc = ChallengeController::Instance();
    const std::shared_ptr<Challenge> ch = cc ? cc->challenge() : nullptr;
    if (ch) {
        // One skipped task hides the button for the whole challenge, not just for that task's row.
        // Difficulty 0 and a finished task hide it too. With no current challenge the button is
        // left as it is.
        const bool anySkipped = ch->isSkiped[0] == 1 || ch->isSkiped[1] == 1 || ch->isSkiped[2] == 1;
        bool show = !anySkipped && isShowSkip && ch->difficulty != 0;
        // Keeps the index within the three tasks, whatever taskIDRef holds.
        const int id = std::clamp(taskIDRef, 0, 2);
        if (show && ch->tasks[id] && ch->tasks[id]->GetTaskProgress() >= 1) show = false;
        ShowSkip(show);
    }
    if (SkipBtn && SkipBtn->Active) {
        // The flag is cleared first so that one press is handled once. The task id is stored
        // before the pop-up opens, so it is already in place when the pop-up appears.
        SkipBtn->Active = false;
        ChallengeController::currentChallengeSkipID = taskIDRef;
        if (skipBtnPopUp)
            skipBtnPopUp->SetActive(true);
        else if (engine::GameObject* pop = engine::GameObject::Find(SceneNames::PopupControl))
            pop->SendMessage("CallPopUp", 22);
    }
}

void Menu_ObjectiveDisplaySc::DisplayObjective(const std::string& Description, double Value, double MaxValue,
                                               int Index) {
    // Any start value below -1 means no animation.
    DisplayObjective(Description, Value, MaxValue, Index, -1000);
}

// animateValue is the start of the fill in the same unit as Value. With Value 30, MaxValue 40 and
// animateValue 10, the bar moves from 0.25 to 0.75.
void Menu_ObjectiveDisplaySc::DisplayObjective(const std::string& Description, double Value, double MaxValue,
                                               int Index, double animateValue) {
    // A new showing replaces one still animating on this row.
    if (showing_ && !showing_.done()) StopRoutine(showing_);
    ApplayOptions();
    // Testing for zero first avoids a division by zero; such a row counts as empty.
    float p =
        Value == 0 || MaxValue == 0 ? 0.0f : std::clamp(static_cast<float>(Value / MaxValue), 0.0f, 1.0f);
    float s = 1;
    if (animateValue > -1)
        s = animateValue == 0 || MaxValue == 0
                ? 0.0f
                : std::clamp(static_cast<float>(animateValue / MaxValue), 0.0f, 1.0f);

    // The tracker's word outranks the numbers: a completed objective may be drawn full even if
    // Value is lower. Without a tracker, only the fraction decides.
    const bool done = OT && OT->GetObjectiveStatus(Index);
    if (animateValue <= -1 && done) {
        p = 1;
        SetStarOn();
    } else if (done && s > 0.9999f) {
        p = 1;
        // The fill would start at its end, so this switches to the path without animation.
        animateValue = -100;
        SetStarOn();
    } else if (p > 0.99999f) {
        SetStarOn();
    } else {
        SetStarOff();
    }

    if (DescriptionText) {
        DescriptionText->text = ObjectiveText(Description, Value, MaxValue);
        DescriptionText->anchor = engine::TextAnchor::MiddleLeft;
        engine::Transform* tt = DescriptionText->transform();
        tt->SetLocalPosition({0, tt->localPosition().y, tt->localPosition().z});
    }

    // Without animation, or on a row not shown now (no routine can run there), the end state at once.
    if (animateValue < -1 || !gameObject()->activeInHierarchy()) {
        ShowProgress(done ? 1.0f : p);
        if (done || p > 0.99999f) SetStarOn();
        return;
    }
    showing_ = StartRoutine(Animate(p, s, done));
}

// Moves the bar evenly from s to p in about one second: from 0.25 to 0.75 it shows 0.5 after half
// a second. If p is not above s, p is drawn at once.
engine::Routine Menu_ObjectiveDisplaySc::Animate(float p, float s, bool done) {
    float t = 0;
    bool particles = false;
    if (p <= s) ShowProgress(p);
    while (p > s) {
        t += engine::Time::deltaTime();
        const float shown = s + (p - s) * std::min(t, 1.0f);
        ShowProgress(shown);
        if (shown > 0.99999f) {
            SetStarOn();
            // The burst comes once, on the first frame the bar is full; until then the star is
            // kept off.
            if (!particles && StarParticle) StarParticle->Emit(StarParticles);
            particles = true;
        } else {
            SetStarOff();
        }
        co_await engine::NextFrame();
        // This is the loop's only way out, as p and s don't change. By then a frame with t capped
        // at 1 has been drawn, so the bar has reached p.
        if (t >= 1) break;
    }
    if (done) ShowProgress(1);
}

// Segments replace the bar and caps when barFormat is set.
void Menu_ObjectiveDisplaySc::ShowProgress(float p) {
    shownProgress = p;
    if (barFormat) {
        for (int i = 0; i < 5; ++i) {
            const bool on = SegmentOn(i, p);
            if (i < (int)Bar2_on.size()) Show(Bar2_on[i], on);
            if (i < (int)Bar2_off.size()) Show(Bar2_off[i], !on);
        }
        return;
    }
    // The first cap appears with any progress, the second only above 0.99. The bar is stretched
    // along x alone and hidden at zero.
    if (Caps.size() > 0) Show(Caps[0], p > 0);
    if (Caps.size() > 1) Show(Caps[1], p > 0.99f);
    if (Bar) {
        engine::Vector3 s = Bar->localScale();
        s.x = p;
        Bar->SetLocalScale(s);
        Show(Bar->gameObject(), p > 0);
    }
}
