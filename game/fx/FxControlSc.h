#pragma once
// The effect container ("FXContainer"): the effects that follow the runner are its children. It
// knows three anchor points on the character model (0 chest, 1 left hand, 2 right hand) and on the
// beast model (0 chest, 1 left foot, 2 right foot), found by bone name whenever a character is
// loaded, and the active character's effect colour and scale. Effects ask it where to sit; an
// anchor of a model that lacks one of its three bones reads as far below the track.
//
// It is a presenter of the runner: the body's "models loaded", spawn and resurrection events reach
// it through the hub and it passes them to the scan, the spawn glow and the resurrection sparks.
#include <array>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "game/core/RunnerPresenter.h"

class Core_CharacterSubSc;
class Core_CharacterControllerSc;
class Core_CharacteReaderSc;
class FxSpwn;
class RessurectFx;

class FxControlSc : public engine::Behaviour, public RunnerPresenter {
  public:
    // Where an effect sits while no anchor applies: out of sight below the track.
    static constexpr engine::Vector3 Hidden{0, -1000, 0};

    std::array<engine::Transform*, 3> AnchorsChar{};
    std::array<engine::Transform*, 3> AnchorsMorf{};
    bool AnchorsCharScan = false;
    bool AnchorsMorfScan = false;

    Core_CharacterSubSc* CS = nullptr;
    Core_CharacterControllerSc* CC = nullptr;
    Core_CharacteReaderSc* CR = nullptr;

    engine::Color FxColor = engine::Color::white();
    float FxScale = 1;

    // Finds the anchors on both models, and the colour and scale of the active character.
    void ScanRig(engine::Transform* CharRigRoot, engine::Transform* MorfRigRoot);
    // World position / rotation (Euler degrees) of anchor trgAnchore on the model shown now.
    engine::Vector3 GetAnchorPos(int trgAnchore) const;
    engine::Vector3 GetAnchorRot(int trgAnchore) const;
    // The anchor's transform on the model shown now, or null.
    engine::Transform* ActiveAnchor(int trgAnchore) const;
    engine::Color GetFxColor() const;
    float GetFxScale() const;

    // The runner is in its beast form (its form timer runs).
    bool Morphed() const;
    // The runner exists and is alive.
    bool RunnerAlive() const;
    // The roster index of the running character (0 without a reader).
    int ActiveCharacter() const;

    // The anchor names: a character bone matches by full name or by the part after its first ':'.
    static int CharAnchorOf(std::string_view boneName);
    static int MorfAnchorOf(std::string_view boneName);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Describe(engine::TypeBuilder& t);

    // ---- the runner's events ----
    void OnModelsLoaded(engine::Transform* character, engine::Transform* morph) override {
        ScanRig(character, morph);
    }
    void OnSpawn() override;
    void OnResurrectionStart() override;

  private:
    void FindPartners();
    FxSpwn* spawn_ = nullptr;
    RessurectFx* ressurect_ = nullptr;
};
