/*
 * Play, CrossFade, Blend and the queue calls only change flags, weights and fade rates on named
 * states; Advance turns those into a pose. Advance starts a due queued clone, moves fades and
 * times, collects events, applies the pose, stops ended states, erases marked ones and delivers
 * events last. Apply adds each state's weighted curve values into targets shared by all states, so
 * two clips driving one transform meet in one slot, then writes the means. effective_ runs
 * parallel to states_ and is resized whenever that list changes. Curves are bound when a state
 * first gets a share of the pose.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationScene.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Leaves out untouched for an unknown name, so Awake logs the problem and carries on with the wrap
// mode it had. "Clamp" is a second spelling of Once.
bool WrapFromName(const std::string& s, WrapMode& out) {
    if (s == "Default")
        out = WrapMode::Default;
    else if (s == "Once" || s == "Clamp")
        out = WrapMode::Once;
    else if (s == "Loop")
        out = WrapMode::Loop;
    else if (s == "PingPong")
        out = WrapMode::PingPong;
    else if (s == "ClampForever")
        out = WrapMode::ClampForever;
    else
        return false;
    return true;
}

// "Run" becomes "Run - Queued Clone". IsPlaying finds clones by the start of their name, so this
// must stay a suffix.
constexpr const char* kCloneSuffix = " - Queued Clone";

// Exact: a pose written again unchanged leaves the transform (and its children) clean.
bool Equal(const Vector3& a, const Vector3& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Empties a target's sums when its write is done, so the next frame starts from zero.
template <class Target> struct ClearAfter {
    Target& t;
    explicit ClearAfter(Target& target) : t(target) {}
    // Runs on every way out of a loop pass in Apply, including the early continues, so a destroyed
    // transform or renderer doesn't carry old sums into the next frame.
    ~ClearAfter() {
        std::fill(std::begin(t.sum), std::end(t.sum), 0.0f);
        std::fill(std::begin(t.weight), std::end(t.weight), 0.0f);
        t.touched = false;
    }
};

} // namespace

Animation::~Animation() = default;

// These strings are the keys used under "fields" in the scene data, so renaming one means changing
// the data too.
void Animation::Describe(TypeBuilder& t) {
    t.Field("clips", &Animation::clips);
    t.Field("clip", &Animation::clip);
    t.Field("playAutomatically", &Animation::playAutomatically);
    t.Field("wrapMode", &Animation::wrapMode);
    t.Field("cullingType", &Animation::cullingType);
}

void Animation::Awake() {
    // A second run would load the clips again and force every state to rebind.
    if (loaded_) return;
    loaded_ = true;
    if (!WrapFromName(wrapMode, wrap_))
        Log::Error("Animation on " + name() + ": unknown wrapMode \"" + wrapMode + "\"");
    SetCullingType(cullingType);
    auto as = AnimationScene::Of(gameObject()->scene());
    for (const std::string& path : clips) {
        std::shared_ptr<const AnimationClip> c = as ? as->LoadClip(path) : nullptr;
        if (!c) {
            if (!as) Log::Error("Animation clip \"" + path + "\" has no scene to load into");
            continue;
        }
        // No name is passed, so the clip's own name is used. Two listed clips with the same name
        // share one state, which ends up with the later clip.
        AddClip(c);
    }
}

void Animation::Start() {
    if (playAutomatically && !clip.empty()) Play();
}

void Animation::OnEnable() {
    auto as = AnimationScene::Of(gameObject()->scene());
    // An index of zero or more means this component is already in the scene's list. Adding it
    // again would overwrite the index OnDisable needs to take the first entry out.
    if (!as || listIndex_ >= 0) return;
    scene_ = as;
    listIndex_ = as->Add(this);
}

void Animation::OnDisable() {
    // The scene is held weakly: if it has gone there is no list to leave, and only the index is
    // reset.
    if (auto as = scene_.lock()) as->Remove(listIndex_);
    listIndex_ = -1;
}

// ---- clips and states ----

void Animation::AddClip(std::shared_ptr<const AnimationClip> c, std::string_view name) {
    // Apply and CollectEvents read clip_ without testing it, so a null clip must not get into a
    // state here.
    if (!c) return;
    const std::string stateName = name.empty() ? c->name : std::string(name);
    // Replacing a clip keeps the state object with its time, weight and fade, so pointers to it
    // stay valid.
    if (AnimationState* existing = State(stateName)) {
        existing->clip_ = std::move(c);
        // The bindings are indexed by curve of the old clip and don't fit the new one.
        existing->bound_ = false;
        return;
    }
    auto s = std::make_unique<AnimationState>();
    s->name = stateName;
    s->clip_ = std::move(c);
    // Default lets EffectiveWrap fall through to the component's setting and then the clip's.
    s->wrapMode = WrapMode::Default;
    states_.push_back(std::move(s));
    effective_.resize(states_.size());
}

void Animation::RemoveClip(std::string_view name) {
    // The state is destroyed at once, so a pointer to it from State() must not be used afterwards.
    // Queued clones have a longer name and stay, each holding its own reference to the clip.
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [&](const std::unique_ptr<AnimationState>& s) { return s->name == name; }),
                  states_.end());
    effective_.resize(states_.size());
}

AnimationState* Animation::State(std::string_view name) const {
    // A state marked for removal stays in the list until Advance erases it, but can no longer be
    // found by name. Clones of the same clip share a name, and the oldest is returned.
    for (const auto& s : states_)
        if (s->name == name && !s->removeMe_) return s.get();
    return nullptr;
}

std::shared_ptr<const AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const auto& s : states_)
        if (!s->clone_ && s->name == name) return s->clip_;
    return nullptr;
}

int Animation::GetClipCount() const {
    int n = 0;
    for (const auto& s : states_)
        n += s->clone_ ? 0 : 1;
    return n;
}

// The first setting that isn't Default wins: state, then component, then clip, and Once when all
// are Default. With the component on PingPong, a clip set to Loop plays as PingPong.
WrapMode Animation::EffectiveWrap(const AnimationState& s) const {
    if (s.wrapMode != WrapMode::Default) return s.wrapMode;
    if (wrap_ != WrapMode::Default) return wrap_;
    if (s.clip_ && s.clip_->wrapMode != WrapMode::Default) return s.clip_->wrapMode;
    return WrapMode::Once;
}

// ---- playing ----

AnimationState* Animation::StartState(std::string_view name, bool& found) {
    AnimationState* s = State(name);
    found = s != nullptr;
    if (!s) {
        Log::Error("The animation state " + std::string(name) +
                   " could not be played because it couldn't be found!");
        return nullptr;
    }
    // Only a stopped state is rewound, so calling Play every frame doesn't hold a clip at its
    // start. The weight is left to the caller.
    if (!s->enabled) {
        s->enabled = true;
        s->time = 0;
        // Makes the next Advance skip the time step, so the first frame shown is the clip's start
        // and not dt into it.
        s->fresh_ = true;
        s->ended_ = false;
    }
    return s;
}

// The weight goes back to 0 so that a later CrossFade to this state fades in from nothing.
void Animation::StopState(AnimationState& s) {
    s.enabled = false;
    s.time = 0;
    s.weight = 0;
    s.fading_ = false;
    s.stopWhenFaded_ = false;
    s.ended_ = false;
    s.fresh_ = false;
    // Clones are used once. They are only marked here because callers are often in the middle of a
    // loop over states_; Advance does the erasing.
    if (s.clone_) s.removeMe_ = true;
}

// Clears waiting clones when Play or CrossFade takes over their layer, so an older queue doesn't
// resume later. Clones that already play have queued_ off and are left to StopOthers.
void Animation::DiscardQueued(int layer, bool all) {
    for (auto& s : states_)
        if (s->queued_ && (all || s->layer == layer)) {
            s->queued_ = false;
            s->removeMe_ = true;
        }
}

void Animation::StopOthers(const AnimationState* keep, int layer, bool all, bool fade, float fadeLength) {
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (&s == keep || !s.enabled || (!all && s.layer != layer)) continue;
        if (fade && fadeLength > 0) {
            s.fading_ = true;
            s.fadeTarget_ = 0;
            // Scaled by the current weight so that every state reaches 0 after fadeLength: a
            // weight of 0.6 over 0.3 seconds gives a rate of 2 per second.
            s.fadeRate_ = s.weight / fadeLength;
            s.stopWhenFaded_ = true;
            // With no weight left there is nothing to fade, so the state stops now and not in the
            // next Advance.
            if (s.weight <= 0) StopState(s);
        } else {
            StopState(s);
        }
    }
}

bool Animation::Play() {
    // Having no default clip is not an error and logs nothing, unlike a name that StartState can't
    // find.
    if (clip.empty()) return false;
    return Play(clip);
}

bool Animation::Play(std::string_view name, PlayMode mode) {
    bool found = false;
    AnimationState* s = StartState(name, found);
    // The lookup comes before any stopping, so an unknown name leaves the current playback as it
    // was.
    if (!s) return false;
    const bool all = mode == PlayMode::StopAll;
    DiscardQueued(s->layer, all);
    StopOthers(s, s->layer, all, false, 0);
    s->weight = 1;
    // The state may be fading out from an earlier CrossFade. Without these resets it would go on
    // towards 0 and stop.
    s->fading_ = false;
    s->stopWhenFaded_ = false;
    return true;
}

void Animation::CrossFade(std::string_view name, float fadeLength, PlayMode mode) {
    bool found = false;
    AnimationState* s = StartState(name, found);
    if (!s) return;
    const bool all = mode == PlayMode::StopAll;
    DiscardQueued(s->layer, all);
    StopOthers(s, s->layer, all, true, fadeLength);
    s->stopWhenFaded_ = false;
    if (fadeLength <= 0) {
        s->weight = 1;
        s->fading_ = false;
    } else {
        s->fading_ = true;
        s->fadeTarget_ = 1;
        // Covers only the distance left: from weight 0.4 over 0.3 seconds the rate is 2 per
        // second. A state already at 1 gets rate 0 and its fade ends in the next Advance.
        s->fadeRate_ = std::fabs(1 - s->weight) / fadeLength;
    }
}

void Animation::Blend(std::string_view name, float targetWeight, float fadeLength) {
    bool found = false;
    AnimationState* s = StartState(name, found);
    if (!s) return;
    // A blend to 0 therefore leaves the state enabled. Its time runs on without weight, and it
    // still holds back clones queued on its layer, until it ends or is stopped.
    s->stopWhenFaded_ = false;
    if (fadeLength <= 0) {
        s->weight = targetWeight;
        s->fading_ = false;
    } else {
        s->fading_ = true;
        s->fadeTarget_ = targetWeight;
        s->fadeRate_ = std::fabs(targetWeight - s->weight) / fadeLength;
    }
}

AnimationState* Animation::MakeClone(std::string_view name, QueueMode queue, PlayMode mode, bool fade,
                                     float fadeLength) {
    AnimationState* original = nullptr;
    // Clones are passed over, so each copy is made from the clip's original state.
    for (auto& s : states_)
        if (!s->clone_ && s->name == name) original = s.get();
    if (!original) {
        Log::Error("The animation state " + std::string(name) +
                   " could not be queued because it couldn't be found!");
        return nullptr;
    }
    auto c = std::make_unique<AnimationState>();
    c->name = std::string(name) + kCloneSuffix;
    // Settings are copied now: changing the original's speed, wrap mode or layer later doesn't
    // reach the clone.
    c->clip_ = original->clip_;
    c->speed = original->speed;
    c->wrapMode = original->wrapMode;
    c->layer = original->layer;
    c->clone_ = true;
    c->queuedFade_ = fade;
    c->queuedFadeLength_ = fadeLength;
    c->queuedStopAll_ = mode == PlayMode::StopAll;
    // The state is on the heap, so the pointer survives growth of states_. It dies when Advance
    // erases the clone after it has stopped.
    AnimationState* raw = c.get();
    states_.push_back(std::move(c));
    effective_.resize(states_.size());
    if (queue == QueueMode::CompleteOthers) {
        raw->queued_ = true;
    } else {
        raw->enabled = true;
        raw->fresh_ = true;
        if (fade && fadeLength > 0) {
            raw->fading_ = true;
            raw->fadeTarget_ = 1;
            raw->fadeRate_ = 1 / fadeLength;
            StopOthers(raw, raw->layer, raw->queuedStopAll_, true, fadeLength);
        } else {
            raw->weight = 1;
        }
    }
    return raw;
}

AnimationState* Animation::PlayQueued(std::string_view name, QueueMode queue, PlayMode mode) {
    return MakeClone(name, queue, mode, false, 0);
}

AnimationState* Animation::CrossFadeQueued(std::string_view name, float fadeLength, QueueMode queue,
                                           PlayMode mode) {
    return MakeClone(name, queue, mode, true, fadeLength);
}

// Clones are added at the end of states_, so walking from the front starts them in the order they
// were queued.
void Animation::StartQueuedDue() {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        AnimationState& q = *states_[i];
        if (!q.queued_ || q.removeMe_) continue;
        bool othersPlaying = false;
        // A looping state never ends by itself, so clones behind it wait until it is stopped or
        // faded out.
        for (const auto& s : states_)
            if (s.get() != &q && s->enabled && s->layer == q.layer) othersPlaying = true;
        // A cross-faded queue starts as the others begin their last fade.
        if (othersPlaying) continue;
        q.queued_ = false;
        q.enabled = true;
        q.time = 0;
        q.fresh_ = true;
        q.weight = 1;
        q.fading_ = false;
        // Earlier clips in the queue go first: the rest wait for this one.
        break;
    }
}

void Animation::Stop() {
    for (auto& s : states_) {
        // A waiting clone isn't enabled, so the StopState call below would not reach it.
        if (s->queued_) s->removeMe_ = true;
        if (s->enabled) StopState(*s);
    }
}

void Animation::Stop(std::string_view name) {
    // Given a clone's full name this also cancels one that is still waiting: StopState marks it
    // for removal and StartQueuedDue then passes over it.
    if (AnimationState* s = State(name)) StopState(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
    const AnimationState* s = State(name);
    if (s && s->enabled) return true;
    // A queued copy playing counts for its clip.
    for (const auto& c : states_)
        if (c->clone_ && c->enabled && c->name.size() > name.size() &&
            c->name.compare(0, name.size(), name) == 0)
            return true;
    return false;
}

bool Animation::isPlaying() const {
    for (const auto& s : states_)
        if (s->enabled) return true;
    return false;
}

// ---- binding ----

int Animation::TransformSlot(Transform* t) {
    // One slot per transform for all states, so their values are summed together and the bind pose
    // is taken only once.
    for (std::size_t i = 0; i < transformTargets_.size(); ++i)
        if (transformTargets_[i].transform == t) return static_cast<int>(i);
    TransformTarget target;
    target.transform = t;
    // The pose at first binding fills in axes that no curve drives. If a clip moves only x, then y
    // and z are written from here.
    target.bindPosition = t->localPosition();
    target.bindEuler = t->localEulerAngles();
    target.bindScale = t->localScale();
    transformTargets_.push_back(target);
    return static_cast<int>(transformTargets_.size()) - 1;
}

int Animation::MaterialSlot(MeshRenderer* r, int propertyId, bool color) {
    // The colour flag is part of the key because a float target uses one sum and a colour target
    // uses four.
    for (std::size_t i = 0; i < materialTargets_.size(); ++i)
        if (materialTargets_[i].renderer == r && materialTargets_[i].propertyId == propertyId &&
            materialTargets_[i].color == color)
            return static_cast<int>(i);
    MaterialTarget target;
    target.renderer = r;
    target.propertyId = propertyId;
    target.color = color;
    materialTargets_.push_back(target);
    // The renderer's own copy of its material, made now rather than in a frame.
    r->material();
    return static_cast<int>(materialTargets_.size()) - 1;
}

void Animation::Bind(AnimationState& s) {
    // Set even if some paths fail below, so each warning appears once per binding and not every
    // frame.
    s.bound_ = true;
    // Holds a slot for every curve, found or not, because Apply uses the same index for curves and
    // slots.
    s.bindings_.assign(s.clip_ ? s.clip_->curves.size() : 0, ChannelSlot{});
    if (!s.clip_) return;
    for (std::size_t i = 0; i < s.clip_->curves.size(); ++i) {
        const ClipCurve& c = s.clip_->curves[i];
        Transform* t = c.path.empty() ? transform() : transform()->Find(c.path);
        if (!t) {
            Log::Warning("Animation clip " + s.clip_->name + " on " + name() + ": no object at path \"" +
                         c.path + "\"");
            continue;
        }
        ChannelSlot& slot = s.bindings_[i];
        if (IsMaterialChannel(c.channel)) {
            auto* r = t->gameObject()->GetComponent<MeshRenderer>();
            if (!r) {
                Log::Warning("Animation clip " + s.clip_->name + " on " + name() +
                             ": no mesh renderer at path \"" + c.path + "\" for " + c.property);
                continue;
            }
            const bool color = c.channel != ClipChannel::MaterialFloat;
            slot.material = true;
            slot.target = MaterialSlot(r, c.propertyId, color);
            // The offset from MaterialColorR is the index into the four sums, with red at 0. The
            // enum must keep the colour channels together in r, g, b, a order.
            slot.axis =
                color ? static_cast<int>(c.channel) - static_cast<int>(ClipChannel::MaterialColorR) : 0;
        } else {
            slot.target = TransformSlot(t);
            // The channel's enum value is the index into the nine sums: 0 to 2 position, 3 to 5
            // Euler angles, 6 to 8 scale. Reordering the enum would mix them up in Apply.
            slot.axis = static_cast<int>(c.channel);
        }
    }
}

void Animation::Rebind() {
    // Makes Culled gather the mesh renderers again as well.
    renderersFound_ = false;
    transformTargets_.clear();
    materialTargets_.clear();
    // The old slots hold indices into the lists just cleared, so every state has to bind again
    // before it is applied.
    for (auto& s : states_)
        s->bound_ = false;
}

// ---- the frame ----

float Animation::LocalTime(const AnimationState& s, float time) const {
    const float len = s.length();
    if (len <= 0) return 0;
    // With a length of 2 and a time of 2.5, Loop samples at 0.5, PingPong at 1.5 on its way back,
    // and Once and ClampForever at 2.
    switch (EffectiveWrap(s)) {
    case WrapMode::Loop:
        return Mathf::Repeat(time, len);
    case WrapMode::PingPong:
        return Mathf::PingPong(time, len);
    default:
        return Mathf::Clamp(time, 0.0f, len);
    }
}

void Animation::ComputeWeights() {
    // Higher layers take their share first; the lower ones share what is left, each in proportion.
    std::fill(effective_.begin(), effective_.end(), 0.0f);
    // The share not yet given out. If layer 1 has weight 0.6 and layer 0 has weight 1, layer 1
    // gets 0.6 and layer 0 the other 0.4; a full upper layer leaves nothing and ends the loop.
    float remaining = 1;
    // Layers can be any int, so a flag marks the first pass instead of a special layer value.
    bool first = true;
    int layer = 0;
    while (remaining > 0) {
        // The next layer below the last one handled.
        bool any = false;
        int next = 0;
        for (const auto& s : states_)
            if (s->enabled && s->weight > 0 && (first || s->layer < layer) && (!any || s->layer > next)) {
                next = s->layer;
                any = true;
            }
        if (!any) break;
        first = false;
        layer = next;
        float sum = 0;
        for (const auto& s : states_)
            if (s->enabled && s->weight > 0 && s->layer == layer) sum += s->weight;
        // Only sums above 1 are scaled down: weights 1 and 1 become 0.5 each, while 0.2 and 0.3
        // stay as they are and leave half for the layers below.
        const float scale = sum > 1 ? 1 / sum : 1;
        for (std::size_t i = 0; i < states_.size(); ++i) {
            const AnimationState& s = *states_[i];
            if (s.enabled && s.weight > 0 && s.layer == layer) effective_[i] = s.weight * scale * remaining;
        }
        remaining -= remaining * std::min(sum, 1.0f);
    }
}

void Animation::Apply() {
    // Targets start every frame with empty sums (cleared after their last write).
    ComputeWeights();
    for (std::size_t i = 0; i < states_.size(); ++i) {
        const float w = effective_[i];
        // A state without a share is skipped before binding, so clips that never play cost no path
        // lookups.
        if (w <= 0) continue;
        AnimationState& s = *states_[i];
        if (!s.bound_) Bind(s);
        // The state's own time is not wrapped and keeps growing in a loop. It is folded into the
        // clip here, for sampling only.
        const float local = LocalTime(s, s.time);
        const auto& curves = s.clip_->curves;
        for (std::size_t c = 0; c < curves.size(); ++c) {
            const ChannelSlot& slot = s.bindings_[c];
            if (slot.target < 0) continue;
            const float v = curves[c].curve.Evaluate(local);
            if (slot.material) {
                MaterialTarget& m = materialTargets_[static_cast<std::size_t>(slot.target)];
                m.sum[slot.axis] += v * w;
                m.weight[slot.axis] += w;
                m.touched = true;
            } else {
                TransformTarget& t = transformTargets_[static_cast<std::size_t>(slot.target)];
                t.sum[slot.axis] += v * w;
                t.weight[slot.axis] += w;
                t.touched = true;
            }
        }
    }
    // Each channel takes the weighted mean of the states that drive it.
    for (TransformTarget& t : transformTargets_) {
        if (!t.touched) continue;
        const ClearAfter clear(t);
        if (t.transform->destroyed()) continue;
        auto group = [&](int base, const Vector3& bind, Vector3& out) {
            // Dividing by the summed weight makes this a mean: values 0 and 4 with weights 0.75
            // and 0.25 give 1. A lone state at weight 0.2 therefore shows its full pose, not a
            // fifth of it. If one axis is driven, the group's other axes go back to the bind pose.
            const bool any = t.weight[base] > 0 || t.weight[base + 1] > 0 || t.weight[base + 2] > 0;
            float* o[3] = {&out.x, &out.y, &out.z};
            const float b[3] = {bind.x, bind.y, bind.z};
            for (int a = 0; a < 3; ++a)
                *o[a] = t.weight[base + a] > 0 ? t.sum[base + a] / t.weight[base + a] : b[a];
            return any;
        };
        Vector3 p, e, sc;
        bool hasP = group(0, t.bindPosition, p);
        const bool hasE = group(3, t.bindEuler, e);
        const bool hasS = group(6, t.bindScale, sc);
        if (hasE) {
            const Quaternion& now = t.transform->localRotation();
            // Something else may have turned the transform since the last write. Then the current
            // rotation differs from the stored one and the pose is written again.
            const bool same = t.wroteRotation && e.x == t.lastEuler.x && e.y == t.lastEuler.y &&
                              e.z == t.lastEuler.z && now.x == t.lastRotation.x &&
                              now.y == t.lastRotation.y && now.z == t.lastRotation.z &&
                              now.w == t.lastRotation.w;
            if (!same) {
                t.lastEuler = e;
                t.lastRotation = Quaternion::Euler(e);
                t.wroteRotation = true;
                // When both changed they go in with one call, and hasP is cleared so the position
                // isn't written a second time below.
                if (hasP && !Equal(t.transform->localPosition(), p)) {
                    t.transform->SetLocalPositionAndRotation(p, t.lastRotation);
                    hasP = false;
                } else {
                    t.transform->SetLocalRotation(t.lastRotation);
                }
            }
        }
        if (hasP && !Equal(t.transform->localPosition(), p)) t.transform->SetLocalPosition(p);
        if (hasS && !Equal(t.transform->localScale(), sc)) t.transform->SetLocalScale(sc);
    }
    for (MaterialTarget& m : materialTargets_) {
        if (!m.touched) continue;
        const ClearAfter clear(m);
        if (m.renderer->destroyed()) continue;
        std::shared_ptr<Material> mat = m.renderer->material();
        if (!mat) continue;
        if (!m.color) {
            // A touched float target has received a share above 0 in slot 0, so the divisor is
            // never zero.
            mat->SetFloat(m.propertyId, m.sum[0] / m.weight[0]);
            continue;
        }
        // Channels no state drives keep the material's current value.
        Color c = mat->GetColor(m.propertyId);
        float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
        for (int a = 0; a < 4; ++a)
            if (m.weight[a] > 0) *ch[a] = m.sum[a] / m.weight[a];
        mat->SetColor(m.propertyId, c);
    }
}

// An unknown name changes neither the field nor the flag, so the previous behaviour stays.
void Animation::SetCullingType(const std::string& type) {
    if (type != "BasedOnRenderers" && type != "AlwaysAnimate") {
        Log::Error("Animation on " + name() + ": unknown cullingType \"" + type + "\"");
        return;
    }
    cullingType = type;
    cullByRenderers_ = type == "BasedOnRenderers";
}

bool Animation::Culled() {
    if (!cullByRenderers_) return false;
    // The list is gathered once and kept until Rebind, so renderers added later don't count before
    // that. With none found, the object counts as culled.
    if (!renderersFound_) {
        renderersFound_ = true;
        renderers_ = gameObject()->GetComponentsInChildren<MeshRenderer>(true);
    }
    for (const MeshRenderer* r : renderers_)
        if (!r->destroyed() && r->isActiveAndEnabled()) return false;
    return true;
}

void Animation::Sample() {
    // Goes past Advance, so no time passes, no events fire and culling isn't checked.
    Apply();
}

void Animation::CollectEvents(AnimationState& s, float from, float to, bool includeFrom) {
    const auto& events = s.clip_->events;
    if (events.empty()) return;
    const float len = s.length();
    // With a negative speed the time runs backwards. Swapping lets the same window test serve both
    // directions.
    if (to < from) std::swap(from, to);
    // The start is left out and the end included, so an event exactly on a frame's time fires once
    // and not again in the next. A fresh state has both ends at 0 and includes the start, which is
    // how events at time 0 fire.
    auto range = [&](float a, float b, bool withA) {
        for (const AnimationEvent& e : events)
            if ((e.time > a || (withA && e.time == a)) && e.time <= b) pendingEvents_.push_back(&e);
    };
    const WrapMode wrap = EffectiveWrap(s);
    if ((wrap == WrapMode::Loop || wrap == WrapMode::PingPong) && len > 0) {
        // Walk the passes between the two times; every pass starts at its beginning.
        const double startPass = std::floor(from / len);
        const double endPass = std::floor(to / len);
        if (endPass - startPass > 4) {
            range(0, len, true); // a huge step: each event once
            return;
        }
        // Going from 0.8 to 1.3 in a looping clip of length 1 covers pass 0 from 0.8 to 1 and pass
        // 1 from 0 to 0.3.
        for (double pass = startPass; pass <= endPass; ++pass) {
            const float a = pass == startPass ? from - static_cast<float>(pass) * len : 0;
            const float b = pass == endPass ? to - static_cast<float>(pass) * len : len;
            const bool withA = pass == startPass ? includeFrom : true;
            // Odd passes of a ping-pong run backwards, so the window is mirrored: 0.2 to 0.5 in a
            // clip of length 2 becomes 1.5 to 1.8. Testing for non-zero also catches negative
            // passes, where the remainder is -1.
            const bool reversed = wrap == WrapMode::PingPong && static_cast<long long>(pass) % 2 != 0;
            if (reversed)
                range(len - b, len - a, withA);
            else
                range(a, b, withA);
        }
        return;
    }
    // Once the time is past the end, both bounds clamp to the length and the window is empty, so
    // an event at the end doesn't repeat.
    range(Mathf::Clamp(from, 0.0f, len), Mathf::Clamp(to, 0.0f, len), includeFrom);
}

void Animation::DeliverEvents() {
    GameObject* go = gameObject();
    for (std::size_t i = 0; i < pendingEvents_.size(); ++i) {
        const AnimationEvent& e = *pendingEvents_[i];
        // Tested before each event because a receiver may destroy or deactivate the object. The
        // events left over are dropped by the clear at the end.
        if (destroyed() || !go->activeInHierarchy()) break;
        const std::any asEvent = &e;
        // Receivers may add components: walk by index.
        for (std::size_t k = 0; k < go->components().size(); ++k) {
            Component* c = go->components()[k];
            if (c->destroyed()) continue;
            const MethodInfo* m = c->type().FindMethod(e.functionName);
            if (!m) continue;
            // A routine is started on the component itself and gets no event data; one on a
            // component that isn't a Behaviour is not started.
            if (m->returnsRoutine) {
                if (auto* b = dynamic_cast<Behaviour*>(c)) b->StartRoutine(m->routine(c));
            } else if (m->arity == 0) {
                m->call(c, nullptr);
            } else if (m->accepts(asEvent)) {
                // The first form the method accepts wins: the whole event, then its string, float
                // and int.
                m->call(c, &asEvent);
            } else if (m->accepts(e.asString)) {
                m->call(c, &e.asString);
            } else if (m->accepts(e.asFloat)) {
                m->call(c, &e.asFloat);
            } else if (m->accepts(e.asInt)) {
                m->call(c, &e.asInt);
            } else {
                Log::Error("AnimationEvent " + e.functionName + ": " + c->type().name +
                           " takes an argument an event cannot give (" + m->argType + ").");
            }
        }
    }
    pendingEvents_.clear();
}

void Animation::Advance(float dt) {
    StartQueuedDue();
    for (auto& sp : states_) {
        AnimationState& s = *sp;
        if (!s.enabled) continue;
        if (s.fading_) {
            s.weight = Mathf::MoveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * dt);
            // Relies on MoveTowards landing exactly on the target and not stepping past it.
            if (s.weight == s.fadeTarget_) s.fading_ = false;
            if (s.weight <= 0 && s.stopWhenFaded_) {
                // Skips the rest, so a state that has just faded out adds no events and no pose
                // this frame.
                StopState(s);
                continue;
            }
        }
        const float before = s.time;
        const bool fresh = s.fresh_;
        if (fresh)
            s.fresh_ = false;
        else
            s.time += dt * s.speed;
        const WrapMode wrap = EffectiveWrap(s);
        const float len = s.length();
        // Only flagged here, so Apply still shows the final pose before the state is stopped.
        // Running backwards past 0 ends it too; ClampForever never sets this.
        if (wrap == WrapMode::Once && (s.time >= len || s.time < 0) && !fresh) s.ended_ = true;
        // A state without weight stays silent unless it is fading in.
        if (s.weight > 0 || (s.fading_ && s.fadeTarget_ > 0)) CollectEvents(s, before, s.time, fresh);
    }
    if (!Culled()) Apply();
    // Clips that ran out were sampled at their end; now they stop and rewind.
    bool remove = false;
    for (auto& sp : states_) {
        if (sp->ended_) StopState(*sp);
        remove = remove || sp->removeMe_;
    }
    if (remove) {
        // Erasing waits until no loop over states_ is running. Pointers to finished clones, as
        // returned by PlayQueued, end here.
        states_.erase(std::remove_if(states_.begin(), states_.end(),
                                     [](const std::unique_ptr<AnimationState>& s) { return s->removeMe_; }),
                      states_.end());
        effective_.resize(states_.size());
    }
    // A queued clip follows in the next frame, from its start.
    StartQueuedDue();
    // Comes last because receivers may call Play, Stop or AddClip on this component, which would
    // disturb the loops above.
    if (!pendingEvents_.empty()) DeliverEvents();
}

REGISTER_COMPONENT(Animation);

} // namespace engine
