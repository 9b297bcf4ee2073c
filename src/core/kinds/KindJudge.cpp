/*
 * Judges typed answers for the catalog kinds by splitting them into parts, reading exact values
 * and matching units. answerParts splits on spaces and commas. exactValue turns decimals into a
 * Fraction itself and hands any text with '/' or "又" to Fraction::parse. typedQuantities splits
 * each part into number and unit pairs. blankUnits reads the unit after each blank in the item
 * text. sameValues pairs expected and typed parts by position. judgeKindAnswer picks the kind's
 * own judge or sameValues, and does so only for kinds that have a draw function.
 */
#include "core/kinds/KindJudge.h"

#include "core/kinds/KindCatalog.h"

namespace pellumo::core {

std::vector<std::string> answerParts(std::string_view typed) {
    std::string text(typed);
    // Each separator becomes a space, so "2，3、4" splits exactly like "2 3 4". Every search starts
    // again from the beginning, and the loop ends because a space is never itself a separator.
    for (const std::string_view separator : {"，", "、", ","}) {
        for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator))
            text.replace(at, separator.size(), " ");
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Runs of spaces produce empty pieces, and those are skipped. A find that returns npos is
    // clamped to the text size, so the last piece still gets taken.
    while (start < text.size()) {
        const auto end = std::min(text.find(' ', start), text.size());
        if (end > start)
            parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::optional<Fraction> exactValue(std::string_view text) {
    if (text.empty())
        return std::nullopt;
    // Any slash or "又" sends the whole text to Fraction::parse, so fractions and mixed numbers
    // never reach the decimal loop below.
    if (text.find('/') != std::string_view::npos || text.find("又") != std::string_view::npos)
        return Fraction::parse(text);
    std::size_t i = 0;
    const bool negative = text[0] == '-';
    // A lone sign has no digits, so it reaches the !digits check and gives nothing.
    if (text[0] == '-' || text[0] == '+')
        ++i;
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        // Only the first point is accepted; a second '.' fails the digit test. For example, ".5"
        // reads as 5/10 and "3.50" as 350/100.
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            return std::nullopt;
        // Eighteen digits fit in 64 bits; a longer text is no answer of these kinds.
        if (numerator > 99999999999999999LL || denominator > 99999999999999999LL)
            return std::nullopt;
        numerator = numerator * 10 + (c - '0');
        if (point)
            denominator *= 10;
        digits = true;
    }
    if (!digits)
        return std::nullopt;
    return Fraction(negative ? -numerator : numerator, denominator);
}

namespace {

// The blank as it appears in an item's text; blankUnits looks for it.
constexpr std::string_view kBlank = "(  )";

bool isNumberByte(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '/';
}

// The characters that end a unit: numbers, signs, brackets and the words between blanks.
bool endsUnit(std::string_view rest) {
    // Single-byte stops are tested first, then the multi-byte signs and words, which are matched
    // by prefix.
    if (rest.empty() || isNumberByte(rest[0]) || rest[0] == ' ' || rest[0] == '(' || rest[0] == ')' ||
        rest[0] == '=' || rest[0] == ',')
        return true;
    for (const std::string_view stop :
         {"（", "）", "＋", "－", "×", "÷", "，", "、", "和", "≈", "。", "："}) {
        if (rest.starts_with(stop))
            return true;
    }
    return false;
}

// The length of the UTF-8 character at the start of `text`.
std::size_t characterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // The length is read from the UTF-8 lead byte and capped at the remaining size, so a cut-off
    // character cannot step past the end.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size());
}

std::string unitAt(std::string_view text) {
    std::size_t end = 0;
    // The text is walked one whole character at a time until a stop. For "时(  )分" this stops at
    // '(' and gives "时".
    while (end < text.size() && !endsUnit(text.substr(end)))
        end += characterLength(text.substr(end));
    return std::string(text.substr(0, end));
}

// A typed answer as numbers, each with the unit typed after it: "2时15分" is (2, 时), (15, 分);
// "2 15" is (2, ""), (15, ""). Text that is no number stands as one part without a unit.
std::vector<std::pair<std::string, std::string>> typedQuantities(std::string_view typed) {
    std::vector<std::pair<std::string, std::string>> parts;
    for (const std::string& word : answerParts(typed)) {
        std::string_view rest = word;
        // A part that does not start like a number, such as "闰年", is kept whole with no unit, so
        // it is later compared as text.
        if (rest.empty() || !(isNumberByte(rest[0]) || rest[0] == '-')) {
            parts.emplace_back(word, "");
            continue;
        }
        while (!rest.empty()) {
            std::size_t number = rest[0] == '-' ? 1 : 0;
            while (number < rest.size() && isNumberByte(rest[number]))
                ++number;
            // "1又1/2": the mixed number stays one number.
            if (rest.substr(number).starts_with("又")) {
                number += std::string_view("又").size();
                while (number < rest.size() && isNumberByte(rest[number]))
                    ++number;
            }
            std::size_t unit = number;
            // The unit runs up to the next number byte. For "2时15分" the first pair is ("2", "时"),
            // and the rest, "15分", gives ("15", "分").
            while (unit < rest.size() && !isNumberByte(rest[unit]))
                unit += characterLength(rest.substr(unit));
            parts.emplace_back(std::string(rest.substr(0, number)),
                               std::string(rest.substr(number, unit - number)));
            rest = rest.substr(unit);
        }
    }
    return parts;
}

} // namespace

std::vector<std::string> blankUnits(std::string_view text) {
    std::vector<std::string> units;
    // Each search resumes just after the blank it found, so every blank yields one unit, possibly
    // an empty one.
    for (auto at = text.find(kBlank); at != std::string_view::npos;
         at = text.find(kBlank, at + kBlank.size()))
        units.push_back(unitAt(text.substr(at + kBlank.size())));
    return units;
}

bool sameValues(const SheetItem& item, std::string_view typed) {
    const std::vector<std::string> expected = answerParts(item.answer);
    const auto got = typedQuantities(typed);
    // An empty answer never matches. The typed text must also produce exactly as many number and
    // unit pairs as the answer has parts.
    if (expected.empty() || expected.size() != got.size())
        return false;
    const std::vector<std::string> units = blankUnits(item.text);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [number, unit] = got[i];
        // A blank with no unit after it expects an empty unit, so typing any unit there is
        // refused, while typing no unit is always allowed.
        const std::string wantedUnit = i < units.size() ? units[i] : std::string();
        if (!unit.empty() && unit != wantedUnit)
            return false;
        const auto want = exactValue(expected[i]);
        const auto have = exactValue(number);
        // When the expected part is a number, the typed part must also parse and be equal to it;
        // otherwise the two strings must match exactly.
        if (want ? !(have && *want == *have) : expected[i] != number)
            return false;
    }
    return true;
}

std::optional<bool> judgeKindAnswer(const SheetItem& item, std::string_view typed) {
    const Kind* kind = kindById(item.formulaKind);
    // Returning nothing for an unknown id or a kind without draw leaves the item to the training
    // ground's general judge.
    if (!kind || !kind->draw)
        return std::nullopt;
    // An empty typed answer is wrong before any kind's own judge is asked.
    if (typed.empty())
        return false;
    return kind->judge ? kind->judge(item, typed) : sameValues(item, typed);
}

} // namespace pellumo::core
