#include "game/scenery/BirdSc.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/core/GameInfo.h"
#include "game/scenery/BirdPoolSc.h"
#include "game/sound/Sound.h"

using engine::Animation;
using engine::Time;
using engine::Transform;

void BirdSc::FindAnimation() {
    if (myAnim) return;
    if (Transform* bird = transform()->Find("Bird")) myAnim = bird->gameObject()->GetComponent<Animation>();
}

void BirdSc::OnEnable() {
    // The check starts when the bird is first out, at a random phase so a flock does not check on the
    // same frame; it keeps running while the bird waits in its pool.
    if (checking_) return;
    checking_ = true;
    InvokeRepeating([this] { SlowUpdate(); }, CheckPhase, CheckInterval, "SlowUpdate");
}

void BirdSc::IniBird(Transform* trgTransform) {
    FindAnimation();
    if (myAnim) {
        // The idle pose's first frame, held still until take-off.
        myAnim->Stop();
        if (engine::AnimationState* idle = myAnim->State("Idle")) {
            idle->enabled = true;
            idle->time = 0;
            idle->weight = 1;
            myAnim->Sample();
            idle->enabled = false;
        }
    }
    speed = 0;
    flyanim = false;
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
    if (trgTransform) transform()->SetPositionAndRotation(trgTransform->position(), trgTransform->rotation());
    initialY = transform()->position().y;
}

void BirdSc::OnTriggerEnter(engine::Collider*) {
    FlyOff();
    // Once per perch: whatever comes after the runner leaves the bird be.
    if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void BirdSc::FlyOff() {
    if (Sound::SounActive)
        if (auto* source = GetComponent<engine::AudioSource>()) source->Play();
    FindAnimation();
    flyanim = true;
    flyAnimtime = Time::time();
    if (!myAnim) return;
    myAnim->Play("Idle");
    if (engine::AnimationState* fly = myAnim->State("Fly")) fly->speed = FlyClipSpeed;
    myAnim->CrossFade("Fly", FlyFade);
}

void BirdSc::Update() {
    if (!flyanim) return;
    speed = std::min(speed + FlySpeedUp, 1.0f);
    Transform* t = transform();
    engine::Vector3 p = t->position() + t->forward() * (speed * Time::deltaTime());
    p.y = initialY + yanim.Evaluate(Time::time() - flyAnimtime);
    t->SetPosition(p);
}

void BirdSc::SlowUpdate() {
    const bool active = gameObject()->activeInHierarchy();
    if (!active) return;
    const bool behind =
        GameInfo::PlayerT && GameInfo::PlayerT->InverseTransformPoint(transform()->position()).x < -1;
    const bool flownOut = flyanim && Time::time() - flyAnimtime > MaxFlightTime;
    if (behind || flownOut || !GameInfo::SessionInProgress) {
        if (BP)
            BP->ReturnBird(this);
        else
            gameObject()->SetActive(false);
    }
}

REGISTER_COMPONENT(BirdSc);
