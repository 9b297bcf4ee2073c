/*
 * Rewrites half-width ASCII punctuation in a filled problem as full-width marks in one pass,
 * judging each character only by itself and its two neighbours.
 */
#include "core/wordproblems/ChinesePunctuation.h"
#include "core/text/AsciiDigit.h"

namespace pellumo::core {

std::string toChinesePunctuation(std::string_view text) {
    std::string out;
    // Each replaced mark becomes a multi-byte full-width character, so the reserve leaves room
    // beyond the input size.
    out.reserve(text.size() + text.size() / 4);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A mark at either end of the text never counts as between digits, so "8:" becomes "8："
        // while "8:30" keeps its colon.
        const bool betweenDigits =
            i > 0 && i + 1 < text.size() && isDigit(text[i - 1]) && isDigit(text[i + 1]);
        switch (c) {
        case ',':
            out += "，";
            break;
        case '?':
            out += "？";
            break;
        case '!':
            out += "！";
            break;
        case ';':
            out += "；";
            break;
        case '(':
            out += "（";
            break;
        case ')':
            out += "）";
            break;
        case ':':
            out += betweenDigits ? ":" : "：";
            break;
        case '.':
            out += betweenDigits ? "." : "。";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace pellumo::core
