/*
 * Loads the pick-up and boost tables from JSON text and answers look-ups by row, kind and player
 * level. Awake starts the file read; the parsed text goes to the overload that checks each row
 * into local copies and swaps them in only at the end. The pick-up table has a fixed size and the
 * look-ups address it by position, so the row order in the content is part of the contract. The
 * boost table may have any length and is searched or filtered in table order.
 */
#include "game/collectibles/Core_BoostDataSc.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {

std::optional<LRevard> RewardFromName(const std::string& s) {
    // The match is exact, letter case included; a name not listed here makes the whole load fail.
    static const std::pair<const char*, LRevard> names[] = {
        {"Magnet", LRevard::Magnet},       {"Shield", LRevard::Shield},
        {"SuperRun", LRevard::SuperRun},   {"BoostBonus", LRevard::BoostBonus},
        {"CoinLevel", LRevard::CoinLevel}, {"Multiplier", LRevard::Multiplier},
        {"Boost", LRevard::Boost},         {"GemReward", LRevard::GemReward},
    };
    for (const auto& [n, v] : names)
        if (s == n) return v;
    return std::nullopt;
}

std::optional<BoostPower> PowerFromName(const std::string& s) {
    // Names are compared through BoostPowerName, so the spelling lives in one place. The loop ends
    // at SpeedDrop: a power added after it needs this bound and the name array extended. "None" is
    // accepted as well.
    for (int i = 0; i <= static_cast<int>(BoostPower::SpeedDrop); ++i)
        if (s == BoostPowerName(static_cast<BoostPower>(i))) return static_cast<BoostPower>(i);
    return std::nullopt;
}

// Reads a number given either plainly or as {"value": ..., "comment": ...}.
const nlohmann::json& Valued(const nlohmann::json& j) {
    // An object without "value" comes back as it is; the caller's number conversion then throws
    // and the load is refused.
    if (j.is_object() && j.contains("value")) return j.at("value");
    return j;
}

} // namespace

REGISTER_COMPONENT(Core_BoostDataSc);

// Gives each row its kind before anything is read, so the rows keep a usable RewardRef even when
// the content fails to load.
Core_BoostDataSc::Core_BoostDataSc() {
    static constexpr LRevard rowRewards[PickUpRows] = {
        LRevard::Magnet,    LRevard::Shield,     LRevard::SuperRun, LRevard::BoostBonus,
        LRevard::CoinLevel, LRevard::Multiplier, LRevard::GemReward};
    for (int i = 0; i < PickUpRows; ++i)
        PickUpData[i].RewardRef = rowRewards[i];
}

void Core_BoostDataSc::Awake() {
    LoadTables();
}

bool Core_BoostDataSc::LoadTables() {
    auto text = engine::Resources::LoadText(TablePath);
    if (!text) {
        engine::Log::Error(std::string("BoostData: missing ") + TablePath);
        return false;
    }
    // The arguments turn exceptions off and let the file contain comments; malformed text yields a
    // discarded value, tested next.
    auto j = nlohmann::json::parse(*text, nullptr, false, true);
    if (j.is_discarded()) {
        engine::Log::Error(std::string("BoostData: ") + TablePath + " is not valid JSON");
        return false;
    }
    return LoadTables(j);
}

bool Core_BoostDataSc::LoadTables(const nlohmann::json& table) {
    // Build into copies so a broken file leaves the tables as they were.
    std::array<::PickUpData, PickUpRows> pick = PickUpData;
    // Starts empty, so loading again replaces the boost rows instead of appending to them, while
    // the pick-up copy above starts full because the players' levels are taken from it.
    std::vector<::BoostData> boosts;
    float universal = 0, diamond = 0;
    std::string where = "root";
    try {
        where = "UniversalBoostLength";
        universal = Valued(table.at("UniversalBoostLength")).get<float>();
        where = "DimondBoostLengthBonus";
        diamond = Valued(table.at("DimondBoostLengthBonus")).get<float>();
        const auto& rows = table.at("PickUpData");
        // The count must match exactly, since the getters index fixed rows without looking at the
        // size.
        if (!rows.is_array() || rows.size() != PickUpRows) {
            engine::Log::Error("BoostData: PickUpData must have 7 rows");
            return false;
        }
        for (int i = 0; i < PickUpRows; ++i) {
            where = "PickUpData[" + std::to_string(i) + "]";
            const auto& r = rows[i];
            ::PickUpData row;
            // Keys read with at() are required and throw when absent; those read with value() fall
            // back to a default.
            row.Name = r.at("Name").get<std::string>();
            row.PickupTexture = r.value("PickupTexture", std::string());
            auto reward = RewardFromName(r.at("RewardRef").get<std::string>());
            if (!reward) {
                engine::Log::Error("BoostData: " + where + " has an unknown RewardRef");
                return false;
            }
            // The kind is not compared with the row's position, and GetPickUpData goes by
            // position, so content rows must stay in the constructor's order.
            row.RewardRef = *reward;
            row.LevelEffect = r.at("LevelEffect").get<std::vector<float>>();
            row.LevelDiscr = r.value("LevelDiscr", std::vector<std::string>(6));
            row.CurrentLevel = pick[i].CurrentLevel; // levels belong to the player, not to the content
            pick[i] = std::move(row);
        }
        for (const auto& r : table.at("BoostData")) {
            where = "BoostData[" + std::to_string(boosts.size()) + "]";
            ::BoostData row;
            row.Name = r.at("Name").get<std::string>();
            auto power = PowerFromName(r.at("BoostPower").get<std::string>());
            if (!power) {
                engine::Log::Error("BoostData: " + where + " has an unknown BoostPower");
                return false;
            }
            row.BoostPower = *power;
            row.Discrition = r.value("Discrition", std::string());
            row.RewardDiscrition = r.value("RewardDiscrition", std::string());
            row.GemPrice = r.at("GemPrice").get<bool>();
            row.Price = r.at("Price").get<int>();
            row.BoostTexture = r.value("BoostTexture", std::string());
            row.Level = r.at("Level").get<int>();
            boosts.push_back(std::move(row));
        }
    } catch (const nlohmann::json::exception& e) {
        engine::Log::Error("BoostData: " + where + ": " + e.what());
        return false;
    }
    UniversalBoostLength = universal;
    DimondBoostLengthBonus = diamond;
    PickUpData = std::move(pick);
    BoostData = std::move(boosts);
    return true;
}

// The first match wins when a power is listed twice. Compare the result with BoostData.size()
// before using it as an index.
int Core_BoostDataSc::SearchBoostData(::BoostPower Type) const {
    for (std::size_t i = 0; i < BoostData.size(); ++i)
        if (BoostData[i].BoostPower == Type) return static_cast<int>(i);
    return static_cast<int>(BoostData.size());
}

int Core_BoostDataSc::GetPickUpPower(int index) const {
    if (index < 0 || index >= PickUpRows) return 0;
    return PickUpData[index].PowerAt(PickUpData[index].CurrentLevel);
}

// Asks for one level above the current one without checking for a highest level; PowerAt decides
// what that gives.
int Core_BoostDataSc::GetPickUpPowerNext(int row) const {
    if (row < 0 || row >= PickUpRows) return 0;
    return PickUpData[row].PowerAt(PickUpData[row].CurrentLevel + 1);
}

::PickUpData& Core_BoostDataSc::GetPickUpData(LRevard TrgType) {
    // Kinds without a case of their own, Magnet and Boost among them, get row 0. The reference is
    // to the live row, so a level changed through it stays changed.
    switch (TrgType) {
    case LRevard::Shield:
        return PickUpData[1];
    case LRevard::SuperRun:
        return PickUpData[2];
    case LRevard::BoostBonus:
        return PickUpData[3];
    case LRevard::CoinLevel:
        return PickUpData[4];
    case LRevard::Multiplier:
        return PickUpData[5];
    case LRevard::GemReward:
        return PickUpData[6];
    default:
        return PickUpData[0];
    }
}

::PickUpData& Core_BoostDataSc::GetPickUpData(PickUpType TrgType) {
    switch (TrgType) {
    case PickUpType::Shield:
        return PickUpData[1];
    case PickUpType::SuperRun:
        return PickUpData[2];
    case PickUpType::BoostBonus:
        return PickUpData[3];
    default:
        return PickUpData[0];
    }
}

std::vector<::BoostData> Core_BoostDataSc::GetAvailableBoost(int level) const {
    std::vector<::BoostData> out;
    if (level <= 0) return out;
    // Rows are copied, so changing the result leaves the table alone.
    for (const auto& row : BoostData)
        if (row.Level <= level) out.push_back(row);
    return out;
}

std::vector<::BoostData> Core_BoostDataSc::GetNextLevelBoost(int currentLevel) const {
    std::vector<::BoostData> out;
    if (currentLevel + 1 <= 0) return out;
    // Gives what GetAvailableBoost gains from one level to the next. At level 3 only rows with
    // Level 4 pass; at level 0, where nothing was offered yet, every row with Level 1 or lower
    // passes.
    for (const auto& row : BoostData)
        if (row.Level <= currentLevel + 1 && !(currentLevel > 0 && row.Level <= currentLevel))
            out.push_back(row);
    return out;
}
