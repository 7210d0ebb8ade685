// The reminder notifications scheduled when the game starts.
#include "game/challenge/ChallengeController.h"
#include "game/challenge/ChallengeText.h"
#include "game/services/Notification.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"

#include <charconv>
#include <optional>

namespace {

// A whole number with optional white space around it and one leading sign.
std::optional<int> ParseWhole(const std::string& text) {
    const char* ws = " \t\n\v\f\r";
    std::size_t b = text.find_first_not_of(ws);
    if (b == std::string::npos) return std::nullopt;
    std::size_t e = text.find_last_not_of(ws) + 1;
    const char* first = text.data() + b;
    const char* last = text.data() + e;
    if (*first == '+') ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

struct Reminder {
    int id;
    int64_t delayMs;
};
constexpr Reminder kReminders[] = {
    {1, 86400000},  // 1 day
    {2, 259200000}, // 3 days
    {3, 432000000}, // 5 days
    {4, 864000000}, // 10 days
};

} // namespace

void ChallengeController::TestNotify() {
    Notification* front = Notification::Instance();
    if (!front) return;
    front->ClearAllNotifications();
    auto count = ParseWhole(ChallengeText::Localize("NOTIFY_COUNT"));
    if (!count || *count < 1) {
        // Without texts the reminders would show their keys; better none at all.
        engine::Log::Warning("ChallengeController: no reminder texts (NOTIFY_COUNT), no reminders scheduled");
        return;
    }
    // The picks leave the game's random sequence as it was: whether texts exist (or which language
    // is loaded) must never change what a seed plays.
    const engine::Random::State game = engine::Random::GetState();
    for (const Reminder& r : kReminders) {
        int pick = engine::Random::Range(1, *count + 1);
        std::string text = ChallengeText::Localize("NOTIFY_" + std::to_string(pick));
        front->MakeNotification("Veldaro", "Veldaro", text, r.delayMs, r.id);
    }
    engine::Random::SetState(game);
}
