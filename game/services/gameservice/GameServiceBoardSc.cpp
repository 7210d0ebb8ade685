/*
 * Builds the leaderboard and achievement screens as rich text from what the save holds and puts
 * one of them into the pop-up's text mesh. Awake picks the screen by the Board field and writes it
 * once, so a screen that is already open does not follow later changes. The two text builders are
 * static and read nothing but the service passed in and the localised strings.
 */
#include "game/services/gameservice/GameServiceBoardSc.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/text/StringFormat.h"
#include "game/localization/LocalizationController.h"
#include "game/services/gameservice/LocalGameService.h"

REGISTER_COMPONENT(GameServiceBoardSc);

namespace {

// Each of these opens a colour tag, so whatever is appended after one must end with "</color>" or
// the colour runs on into the following lines.
constexpr const char* kHeading = "<color=#FFD873>";
constexpr const char* kUnlocked = "<color=#8CE89A>";
constexpr const char* kLocked = "<color=#8A85A0>";

std::string BoardLines(const LocalGameService& service, LocalGameService::Board board, const char* titleKey,
                       const std::string& unit) {
    std::string out = std::string(kHeading) + LocalizationController::GetStr(titleKey) + "</color>\n";
    const auto values = service.Entries(board);
    // An empty board still gets its heading, followed by a greyed line instead of a blank space.
    if (values.empty())
        return out + kLocked + LocalizationController::GetStr("GS_BOARD_EMPTY") + "</color>\n";
    // Entries come best first, so the index gives the place: index 0 is printed as "1.  ".
    for (std::size_t i = 0; i < values.size(); ++i)
        out += std::to_string(i + 1) + ".  " + std::to_string(values[i]) + unit + "\n";
    return out;
}

} // namespace

std::string GameServiceBoardSc::LeaderboardsText(const LocalGameService& service) {
    return BoardLines(service, LocalGameService::Board::Score, "GS_BOARD_SCORE", "") + "\n" +
           BoardLines(service, LocalGameService::Board::Distance, "GS_BOARD_DISTANCE",
                      " " + LocalizationController::GetStr("M_ID"));
}

std::string GameServiceBoardSc::AchievementsText(const LocalGameService& service) {
    std::string out = std::string(kHeading) +
                      engine::Format(LocalizationController::GetStr("GS_ACH_PROGRESS"),
                                     service.UnlockedCount(), LocalGameService::kAchievements) +
                      "</color>\n";
    // Achievements are numbered from 1, and the same number completes the text key, so number 3
    // reads "GS_ACH_3".
    for (int i = 1; i <= LocalGameService::kAchievements; ++i) {
        const bool on = service.Unlocked(i);
        out += std::string(on ? kUnlocked : kLocked) + (on ? "+ " : "- ") +
               LocalizationController::GetStr("GS_ACH_" + std::to_string(i)) + "</color>\n";
    }
    return out;
}

void GameServiceBoardSc::Awake() {
    engine::Transform* part = transform()->Find("Pop_Text2");
    auto* tm = part ? part->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    if (!tm) return;
    // A new instance shows the same boards as the one in PlatformGameService, because the class
    // has no data members and reads the saved keys on each call.
    LocalGameService service;
    tm->text = Board == Achievements ? AchievementsText(service) : LeaderboardsText(service);
}
