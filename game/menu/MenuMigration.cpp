/*
 * Copies souls, gems and level from the older keys into the player records through IntEnc, and
 * does nothing once the marker reads 1.
 */
#include "game/menu/MenuMigration.h"

#include "engine/prefs/Preferences.h"
#include "game/utils/SavedKeys.h"

namespace MenuMigration {

void MigrateTotals() {
    if (SavedKeys::Read(SavedKeys::KarnelSd) == 1) return;
    const auto& store = engine::Preferences::Instance();
    if (store.HasKey(SavedKeys::GlobalSouls.name)) {
        // The cap itself is still accepted: 1000000 souls are kept, 1000001 become 0.
        const int souls = SavedKeys::Read(SavedKeys::GlobalSouls);
        SavedKeys::Write(SavedKeys::PlayerSouls, IntEnc(souls <= SoulsCap ? souls : 0));
    }
    if (store.HasKey(SavedKeys::GlobalGems.name)) {
        const int gems = SavedKeys::Read(SavedKeys::GlobalGems);
        SavedKeys::Write(SavedKeys::PlayerGems, IntEnc(gems <= GemsCap ? gems : 0));
    }
    if (store.HasKey(SavedKeys::Lvl.name))
        SavedKeys::Write(SavedKeys::PlayerLevel, IntEnc(SavedKeys::Read(SavedKeys::Lvl)));
    // Written last, so a migration cut short before this line is repeated on the next call.
    SavedKeys::Write(SavedKeys::KarnelSd, 1);
}

} // namespace MenuMigration
