/*
 * Picks each frame's picture size and, from a running count of consecutive mismatches, when to ask
 * for a mend.
 */
#include "engine/platform/WindowFit.h"

namespace engine {

WindowFit::Frame WindowFit::Update(int sdlW, int sdlH, int realW, int realH, bool sdlFullscreen) {
    Frame f;
    if (realW <= 0 || realH <= 0) {
        mismatchFrames_ = 0;
        f.width = sdlW;
        f.height = sdlH;
        return f;
    }
    f.width = realW;
    f.height = realH;
    if (realW == sdlW && realH == sdlH) {
        mismatchFrames_ = 0;
        return f;
    }
    // Mismatched frames 1 to 30 return no mend; the 31st does, and the reset spaces any retry
    // equally.
    if (++mismatchFrames_ <= SettleFrames) return f;
    mismatchFrames_ = 0;
    f.mend = sdlFullscreen ? Mend::LeaveFullscreen : Mend::SetSize;
    return f;
}

} // namespace engine
