/*
 * Forwards key look-ups to the localization controller and fills placeholders in one pass from
 * left to right.
 */
#include "game/challenge/ChallengeText.h"

#include "game/localization/LocalizationController.h"

namespace ChallengeText {

std::string Localize(const std::string& key) {
    return LocalizationController::GetStr(key);
}

std::string Format(const std::string& format, const std::string& arg) {
    static const std::string kPlaceholder = "{0}";
    std::string out;
    out.reserve(format.size() + arg.size());
    std::size_t pos = 0;
    while (true) {
        std::size_t at = format.find(kPlaceholder, pos);
        if (at == std::string::npos) break;
        out.append(format, pos, at - pos);
        out += arg;
        // The scan goes on in format behind the placeholder, so a "{0}" inside arg is not replaced
        // again.
        pos = at + kPlaceholder.size();
    }
    out.append(format, pos, std::string::npos);
    return out;
}

} // namespace ChallengeText
