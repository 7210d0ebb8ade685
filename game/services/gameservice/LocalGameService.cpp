/*
 * Keeps two ranked boards and a set of achievement flags directly in the saved keys, with no copy
 * in memory. Posting reads a board, inserts the value in order and writes all the ranks back, and
 * the other board calls go through the same cleaned-up reading. A stored 0 marks an empty rank.
 */
#include "game/services/gameservice/LocalGameService.h"

#include "game/utils/SavedKeys.h"

#include <algorithm>
#include <functional>

namespace {

const RecordFamily& Family(LocalGameService::Board board) {
    return board == LocalGameService::Board::Score ? SavedKeys::GSBoardScore : SavedKeys::GSBoardDistance;
}

} // namespace

std::vector<int32_t> LocalGameService::Entries(Board board) const {
    std::vector<int32_t> values;
    for (int rank = 0; rank < kRanks; ++rank) {
        const int32_t v = SavedKeys::Read(Family(board)(rank)).GetValue();
        if (v > 0) values.push_back(v);
    }
    // Ranks are written in order, but a damaged rank in the middle must not leave a gap or a
    // smaller value above a larger one.
    std::sort(values.begin(), values.end(), std::greater<>());
    return values;
}

int32_t LocalGameService::Best(Board board) const {
    const auto values = Entries(board);
    return values.empty() ? 0 : values.front();
}

int LocalGameService::Post(Board board, int32_t value) {
    if (value <= 0) return -1;
    std::vector<int32_t> values = Entries(board);
    // The order is descending, so this finds the place after any equal values and the earlier run
    // keeps its rank. On a board of 90, 70, 40 a new 70 gets index 2, the third place.
    const auto at = std::upper_bound(values.begin(), values.end(), value, std::greater<>());
    const int rank = static_cast<int>(at - values.begin());
    // On a full board a value no better than the last one gets index 5 and is dropped before
    // anything is written.
    if (rank >= kRanks) return -1;
    values.insert(at, value);
    values.resize(std::min<std::size_t>(values.size(), kRanks));
    // Ranks beyond the values are written as 0, so nothing stale remains when Entries has left a
    // rank out.
    for (int r = 0; r < kRanks; ++r)
        SavedKeys::Write(Family(board)(r), IntEnc(r < (int)values.size() ? values[(std::size_t)r] : 0));
    return rank;
}

bool LocalGameService::Unlock(int number) {
    if (number < 1 || number > kAchievements || Unlocked(number)) return false;
    SavedKeys::Write(SavedKeys::GSAchievement(number), 1);
    return true;
}

bool LocalGameService::Unlocked(int number) const {
    // The range is tested first, so no key is read for a number outside 1 to 11.
    return number >= 1 && number <= kAchievements && SavedKeys::Read(SavedKeys::GSAchievement(number)) == 1;
}

int LocalGameService::UnlockedCount() const {
    int n = 0;
    for (int i = 1; i <= kAchievements; ++i)
        n += Unlocked(i) ? 1 : 0;
    return n;
}
