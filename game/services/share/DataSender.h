#pragma once
// A camera that takes the pictures the game shares, and the social page's one-time gem.
//
// Pictures: MakeRender draws the camera once into `renderTexure` (screen-sized); GetScreenshot
// reads it back into `screenShot` and stamps the watermark on it; ShareImage writes it as
// "screen.png" into the save's folder (the file a phone's share sheet attaches) and, as the
// desktop's share sheet, into the pictures folder, and shows where (pop-up `SharedPopUp`). The
// read-back is served by the window after its next draw; headless nothing is drawn, so a share
// there ends with the cancel. Tests put pixels in through `readRender`.
//
// Social page: FaceBookLikePage opens the page and remembers when; coming back to the game
// (OnApplicationPause(false): the window regains focus) at least `timeToConfirmLike` seconds of real
// time later grants one gem, once. A game closed while the page was open grants it two seconds
// after the next start. Only the sender with `socialReward` set runs these checks.
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class RenderTexture;
class Texture;
} // namespace engine
class FacebookLikeBtn;

class DataSender : public engine::Behaviour {
  public:
    static constexpr float LandscapeWatermarkDivisor = 3.5f;
    static constexpr float PortraitWatermarkDivisor = 2.75f;
    static constexpr float WatermarkOpacity = 0.85f;
    static constexpr float ShareCancelDelay = 1.5f;
    static constexpr float RestartGrantDelay = 2.0f;
    static constexpr float PopUpTextDelay = 0.05f; // the shared pop-up's path text
    static constexpr int GiftPopUp = 20;

    engine::Camera* mirror = nullptr;              // the camera whose lens this one copies before drawing
    std::string watermarkPath = "Share/Watermark"; // resource path; empty: no watermark
    std::shared_ptr<engine::Texture> watermark;
    std::shared_ptr<engine::RenderTexture> renderTexure;
    std::shared_ptr<engine::Texture> screenShot; // the picture shared: RGB, alpha always opaque
    std::shared_ptr<engine::RenderTexture> lastPreMakeRenderTex;
    std::string _text;
    std::function<void(bool)> _confirmReturn;
    FacebookLikeBtn* faceBookLikeBtn = nullptr;
    bool isStartRate = false;
    bool isShareCheck = false;
    float dt = 0; // real time the social page was opened
    float timeToConfirmLike = 7;
    bool socialReward = false;
    std::string socialPage; // PromotionConfig's ("Services/Promotion") when not set
    int SharedPopUp = 31;

    // Reads the render texture (rows bottom-up) and answers once; the window's read-back by default.
    std::function<void(const engine::RenderTexture&,
                       std::function<void(int, int, const std::vector<std::uint8_t>&)>)>
        readRender;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    engine::Camera* camera() const { return cam_; }
    // Draws the camera into renderTexure in this frame's render (made or resized to the screen).
    // `after` runs at the end of that frame, once it is drawn.
    void MakeRender(std::function<void()> after = {});
    bool HasRender() const { return renderTexure != nullptr; }
    // Reads the render into screenShot, with the watermark; `done` gets it (null when unreadable).
    void GetScreenshot(std::function<void(const engine::Texture*)> done);
    // Captures, writes and shows the picture; `confirm` runs once: true when written, false on
    // failure or when nothing answered within ShareCancelDelay.
    void ShareImage(const std::string& text, std::function<void(bool)> confirm);
    const std::string& LastSharedPath() const { return lastShared_; }

    // Opens the social page; the gem comes when the player returns after timeToConfirmLike.
    void FaceBookLikePage(FacebookLikeBtn* button);
    // Whether the like was rewarded: the saved flag read once, then kept as the reward changes it
    // (the menu button asks every second, and a scrambled read allocates).
    bool LikeRewarded();
    // The application came back to the front (the window got its focus back).
    void OnApplicationResumed();

    // The watermark stamped on a picture (rows bottom-up; `shot` is RGBA with opaque alpha): scaled
    // by min(W / w, H / h) / k (k 3.5 landscape, 2.75 portrait), its lower-left corner at
    // x = max(W / 2 + 55, W - w'), y = min(0.55 H + h', H - h'), each pixel of alpha a blended at
    // A = 0.85 a. Parts past the picture's edge are left out.
    static void StampWatermark(engine::Texture& shot, const engine::Texture& mark);
    // Bilinear resampling that keeps the corner pixels (the watermark is only ever shrunk or
    // grown a few times).
    static std::unique_ptr<engine::Texture> ScaleBilinear(const engine::Texture& src, int width, int height);

    static void Describe(engine::TypeBuilder& t);

  private:
    int likeRewarded_ = -1; // -1: not read yet
    void Confirm(bool result);
    void LikeResult(bool liked);
    void DefaultRead(const engine::RenderTexture& rt,
                     std::function<void(int, int, const std::vector<std::uint8_t>&)> done);
    engine::Routine RenderOnce(std::function<void()> after);

    engine::Camera* cam_ = nullptr;
    std::string lastShared_;
    int shareSerial_ = 0; // a late answer of an older share is ignored
};
