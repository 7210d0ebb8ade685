/*
 * Drives the start button's arrow, glow and price displays. AnimateTo and ChangeTo pick a target
 * look: AnimateTo leaves Update to raise Blend frame by frame and make the target the main texture
 * at the end, while ChangeTo swaps it at once. AnimateLock uses FormatPrice and AnimateTo to
 * replace the ordinary price with the lock's own. Wire has to run first, since it fills looks_ and
 * the material and child pointers the rest use.
 */
#include "game/menu/Menu_StartArrowSc.h"

#include "engine/math/Mathf.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Shader.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "engine/text/Parse.h"
#include "engine/time/Time.h"
#include "game/menu/Menu_BtnSc.h"
#include "game/menu/Menu_MainSc.h"
#include "game/utils/SceneNames.h"

using engine::Mathf;
using engine::Vector3;

REGISTER_COMPONENT(Menu_StartArrowSc);

namespace {
// Property ids looked up once (a name's id never changes), not hashed again every frame.
int BlendId() {
    static const int id = engine::Shader::PropertyToID("_Blend");
    return id;
}
} // namespace

void Menu_StartArrowSc::Describe(engine::TypeBuilder& t) {
    t.Field("Textures", &Menu_StartArrowSc::Textures);
    t.Field("PriceElements", &Menu_StartArrowSc::PriceElements);
}

namespace {
engine::MeshRenderer* RendererOf(engine::Transform* t) {
    return t ? t->gameObject()->GetComponent<engine::MeshRenderer>() : nullptr;
}
engine::MeshRenderer* ChildRenderer(engine::Transform* root, const char* name) {
    return root ? RendererOf(root->Find(name)) : nullptr;
}
} // namespace

void Menu_StartArrowSc::Awake() {
    Wire();
}

void Menu_StartArrowSc::Wire() {
    myBtn = GetComponent<Menu_BtnSc>();
    MainMenu = engine::GameObject::FindComponent<Menu_MainSc>(SceneNames::MenuControl);
    if (auto* r = ChildRenderer(transform(), "StartBtnGlow")) GlowMat = r->material();
    if (auto* r = ChildRenderer(transform(), "ArrowPlane")) ArrowMat = r->material();
    if (engine::Transform* p = transform()->Find(SceneNames::Price))
        MySoulsIndicator = p->gameObject()->GetComponent<engine::TextMesh>();
    if (engine::Transform* l = transform()->Find("LockPrice")) LockIndi = l->gameObject();
    // Cleared first so that a repeated Wire does not append a second set; looks_ keeps the order
    // of Textures, which makes a look number its index.
    looks_.clear();
    for (const std::string& path : Textures)
        looks_.push_back(engine::RenderAssets::LoadTexture(path));
}

std::shared_ptr<engine::Texture> Menu_StartArrowSc::Look(int i) {
    return i >= 0 && i < (int)looks_.size() ? looks_[(std::size_t)i] : nullptr;
}

void Menu_StartArrowSc::Update() {
    if (myBtn && myBtn->Active && MainMenu) MainMenu->StartBtnKlick();
    const float dt = engine::Time::deltaTime();
    const bool ready = trgTex == LookReady;
    // Closes a share of the gap per frame: at dt 0.02 a ready glow moves 16% of the way to 1,
    // otherwise 10% of the way to 0. The clamp stops a long frame from overshooting. The 3 set by
    // GlowSplash fades back the same way.
    GlowAnim += ((ready ? 1.0f : 0.0f) - GlowAnim) * Mathf::Clamp01(dt * (ready ? 8.0f : 5.0f));
    if (ActiveAnim) {
        Blend += (1 - Blend) * Mathf::Clamp01(dt * 3);
        // The easing slows as it nears 1, so the fade counts as done above 0.96. The target
        // becomes the main texture in the same call that writes Blend 0 to the material, so the
        // two change together.
        if (Blend > 0.96f) {
            Blend = 0;
            ActiveAnim = false;
            if (ArrowMat) ArrowMat->SetTexture("_MainTex", Look(trgTex));
        }
    }
    if (ArrowMat) ArrowMat->SetFloat(BlendId(), Blend);
    if (GlowMat) GlowMat->SetFloat(BlendId(), GlowAnim);
}

// trgTex changes at once, so GetTrgTex and the glow follow the new look before the fade ends. The
// old look stays in _MainTex until Update finishes the blend.
void Menu_StartArrowSc::AnimateTo(int i) {
    Blend = 0;
    trgTex = i;
    if (ArrowMat) ArrowMat->SetTexture("_BlendTex", Look(i));
    ActiveAnim = true;
    if (LockIndi) LockIndi->SetActive(false);
}

void Menu_StartArrowSc::ChangeTo(int i) {
    trgTex = i;
    Blend = 0;
    ActiveAnim = false;
    if (ArrowMat) ArrowMat->SetTexture("_MainTex", Look(i));
    if (LockIndi) LockIndi->SetActive(false);
}

// Type 1 shows elements 0 and 1 for souls, 2 shows elements 2 and 3 for gems, 3 shows both pairs,
// and any other value hides all four. Amounts go to elements 0 and 2.
void Menu_StartArrowSc::FormatPrice(int type, int Soul, int Gem) {
    auto el = [this](int i) {
        return i < (int)PriceElements.size() ? PriceElements[(std::size_t)i] : nullptr;
    };
    auto show = [&](int i, bool on) {
        if (engine::Transform* t = el(i)) {
            if (auto* r = RendererOf(t)) r->SetEnabled(on);
            // Hidden elements lose their text too, so PriceText returns an empty string for them.
            if (auto* tm = t->gameObject()->GetComponent<engine::TextMesh>(); tm && !on) tm->text.clear();
        }
    };
    auto text = [&](int i, int amount) {
        if (engine::Transform* t = el(i))
            if (auto* tm = t->gameObject()->GetComponent<engine::TextMesh>())
                tm->text = engine::ToString(-amount, "n0");
    };
    auto at = [&](int i, Vector3 p) {
        if (engine::Transform* t = el(i)) t->SetLocalPosition(p);
    };
    switch (type) {
    case 1:
        show(0, true), show(1, true), show(2, false), show(3, false);
        text(0, Soul);
        at(0, {0.0642575f, 0.05f, -0.038251f});
        at(1, {0.0443838f, 0.05f, -0.038425f});
        break;
    case 2:
        show(0, false), show(1, false), show(2, true), show(3, true);
        text(2, Gem);
        at(2, {0.0642575f, 0.05f, -0.038251f});
        at(3, {0.0443838f, 0.05f, -0.038425f});
        break;
    case 3:
        for (int i = 0; i < 4; ++i)
            show(i, true);
        text(0, Soul);
        text(2, Gem);
        // With both prices, the pairs move to z of about -0.022 and -0.056, either side of the
        // -0.038 a single price uses.
        at(0, {0.0642574f, 0.05f, -0.021992f});
        at(1, {0.0443837f, 0.05f, -0.022169f});
        at(2, {0.064258f, 0.05f, -0.05607f});
        at(3, {0.0443838f, 0.05f, -0.056246f});
        break;
    default:
        for (int i = 0; i < 4; ++i)
            show(i, false);
        break;
    }
}

void Menu_StartArrowSc::AnimateLock(int price, int priceType) {
    AnimateLock(engine::ToString(price, "n0"), priceType);
}

void Menu_StartArrowSc::AnimateLock(const std::string& price, int priceType) {
    FormatPrice(0, 0, 0);
    engine::Transform* lock = LockIndi ? LockIndi->transform() : nullptr;
    auto icon = [&](const char* name, bool on) {
        if (auto* r = ChildRenderer(lock, name)) r->SetEnabled(on);
    };
    engine::Color colour{66 / 255.0f, 220 / 255.0f, 247 / 255.0f, 1};
    int look = LookLocked;
    if (priceType == Gems) {
        icon(SceneNames::SoulIcon, false), icon(SceneNames::GemIcon, true);
        colour = {254 / 255.0f, 96 / 255.0f, 135 / 255.0f, 1};
    } else if (priceType == Promo) {
        icon(SceneNames::SoulIcon, false), icon(SceneNames::GemIcon, false);
        look = LookPromo;
    } else {
        icon(SceneNames::SoulIcon, true), icon(SceneNames::GemIcon, false);
    }
    // Must come before the block below: AnimateTo hides LockIndi, so activating it earlier would
    // be undone.
    AnimateTo(look);
    if (LockIndi) {
        LockIndi->SetActive(true);
        if (auto* tm = LockIndi->GetComponent<engine::TextMesh>()) {
            tm->text = price;
            tm->color = colour;
        }
    }
}

std::string Menu_StartArrowSc::PriceText(int element) const {
    if (element < 0 || element >= (int)PriceElements.size() || !PriceElements[(std::size_t)element])
        return {};
    auto* tm = PriceElements[(std::size_t)element]->gameObject()->GetComponent<engine::TextMesh>();
    return tm ? tm->text : std::string();
}

engine::Routine Menu_StartArrowSc::AnimatrSoulConsume() {
    // A negative amount has at least two characters, such as "-5"; an empty text or a lone "0" has
    // nothing to count down.
    if (!MySoulsIndicator || MySoulsIndicator->text.size() < 2) co_return;
    engine::Ref<engine::TextMesh> text = MySoulsIndicator;
    // The shown amount carries group separators ("-1,200"); without them it parses.
    std::string digits;
    for (char ch : text->text)
        if (ch != ',') digits += ch;
    const int start = engine::ParseInt(digits).value_or(0);
    float t = 0;
    while (t < 1) {
        t += engine::Time::deltaTime();
        if (!text) co_return;
        // Floor rounds a negative value away from zero: from -5, t = 0.5 gives -2.5 and shows -3.
        // The clamp makes the last pass write exactly 0.
        text->text = std::to_string((int)Mathf::Floor(Mathf::Lerp((float)start, 0.0f, Mathf::Clamp01(t))));
        co_await engine::NextFrame();
    }
}
