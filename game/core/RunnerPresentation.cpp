/*
 * Fans one runner event out to several presenters. The hub is itself a RunnerPresenter, so the
 * runner calls a single object and each On method repeats the call through Tell. Attach and Detach
 * keep two records in step: the hub's presenters_ list and each presenter's attachedTo_ pointer.
 * Both destructors clear the other side's record, so hub and presenter may die in either order.
 */
#include "game/core/RunnerPresentation.h"

#include "engine/scene/GameObject.h"
#include "game/utils/SceneNames.h"

#include <algorithm>

RunnerPresenter::~RunnerPresenter() {
    if (attachedTo_) attachedTo_->Detach(*this);
}

// One shared object made at first use; it takes every call through the empty base methods, so
// callers need no null test.
RunnerPresenter& RunnerPresenter::None() {
    static RunnerPresenter none;
    return none;
}

RunnerPresentation::~RunnerPresentation() {
    // Presenters may outlive the hub; with the pointer cleared, their own destructors skip Detach
    // on a dead hub.
    for (RunnerPresenter* p : presenters_)
        p->attachedTo_ = nullptr;
}

RunnerPresentation& RunnerPresentation::Of(engine::GameObject& body) {
    if (RunnerPresentation* hub = body.GetComponent<RunnerPresentation>()) return *hub;
    return *body.AddComponent<RunnerPresentation>();
}

RunnerPresentation* RunnerPresentation::OfScene() {
    // The search includes inactive objects, so a body that is switched off still yields its hub.
    engine::GameObject* body = engine::GameObject::FindIncludingInactive(SceneNames::CharacterSubController);
    return body ? &Of(*body) : nullptr;
}

void RunnerPresentation::Attach(RunnerPresenter& p) {
    // A hub attached to itself would call itself without end in Tell, and a second attach would
    // have a presenter told twice.
    if (&p == this || p.attachedTo_ == this) return;
    // A presenter belongs to one hub at a time, because attachedTo_ can name only one for the
    // destructor to leave.
    if (p.attachedTo_) p.attachedTo_->Detach(p);
    presenters_.push_back(&p);
    p.attachedTo_ = this;
}

void RunnerPresentation::Detach(RunnerPresenter& p) {
    if (p.attachedTo_ != this) return;
    presenters_.erase(std::remove(presenters_.begin(), presenters_.end(), &p), presenters_.end());
    p.attachedTo_ = nullptr;
}

// By index: a presenter may attach another while it is told something.
template <class F> void RunnerPresentation::Tell(F f) {
    // The size is read again at each step, so a presenter attached during an event also hears that
    // event. Range-for iterators would become invalid when push_back reallocates.
    for (std::size_t i = 0; i < presenters_.size(); ++i)
        f(*presenters_[i]);
}

void RunnerPresentation::OnGameStart() {
    Tell([](RunnerPresenter& p) { p.OnGameStart(); });
}
void RunnerPresentation::OnCharacterShown() {
    Tell([](RunnerPresenter& p) { p.OnCharacterShown(); });
}
void RunnerPresentation::OnModelsLoaded(engine::Transform* character, engine::Transform* morph) {
    Tell([=](RunnerPresenter& p) { p.OnModelsLoaded(character, morph); });
}
void RunnerPresentation::OnSpawn() {
    Tell([](RunnerPresenter& p) { p.OnSpawn(); });
}
void RunnerPresentation::OnRunStart() {
    Tell([](RunnerPresenter& p) { p.OnRunStart(); });
}
void RunnerPresentation::OnRunEnd() {
    Tell([](RunnerPresenter& p) { p.OnRunEnd(); });
}
void RunnerPresentation::OnJump() {
    Tell([](RunnerPresenter& p) { p.OnJump(); });
}
void RunnerPresentation::OnLand() {
    Tell([](RunnerPresenter& p) { p.OnLand(); });
}
void RunnerPresentation::OnSlide(float seconds) {
    Tell([seconds](RunnerPresenter& p) { p.OnSlide(seconds); });
}
void RunnerPresentation::OnSlideEnd() {
    Tell([](RunnerPresenter& p) { p.OnSlideEnd(); });
}
void RunnerPresentation::OnTurn(int side) {
    Tell([side](RunnerPresenter& p) { p.OnTurn(side); });
}
void RunnerPresentation::OnLaneChange(float targetZ) {
    Tell([targetZ](RunnerPresenter& p) { p.OnLaneChange(targetZ); });
}
void RunnerPresentation::OnSurface(int zone) {
    Tell([zone](RunnerPresenter& p) { p.OnSurface(zone); });
}
void RunnerPresentation::OnBodyPitch(float degrees) {
    Tell([degrees](RunnerPresenter& p) { p.OnBodyPitch(degrees); });
}
void RunnerPresentation::OnShadowBlend(float blend) {
    Tell([blend](RunnerPresenter& p) { p.OnShadowBlend(blend); });
}
void RunnerPresentation::OnStumble() {
    Tell([](RunnerPresenter& p) { p.OnStumble(); });
}
void RunnerPresentation::OnCrush(CrushKind kind) {
    Tell([kind](RunnerPresenter& p) { p.OnCrush(kind); });
}
void RunnerPresentation::OnDeath(int type, bool caughtWhileStumbling) {
    Tell([=](RunnerPresenter& p) { p.OnDeath(type, caughtWhileStumbling); });
}
void RunnerPresentation::OnMorphStart() {
    Tell([](RunnerPresenter& p) { p.OnMorphStart(); });
}
void RunnerPresentation::OnMorphEnd() {
    Tell([](RunnerPresenter& p) { p.OnMorphEnd(); });
}
void RunnerPresentation::OnResurrectionStart() {
    Tell([](RunnerPresenter& p) { p.OnResurrectionStart(); });
}
// One holding presenter is enough to make the runner wait; with none attached the answer is false.
bool RunnerPresentation::HoldsResurrection() const {
    return std::any_of(presenters_.begin(), presenters_.end(),
                       [](const RunnerPresenter* p) { return p->HoldsResurrection(); });
}
void RunnerPresentation::OnResurrected() {
    Tell([](RunnerPresenter& p) { p.OnResurrected(); });
}

REGISTER_COMPONENT(RunnerPresentation);
