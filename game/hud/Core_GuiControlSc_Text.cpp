// Word wrapping for the HUD's texts. Each line is built with a space before every word, so the
// first line's leading space counts towards its length; it is dropped from the result.
#include "game/hud/Core_GuiControlSc.h"

namespace {

// Wraps at single spaces; a maxline below zero means no limit.
std::string Wrap(const std::string& input, int lineLength, int maxline) {
    std::string output;
    std::string line;
    std::string candidate;
    int feeds = 0;
    std::size_t start = 0;
    while (start <= input.size()) {
        if (maxline >= 0 && feeds >= maxline) {
            line.clear(); // the words beyond the limit are dropped with the line they began
            break;
        }
        std::size_t blank = input.find(' ', start);
        if (blank == std::string::npos) blank = input.size();
        candidate.assign(line).append(" ").append(input, start, blank - start);
        if (static_cast<int>(candidate.size()) > lineLength) {
            output.append(line).append("\n");
            ++feeds;
            line.assign(input, start, blank - start);
        } else {
            line.swap(candidate);
        }
        start = blank + 1;
    }
    output += line;
    if (!output.empty()) output.erase(0, 1);
    return output;
}

} // namespace

std::string Core_GuiControlSc::ResolveTextSize(const std::string& input, int lineLength) {
    return Wrap(input, lineLength, -1);
}

std::string Core_GuiControlSc::ResolveTextSizeWithMax(const std::string& input, int lineLength, int maxline) {
    return Wrap(input, lineLength, maxline);
}
