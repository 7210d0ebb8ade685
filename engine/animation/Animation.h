#pragma once
// The animation component: named states over clips, played, cross-faded, blended and queued, sampled
// once per frame in the animation phase (after Update, routines and due calls; before LateUpdate, so
// LateUpdate can override a pose). Curves are bound to their transforms and materials once per state;
// a warm frame allocates nothing.
//
// Data: {"type": "Animation", "fields": {"clips": ["Characters/Models/Wolf/Clips/Run"], "clip": "Run",
//        "playAutomatically": true, "wrapMode": "Default"}}
// Clips load in Awake; a missing or broken one is logged once (naming the file and key) and left out.
#include "engine/animation/AnimationState.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationScene;
class MeshRenderer;
class Transform;

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

class Animation : public Behaviour {
  public:
    // Scene fields.
    std::vector<std::string> clips; // resource paths of the clips
    std::string clip;               // the default clip's name (Play() plays it)
    bool playAutomatically = true;  // play the default clip when the component starts
    std::string wrapMode = "Default";
    // "AlwaysAnimate", or "BasedOnRenderers": while no mesh renderer below is enabled, time runs
    // and events fire but the pose is not sampled (a hidden model costs no sampling).
    std::string cullingType = "AlwaysAnimate";

    Animation() = default;
    ~Animation() override;

    // Starts at once without blending; stops the other states of the layer (or all). A playing state
    // is not rewound. False when there is no such clip.
    bool Play();
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    // Fades the state in over fadeLength seconds and the others of its layer (or all) out; they stop
    // at weight 0. A playing target keeps its time.
    void CrossFade(std::string_view name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
    // Moves one state's weight towards targetWeight over fadeLength seconds; the others are left alone.
    void Blend(std::string_view name, float targetWeight = 1, float fadeLength = 0.3f);
    // A copy of the state that starts when the others of its layer have stopped (CompleteOthers) or at
    // once (PlayNow), and removes itself when it ends. Null when there is no such clip.
    AnimationState* PlayQueued(std::string_view name, QueueMode queue = QueueMode::CompleteOthers,
                               PlayMode mode = PlayMode::StopSameLayer);
    AnimationState* CrossFadeQueued(std::string_view name, float fadeLength = 0.3f,
                                    QueueMode queue = QueueMode::CompleteOthers,
                                    PlayMode mode = PlayMode::StopSameLayer);
    // Stops and rewinds every state, or one.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    // Applies the enabled states at their current times now.
    void Sample();

    // The state of a clip (or of a queued clone by its name), or null.
    AnimationState* State(std::string_view name) const;
    AnimationState* operator[](std::string_view name) const { return State(name); }
    const std::vector<std::unique_ptr<AnimationState>>& states() const { return states_; }
    std::shared_ptr<const AnimationClip> GetClip(std::string_view name) const;
    int GetClipCount() const;
    // Adds (or replaces) the state of a clip under a name (the clip's own name when empty).
    void AddClip(std::shared_ptr<const AnimationClip> c, std::string_view name = {});
    void RemoveClip(std::string_view name);
    // Binds the curves afresh (after the hierarchy below changed); the current pose becomes the bind pose.
    void Rebind();
    // Changes cullingType after Awake.
    void SetCullingType(const std::string& type);

    // The animation phase: advance, fade, sample, deliver events. Called by the scene's animation hook.
    void Advance(float dt);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder& t);

  private:
    struct TransformTarget {
        Transform* transform = nullptr;
        Vector3 bindPosition, bindEuler, bindScale;
        // The last rotation written, and the angles it was made from: unchanged angles on an
        // untouched transform skip the rebuild.
        Vector3 lastEuler;
        Quaternion lastRotation;
        bool wroteRotation = false;
        float sum[9] = {};
        float weight[9] = {};
        bool touched = false;
    };
    struct MaterialTarget {
        MeshRenderer* renderer = nullptr;
        int propertyId = 0;
        bool color = false;
        float sum[4] = {};
        float weight[4] = {};
        bool touched = false;
    };

    AnimationState* StartState(std::string_view name, bool& found);
    void StopOthers(const AnimationState* keep, int layer, bool all, bool fade, float fadeLength);
    void DiscardQueued(int layer, bool all);
    AnimationState* MakeClone(std::string_view name, QueueMode queue, PlayMode mode, bool fade,
                              float fadeLength);
    void StartQueuedDue();
    void StopState(AnimationState& s);
    void Bind(AnimationState& s);
    int TransformSlot(Transform* t);
    int MaterialSlot(MeshRenderer* r, int propertyId, bool color);
    WrapMode EffectiveWrap(const AnimationState& s) const;
    float LocalTime(const AnimationState& s, float time) const;
    void ComputeWeights();
    bool Culled();
    void Apply();
    void CollectEvents(AnimationState& s, float from, float to, bool includeFrom);
    void DeliverEvents();

    std::vector<std::unique_ptr<AnimationState>> states_;
    std::vector<float> effective_; // per state, this frame
    std::vector<TransformTarget> transformTargets_;
    std::vector<MaterialTarget> materialTargets_;
    std::vector<const AnimationEvent*> pendingEvents_;
    WrapMode wrap_ = WrapMode::Default;
    bool cullByRenderers_ = false;
    bool renderersFound_ = false;
    std::vector<MeshRenderer*> renderers_;
    bool loaded_ = false;
    friend class AnimationScene;
    std::weak_ptr<AnimationScene> scene_;
    int listIndex_ = -1; // in the scene's list of live animations
};

} // namespace engine
