#pragma once
// The browser's side of the frame loop and of the page's life, for the web build.
#include <functional>

namespace engine::web {

// Calls `frame` on every animation frame of the page until it returns false, then `done` once.
// Returns at once; the program's main() must not go on to tear anything down.
void RunLoop(std::function<bool()> frame, std::function<void()> done);

// Called when the page is hidden or left (tab switched, phone locked, page closed), while the page
// can still run code: the game saves here. Several may be registered; they run in order.
void OnPageHidden(std::function<void()> fn);
void OnPageShown(std::function<void()> fn);

// Copies the data folder to the browser's persistent storage (IndexedDB). Cheap to call often: a
// copy already under way is followed by one more, never overlapped.
void PersistStorage();

// Pixels per CSS pixel of the page (the screen's density).
double DevicePixelRatio();

} // namespace engine::web
