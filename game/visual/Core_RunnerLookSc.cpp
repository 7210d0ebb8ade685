/*
 * Attaches a human and a beast figure in Awake and then switches forms by activating one and
 * deactivating the other, so nothing is rebuilt on a change. Joint lookups go to the form last
 * chosen.
 */
#include "game/visual/Core_RunnerLookSc.h"

#include <functional>

#include "game/visual/LookBuilder.h"

void Core_RunnerLookSc::Awake() {
    human_ = AttachLook(gameObject(), HumanLook);
    beast_ = AttachLook(gameObject(), BeastLook);
    SetBeastForm(BeastForm);
}

void Core_RunnerLookSc::SetBeastForm(bool beast) {
    beastShown_ = beast;
    // A figure is null when its look could not be attached; the other one still switches.
    if (human_) human_->SetActive(!beast);
    if (beast_) beast_->SetActive(beast);
}

engine::Transform* Core_RunnerLookSc::Joint(const std::string& name) const {
    engine::GameObject* figure = Figure(beastShown_);
    if (!figure) return nullptr;
    // Joints nest (the arms hang from the torso), so search the whole figure.
    std::function<engine::Transform*(engine::Transform*)> find =
        [&](engine::Transform* t) -> engine::Transform* {
        // Depth first: the first match wins, and the figure's own root is not tested.
        for (int i = 0; i < t->childCount(); ++i) {
            engine::Transform* c = t->GetChild(i);
            if (c->gameObject()->name == name) return c;
            if (engine::Transform* deeper = find(c)) return deeper;
        }
        return nullptr;
    };
    return find(figure->transform());
}

void Core_RunnerLookSc::Describe(engine::TypeBuilder& t) {
    t.Field("HumanLook", &Core_RunnerLookSc::HumanLook);
    t.Field("BeastLook", &Core_RunnerLookSc::BeastLook);
    t.Field("BeastForm", &Core_RunnerLookSc::BeastForm);
    t.Method("SetBeastForm", &Core_RunnerLookSc::SetBeastForm);
}

REGISTER_COMPONENT(Core_RunnerLookSc);
