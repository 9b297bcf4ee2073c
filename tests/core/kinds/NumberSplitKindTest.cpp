/*
 * Checks the number-split kind by drawing 10000 items for each setting and reading each one back
 * from its text, then checks the judge on one item. An item takes one of two forms: a split,
 * "W分成A和B" with exactly one part blank, or a join, "A和B组成(  )". The answer fills the blank, so the
 * whole and both parts can be recovered. The test then checks their sum, their bounds, the answer
 * placement and how often each form occurs for the form asked.
 */
#include <gtest/gtest.h>

#include <regex>

#include "KindTestSupport.h"
#include "core/kinds/KindJudge.h"

namespace pellumo::core {
namespace {

struct SplitCase {
    int least;
    int most;
    int form; // 0 分, 1 合, 2 both
};

class NumberSplitKind : public testing::TestWithParam<SplitCase> {};

// Every item read back from its text: the numbers shown and the answer make a whole and its two
// parts, each part at least 1, the whole within the settings, the form as asked.
TEST_P(NumberSplitKind, everyItemIsAWholeAndTwoParts) {
    const SplitCase c = GetParam();
    const Kind& kind = test::kindNamed("number-split");
    const auto items =
        test::drawMany(kind, {{"total-min", c.least}, {"total-max", c.most}, {"form", c.form}}, 10000);
    ASSERT_EQ(items.size(), 10000u);
    // Either part may be the blank "(  )", so each part group accepts digits or the blank; the
    // check below requires exactly one blank.
    const std::regex split(R"((\d+)分成(\d+|\(  \))和(\d+|\(  \)))");
    const std::regex join(R"((\d+)和(\d+)组成\(  \))");
    int splits = 0;
    for (const SheetItem& item : items) {
        std::smatch m;
        const long answer = std::stol(item.answer);
        long whole = 0, first = 0, second = 0;
        if (std::regex_match(item.text, m, split)) {
            ++splits;
            whole = std::stol(m[1]);
            // The blank takes the answer's value: "8分成3和(  )" with answer 5 gives whole 8, first
            // 3, second 5, and 3+5 equals 8.
            first = m[2] == "(  )" ? answer : std::stol(m[2]);
            second = m[3] == "(  )" ? answer : std::stol(m[3]);
            ASSERT_NE(m[2] == "(  )", m[3] == "(  )") << item.text;
        } else {
            ASSERT_TRUE(std::regex_match(item.text, m, join)) << item.text;
            first = std::stol(m[1]);
            second = std::stol(m[2]);
            whole = answer;
        }
        ASSERT_EQ(first + second, whole) << item.text << " " << item.answer;
        ASSERT_GE(first, 1);
        ASSERT_GE(second, 1);
        ASSERT_GE(whole, c.least);
        ASSERT_LE(whole, c.most);
        ASSERT_EQ(item.placement, AnswerPlacement::HiddenNumber);
    }
    if (c.form == 0) {
        EXPECT_EQ(splits, 10000);
    } else if (c.form == 1)
        EXPECT_EQ(splits, 0);
    else {
        // With both forms allowed, about half of 10000 should be splits; the window 3000 to 7000
        // leaves room for chance.
        EXPECT_TRUE(splits > 3000 && splits < 7000) << splits;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, NumberSplitKind,
                         testing::Values(SplitCase{2, 10, 2}, SplitCase{2, 5, 0}, SplitCase{10, 10, 1},
                                         SplitCase{11, 20, 2}, SplitCase{2, 2, 0}));

TEST(NumberSplitJudge, acceptsTheNumberInItsFormsAndRefusesNearMisses) {
    SheetItem item;
    item.formulaKind = test::kindNamed("number-split").id;
    item.placement = AnswerPlacement::HiddenNumber;
    item.text = "8分成3和(  )";
    item.answer = "5";
    for (const char* typed : {"5", "5.0", "05"})
        EXPECT_TRUE(*judgeKindAnswer(item, typed)) << typed;
    // The refusals include the shown part 3, the whole 8, neighbours of 5, two numbers and a
    // Chinese numeral.
    for (const char* typed : {"4", "6", "3", "8", "5 3", "五"})
        EXPECT_FALSE(*judgeKindAnswer(item, typed)) << typed;
}

} // namespace
} // namespace pellumo::core
