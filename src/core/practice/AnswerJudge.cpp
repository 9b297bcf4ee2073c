/*
 * Judges a typed answer against the recorded answers of an exercise's items. The typed text is
 * first made half-width and trimmed. Each item then tries, in order, the judge of its kind, the
 * rule of its placement, the forms of AnswerForms, a part-by-part remainder comparison, and
 * finally a comparison by decimal value. For several items the text is split on spaces, commas and
 * tabs, and every part must match its item in order.
 */
#include "core/practice/AnswerJudge.h"

#include <cstdlib>
#include <vector>

#include "core/engine/NumberHelpers.h"
#include "core/kinds/KindJudge.h"
#include "core/practice/AnswerForms.h"
#include "core/text/Gbk.h"

namespace pellumo::core {

namespace {

constexpr std::string_view kRemainderMark = "……";

// Only spaces and tabs are trimmed. Text made only of them gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Both texts must be plain decimals. Their values are compared with nearlyEqual instead of ==.
bool sameNumber(std::string_view expected, std::string_view typed) {
    const auto want = decimalValue(expected);
    const auto got = decimalValue(typed);
    return want && got && nearlyEqual(*want, *got);
}

// "3……2" (or "3...2", "3…2") as its quotient and remainder texts.
std::optional<std::pair<std::string_view, std::string_view>> splitRemainder(std::string_view text) {
    // The two-character mark is tried first, because "…" also occurs inside "……" and would leave a
    // stray "…" on the remainder side.
    for (const std::string_view mark : {kRemainderMark, std::string_view("…"), std::string_view("...")}) {
        const auto at = text.find(mark);
        if (at != std::string_view::npos)
            return std::pair{trimmed(text.substr(0, at)), trimmed(text.substr(at + mark.size()))};
    }
    return std::nullopt;
}

bool matches(const SheetItem& item, std::string_view typed) {
    // An empty typed answer, or an item with no recorded answer, is wrong before any judge runs.
    if (typed.empty() || item.answer.empty())
        return false;
    // The catalog's kinds judge their own answers (units, several blanks, exact values).
    if (const auto verdict = judgeKindAnswer(item, typed))
        return *verdict;
    switch (item.placement) {
    case AnswerPlacement::ComparisonSign:
        // Comparison signs must match exactly; no numeric fallback follows.
        return typed == item.answer;
    case AnswerPlacement::HiddenNumber:
        // "4", or the whole solution "x=4".
        if (typed.size() > 2 && (typed[0] == 'x' || typed[0] == 'X') && typed[1] == '=')
            typed = trimmed(typed.substr(2));
        // The stripped number goes on to the general checks, so "x = 4" is judged as "4".
        break;
    default:
        break;
    }
    // Fractions in lowest terms ("7/6", "1又1/6") and remainders written "3余2" as well.
    if (answerMatches(item.answer, typed))
        return true;
    // A recorded remainder answer is decided by its parts alone. For example, "3……2" against typed
    // "3...02" gives "3"/"3" and "2"/"02", both equal by value, so it is right.
    if (const auto expected = splitRemainder(item.answer)) {
        const auto got = splitRemainder(typed);
        return got && sameNumber(expected->first, got->first) && sameNumber(expected->second, got->second);
    }
    // The last resort is the value, so "3.50" matches "3.5".
    return sameNumber(item.answer, typed);
}

} // namespace

std::string normalizedAnswer(std::string_view typed) {
    return std::string(trimmed(toHalfWidth(typed)));
}

// Accepts one optional sign, digits and at most one point, so ".5" and "5." pass. "-", ".", "1e3"
// and "1,5" give nothing.
std::optional<double> decimalValue(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    // The scan above has checked every character, so strtod reads the whole text. The copy gives
    // it the terminating NUL that a string_view lacks.
    return std::strtod(std::string(text).c_str(), nullptr);
}

bool isAnswerRight(const SheetItem& item, std::string_view typed) {
    return matches(item, normalizedAnswer(typed));
}

bool isAnswerRight(const SheetItems& items, std::string_view typed) {
    if (items.empty())
        return false;
    const std::string text = normalizedAnswer(typed);
    if (items.size() == 1)
        return matches(items.front(), text);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The loop runs one past the end to close the last part. Adjacent separators add no empty
    // part, so "3, 5" gives "3" and "5".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ' ' || text[i] == ',' || text[i] == '\t') {
            if (i > start)
                parts.push_back(std::string_view(text).substr(start, i - start));
            start = i + 1;
        }
    }
    // A missing or extra part makes the whole answer wrong.
    if (parts.size() != items.size())
        return false;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!matches(items[i], parts[i]))
            return false;
    }
    return true;
}

} // namespace pellumo::core
