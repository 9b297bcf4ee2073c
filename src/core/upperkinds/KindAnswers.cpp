/*
 * Judges a typed answer against an item's recorded answer by exact Fraction values. Each judge
 * first passes the typed text through typedAnswer, then reads numbers with parseDecimal,
 * parseRecurringDecimal or writtenFraction, and splits lists with parts. writtenFraction reports
 * through its out-parameter whether the written form was in lowest terms. numberValue uses that
 * flag to refuse an unreduced fraction, and samePart uses it to require one. Each judge settles
 * which forms count: any form of the value, the answer's own form, the same number of places, or
 * the exact text.
 */
#include "core/upperkinds/KindAnswers.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

#include "core/engine/Fraction.h"
#include "core/text/AsciiDigit.h"
#include "core/text/Gbk.h"
#include "core/text/Trim.h"
#include "core/upperkinds/ExactDecimal.h"

namespace pellumo::core {

namespace {

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // The next search starts at at + to.size(), past the text just put in, so a replacement that
    // itself contains `from` is not replaced again.
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// "a/b" with b > 1 in lowest terms, a whole number, or a mixed number "1又1/6" whose fraction part
// is proper and in lowest terms; `reduced` tells whether the written form is in lowest terms.
std::optional<Fraction> writtenFraction(std::string_view text, bool& reduced) {
    reduced = true;
    text = trimSpaces(text);
    // The minus is removed here and applied at the end to the whole mixed number: "-1又1/2" is
    // −3/2.
    bool negative = !text.empty() && text[0] == '-';
    if (negative)
        text.remove_prefix(1);
    std::int64_t wholePart = 0;
    if (const auto at = text.find("又"); at != std::string_view::npos) {
        const auto w = parseDecimal(text.substr(0, at));
        // The part before 又 must be a whole number and a '/' must follow it, so "2又3" gives
        // nothing.
        if (!w || !w->isWhole())
            return std::nullopt;
        wholePart = w->numerator();
        text = text.substr(at + std::string_view("又").size());
        if (text.find('/') == std::string_view::npos)
            return std::nullopt;
    }
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return std::nullopt;
    const auto n = parseDecimal(text.substr(0, slash));
    const auto d = parseDecimal(text.substr(slash + 1));
    // Both sides must be whole, written without a point, with a denominator other than 0; "1.0/2"
    // gives nothing although 1.0 is whole.
    if (!n || !d || !n->isWhole() || !d->isWhole() || d->numerator() == 0 ||
        text.substr(0, slash).find('.') != std::string_view::npos ||
        text.substr(slash + 1).find('.') != std::string_view::npos)
        return std::nullopt;
    // gcd 1 and a denominator above 1 are required, plus a proper fraction part after 又: "6/8",
    // "3/1" and "1又4/3" are all unreduced.
    reduced = std::gcd(n->numerator(), d->numerator()) == 1 && d->numerator() > 1 &&
              (wholePart == 0 || n->numerator() < d->numerator());
    const Fraction value = Fraction(wholePart) + Fraction(n->numerator(), d->numerator());
    return negative ? Fraction(0) - value : value;
}

// The value of a decimal or a fraction in lowest terms; nothing for an unreduced fraction.
std::optional<Fraction> numberValue(std::string_view text) {
    // A decimal is read first, so "3" and "0.5" never reach the fraction reader.
    if (const auto decimal = parseDecimal(text))
        return decimal;
    bool reduced = false;
    const auto fraction = writtenFraction(text, reduced);
    return fraction && reduced ? fraction : std::nullopt;
}

// The number and the unit of "28.26平方厘米" (the unit may be empty): the unit is what follows
// the last digit, so a mixed number "1又1/6" stays whole.
std::pair<std::string_view, std::string_view> splitUnit(std::string_view text) {
    // Cutting after the last digit splits "28.26平方厘米" into "28.26" and "平方厘米"; in "1又1/6" a digit
    // follows 又, so it stays in the number.
    const auto last = text.find_last_of("0123456789");
    if (last == std::string_view::npos)
        return {text, {}};
    return {trimSpaces(text.substr(0, last + 1)), trimSpaces(text.substr(last + 1))};
}

std::vector<std::string> parts(const std::string& text) {
    // Full-width commas, 、 and ASCII commas become spaces, then each run of spaces splits: "9/12，
    // 10/12" gives two parts, and empty parts are dropped.
    std::string spaced = replaced(replaced(replaced(text, "，", " "), "、", " "), ",", " ");
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= spaced.size(); ++i) {
        if (i == spaced.size() || spaced[i] == ' ') {
            if (i > start)
                out.push_back(spaced.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;
}

bool samePart(const std::string& expected, const std::string& typed) {
    bool reduced = false;
    // reduced is set only when the fraction reader runs, so a decimal leaves it false, and the
    // check below also needs a '/'; text that reads as neither must match exactly.
    const auto want = parseDecimal(expected) ? parseDecimal(expected) : writtenFraction(expected, reduced);
    if (!want)
        return expected == typed;
    // An unreduced fraction recorded on purpose (通分: "9/12") wants exactly that numerator and denominator.
    if (!reduced && expected.find('/') != std::string::npos)
        return expected == typed;
    // Otherwise any decimal or reduced fraction of the same value counts: "0.5" matches "1/2".
    const auto got = numberValue(typed);
    return got && *got == *want;
}

} // namespace

std::string typedAnswer(std::string_view typed) {
    std::string text = toHalfWidth(typed);
    text = replaced(replaced(text, "∶", ":"), "：", ":");
    return std::string(trimSpaces(text));
}

bool judgeNumber(const SheetItem& item, std::string_view typed) {
    std::string text = typedAnswer(typed);
    // The solution of an equation may be typed whole: "x=5".
    if (item.placement == AnswerPlacement::HiddenNumber && text.size() > 2 &&
        (text[0] == 'x' || text[0] == 'X') && text[1] == '=')
        text = std::string(trimSpaces(std::string_view(text).substr(2)));
    const auto [wantNumber, wantUnit] = splitUnit(item.answer);
    const auto [gotNumber, gotUnit] = splitUnit(text);
    // A typed unit must equal the recorded one, though leaving it out is allowed; when no unit is
    // recorded, any typed unit fails.
    if (!gotUnit.empty() && gotUnit != wantUnit)
        return false;
    // The recorded number may be recurring, but the typed one is read only as a decimal or reduced
    // fraction, so a recorded "0.16̇" is met by "1/6".
    const auto want = numberValue(wantNumber) ? numberValue(wantNumber) : parseRecurringDecimal(wantNumber);
    const auto got = numberValue(gotNumber);
    return want && got && *want == *got;
}

bool judgeSameForm(const SheetItem& item, std::string_view typed) {
    std::string text = typedAnswer(typed);
    std::string want = item.answer;
    const bool percent = !want.empty() && want.back() == '%';
    // The percent sign must be on both or neither, and then the '/' must be too, so "0.75" does
    // not answer "3/4".
    if (percent != (!text.empty() && text.back() == '%'))
        return false;
    if (percent) {
        text.pop_back();
        want.pop_back();
    }
    if ((want.find('/') == std::string::npos) != (text.find('/') == std::string::npos))
        return false;
    const auto got = numberValue(text);
    const auto expected = numberValue(want);
    return got && expected && *got == *expected;
}

bool judgeFractionInLowestTerms(const SheetItem& item, std::string_view typed) {
    const std::string text = typedAnswer(typed);
    bool reduced = false;
    const auto want = Fraction::parse(item.answer);
    // A whole number with no point counts only against a whole recorded answer; "2.0" goes on to
    // the fraction reader and fails there.
    if (const auto whole = parseDecimal(text); whole && text.find('.') == std::string::npos)
        return want && want->isWhole() && *whole == *want;
    const auto got = writtenFraction(text, reduced);
    // Otherwise the typed text must be a fraction or mixed number in lowest terms: "6/8" fails
    // against 3/4.
    return want && got && reduced && *got == *want;
}

bool judgeRounded(const SheetItem& item, std::string_view typed) {
    const std::string text = typedAnswer(typed);
    // places counts the characters after the point: "2.80" has 2 and "2.8" has 1, so they differ;
    // "3" has 0.
    const auto places = [](std::string_view t) {
        const auto p = t.find('.');
        return p == std::string_view::npos ? 0 : t.size() - p - 1;
    };
    const auto want = parseDecimal(item.answer);
    const auto got = parseDecimal(text);
    return want && got && *want == *got && places(item.answer) == places(text);
}

bool judgeRecurring(const SheetItem& item, std::string_view typed) {
    const std::string text = typedAnswer(typed);
    const auto want = parseRecurringDecimal(item.answer);
    const auto got = parseRecurringDecimal(text);
    // A plain decimal never equals a recurring one, so a cut-short quotient is refused here.
    return want && got && *want == *got;
}

bool judgeRatio(const SheetItem& item, std::string_view typed) {
    const std::string text = typedAnswer(typed);
    const auto colon = text.find(':');
    const auto wantColon = item.answer.find(':');
    if (colon == std::string::npos || wantColon == std::string::npos)
        return false;
    const auto a = parseDecimal(std::string_view(text).substr(0, colon));
    const auto b = parseDecimal(std::string_view(text).substr(colon + 1));
    const auto wa = parseDecimal(std::string_view(item.answer).substr(0, wantColon));
    const auto wb = parseDecimal(std::string_view(item.answer).substr(wantColon + 1));
    // Each side is compared with its own value, so "6:8" fails against "3:4", and a point anywhere
    // in the typed text fails.
    return a && b && wa && wb && *a == *wa && *b == *wb && text.find('.') == std::string::npos;
}

bool judgeWord(const SheetItem& item, std::string_view typed) {
    // An empty recorded answer never matches, not even empty typed text.
    return !item.answer.empty() && typedAnswer(typed) == item.answer;
}

bool judgePrimeProduct(const SheetItem& item, std::string_view typed) {
    // ×, * and lowercase x all become spaces, so "2*2*3" reads like "2×2×3".
    std::string text = replaced(replaced(replaced(typedAnswer(typed), "×", " "), "*", " "), "x", " ");
    // "12=2×2×3" may be typed whole: only the product after "=" counts.
    if (const auto eq = text.find('='); eq != std::string::npos)
        text = text.substr(eq + 1);
    const std::string want = replaced(item.answer, "×", " ");
    auto factors = [](const std::string& t) {
        std::vector<std::int64_t> out;
        for (const std::string& p : parts(t)) {
            const auto v = parseDecimal(p);
            // A part that is not a whole number written without a point empties the list, and an
            // empty typed list fails below.
            if (!v || !v->isWhole() || p.find('.') != std::string::npos)
                return std::vector<std::int64_t>{};
            out.push_back(v->numerator());
        }
        // Sorting frees the order, so "3×2×2" equals "2×2×3"; repeats still count, so "2×3" does
        // not.
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto got = factors(text);
    return !got.empty() && got == factors(want);
}

bool judgeNumberList(const SheetItem& item, std::string_view typed) {
    const auto want = parts(item.answer);
    const auto got = parts(typedAnswer(typed));
    // Parts are paired in order, so swapped answers or a different count fail.
    if (want.empty() || want.size() != got.size())
        return false;
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (!samePart(want[i], got[i]))
            return false;
    }
    return true;
}

} // namespace pellumo::core
