/*
 * Maps the purse to a status ratio and shows it through glow lines and gem pieces. Update polls
 * the purse while no session runs and calls SetStatus on a change; SetStatus switches pieces at
 * once but only marks lines, whose levels Update then eases in or out. The line vectors share
 * GlowLines' indices and are sized in Start, so Start has to run before either of them.
 */
#include "game/fx/PiramidFx.h"

#include "engine/render/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/core/GameInfo.h"
#include "game/fx/FxMath.h"
#include "game/stats/Core_SesStatControlSc.h"
#include "game/utils/SceneNames.h"

REGISTER_COMPONENT(PiramidFx);

void PiramidFx::Describe(engine::TypeBuilder& t) {
    t.Field("GlowLines", &PiramidFx::GlowLines);
    t.Field("GemPieces", &PiramidFx::GemPieces);
    t.Field("SoulsBalance", &PiramidFx::SoulsBalance);
}

float PiramidFx::StatusOf(int souls, int balance) {
    if (souls == 0 || balance == 0) return 0;
    // Cast before dividing, since integer division would drop the fraction. A purse above the
    // balance gives more than 1.
    return static_cast<float>(souls) / static_cast<float>(balance);
}

bool PiramidFx::PieceShown(int i, float s) {
    // Compared strictly: status 0.6 passes the first four thresholds, so pieces 0 to 3 show.
    static constexpr float kFrom[7] = {0.13f, 0.13f, 0.52f, 0.52f, 0.89f, 0.89f, 0.99f};
    return i >= 0 && i < 7 && s > kFrom[i];
}

void PiramidFx::Awake() {
    if (!SSC) SSC = engine::GameObject::FindComponent<Core_SesStatControlSc>(SceneNames::SceneControl);
}

void PiramidFx::Start() {
    const std::size_t n = GlowLines.size();
    LineOn.assign(n, false);
    LineLevel.assign(n, 0);
    mats_.assign(n, nullptr);
    for (std::size_t i = 0; i < n; ++i)
        if (GlowLines[i]) {
            if (auto* r = GlowLines[i]->gameObject()->GetComponent<engine::MeshRenderer>())
                mats_[i] = r->material();
            GlowLines[i]->gameObject()->SetActive(false);
        }
    SetStatus(0);
}

void PiramidFx::SetStatus(float s) {
    Status = s;
    const int n = static_cast<int>(GlowLines.size());
    for (int i = 0; i < n; ++i)
        LineOn[static_cast<std::size_t>(i)] = LineShown(i, n, s);
    for (std::size_t i = 0; i < GemPieces.size(); ++i)
        if (GemPieces[i]) GemPieces[i]->gameObject()->SetActive(PieceShown(static_cast<int>(i), s));
}

void PiramidFx::Update() {
    const float dt = engine::Time::deltaTime();
    wave_ += dt;
    if (!GameInfo::SessionInProgress) {
        const float s = StatusOf(SSC ? SSC->Cur_Souls.GetValue() : 0, SoulsBalance);
        if (s != Status) SetStatus(s);
    }
    const float flicker = fx::Triangle(wave_, 0.45f, 0.6f, 1);
    for (std::size_t i = 0; i < GlowLines.size(); ++i) {
        float& level = LineLevel[i];
        level = LineOn[i] ? fx::Approach(level, flicker, 1, dt) : fx::Approach(level, 0, 4, dt);
        // A switched-off line stays active until its fade-out ends.
        const bool shown = level > 0.001f;
        if (GlowLines[i] && GlowLines[i]->gameObject()->activeSelf() != shown)
            GlowLines[i]->gameObject()->SetActive(shown);
        if (mats_[i] && shown) mats_[i]->SetFloat("_Blend", level);
    }
}
