// The player's HUD settings: left-handed layout, text size and high-contrast backplates. They change
// only where things are drawn, never what the HUD reads or does.
#include "game/hud/Core_GuiControlSc.h"

#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/settings/Settings.h"
#include "game/utils/SceneNames.h"

namespace {

// The corner groups that change sides (score, morph button, powers with the pause button, meter,
// boost icons) and the groups whose texts grow (score, distance panel, banner).
constexpr std::size_t kCornerGroups = 5;
constexpr std::array<std::size_t, 3> kTextGroups{0, 5, 6};

const engine::Color kContrastPlate{0.0f, 0.0f, 0.0f, 1.0f};

engine::TextAnchor MirroredAnchor(engine::TextAnchor a) {
    const int i = static_cast<int>(a);
    const int column = i % 3;
    return static_cast<engine::TextAnchor>(i - column + (2 - column));
}

engine::TextAlignment MirroredAlignment(engine::TextAlignment a) {
    return static_cast<engine::TextAlignment>(2 - static_cast<int>(a));
}

void Collect(engine::Transform* t, std::vector<engine::Transform*>& out) {
    out.push_back(t);
    for (engine::Transform* c : t->children())
        Collect(c, out);
}

} // namespace

void Core_GuiControlSc::RecordSceneLayout() {
    layoutRecorded_ = true;
    std::vector<engine::Transform*> all;
    for (engine::Transform* g : GuiParts)
        if (g) Collect(g, all);
    for (engine::Transform* t : all) {
        Placed p{t, t->localPosition(), t->localScale(), t->localRotation(), nullptr, 0, 0, {}};
        if ((p.text = t->gameObject()->GetComponent<engine::TextMesh>())) {
            p.anchor = static_cast<int>(p.text->anchor);
            p.alignment = static_cast<int>(p.text->alignment);
            p.colour = p.text->color;
        }
        sceneLayout_.push_back(p);
    }
    for (const char* path : SceneNames::HudBackplates)
        if (engine::Transform* plate = transform()->Find(path))
            if (auto* r = plate->gameObject()->GetComponent<engine::MeshRenderer>())
                if (auto m = r->material()) plates_.push_back({m, m->color()});
}

// A mirror across the screen's vertical middle: x changes sign, rotations turn the other way about
// the y and z axes, and texts hang from the other side.
void Core_GuiControlSc::MirrorTree(engine::Transform* root) {
    std::vector<engine::Transform*> all;
    Collect(root, all);
    for (engine::Transform* t : all) {
        engine::Vector3 p = t->localPosition();
        p.x = -p.x;
        const engine::Quaternion q = t->localRotation();
        t->SetLocalPositionAndRotation(p, engine::Quaternion(q.x, -q.y, -q.z, q.w));
        if (auto* text = t->gameObject()->GetComponent<engine::TextMesh>()) {
            text->anchor = MirroredAnchor(text->anchor);
            text->alignment = MirroredAlignment(text->alignment);
        }
    }
}

void Core_GuiControlSc::ApplyPlayerSettings() {
    if (!layoutRecorded_) RecordSceneLayout();
    for (const Placed& p : sceneLayout_) {
        engine::Transform* t = p.t.get();
        if (!t) continue;
        t->SetLocalPositionAndRotation(p.position, p.rotation);
        t->SetLocalScale(p.scale);
        if (p.text) {
            p.text->anchor = static_cast<engine::TextAnchor>(p.anchor);
            p.text->alignment = static_cast<engine::TextAlignment>(p.alignment);
            p.text->color = p.colour;
        }
    }
    for (const Plate& p : plates_)
        p.material->SetColor(p.colour);

    leftHanded_ = Settings::On(SettingId::LeftHanded);
    if (leftHanded_)
        for (std::size_t i = 0; i < kCornerGroups && i < GuiParts.size(); ++i)
            if (GuiParts[i])
                for (engine::Transform* c : GuiParts[i]->children())
                    MirrorTree(c);

    const float size = Settings::Factor(SettingId::HudTextSize);
    if (size != 1)
        for (std::size_t i : kTextGroups)
            if (i < GuiParts.size() && GuiParts[i])
                GuiParts[i]->SetLocalScale(GuiParts[i]->localScale() * size);

    if (Settings::On(SettingId::HighContrastHud)) {
        for (const Plate& p : plates_)
            p.material->SetColor(kContrastPlate);
        // Texts at full strength: white, the soul count a clear yellow; the alpha stays the fade's.
        for (const Placed& p : sceneLayout_)
            if (p.text && p.t) {
                const bool souls = p.text->name() == SceneNames::SoulsText;
                p.text->color =
                    souls ? engine::Color{1.0f, 0.9f, 0.1f, p.colour.a} : engine::Color{1, 1, 1, p.colour.a};
            }
    }
}
