/*
 * Reads a template's quantity rules from teacher-typed text into QuantityRules and prints them
 * back in the bank's canonical form. The text is made half-width, split on ";", and each trimmed
 * item is read as 整除, 答=整数, 答=a..b or SZn=a..b with an optional /s. The first unreadable item
 * empties the rules and sets the error. NumberRule treats a rule as the grid low + k·step, rounded
 * to its places. normalizeQuantityRules parses and reprints, and falls back to the typed text when
 * parsing fails.
 */
#include "core/wordproblems/QuantityRules.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "core/engine/NumberHelpers.h"
#include "core/wordproblems/BankRecord.h"
#include "core/wordproblems/TemplateText.h"

namespace pellumo::core {

namespace {

constexpr std::string_view kAnswer = "答";
constexpr std::string_view kWhole = "整数";
constexpr std::string_view kExactDivision = "整除";
constexpr int kMaxPlaces = 6;
// More values than any story needs; it keeps the index arithmetic exact.
constexpr double kMaxValues = 1e12;

std::string itemHelp() {
    return "（应写成 SZ1=1..10、SZ1=1000..8000/100、答=1..100、答=整数 或 整除，用“;”分隔）";
}

// A decimal number without sign or exponent, and its count of decimal places.
std::optional<std::pair<double, int>> plainNumber(std::string_view field) {
    const std::string trimmed = trimBlanks(field);
    const std::string_view text = trimmed;
    if (text.empty())
        return std::nullopt;
    int dots = 0;
    for (const char c : text) {
        if (c == '.')
            ++dots;
        else if (c < '0' || c > '9')
            return std::nullopt;
    }
    // Rejects ".5", "5." and "1.2.3" here, because from_chars would read a prefix or a bare
    // fraction of them.
    if (dots > 1 || text.front() == '.' || text.back() == '.')
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    const auto dot = text.find('.');
    // Counts the characters after the dot: "12.50" has size 5 and its dot at 2, so places is 5 - 2
    // - 1 = 2.
    const int places = dot == std::string_view::npos ? 0 : static_cast<int>(text.size() - dot - 1);
    return std::make_pair(value, places);
}

// "a..b" with the places of a (and of b, which only bounds).
std::optional<std::pair<std::pair<double, int>, std::pair<double, int>>> plainRange(std::string_view text) {
    // Splits at the first "..", so "1...5" yields "1" and ".5", and the leading dot then fails
    // plainNumber.
    const auto dots = text.find("..");
    if (dots == std::string_view::npos)
        return std::nullopt;
    const auto low = plainNumber(text.substr(0, dots));
    const auto high = plainNumber(text.substr(dots + 2));
    if (!low || !high)
        return std::nullopt;
    return std::make_pair(*low, *high);
}

std::vector<std::string_view> items(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // The <= keeps a trailing empty part. "" gives one empty part and "a;;b" gives "a", "" and
    // "b"; the caller skips the empty ones.
    while (start <= text.size()) {
        const auto end = text.find(';', start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return parts;
}

} // namespace

std::int64_t NumberRule::count() const {
    // The 1e-9 absorbs a quotient landing just under a whole number. For 0..0.3/0.1 the quotient
    // is 2.9999999999999996, which floors to 3, so there are 4 values. For 1000..8000/100 there
    // are 70 + 1 = 71.
    return static_cast<std::int64_t>(std::floor((high - low) / step + 1e-9)) + 1;
}

double NumberRule::value(std::int64_t k) const {
    // Rounding to places removes drift such as 3 × 0.1 = 0.30000000000000004.
    return roundHalfUp(low + static_cast<double>(k) * step, places);
}

bool NumberRule::holds(double number) const {
    if (lessThan(number, low) || lessThan(high, number))
        return false;
    // Takes the nearest grid index and checks that its value matches. For 1000..8000/100, the
    // number 1250 gives k = round(2.5) = 3, whose value is 1300, so it does not hold.
    const double k = std::round((number - low) / step);
    return nearlyEqual(value(static_cast<std::int64_t>(k)), number);
}

bool QuantityRules::empty() const {
    for (const auto& rule : numbers) {
        if (rule)
            return false;
    }
    // numbers[0] is never set by parsing, so only <SZ1>…<SZ6> count here.
    return !needsFormula();
}

ParsedQuantityRules parseQuantityRules(std::string_view typed) {
    ParsedQuantityRules parsed;
    const std::string text = normalizeTemplateText(typed);
    // Clearing the rules means a text that fails partway leaves no rules that were read before the
    // failure.
    const auto fail = [&](std::string message) {
        parsed.rules = {};
        parsed.error = std::move(message);
        return parsed;
    };
    for (const std::string_view raw : items(text)) {
        const std::string item = trimBlanks(raw);
        if (item.empty())
            continue;
        const std::string shown = "数量中的“" + item + "”";
        if (item == kExactDivision) {
            parsed.rules.exactDivision = true;
            continue;
        }
        const auto equals = item.find('=');
        if (equals == std::string::npos)
            return fail(shown + "看不懂" + itemHelp());
        const std::string name = trimBlanks(std::string_view(item).substr(0, equals));
        const std::string value = trimBlanks(std::string_view(item).substr(equals + 1));
        // 答=整数 and 答=a..b may both appear; a later 答 range replaces an earlier one, unlike SZn,
        // which may appear only once.
        if (name == kAnswer) {
            if (value == kWhole) {
                parsed.rules.wholeAnswer = true;
                continue;
            }
            const auto range = plainRange(value);
            if (!range)
                return fail(shown + "看不懂（答的范围写成 答=1..100）");
            if (lessThan(range->second.first, range->first.first))
                return fail(shown + "的范围起点大于终点");
            parsed.rules.answerRange = AnswerRange{range->first.first, range->second.first};
            continue;
        }
        // The name must be exactly "SZ" followed by a digit 1..6.
        if (name.size() != 3 || !name.starts_with("SZ") || name[2] < '1' || name[2] > '6')
            return fail(shown + "看不懂" + itemHelp());
        const int index = name[2] - '0';
        if (parsed.rules.numbers[static_cast<std::size_t>(index)])
            return fail("数量中的" + name + "写了两次");
        const auto slash = value.find('/');
        // With no slash, substr(0, npos) takes the whole value. A bad step is reported before a
        // bad range.
        const auto range = plainRange(std::string_view(value).substr(0, slash));
        std::pair<double, int> step{1.0, 0};
        if (slash != std::string::npos) {
            const auto given = plainNumber(std::string_view(value).substr(slash + 1));
            if (!given)
                return fail(shown + "的步长看不懂（如 SZ1=1000..8000/100）");
            step = *given;
        }
        if (!range)
            return fail(shown + "看不懂（数的范围写成 SZ1=1..10 或 SZ1=1000..8000/100）");
        NumberRule rule;
        rule.low = range->first.first;
        rule.high = range->second.first;
        rule.step = step.first;
        // The places of high are not used. SZ1=1.5..3/0.25 gets max(1, 2) = 2 places.
        rule.places = std::max(range->first.second, step.second);
        if (!isPositive(rule.step))
            return fail(shown + "的步长要大于0");
        if (lessThan(rule.high, rule.low))
            return fail(shown + "的范围起点大于终点");
        if (rule.places > kMaxPlaces)
            return fail(shown + "的小数位太多（最多" + std::to_string(kMaxPlaces) + "位）");
        // Caps the grid size so that count() and the index arithmetic stay exact; for example,
        // 0..1e13 with step 1 is refused.
        if ((rule.high - rule.low) / rule.step > kMaxValues)
            return fail(shown + "的步长太小");
        parsed.rules.numbers[static_cast<std::size_t>(index)] = rule;
    }
    return parsed;
}

std::string quantityRulesText(const QuantityRules& rules) {
    std::vector<std::string> parts;
    for (int i = 1; i <= QuantityRules::kIndexes; ++i) {
        const auto& rule = rules.numbers[static_cast<std::size_t>(i)];
        if (!rule)
            continue;
        std::string part =
            "SZ" + std::to_string(i) + "=" + numberText(rule->low) + ".." + numberText(rule->high);
        // A step of 1 is left out, matching the default that parsing gives when there is no slash.
        if (!nearlyEqual(rule->step, 1.0))
            part += "/" + numberText(rule->step);
        parts.push_back(std::move(part));
    }
    if (rules.answerRange)
        parts.push_back("答=" + numberText(rules.answerRange->low) + ".." +
                        numberText(rules.answerRange->high));
    if (rules.wholeAnswer)
        parts.push_back("答=整数");
    if (rules.exactDivision)
        parts.push_back("整除");
    std::string text;
    for (const auto& part : parts)
        text += (text.empty() ? "" : ";") + part;
    return text;
}

std::string normalizeQuantityRules(std::string_view typed) {
    const auto parsed = parseQuantityRules(typed);
    if (parsed.error)
        return trimBlanks(normalizeTemplateText(typed));
    return quantityRulesText(parsed.rules);
}

} // namespace pellumo::core
