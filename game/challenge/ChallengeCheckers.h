#pragma once
// Measurements of the challenge tasks: the per-frame record the statistics controller fills, the
// comparison rules, and the accumulators that count only while a condition holds.
#include "game/challenge/SubTask.h"

#include <array>
#include <vector>

class ChallengeCheckers {
  public:
    enum CompareType {
        COMPARE_LESS = 0,    // count <= limit
        COMPARE_EQUALS = 1,  // count == limit
        COMPARE_GREATER = 2, // count >= limit
        COMPARE_NOT = 3,     // count != limit
    };

    // One frame's measurements, or the sum of many frames (see Add).
    struct CheckerData {
        float score = 0;
        float distance = 0;
        int collectSouls = 0;
        int collectPickUps = 0;
        int spendSouls = 0;
        int gatherShards = 0;
        int tutorTask1 = 0;
        int tutorTask2 = 0;
        int tutorTask3 = 0;
        float spendTime = 0; // seconds
        int jumps = 0;
        int slides = 0;
        int gems = 0;
        int soulWhileDead = 0;
        bool isRun = false;
        bool isSlide = false;
        bool isTurn = false;
        bool isJump = false;
        int animalForm = 0;    // roster index of the beast form, -1 = none
        int characterType = 0; // roster index
        int location = 0;      // biome 1..4, -1 = none
        bool isMagnet = false;
        bool isShild = false;
        bool isRunNoLimit = false;
        bool isMonsterBehinde = false;
        bool isDead = false;
        int runningSide = 0; // 1, 0 or -1

        // Sums the counting fields of `otherData` into this record; tutorial counters, flags and
        // indices stay as they are.
        void Add(const CheckerData& otherData);
    };

    // The all-zero record used to reset records.
    static const CheckerData EmptyCheckerData;

    // Per-condition accumulators: subData[type] has one record per task position for the conditions
    // that carry a value (types 8 to 12), one record for the others.
    struct SubHelper {
        static constexpr int kTypeCount = SubTask::TYPE_END; // types 0 to 12
        std::array<std::vector<CheckerData>, kTypeCount> subData;

        SubHelper();
        // Every accumulator back to the empty record.
        void Clear();
        // The accumulator of `type` at `cell` (element 0 for one-record types); null for a type without
        // accumulators or a position out of range.
        CheckerData* At(int type, int cell);
        const CheckerData* At(int type, int cell) const;
    };

    static bool SimpleCheck(float count, float limmit, CompareType compareType, bool isPerSession);
    static bool LimmitChecker(float value, float limmit, CompareType compareType);
};
