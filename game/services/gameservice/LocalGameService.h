#pragma once
// Our own game service on the desktop: two leaderboards of the best five runs and eleven
// achievements, all kept in the save (game/utils/SavedKeys.h). Writes stay pending until the owner
// saves the store, so a run's posts land in the run's one save. A damaged rank reads as empty and
// a damaged achievement flag as locked; nothing here ever writes over data it could not read.
#include <cstdint>
#include <vector>

class LocalGameService {
  public:
    static constexpr int kRanks = 5;
    static constexpr int kAchievements = 11;
    enum class Board { Score, Distance };

    // Enters a run's value; returns its rank (0 is the best) or -1 when it stays off the board.
    // Values of 0 or less are not runs worth a rank.
    int Post(Board board, int32_t value);
    // The board's values, best first; empty ranks are left out.
    std::vector<int32_t> Entries(Board board) const;
    int32_t Best(Board board) const;

    // Unlocks achievement 1 to 11; true only the first time.
    bool Unlock(int number);
    bool Unlocked(int number) const;
    int UnlockedCount() const;
};
