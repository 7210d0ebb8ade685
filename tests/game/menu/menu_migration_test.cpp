// The older form's totals move into the protected records once; tampered totals start at 0.
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/menu/MenuMigration.h"
#include "game/utils/SavedKeys.h"

class MenuMigrationTest : public ::testing::Test {
  protected:
    // Installing null starts from empty preferences, so no test depends on values stored by
    // another.
    void SetUp() override { engine::Preferences::Install(nullptr); }
    void TearDown() override { engine::Preferences::Install(nullptr); }
};

TEST_F(MenuMigrationTest, TotalsAtOrBelowTheCapsMoveAndTotalsAboveThemStartAtZero) {
    struct Case {
        int souls, gems, souls_after, gems_after;
    };
    const Case cases[] = {{1000000, 100000, 1000000, 100000}, {1000001, 100001, 0, 0}, {250, 3, 250, 3}};
    for (const Case& c : cases) {
        // Each case needs empty preferences again, because the mark left by the previous migration
        // would stop the next one.
        engine::Preferences::Install(nullptr);
        SavedKeys::Write(SavedKeys::GlobalSouls, c.souls);
        SavedKeys::Write(SavedKeys::GlobalGems, c.gems);
        SavedKeys::Write(SavedKeys::Lvl, 6);
        MenuMigration::MigrateTotals();
        // The caps themselves still pass: 1000000 souls move, 1000001 become 0. The older keys
        // hold plain ints, while the new records are read through GetValue.
        EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), c.souls_after) << c.souls;
        EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerGems).GetValue(), c.gems_after) << c.gems;
        EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerLevel).GetValue(), 6);
        // This key is 1 once the migration has run.
        EXPECT_EQ(SavedKeys::Read(SavedKeys::KarnelSd), 1);
    }
}

TEST_F(MenuMigrationTest, ASecondLaunchAndASaveWithoutTheOlderFormKeepTheRecords) {
    SavedKeys::Write(SavedKeys::GlobalSouls, 500);
    MenuMigration::MigrateTotals();
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(80)); // spent since
    MenuMigration::MigrateTotals();
    // The older total of 500 is not copied a second time; doing so would give back the souls spent
    // since.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 80);

    engine::Preferences::Install(nullptr);
    SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(12345));
    SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(4));
    MenuMigration::MigrateTotals();
    // No older totals were written here. Treating the absent ones as 0 and copying them would wipe
    // out the 12345 souls and level 4.
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerSouls).GetValue(), 12345);
    EXPECT_EQ(SavedKeys::Read(SavedKeys::PlayerLevel).GetValue(), 4);
}
