#pragma once
// The quantity rules of a word-problem template (field 数量): the range and step of each number
// placeholder and what the answer must be, as a teacher writes them, separated by ";":
//
//   SZn=a..b      <SZn> is drawn from a to b, both included, in steps of 1
//   SZn=a..b/s    the same in steps of s counted from a (a, b and s may be decimals)
//   答=a..b       the answer (the value of 算式) lies in a..b
//   答=整数       the answer is a whole number
//   整除          every division of 算式 and 分步 leaves no remainder
//
// Full-width forms ("；", "＝", "ＳＺ１") are read as their half-width letters; blanks around an
// item are ignored. A number without a rule is drawn from the panel's operand range.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pellumo::core {

// The values a, a + s, a + 2s, … up to b.
struct NumberRule {
    double low = 0;
    double high = 0;
    double step = 1;
    int places = 0; // decimal places of the values (those of a and s)

    std::int64_t count() const;         // how many values there are
    double value(std::int64_t k) const; // the k-th value, k from 0
    bool holds(double number) const;    // number is one of the values
    bool operator==(const NumberRule&) const = default;
};

struct AnswerRange {
    double low = 0;
    double high = 0;
    bool operator==(const AnswerRange&) const = default;
};

struct QuantityRules {
    static constexpr int kIndexes = 6;
    std::array<std::optional<NumberRule>, kIndexes + 1> numbers{}; // numbers[i] rules <SZi>, i from 1
    std::optional<AnswerRange> answerRange;
    bool wholeAnswer = false;
    bool exactDivision = false;

    bool empty() const;
    // Whether any rule concerns the answer or the divisions (which need a formula).
    bool needsFormula() const { return answerRange || wholeAnswer || exactDivision; }
    bool operator==(const QuantityRules&) const = default;
};

struct ParsedQuantityRules {
    QuantityRules rules;
    std::optional<std::string> error; // the first item that cannot be read, in the editor's words
};

ParsedQuantityRules parseQuantityRules(std::string_view text);

// The rules as the bank stores them: numbers in index order, then 答 and 整除
// ("SZ1=1000..8000/100;SZ2=2..5;答=整数").
std::string quantityRulesText(const QuantityRules& rules);

// What the bank stores for a typed text: the canonical text when it can be read, otherwise the
// typed text made half-width (so that the message about it shows what was typed).
std::string normalizeQuantityRules(std::string_view typed);

} // namespace pellumo::core
