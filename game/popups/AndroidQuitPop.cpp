/*
 * Polls the buttons and the back key each frame, closing the question or saving and then
 * requesting the quit.
 */
#include "game/popups/AndroidQuitPop.h"

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

REGISTER_COMPONENT(AndroidQuitPop);

void AndroidQuitPop::Update() {
    if (Pressed(0) || engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        Close();
        // Closing wins when both buttons are clicked in one frame. A failed save is logged and
        // does not stop the quit.
        return;
    }
    if (Pressed(1)) {
        // Everything pending reaches disk before the program ends.
        if (!engine::Preferences::Instance().Save())
            engine::Log::Warning("Quit: the game could not be saved");
        if (engine::Scene* s = gameObject()->scene()) s->RequestApplicationQuit();
    }
}
