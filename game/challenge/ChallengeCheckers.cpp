/*
 * Adds up frame measurements, keeps separate sums for each condition type and compares a value
 * with a limit. The SubHelper constructor fixes how many records each type has, and At uses that
 * size to decide whether the cell matters. Clear overwrites records in place, so the sizes and any
 * pointers from At stay valid.
 */
#include "game/challenge/ChallengeCheckers.h"

const ChallengeCheckers::CheckerData ChallengeCheckers::EmptyCheckerData{};

void ChallengeCheckers::CheckerData::Add(const CheckerData& o) {
    score += o.score;
    distance += o.distance;
    collectSouls += o.collectSouls;
    collectPickUps += o.collectPickUps;
    spendSouls += o.spendSouls;
    gatherShards += o.gatherShards;
    spendTime += o.spendTime;
    jumps += o.jumps;
    slides += o.slides;
    gems += o.gems;
    soulWhileDead += o.soulWhileDead;
}

ChallengeCheckers::SubHelper::SubHelper() {
    for (int t = 0; t < kTypeCount; ++t) {
        // Three records let tasks with the same condition type but different values, such as two
        // locations, count separately.
        bool perCell = t >= SubTask::TYPE_SUB_ANY_ANIM_FORM && t <= SubTask::TYPE_SUB_WHILE_CHARACTER;
        subData[t].assign(perCell ? 3 : 1, EmptyCheckerData);
    }
}

void ChallengeCheckers::SubHelper::Clear() {
    for (auto& list : subData)
        for (auto& d : list)
            d = EmptyCheckerData;
}

ChallengeCheckers::CheckerData* ChallengeCheckers::SubHelper::At(int type, int cell) {
    if (type < 0 || type >= kTypeCount) return nullptr;
    auto& list = subData[type];
    // A single record ignores the cell, so cell 7 is accepted here but gives null for a
    // three-record type.
    if (list.size() == 1) return &list[0];
    if (cell < 0 || cell >= static_cast<int>(list.size())) return nullptr;
    return &list[cell];
}

const ChallengeCheckers::CheckerData* ChallengeCheckers::SubHelper::At(int type, int cell) const {
    return const_cast<SubHelper*>(this)->At(type, cell);
}

bool ChallengeCheckers::SimpleCheck(float count, float limmit, CompareType compareType, bool) {
    return LimmitChecker(count, limmit, compareType);
}

bool ChallengeCheckers::LimmitChecker(float value, float limmit, CompareType compareType) {
    switch (compareType) {
    case COMPARE_LESS:
        return value <= limmit;
    case COMPARE_EQUALS:
        // This is exact float equality, so a fractional sum may step past the limit without
        // matching.
        return value == limmit;
    case COMPARE_GREATER:
        return value >= limmit;
    case COMPARE_NOT:
        return value != limmit;
    }
    return false;
}
