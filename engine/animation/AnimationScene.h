#pragma once
// Ties one scene to its animations: the live Animation components, sampled once per frame by the
// scene's animation hook, and the clips loaded for that scene (each resource read once).
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Animation;
struct AnimationClip;
class Scene;

class AnimationScene {
  public:
    explicit AnimationScene(Scene* scene) : scene_(scene) {}
    ~AnimationScene();

    // The animations of a scene, made on first use; the scene's animation hook owns it.
    static std::shared_ptr<AnimationScene> Of(Scene* scene);

    // The clip at a resource path, loaded once. A missing or broken clip is logged once and gives null.
    std::shared_ptr<const AnimationClip> LoadClip(const std::string& path);

    // Every live animation advances by the frame's game time and is sampled.
    void Run();

    int Add(Animation* a);
    void Remove(int index);
    std::size_t liveCount() const { return live_.size(); }

  private:
    friend class Animation;
    Scene* scene_;
    std::vector<Animation*> live_;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
};

} // namespace engine
