#include "engine/platform/web/WebLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>
#include <vector>

namespace engine::web {

namespace {

struct Loop {
    std::function<bool()> frame;
    std::function<void()> done;
};
Loop* loop = nullptr;

std::vector<std::function<void()>>& HiddenFns() {
    static std::vector<std::function<void()>> fns;
    return fns;
}
std::vector<std::function<void()>>& ShownFns() {
    static std::vector<std::function<void()>> fns;
    return fns;
}
bool pageHidden = false;

bool firstFrameDone = false;

void Step(void*) {
    if (!loop) return;
    const bool more = loop->frame();
    if (!firstFrameDone) {
        firstFrameDone = true;
        // For the page and its tests: when the first picture was drawn (ms since the page opened).
        EM_ASM({ Module['firstFrameTime'] = performance.now(); });
    }
    if (more) return;
    emscripten_cancel_main_loop();
    Loop* finished = std::exchange(loop, nullptr);
    if (finished->done) finished->done();
    delete finished;
}

void Hidden() {
    // "visibilitychange" and "pagehide" both come when a page is closed: act once.
    if (pageHidden) return;
    pageHidden = true;
    for (auto& fn : HiddenFns())
        fn();
    PersistStorage();
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (e->hidden) {
        Hidden();
    } else if (pageHidden) {
        pageHidden = false;
        for (auto& fn : ShownFns())
            fn();
    }
    return EM_FALSE;
}

} // namespace

void RunLoop(std::function<bool()> frame, std::function<void()> done) {
    loop = new Loop{std::move(frame), std::move(done)};
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, VisibilityChanged);
    // A page closed while visible sends "pagehide" (and no visibility change on some browsers).
    EM_ASM({
        window.addEventListener(
            'pagehide', function() { Module['_engine_web_page_hidden'](); });
    });
    // 0 frames per second: on the browser's animation frame, at the screen's rate. Never returns.
    emscripten_set_main_loop_arg(Step, nullptr, 0, 1);
}

void OnPageHidden(std::function<void()> fn) {
    HiddenFns().push_back(std::move(fn));
}
void OnPageShown(std::function<void()> fn) {
    ShownFns().push_back(std::move(fn));
}

void PersistStorage() {
    EM_ASM({ Module['persistStorage'](); }); // pre.js
}

double DevicePixelRatio() {
    return emscripten_get_device_pixel_ratio();
}

} // namespace engine::web

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_page_hidden() {
    engine::web::Hidden();
}

#endif
