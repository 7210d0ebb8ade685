#pragma once
// What both level screens share: the row of 14 progress dots with its three stars, the level texts,
// and the reward slots of a level (one ticket per reward, laid out in a row across the camera's view).
#include "engine/curve/AnimationCurve.h"
#include "engine/math/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class Material;
class Mesh;
class MeshFilter;
class ParticleSystem;
class TextMesh;
class Transform;
} // namespace engine
class Core_BoostDataSc;
class Core_LevelControlSc;
struct LevelData;

// One reward to show.
struct RevardTicket {
    std::string TextureS;
    std::string Description;
    int Level = 0;
};

// One shown reward slot of the level-up screen and its fade-in.
struct AnimatedRewardObject {
    float Anim = 0;
    float Anim2 = 0;
    engine::TextMesh* DiscrText = nullptr;
    engine::TextMesh* DiscrTextShadow = nullptr;
    engine::TextMesh* LevelText = nullptr;
    engine::Transform* Root = nullptr;
    std::shared_ptr<engine::Material> levelBackPlate;
    std::shared_ptr<engine::Material> RewardTex;
    engine::ParticleSystem* Partcles = nullptr;
    bool ParticlesSpawned = false;
};

namespace LevelScreen {
constexpr int DotCount = 14;
constexpr float DotSeconds = 0.065f;
// Dots lit for 0, 1, 2 or 3 completed objectives (the level panel).
constexpr std::array<int, 4> DotsForProgress{0, 5, 7, 14};
// Star i is lit from this many dots on.
constexpr std::array<int, 3> StarThresholds{5, 7, 9};

inline bool StarLit(int star, int dots) {
    return dots >= StarThresholds[star];
}
// Slot a (1 to n) of n across a view whose right edge is at local x = w.
float SlotX(int a, int n, float w);
// The pop-up the level-up screen asks for when this level is reached; 0 for none.
int PopUpForLevel(int level);

// Tickets for the rewards of `level`. The level-up screen shows what the level just reached gave
// (`next` false); the level panel what the next level will give (`next` true).
std::vector<RevardTicket> Tickets(const LevelData& level, Core_BoostDataSc& bd, int boostLevel, bool next);

// Shows `on` or `off` on every dot and star by the lit count; returns the stars now lit.
std::array<bool, 3> ShowDots(const std::vector<engine::MeshFilter*>& dots,
                             const std::vector<std::shared_ptr<engine::Mesh>>& dotM,
                             const std::vector<engine::MeshFilter*>& stars,
                             const std::vector<std::shared_ptr<engine::Mesh>>& starsM, int lit);
} // namespace LevelScreen
