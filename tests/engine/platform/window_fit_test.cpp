// The picture follows the window's real size through fullscreen changes, and a stale size in SDL
// is mended once a window manager would have answered.
#include <gtest/gtest.h>

#include "engine/platform/WindowFit.h"

using engine::WindowFit;

namespace {

struct Step {
    int frames;
    int sdlW, sdlH, realW, realH;
    bool full;
    int wantW, wantH;
    WindowFit::Mend lastMend; // the mend asked for on the last of these frames
    int mends;                // mends asked for across these frames
};

TEST(WindowFit, ThePictureFitsTheRealWindowAndStaleSizesAreMended) {
    using M = WindowFit::Mend;
    const int settle = WindowFit::SettleFrames;
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"no real size known: SDL's size, nothing mended",
         {{settle * 3, 540, 960, 0, 0, true, 540, 960, M::None, 0}}},
        {"sizes agree", {{settle * 3, 540, 960, 540, 960, false, 540, 960, M::None, 0}}},
        // F11 without a window manager: SDL takes the desktop size, the window never changes.
        {"fullscreen that never took",
         {{settle, 1280, 1024, 540, 960, true, 540, 960, M::None, 0},
          {1, 1280, 1024, 540, 960, true, 540, 960, M::LeaveFullscreen, 1},
          {settle, 1280, 1024, 540, 960, false, 540, 960, M::None, 0},
          {1, 1280, 1024, 540, 960, false, 540, 960, M::SetSize, 1},
          {settle * 2, 540, 960, 540, 960, false, 540, 960, M::None, 0}}},
        // F11 twice: SDL keeps the fullscreen size after leaving it.
        {"windowed again with the fullscreen size kept",
         {{5, 1280, 1024, 1280, 1024, true, 1280, 1024, M::None, 0},
          {settle + 1, 1280, 1024, 540, 960, false, 540, 960, M::SetSize, 1},
          {settle * 2, 540, 960, 540, 960, false, 540, 960, M::None, 0}}},
        // A window manager that answers within a few frames is left alone.
        {"window manager answers in time",
         {{settle - 1, 1280, 1024, 540, 960, true, 540, 960, M::None, 0},
          {settle * 2, 1280, 1024, 1280, 1024, true, 1280, 1024, M::None, 0},
          {settle - 1, 540, 960, 1280, 1024, false, 1280, 1024, M::None, 0},
          {settle * 2, 540, 960, 540, 960, false, 540, 960, M::None, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowFit fit;
        for (std::size_t s = 0; s < c.steps.size(); ++s) {
            SCOPED_TRACE(s);
            const Step& st = c.steps[s];
            int mends = 0;
            WindowFit::Frame f;
            for (int i = 0; i < st.frames; ++i) {
                f = fit.Update(st.sdlW, st.sdlH, st.realW, st.realH, st.full);
                EXPECT_EQ(f.width, st.wantW);
                EXPECT_EQ(f.height, st.wantH);
                mends += f.mend != M::None;
            }
            EXPECT_EQ(f.mend, st.lastMend);
            EXPECT_EQ(mends, st.mends);
        }
    }
}

} // namespace
