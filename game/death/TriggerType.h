#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// What killed (or tripped) the runner.
enum class TriggerType : int32_t {
    Crush = 0,
    HardCrush = 1,
    Fall = 2,
    Slip = 3,         // a stumble; a second one while stumbling kills
    Slide = 4,        // must be slid under
    RailCrush = 5,    // no rail after the current one
    BorderCrushL = 6, // strong left swipe outside a turn window
    BorderCrushR = 7,
    BackCrush = 8,  // no effect
    SlideThrow = 9, // must be slid under
};

inline constexpr int TriggerTypeCount = 10;

inline const char* TriggerTypeName(int type) {
    static const char* names[TriggerTypeCount] = {"Crush",     "HardCrush", "Fall",         "Slip",
                                                  "Slide",     "RailCrush", "BorderCrushL", "BorderCrushR",
                                                  "BackCrush", "SlideThrow"};
    return type >= 0 && type < TriggerTypeCount ? names[type] : "Unknown";
}

// The type named in tile content ("Crush", "SlideThrow", ...), if it is one.
inline std::optional<TriggerType> TriggerTypeFromName(std::string_view name) {
    for (int i = 0; i < TriggerTypeCount; ++i)
        if (name == TriggerTypeName(i)) return static_cast<TriggerType>(i);
    return std::nullopt;
}
