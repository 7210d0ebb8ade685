// Word wrapping for the HUD's texts. Each line is built with a space before every word, so the
// first line's leading space counts towards its length; it is dropped from the result.
#include "game/hud/Core_GuiControlSc.h"

#include "game/localization/TextWrap.h"

namespace {

// The first line's leading space is dropped with the result's first character.
std::string Finish(std::string& output, const std::string& line) {
    output += line;
    if (!output.empty()) output.erase(0, 1);
    return output;
}

// Wraps at single spaces, and between the characters of a Chinese or Japanese word (those pieces
// join without a space); lengths are columns (TextWrap). A maxline below zero means no limit.
std::string Wrap(const std::string& input, int lineLength, int maxline) {
    std::string output;
    std::string line;
    int lineColumns = 0;
    int feeds = 0;
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t blank = input.find(' ', start);
        if (blank == std::string::npos) blank = input.size();
        bool first = true;
        for (std::string_view piece :
             TextWrap::Pieces(std::string_view(input).substr(start, blank - start))) {
            if (maxline >= 0 && feeds >= maxline) {
                return Finish(output, {}); // the words beyond the limit go with the line they began
            }
            const int space = first ? 1 : 0;
            const int columns = TextWrap::Columns(piece);
            if (lineColumns + space + columns > lineLength) {
                output.append(line).append("\n");
                ++feeds;
                line.assign(piece);
                lineColumns = columns;
            } else {
                if (space) line += ' ';
                line.append(piece);
                lineColumns += space + columns;
            }
            first = false;
        }
        start = blank + 1;
    }
    return Finish(output, line);
}

} // namespace

std::string Core_GuiControlSc::ResolveTextSize(const std::string& input, int lineLength) {
    return Wrap(input, lineLength, -1);
}

std::string Core_GuiControlSc::ResolveTextSizeWithMax(const std::string& input, int lineLength, int maxline) {
    return Wrap(input, lineLength, maxline);
}
