#pragma once
// The game's own scene (Scenes/Main) after the tutorial, with input fed the way a player gives it:
// touches through InputFeed, read by the input state each frame. Tests that drive the real scene
// (HUD, resurrection screen) derive from it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "game/bot/InputFeed.h"

class Core_SceneControlSc;
class Core_CharacterControllerSc;
class Core_GuiControlSc;
class Menu_GuiRessurectSc;

class GameSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int n);
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
    // As the start button does it: prepare, start half a second later, then let the run begin.
    void StartRun();
    // A finger down and up at the named object's screen point, as the HUD camera sees it.
    void Tap(const char* name);

    engine::InputState input;
    InputFeed feed;
    std::unique_ptr<engine::Engine> engine_;
    Core_SceneControlSc* sc = nullptr;
    Core_CharacterControllerSc* cc = nullptr;
    Core_GuiControlSc* hud = nullptr;
    Menu_GuiRessurectSc* screen = nullptr;
};
