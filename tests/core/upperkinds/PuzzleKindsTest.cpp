#include <gtest/gtest.h>

#include <set>

#include "KindTestSupport.h"
#include "core/upperkinds/KindAnswers.h"
#include "core/upperkinds/PuzzleKinds.h"

namespace pellumo::core {
namespace {

using testing::between;
using testing::drawMany;

const std::string kBox = kMissingDigit;
const char* const kSigns[] = {"＋", "－", "×"};

std::int64_t apply(int operation, std::int64_t a, std::int64_t b) {
    return operation == 0 ? a + b : operation == 1 ? a - b : a * b;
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
                ASSERT_TRUE(operation == 3 ? op >= 0 : op == operation) << item.text;
                // Every filling of the boxes tried here; exactly the recorded one holds.
                std::string pattern = item.text;
                int boxes = 0;
                for (auto at = pattern.find(kBox); at != std::string::npos; at = pattern.find(kBox)) {
                    pattern.replace(at, kBox.size(), "?");
                    ++boxes;
                }
                ASSERT_EQ(boxes, hidden) << item.text;
                std::vector<std::string> solutions;
                int total = 1;
                for (int k = 0; k < boxes; ++k)
                    total *= 10;
                for (int code = 0; code < total; ++code) {
                    std::string filled = pattern, digits;
                    int rest = code;
                    for (auto at = filled.find('?'); at != std::string::npos; at = filled.find('?')) {
                        filled[at] = static_cast<char>('0' + rest % 10);
                        digits += (digits.empty() ? "" : " ") + std::string(1, filled[at]);
                        rest /= 10;
                    }
                    const std::string a = between(filled, "", kSigns[op]),
                                      b = between(filled, kSigns[op], "="), c = between(filled, "=", "");
                    if ((a.size() > 1 && a[0] == '0') || (b.size() > 1 && b[0] == '0') ||
                        (c.size() > 1 && c[0] == '0'))
                        continue;
                    if (apply(op, std::stoll(a), std::stoll(b)) == std::stoll(c))
                        solutions.push_back(digits);
                }
                ASSERT_EQ(solutions, std::vector<std::string>{item.answer}) << item.text;
                EXPECT_TRUE(judgeNumberList(item, item.answer));
                std::string wrong = item.answer;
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
                ASSERT_EQ(between(check, "=", ""), std::to_string(a));
                EXPECT_FALSE(judgeNumber(item, std::to_string(c + 1)));
                texts.insert(item.text);
            }
            EXPECT_GT(texts.size(), 40u);
        }
    }
}

} // namespace
} // namespace pellumo::core
