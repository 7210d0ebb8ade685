#pragma once
// The analytics vocabulary: event and parameter ids, whose value names are what the service
// receives, and the gem operations' kinds and places.
#include <cstdint>

enum class AnaliticEventID : int32_t {
    Death = 0,
    SessionStart = 1,
    SessionEnd = 2,
    RewardedVideo = 3,
    UnlockCharacter = 4,
    // 5 is not used
    GameServiceConnect = 6,
    OpenLeaderboards = 7,
    ShareScreenShot = 8,
    UseBooster = 9,
    GemsOperation = 10,
};

enum class AnaliticEventParamID : int32_t {
    ImpactType = 0,
    ObstacleType = 1,
    MutantCharges = 2,
    Gems = 3,
    Score = 4,
    Distance = 5,
    Souls = 6,
    Placement = 7,
    Name = 8,
    Value = 9,
    Type = 10,
    State = 11,
};

enum class GemsOperationType { Recieve = 0, Spend = 1 };
enum class GemsPlacement {
    Resurection = 1,
    BuyCharacter = 2,
    BuyBoost = 3,
    FBLink = 4,
    Pickup = 5,
    QuestReward = 6,
    LevelReward = 7,
    Skip = 8
};

// Value names as text ("" for a value outside the enumeration).
const char* NameOf(AnaliticEventID id);
const char* NameOf(AnaliticEventParamID id);
const char* NameOf(GemsOperationType type);
const char* NameOf(GemsPlacement placement);

// The service's tutorial codes; a completed step sends its own (positive) number.
inline constexpr int kTutorialStarted = -1;
inline constexpr int kTutorialFinished = -2;
inline constexpr int kTutorialSkipped = 0;
