#pragma once
// The game's table of pick-up and boost data, read by the runner, the level system, the menus and
// the HUD. The rows are content ("Boosts/BoostData"); only the pick-up rows' levels change at run time.
#include "engine/scene/Behaviour.h"
#include "game/collectibles/BoostData.h"
#include "game/collectibles/BoostPower.h"
#include "game/collectibles/LRevard.h"
#include "game/collectibles/PickUpData.h"
#include "game/collectibles/PickUpType.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <string>
#include <vector>

class Core_BoostDataSc : public engine::Behaviour {
  public:
    static constexpr int PickUpRows =
        7; // magnet, shield, super run, boost bonus, soul value, multiplier, gem
    static constexpr const char* TablePath = "Boosts/BoostData";

    float UniversalBoostLength = 0;   // seconds of every equipped power
    float DimondBoostLengthBonus = 0; // seconds added per gem booster level
    std::vector<::BoostData> BoostData;
    std::array<::PickUpData, PickUpRows> PickUpData;

    Core_BoostDataSc();

    // Reads the tables when the scene starts.
    void Awake() override;

    // Reads both tables from the content file. On missing or malformed content the error is logged
    // and the tables keep what they held.
    bool LoadTables();
    bool LoadTables(const nlohmann::json& table);

    // Index of the first boost row with that power; the table's length when there is none.
    int SearchBoostData(::BoostPower Type) const;
    int GetPickUpPower(int index) const;
    int GetPickUpPowerNext(int row) const;
    ::PickUpData& GetPickUpData(LRevard TrgType);
    ::PickUpData& GetPickUpData(PickUpType TrgType);
    ::PickUpData& GetMultiplierData() { return PickUpData[5]; }
    ::PickUpData& GetCoinLevelData() { return PickUpData[4]; }
    ::PickUpData& GetGemRewardData() { return PickUpData[6]; }
    // Rows offered at player level `level`, in table order (none at level 0 or below).
    std::vector<::BoostData> GetAvailableBoost(int level) const;
    // Rows first offered at `currentLevel` + 1.
    std::vector<::BoostData> GetNextLevelBoost(int currentLevel) const;
};
