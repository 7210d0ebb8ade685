#pragma once
// The mixer's per-frame step, called by the engine at the end of every frame: every live player and
// one-shot voice follows its settings, the listener its object, and a loopback device mixes the
// frame's time. Allocates nothing once the lists have grown.
namespace engine {

class AudioListener;
class AudioSource;

class Audio {
  public:
    static void EndFrame(double realInterval);

    static void Add(AudioSource* source);
    static void Remove(AudioSource* source);
    static void Add(AudioListener* listener);
    static void Remove(AudioListener* listener);
};

} // namespace engine
