#pragma once
// The start button ("StartBtn"): passes its clicks to the main menu and shows the build's price as
// negative amounts, the can't-afford look, a locked character's price and the glow of a ready
// button, cross-fading between its arrow looks.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Behaviour.h"

class Menu_BtnSc;
class Menu_MainSc;

class Menu_StartArrowSc : public engine::Behaviour {
  public:
    // Arrow looks.
    static constexpr int LookReady = 0, LookBack = 1, LookShort = 2, LookLocked = 3, LookPromo = 4;
    // lockPriceType.
    static constexpr int Souls = 0, Gems = 1, Promo = 3;

    Menu_BtnSc* myBtn = nullptr;
    Menu_MainSc* MainMenu = nullptr;
    std::shared_ptr<engine::Material> GlowMat;
    std::shared_ptr<engine::Material> ArrowMat;
    engine::TextMesh* MySoulsIndicator = nullptr;
    engine::GameObject* LockIndi = nullptr;
    std::vector<std::string> Textures; // picture paths, by look
    std::vector<engine::Transform*> PriceElements;
    int trgTex = 0;
    bool ActiveAnim = false;
    float Blend = 0;
    float GlowAnim = 0;

    void Awake() override;
    void Update() override;

    void FormatPrice(int type, int Soul, int Gem);
    void AnimateLock(int price, int priceType);
    void AnimateLock(const std::string& price, int priceType);
    void AnimateTo(int colorIndex);
    void ChangeTo(int colorIndex);
    int GetTrgTex() const { return trgTex; }
    void GlowSplash() { GlowAnim = 3; }
    engine::Routine AnimatrSoulConsume();

    // The text shown by the price element (tests and the bot read what a player sees).
    std::string PriceText(int element) const;

    static void Describe(engine::TypeBuilder& t);

  private:
    std::shared_ptr<engine::Texture> Look(int i);
    void Wire();
    std::vector<std::shared_ptr<engine::Texture>> looks_;
};
