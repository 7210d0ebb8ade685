#pragma once
// The soul pyramid in the menu: the fuller the player's soul purse against SoulsBalance, the more
// of its glow lines burn (from the bottom up) and the more gem pieces sit on it. A lit line
// flickers softly; an unlit one fades out. Nothing is lit while SoulsBalance or the purse is 0.
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {
class Material;
}
class Core_SesStatControlSc;

class PiramidFx : public engine::Behaviour {
  public:
    std::vector<engine::Transform*> GlowLines; // bottom first
    std::vector<engine::Transform*> GemPieces; // seven pieces, shown from the thresholds below
    int SoulsBalance = 0;                      // the purse that fills the pyramid
    Core_SesStatControlSc* SSC = nullptr;      // the purse ("SceneControl")

    float Status = -1; // souls / SoulsBalance as last shown (-1: not yet)
    std::vector<bool> LineOn;
    std::vector<float> LineLevel;

    // The status for a purse: 0 when either number is 0.
    static float StatusOf(int souls, int balance);
    // Whether gem piece i shows at status s.
    static bool PieceShown(int i, float s);
    // Whether glow line i of n burns at status s.
    static bool LineShown(int i, int n, float s) {
        return static_cast<float>(i) / static_cast<float>(n) + 0.01f <= s;
    }

    // Shows the pyramid for status s (lines switched, pieces shown or hidden).
    void SetStatus(float s);

    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& t);

  private:
    std::vector<std::shared_ptr<engine::Material>> mats_;
    float wave_ = 0;
};
