/*
 * Checks column puzzles and check-calculation items over many draws. For a puzzle, the boxes in
 * the text become '?' and solutionsOf tries every filling by brute force. The recorded answer must
 * be the one and only filling that holds. For a check item, the calculation is redone, and its
 * single working line must start from the result and end at the first number.
 */
#include <gtest/gtest.h>

#include <set>

#include "KindTestSupport.h"
#include "core/upperkinds/KindAnswers.h"
#include "core/upperkinds/PuzzleKinds.h"

namespace pellumo::core {
namespace {

using testing::between;
using testing::drawMany;

// Copied into a string so that find and replace can use its length.
const std::string kBox = kMissingDigit;
// Index order matches apply: 0 plus, 1 minus, 2 times.
const char* const kSigns[] = {"＋", "－", "×"};

// Any operation other than 0 or 1 multiplies.
std::int64_t apply(int operation, std::int64_t a, std::int64_t b) {
    return operation == 0 ? a + b : operation == 1 ? a - b : a * b;
}

// Every filling of the boxes ('?') of "a<sign>b=c" that makes the calculation hold, no number of
// two digits or more starting with 0: the digits of each, boxes from left to right. The numbers
// are read once as their known digits and the places of their boxes, and each filling is worked
// in place values.
std::vector<std::string> solutionsOf(const std::string& pattern, int op) {
    const std::string numbers[] = {between(pattern, "", kSigns[op]), between(pattern, kSigns[op], "="),
                                   between(pattern, "=", "")};
    // A box records which of the three numbers it belongs to, its place value, and whether it is
    // the first digit of a number with two or more digits.
    struct Box {
        int number;
        std::int64_t place;
        bool leading;
    };
    std::int64_t known[3] = {0, 0, 0};
    std::vector<Box> boxes;
    bool knownLeadingZero = false;
    for (int n = 0; n < 3; ++n) {
        const std::string& text = numbers[n];
        if (text.empty() || text.find_first_not_of("0123456789?") != std::string::npos) {
            ADD_FAILURE() << "not a number with boxes: " << text << " in " << pattern;
            return {};
        }
        // A given leading zero makes every filling invalid, so it is only noted here and the empty
        // list is returned after the loop.
        knownLeadingZero = knownLeadingZero || (text.size() > 1 && text[0] == '0');
        // place starts at ten to the power of the length minus one and falls by a factor of ten
        // per digit: for 3?5 it is 100, 10, 1.
        std::int64_t place = 1;
        for (std::size_t i = 1; i < text.size(); ++i)
            place *= 10;
        for (std::size_t i = 0; i < text.size(); ++i, place /= 10) {
            if (text[i] == '?')
                boxes.push_back({n, place, i == 0 && text.size() > 1});
            else
                known[n] += (text[i] - '0') * place;
        }
    }
    std::vector<std::string> solutions;
    if (knownLeadingZero)
        return solutions;
    // Ten choices per box: one box gives 10 fillings, three give 1000.
    int total = 1;
    for (std::size_t k = 0; k < boxes.size(); ++k)
        total *= 10;
    std::vector<int> digits(boxes.size());
    // Each code is split into base-10 digits, lowest first for the first box: with two boxes, code
    // 47 gives 7 then 4.
    for (int code = 0; code < total; ++code) {
        std::int64_t value[3] = {known[0], known[1], known[2]};
        bool leadingZero = false;
        int rest = code;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            digits[k] = rest % 10;
            rest /= 10;
            value[boxes[k].number] += digits[k] * boxes[k].place;
            leadingZero = leadingZero || (boxes[k].leading && digits[k] == 0);
        }
        // A filling is dropped when a leading box is 0 or the calculation does not hold.
        if (leadingZero || apply(op, value[0], value[1]) != value[2])
            continue;
        std::string shown;
        for (const int digit : digits)
            shown += (shown.empty() ? "" : " ") + std::to_string(digit);
        solutions.push_back(shown);
    }
    return solutions;
}

TEST(ColumnPuzzle, theRecordedDigitsAreTheOnlyFilling) {
    for (const int operation : {0, 1, 2, 3}) {
        for (const int hidden : {1, 3}) {
            const ColumnPuzzleSettings settings{operation, 3, hidden};
            for (const SheetItem& item :
                 drawMany([&](RandomSource& rng) { return drawColumnPuzzle(settings, rng); }, 2000)) {
                int op = -1;
                for (int k = 0; k < 3; ++k) {
                    if (item.text.find(kSigns[k]) != std::string::npos)
                        op = k;
                }
                // Operation 3 lets the drawer choose any sign, and it is found in the text.
                ASSERT_TRUE(operation == 3 ? op >= 0 : op == operation) << item.text;
                // Every filling of the boxes tried here; exactly the recorded one holds.
                std::string pattern = item.text;
                int boxes = 0;
                for (auto at = pattern.find(kBox); at != std::string::npos; at = pattern.find(kBox)) {
                    pattern.replace(at, kBox.size(), "?");
                    ++boxes;
                }
                ASSERT_EQ(boxes, hidden) << item.text;
                const std::vector<std::string> solutions = solutionsOf(pattern, op);
                // Exactly one filling holds, and it equals the recorded answer.
                ASSERT_EQ(solutions, std::vector<std::string>{item.answer}) << item.text;
                EXPECT_TRUE(judgeNumberList(item, item.answer));
                std::string wrong = item.answer;
                // Raising the first digit, or lowering a 9 to 8, gives another filling, which must
                // be wrong since the answer is the only one.
                wrong[0] = wrong[0] == '9' ? '8' : static_cast<char>(wrong[0] + 1);
                EXPECT_FALSE(judgeNumberList(item, wrong));
            }
        }
    }
}

TEST(CheckCalculation, theCheckWorksTheCalculationBackwards) {
    const char* const signs[] = {"＋", "－", "×", "÷"};
    for (const int operation : {0, 1, 2, 3}) {
        for (const int digits : {2, 4}) {
            const CheckCalculationSettings settings{operation, digits};
            std::set<std::string> texts;
            for (const SheetItem& item :
                 drawMany([&](RandomSource& rng) { return drawCheckCalculation(settings, rng); })) {
                const std::string sign = signs[operation];
                const std::int64_t a = std::stoll(between(item.text, "：", sign)),
                                   b = std::stoll(between(item.text, sign, "="));
                const std::int64_t c = std::stoll(item.answer);
                // The first number has the requested count of digits, from 1 to 4.
                ASSERT_EQ(a >= 1000 ? 4 : a >= 100 ? 3 : a >= 10 ? 2 : 1, digits) << item.text;
                ASSERT_EQ(operation == 0   ? a + b
                          : operation == 1 ? a - b
                          : operation == 2 ? a * b
                                           : a / b,
                          c);
                if (operation == 3) {
                    ASSERT_EQ(a % b, 0) << item.text;
                }
                ASSERT_EQ(item.working.size(), 1u);
                const std::string check = item.working[0];
                // The check starts from the result and ends at the first number.
                ASSERT_EQ(between(check, "验算：",
                                  operation == 0   ? "－"
                                  : operation == 1 ? "＋"
                                  : operation == 2 ? "÷"
                                                   : "×"),
                          item.answer);
                // Whatever follows = in the check is the first number.
                ASSERT_EQ(between(check, "=", ""), std::to_string(a));
                EXPECT_FALSE(judgeNumber(item, std::to_string(c + 1)));
                texts.insert(item.text);
            }
            // More than 40 distinct texts for each setting.
            EXPECT_GT(texts.size(), 40u);
        }
    }
}

} // namespace
} // namespace pellumo::core
