#pragma once
// Keeps the picture fitted to the window as it really is. SDL's idea of the window size can go
// stale around fullscreen changes: without a window manager fullscreen never happens, yet SDL
// takes the desktop size, and leaving fullscreen then keeps that size, so the picture is drawn
// zoomed and cropped until the next resize. Where the platform can tell the real size (X11), the
// picture follows it at once, and a mismatch that outlasts a window manager's reply is mended:
// a fullscreen request that never took is withdrawn, a stale windowed size is set again.
namespace engine {

class WindowFit {
  public:
    // A window manager answers within a few frames; longer than this is a request that never took.
    static constexpr int SettleFrames = 30;

    enum class Mend { None, SetSize, LeaveFullscreen };
    struct Frame {
        int width = 0, height = 0; // the window size to fit the picture to
        Mend mend = Mend::None;    // what to ask of SDL this frame (with the size above)
    };

    // One frame: SDL's window size, the real size (0 x 0 when the platform cannot tell) and
    // whether SDL believes the window is fullscreen.
    Frame Update(int sdlW, int sdlH, int realW, int realH, bool sdlFullscreen);

  private:
    int mismatchFrames_ = 0;
};

} // namespace engine
