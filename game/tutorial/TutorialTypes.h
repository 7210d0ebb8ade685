#pragma once
// The tutorial's data: how a message moves, which picture goes with it, what a scenario does besides
// laying its tiles, and the scenarios themselves (content: "Tutorial/Scenarios").
#include "engine/math/Vector3.h"

#include <cstdint>
#include <string>
#include <vector>

enum class TutMsgAnim : int32_t {
    None = 0,
    ButtomToTop = 1,
    LeftToRight = 2,
    RightToLeft = 3,
    TopToButtom = 4
};
enum class TutAnim : int32_t {
    None = 0,
    ArrowLtoR = 1,
    ArrowRtoL = 2,
    ArrowBtoU = 3,
    ArrowUtoB = 4,
    DeviceTilt = 5,
    FingerTap = 6
};
enum class TutScript : int32_t {
    None = 0,
    CompleteTut1 = 1,
    CompleteTut2 = 2,
    CompleteTut3 = 3,
    Morph = 4,
    Pickup = 5,
    EndTutorial = 6
};

struct TutTile {
    engine::Vector3 TileIndex{1, 1, 1}; // config, type, variant (1-based)
    bool TileStartFlag = false;
    int TileSoulsLine = 4; // soul lane code: 0, 1, 2, or 4 for none
    int TileSouls = 0;     // above 0: the soul budget as the tile is handed out
};

struct TutMsg {
    std::string Text; // language key
    TutMsgAnim TextAnimation = TutMsgAnim::None;
    float Length = 2;
    float StartTime = 0;
    TutAnim ShowAnimation = TutAnim::None;
    bool Played = false;
};

struct TutScenario {
    std::string ScenarioName;
    std::vector<TutTile> TilesArr;
    std::vector<TutMsg> MsgArr;
    TutScript Script = TutScript::None;
};
