/*
 * Applies formatting control words to the properties handed in, and returns false for any other
 * word so that the caller can try the next set. Each parameter is held to a bound before it is
 * stored.
 */
#include "gui/richtext/RtfFormatWords.h"

#include <algorithm>

namespace pellumo::gui {

namespace {

// The largest font size a document may ask for, in half-points.
constexpr int kMaxHalfPoints = 3276;
// The largest space before or after a paragraph, in twips (22 inches).
constexpr int kMaxParagraphSpace = 31680;
// The most stand-in characters \ucN may ask to drop after each \uN.
constexpr int kMaxUnicodeSkip = 16;

} // namespace

bool applyCharacterWord(RtfCharProps& chars, Word word, bool hasParam, int param) {
    // A missing or non-zero parameter turns a toggle on: \b and \b1 set bold, while \b0 clears it.
    const bool on = !hasParam || param != 0;
    switch (word) {
    case Word::Plain:
        // \plain resets every character property, including font and colours.
        chars = RtfCharProps{};
        return true;
    case Word::Bold:
        chars.bold = on;
        return true;
    case Word::Italic:
        chars.italic = on;
        return true;
    case Word::Underline:
        chars.underline = on;
        return true;
    case Word::UnderlineNone:
        chars.underline = false;
        return true;
    case Word::Strike:
        chars.strike = on;
        return true;
    case Word::Font:
        // A bare \f returns to the document's default font, and \f-3 is read as font 0.
        chars.font = hasParam ? std::max(param, 0) : -1;
        return true;
    case Word::FontSize:
        // A zero, negative or missing size gives 12 pt, and \fs9000 is cut to 3276 half-points.
        chars.sizeHalf = param > 0 ? std::min(param, kMaxHalfPoints) : kRtfDefaultHalfPoints;
        return true;
    case Word::Foreground:
        chars.foreground = hasParam ? param : -1;
        return true;
    case Word::Background:
        // A bare \cb and \cb0 both mean no background, whereas \cf0 keeps index 0.
        chars.background = hasParam && param > 0 ? param : -1;
        return true;
    default:
        return false;
    }
}

bool applyParagraphWord(RtfGroupState& state, Word word, int param) {
    switch (word) {
    case Word::Pard:
        // \pard resets alignment and spacing but leaves character properties alone.
        state.align = RtfAlignment::Left;
        state.spaceBefore = state.spaceAfter = 0;
        return true;
    case Word::AlignCenter:
        state.align = RtfAlignment::Center;
        return true;
    case Word::AlignRight:
        state.align = RtfAlignment::Right;
        return true;
    case Word::AlignJustify:
        state.align = RtfAlignment::Justify;
        return true;
    case Word::AlignLeft:
        state.align = RtfAlignment::Left;
        return true;
    case Word::SpaceAfter:
        // A negative space becomes 0.
        state.spaceAfter = std::clamp(param, 0, kMaxParagraphSpace);
        return true;
    case Word::SpaceBefore:
        state.spaceBefore = std::clamp(param, 0, kMaxParagraphSpace);
        return true;
    default:
        return false;
    }
}

int unicodeSkipCount(int param) {
    return std::clamp(param, 0, kMaxUnicodeSkip);
}

} // namespace pellumo::gui
