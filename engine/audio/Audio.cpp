/*
 * Keeps the registered players and listeners and runs the sound step that ends a frame. EndFrame
 * passes listener and player settings to OpenAL before the device mixes, so the mixed time uses
 * this frame's values. The lists hold raw pointers, so an object must be removed before it is
 * destroyed.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <vector>

#include <al.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
struct Lists {
    std::vector<AudioSource*> sources;
    std::vector<AudioListener*> listeners;
};
Lists& L() {
    static Lists lists;
    return lists;
}
template <class T> void Erase(std::vector<T*>& v, T* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it); // keeps the order: the first listener stays the one heard
}

void SyncListener() {
    const auto& ls = L().listeners;
    if (ls.empty()) return;
    const Transform* t = ls.front()->transform();
    const Vector3 p = t->position();
    const Vector3 f = t->forward();
    const Vector3 u = t->up();
    // OpenAL is right-handed, so z changes sign here and in both direction vectors: a forward of
    // (0, 0, 1) becomes (0, 0, -1).
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
    const ALfloat orientation[6] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
    alListenerfv(AL_ORIENTATION, orientation);
}
} // namespace

void Audio::Add(AudioSource* source) {
    L().sources.push_back(source);
}
void Audio::Remove(AudioSource* source) {
    Erase(L().sources, source);
}
void Audio::Add(AudioListener* listener) {
    L().listeners.push_back(listener);
}
void Audio::Remove(AudioListener* listener) {
    Erase(L().listeners, listener);
}

void Audio::EndFrame(double realInterval) {
    AudioDevice* dev = AudioDevice::IfOpen();
    if (!dev) return;
    SyncListener();
    // Sync must not add or remove a source, since that would invalidate this loop's iterators.
    for (AudioSource* s : L().sources)
        s->Sync();
    dev->SyncVoices();
    dev->CollectBuffers();
    dev->Advance(realInterval);
}

} // namespace engine
