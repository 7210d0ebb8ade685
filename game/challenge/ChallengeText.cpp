#include "game/challenge/ChallengeText.h"

namespace ChallengeText {

std::string Localize(const std::string& key) {
    // The language table is not part of this build yet; keys read as themselves, as they do when a
    // key is missing from the table.
    return key;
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
        pos = at + kPlaceholder.size();
    }
    out.append(format, pos, std::string::npos);
    return out;
}

} // namespace ChallengeText
