#pragma once
// The advertisements drawn by the game itself: one full-screen ad at a time (an interstitial whose
// close button shows after its delay, or a rewarded video with a countdown that pays only when it
// has run to its end) and a banner strip at the top of the screen. Everything here has its own
// camera ("AdCamera"), drawn over the game; while a full-screen ad is up, no other button of the
// game takes a press (on a phone the ad is a window of its own).
//
// Time is real time: a video started from the paused run still plays. Headless, real time is the
// simulated clock, so a bot "watches" by letting frames pass.
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "game/services/ads/AdConfig.h"

#include <functional>
#include <string>

namespace engine {
class Camera;
class MeshRenderer;
class TextMesh;
} // namespace engine
class Menu_BtnPopSc;

// What an ad shows: its texts (language keys), a picture and its colours.
struct AdCreative {
    std::string TitleKey;
    std::string TextKey;
    std::string Picture; // resource path of a texture
    engine::Color Back{0.1f, 0.06f, 0.2f, 1};
    engine::Color Accent{1, 0.8f, 0.35f, 1};
    std::string LabelKey = "AD_LABEL";
};

class AdScreenSc : public engine::Behaviour {
  public:
    enum class Kind { None, Interstitial, Rewarded };
    static constexpr float MaxStep = 0.1f;  // seconds one frame may add to an ad's time
    static constexpr float BarWidth = 0.5f; // the progress bar's length, as the screen's content has it

    engine::Camera* AdCamera = nullptr;
    engine::GameObject* Full = nullptr;
    engine::GameObject* Banner = nullptr;
    engine::MeshRenderer* Back = nullptr;
    engine::MeshRenderer* Art = nullptr;
    engine::MeshRenderer* BarFill = nullptr;
    engine::GameObject* Bar = nullptr;
    engine::TextMesh* Label = nullptr;
    engine::TextMesh* Title = nullptr;
    engine::TextMesh* Tagline = nullptr;
    engine::TextMesh* Countdown = nullptr;
    engine::TextMesh* Hint = nullptr;
    Menu_BtnPopSc* CloseBtn = nullptr;
    engine::MeshRenderer* BannerBack = nullptr;
    engine::MeshRenderer* BannerArt = nullptr;
    engine::TextMesh* BannerTitle = nullptr;
    engine::TextMesh* BannerText = nullptr;
    engine::TextMesh* BannerLabel = nullptr;

    void Awake() override;
    void Update() override;
    void OnDisable() override;

    // Opens a full-screen ad; false (and nothing happens) while one is already up.
    // `onVideoEnd` runs when a rewarded video has run to its end; `onClosed(ranToEnd)` once, when
    // the ad goes (the close button, or Close()).
    bool Show(Kind kind, const AdCreative& creative, const AdTiming& timing, std::function<void()> onVideoEnd,
              std::function<void(bool ranToEnd)> onClosed);
    // The close button's action; ignored until the button shows.
    void Close();

    void ShowBanner(const AdCreative& creative);
    void HideBanner();
    bool BannerShown() const;

    bool Busy() const { return kind_ != Kind::None; }
    Kind kind() const { return kind_; }
    bool CloseShown() const;
    bool RanToEnd() const { return ranToEnd_; }
    float Elapsed() const { return elapsed_; }

    // The screen while a full-screen ad covers the game, else null.
    static AdScreenSc* Covering();
    // Its camera, for buttons that must know whether they are the ad's own.
    static const engine::Camera* CoveringCamera();
    static void Forget();

    static void Describe(engine::TypeBuilder& t);

  private:
    void Refresh();
    void SetText(engine::TextMesh* t, const std::string& text);
    struct Parts {
        engine::MeshRenderer* back;
        engine::MeshRenderer* art;
        engine::TextMesh* label;
        engine::TextMesh* title;
        engine::TextMesh* text;
    };
    void Dress(const Parts& parts, const AdCreative& creative);

    Kind kind_ = Kind::None;
    bool bannerWanted_ = false;
    AdTiming timing_;
    float elapsed_ = 0;
    bool ranToEnd_ = false;
    int shownSecond_ = -1;
    std::function<void()> onVideoEnd_;
    std::function<void(bool)> onClosed_;
};
