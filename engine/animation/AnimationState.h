#pragma once
// One clip's playback state inside an Animation component: time, speed, weight, wrap mode, layer.
// Time is unbounded; the wrap mode maps it into the clip when sampled.
#include "engine/animation/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animation;

// Where one curve of a state writes: a transform or material target of the component, and the axis.
struct ChannelSlot {
    int target = -1; // -1: nothing at the curve's path
    int axis = 0;    // 0..8 position/euler/scale, 0..3 colour (0 for a float property)
    bool material = false;
};

class AnimationState {
  public:
    std::string name;
    float time = 0;  // seconds
    float speed = 1; // negative plays backwards
    float weight = 0;
    bool enabled = false;
    WrapMode wrapMode = WrapMode::Default; // Default: the component's, then the clip's, then Once
    int layer = 0;

    const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length : 0; }
    float normalizedTime() const { return length() > 0 ? time / length() : 0; }
    void SetNormalizedTime(float t) { time = t * length(); }
    // A copy made by PlayQueued / CrossFadeQueued; it goes away when it ends.
    bool isClone() const { return clone_; }

  private:
    friend class Animation;

    std::shared_ptr<const AnimationClip> clip_;
    // Weight fade (CrossFade, Blend): moves towards fadeTarget_ at fadeRate_ per second.
    bool fading_ = false;
    float fadeTarget_ = 0;
    float fadeRate_ = 0;
    bool stopWhenFaded_ = false;
    // Started this frame: sampled at its start time before it advances.
    bool fresh_ = false;
    bool ended_ = false;
    float lastTime_ = 0;
    bool clone_ = false;
    bool queued_ = false;     // waiting for the others to finish
    bool queuedFade_ = false; // starts with a cross-fade
    float queuedFadeLength_ = 0;
    bool queuedStopAll_ = false;
    bool removeMe_ = false;
    // One slot per curve of the clip, made on the first sample.
    std::vector<ChannelSlot> bindings_;
    bool bound_ = false;
};

} // namespace engine
