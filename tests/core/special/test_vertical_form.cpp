// Vertical-form calculations (kind 10): the block layout byte for byte, its alignment over seeded
// runs, whole blocks per row, the row ends, the underlined rendering and the column checks.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/calculation/RunSteps.h"
#include "core/calculation/SheetRecording.h"
#include "core/engine/ColumnArithmetic.h"
#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/HeadlessHost.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/SettingsValidation.h"
#include "core/special/SpecialTypeGenerator.h"
#include "core/special/VerticalDivision.h"
#include "core/special/VerticalForm.h"
#include "core/text/Gbk.h"

using namespace pellumo::core;

namespace {

// Tests vertical-form calculations, formula kind 10, at two levels: the layout functions on fixed
// columns byte for byte, and seeded runs through GenerationRun on a headless host whose worksheet
// is parsed back. The parsing path goes from the worksheet text through splitLines to blocks
// separated by empty lines, then to visible rows without underline markers, wordsOf with GBK end
// positions, and parseBlock into columns of numbers and an operator. Tests then evaluate those
// columns with verticalColumnValue or the carry and borrow helpers. VerticalRun keeps one host and
// one request, so generate clears the sheet first and any request field a test sets applies to
// every later call.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// What a reader sees of a row: the markers gone, the space in front of "\ulnone " kept.
std::string visible(const std::string& row) {
    return replaceAll(replaceAll(row, "\\ul ", ""), "\\ulnone ", "");
}

// Each word of a visible row with the GBK byte position just after it.
struct Word {
    std::string text;
    // The GBK byte count of the row up to the word's last byte, so a right-aligned number ends
    // exactly at a multiple of the column width.
    int end;
};
std::vector<Word> wordsOf(const std::string& row) {
    std::vector<Word> words;
    std::istringstream in(row);
    std::string word;
    std::size_t from = 0;
    while (in >> word) {
        // Searching from the previous word's end keeps repeated words, such as two "－", at their
        // own positions.
        const std::size_t at = row.find(word, from);
        from = at + word.size();
        // Measured in GBK, so each full-width operator counts as two bytes, as it does in the
        // layout.
        words.push_back({word, gbkLength(row.substr(0, from))});
    }
    return words;
}

// Digits and dots only; operators and division words such as "5)17" are not numbers.
bool isNumber(const std::string& word) {
    return word.find_first_not_of("0123456789.") == std::string::npos;
}

// The columns of one block: the numbers from top to bottom and the operator.
struct ParsedColumn {
    std::vector<double> numbers;
    std::string op;
};
// Words are dealt to columns left to right with one counter per row; a number or a division word
// moves to the next column, while an operator stays in the current one, so "＋ 48" puts the
// operator and 48 in the same column. The first row creates the columns.
std::vector<ParsedColumn> parseBlock(const std::vector<std::string>& rows) {
    std::vector<ParsedColumn> columns;
    for (const std::string& row : rows) {
        std::size_t c = 0;
        for (const Word& w : wordsOf(visible(row))) {
            if (c == columns.size())
                columns.emplace_back();
            // A division word "5)17" fills its column at once, dividend first, then the divisor
            // read from the digits before the bracket.
            if (const auto bracket = w.text.find(')'); bracket != std::string::npos) {
                // A vertical division: divisor, bracket, dividend.
                columns[c].op = "÷";
                columns[c].numbers = {ExpressionEvaluator::leadingNumber(w.text.substr(bracket + 1)),
                                      ExpressionEvaluator::leadingNumber(w.text)};
                ++c;
            } else if (isNumber(w.text)) {
                columns[c++].numbers.push_back(ExpressionEvaluator::leadingNumber(w.text));
            } else {
                // An operator word does not advance the counter, so the number after it lands in
                // the operator's column.
                columns[c].op = w.text;
            }
        }
    }
    return columns;
}

struct VerticalRun {
    VerticalRun() {
        request.formulaKind = 10;
        request.operandMinimum = 0;
        request.operandMaximum = 100;
        request.exerciseCount = 12;
        request.exercisesPerRow = 3;
        // A large attempt limit makes a run that cannot finish end as a failed check rather than
        // hang.
        request.maxAttempts = 100000;
        request.choices.spacingIndex = 1;  // "4字符间隔"
        request.choices.blankLineMode = 6; // "不空行"
    }
    std::string generate(std::uint64_t seed = 1) {
        RandomSource rng(seed);
        // Clearing the sheet first lets one VerticalRun generate again without earlier blocks
        // remaining.
        host.state().clearSheet();
        GenerationRun run(host, rng);
        run.setStallLimit(0);
        const RunSummary done = run.run(request);
        last = done.lastText;
        accepted = done.made;
        // Returns the whole worksheet, markers included.
        return host.state().worksheet.text();
    }
    // The blocks of the worksheet, each as its rows (operand rows, then the operator row).
    std::vector<std::vector<std::string>> blocks() {
        // Starts with one open block; an empty line closes the block only if it has rows, so
        // several blank lines never make an empty block, and the open block left at the end is
        // dropped. "a\r\nb\r\n\r\nc\r\n" gives {{a,b},{c}}.
        std::vector<std::vector<std::string>> result(1);
        for (const std::string& line : splitLines(host.state().worksheet.text())) {
            if (line.empty()) {
                if (!result.back().empty())
                    result.emplace_back();
            } else {
                result.back().push_back(line);
            }
        }
        if (result.back().empty())
            result.pop_back();
        return result;
    }

    HeadlessHost host;
    SpecialTypeRequest request;
    std::string last;
    int accepted = 0;
};

// The full-width operator signs that the blocks use.
const std::string kPlus = "＋";
const std::string kMinus = "－";
const std::string kTimes = "×";

} // namespace

TEST(VerticalLayout, workedExampleByteForByte) {
    // For an operand maximum of 100 with spacing choice 1, each column field is 10 bytes.
    EXPECT_EQ(verticalColumnWidth(100, 1), 10);
    const std::vector<VerticalColumn> columns{{{37}, kPlus, 48}, {{512}, kMinus, 9}};
    // Operands are right-aligned in 10-byte fields: 8 spaces before 37 and 7 before 512. In the
    // operator row "＋ 48" is 5 bytes, so 5 spaces go before it, and the underlined space after 48
    // counts toward the next field: 1 + 5 spaces + "－ 9" make 48 end at 10 and 9 end at 20.
    const std::string expected = std::string(8, ' ') + "37" + std::string(7, ' ') + "512\r\n" + " " +
                                 std::string(4, ' ') + "\\ul ＋ 48 \\ulnone " + std::string(5, ' ') +
                                 "\\ul － 9 \\ulnone \r\n";
    EXPECT_EQ(layoutVerticalBlock(columns, 10), expected);
}

TEST(VerticalLayout, overlongNumbersGetNoPaddingAndPushTheirRow) {
    const std::vector<VerticalColumn> columns{{{1234567.25}, kPlus, 123.5}, {{512}, kTimes, 9}};
    // 10 bytes in a field of 6, then the next field as usual; "＋ 123.5" is 8 bytes, above W - 4.
    const std::string expected =
        "1234567.25   512\r\n \\ul ＋ 123.5 \\ulnone " + std::string(1, ' ') + "\\ul × 9 \\ulnone \r\n";
    // After the overlong first field, 512 gets the usual 6 − 3 = 3 spaces. In the operator row, "×
    // 9" is 4 bytes, so one space goes before it once the underlined space after 123.5 is counted.
    EXPECT_EQ(layoutVerticalBlock(columns, 6), expected);
}

TEST(VerticalLayout, underlineRunsFromOperatorToTheSpaceAfterTheNumber) {
    OutputFont font;
    font.size = 14;
    // A block of one column, rendered to RTF with a 14-point font.
    const std::string rtf = renderUnderline(layoutVerticalBlock({{{37}, kPlus, 48}}, 10), font);
    // ＋ is A3 AB in code page 936; the space before \ulnone stays an escaped space inside.
    EXPECT_NE(rtf.find("\\'20\\'20\\'20\\'20\\ul \\'A3\\'AB\\'20\\'34\\'38\\'20\\ulnone \\par\r\n"),
              std::string::npos)
        << rtf;
    EXPECT_EQ(rtf.find("\\'5C"), std::string::npos); // no marker left as text
}

TEST(VerticalLayout, columnValueChainsTheOperator) {
    // The first operands chain with the operator and then the last: 37 + 48 + 9 = 94, 512 − 48 − 9
    // = 455, 2 × 3 × 4 = 24.
    EXPECT_DOUBLE_EQ(verticalColumnValue({{37, 48}, kPlus, 9}), 94);
    EXPECT_DOUBLE_EQ(verticalColumnValue({{512, 48}, kMinus, 9}), 455);
    EXPECT_DOUBLE_EQ(verticalColumnValue({{2, 3}, kTimes, 4}), 24);
}

// A test name, the four operation flags and the operator signs that must appear.
struct OperatorCase {
    const char* name;
    bool add, sub, mul, div;
    std::vector<std::string> expected;
};

class VerticalOperators : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(VerticalOperators, onlyTheCheckedOperatorsAppear) {
    const OperatorCase c = GetParam();
    VerticalRun r;
    r.request.addition = c.add;
    r.request.subtraction = c.sub;
    r.request.multiplication = c.mul;
    r.request.division = c.div;
    r.request.exerciseCount = 60;
    r.request.exercisesPerRow = 4;
    // Sixty exercises give enough columns that each checked operator turns up; the set must equal
    // the expected signs exactly, with no others.
    r.generate(3);
    std::set<std::string> seen;
    for (const auto& block : r.blocks())
        for (const ParsedColumn& column : parseBlock(block))
            seen.insert(column.op);
    EXPECT_EQ(seen, std::set<std::string>(c.expected.begin(), c.expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Flags, VerticalOperators,
                         ::testing::Values(OperatorCase{"onlyTimes", false, false, true, false, {kTimes}},
                                           OperatorCase{
                                               "all", true, true, true, true, {kPlus, kMinus, kTimes, "÷"}},
                                           OperatorCase{"addSub", true, true, false, false, {kPlus, kMinus}},
                                           OperatorCase{"onlyDivision", false, false, false, true, {"÷"}},
                                           // Only the training ground can ask for none: the blocks add.
                                           OperatorCase{"none", false, false, false, false, {kPlus}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Step count, columns per row, decimal places and operand maximum of one run.
struct ShapeCase {
    int steps;
    int perRow;
    int places;
    int maximum;
};

class VerticalShape : public ::testing::TestWithParam<ShapeCase> {};

// Every block: step-count operand rows and one operator row, k columns each, and every number
// ending at the end of its field in the visible text (markers removed), decimals included.
TEST_P(VerticalShape, blocksHaveTheirRowsAndAlignedColumns) {
    const ShapeCase c = GetParam();
    VerticalRun r;
    r.request.stepCount = c.steps;
    r.request.exercisesPerRow = c.perRow;
    r.request.decimalPlaces = c.places;
    r.request.operandMaximum = c.maximum;
    r.request.addition = r.request.subtraction = r.request.multiplication = true;
    r.request.exerciseCount = 40;
    r.generate(11);
    // The spacing list's width, widened where the longest number would touch its neighbour.
    const int width = std::max(verticalColumnWidth(c.maximum, 1), verticalMinimumWidth(c.maximum, c.places));
    const auto blocks = r.blocks();
    // Forty exercises are written as whole blocks, so the block count rounds up: 40 at 3 per row
    // gives 14.
    ASSERT_EQ(static_cast<int>(blocks.size()), (40 + c.perRow - 1) / c.perRow);
    for (const auto& block : blocks) {
        // A block has one row for each step plus the operator row; one step gives two rows.
        ASSERT_EQ(static_cast<int>(block.size()), c.steps + 1);
        for (std::size_t row = 0; row < block.size(); ++row) {
            const bool operatorRow = row + 1 == block.size();
            const std::string seen = visible(block[row]);
            SCOPED_TRACE(seen);
            std::vector<Word> numbers;
            int operators = 0;
            for (const Word& w : wordsOf(seen))
                isNumber(w.text) ? numbers.push_back(w) : void(++operators);
            ASSERT_EQ(static_cast<int>(numbers.size()), c.perRow);
            // Every number after the first carries its column's operator.
            ASSERT_EQ(operators, row == 0 ? 0 : c.perRow);
            (void)operatorRow;
            for (int col = 0; col < c.perRow; ++col) {
                // Each number's last byte sits exactly at the end of its field, width × (column +
                // 1).
                ASSERT_EQ(numbers[col].end, width * (col + 1)) << "column " << col;
                // Columns never run together: two spaces at least before every number, and
                // before every operator ("＋ ") the underlined space that ends the column before
                // it and two more.
                const int before = numbers[col].end - static_cast<int>(numbers[col].text.size()) -
                                   (row > 0 ? 3 : 0) - width * col;
                EXPECT_GE(before, operatorRow ? 3 : 2) << "column " << col;
            }
        }
    }
}

// The cases cover decimal places 0 to 3 and -1, maximums from 9 to 999999999, and one to five
// columns.
INSTANTIATE_TEST_SUITE_P(Shapes, VerticalShape,
                         ::testing::Values(ShapeCase{1, 3, 0, 100}, ShapeCase{2, 3, 0, 100},
                                           ShapeCase{3, 5, 0, 10000}, ShapeCase{1, 4, 2, 100},
                                           ShapeCase{2, 2, 1, 10}, ShapeCase{1, 1, 0, 999999999},
                                           ShapeCase{1, 4, 3, 9}, ShapeCase{1, 3, -1, 20}));

TEST(VerticalRunRows, tenAtThreePerRowGiveFourBlocksAndTheLastBlockIsReturned) {
    VerticalRun r;
    r.request.exerciseCount = 10;
    r.request.exercisesPerRow = 3;
    r.host.renderOnShow = true;
    const std::string sheet = r.generate(5);
    // Ten were asked for at three per row, yet twelve are accepted: the run completes the last
    // block.
    EXPECT_EQ(r.accepted, 12);
    ASSERT_EQ(r.blocks().size(), 4u);
    // Each block: its rows, the operator row's "\r\n", then the row end's "\r\n".
    ASSERT_GE(sheet.size(), r.last.size() + 2);
    // The sheet ends with the last block, then one more CRLF for the row end.
    EXPECT_EQ(sheet.substr(sheet.size() - r.last.size() - 2), r.last + "\r\n");
    // The returned text keeps the underline markers.
    EXPECT_NE(r.last.find("\\ul "), std::string::npos);
    // With renderOnShow, the host keeps the RTF of the whole sheet in the output font; the last
    // render must match the finished sheet.
    EXPECT_EQ(r.host.shownRtf, renderUnderline(sheet, r.host.state().outputFont));
    // One show per block: four blocks, four shows.
    EXPECT_EQ(r.host.showCalls, 4);
    EXPECT_EQ(r.host.status, "出题完成");
}

class VerticalBlankLines : public ::testing::TestWithParam<int> {};

TEST_P(VerticalBlankLines, everyBlockIsFollowedByAnEmptyLineAndTheChosenBlankLines) {
    VerticalRun r;
    r.request.choices.blankLineMode = GetParam();
    r.request.stepCount = 2;
    r.request.exerciseCount = 9;
    const std::string sheet = r.generate(8);
    // What must follow each block's last row: that row's CRLF, then the row end for the mode.
    const std::string end = "\r\n" + rowEndText(GetParam());
    std::size_t from = 0;
    // Blocks are three rows: find each one's operator row end and what follows it.
    for (int b = 0; b < 3; ++b) {
        std::size_t at = from;
        for (int row = 0; row < 3; ++row)
            at = sheet.find("\r\n", at) + 2;
        ASSERT_EQ(sheet.compare(at - 2, end.size(), end), 0) << b;
        // The next block starts right after the row end text.
        from = at - 2 + end.size();
    }
    // Nothing may follow the third block's row end.
    EXPECT_EQ(from, sheet.size());
}

// Mode 6 is no blank line; modes 2, 3, 5 and 0 add to it.
INSTANTIATE_TEST_SUITE_P(Modes, VerticalBlankLines, ::testing::Values(6, 2, 3, 5, 0));

// A test name, the operations and the result range of one run.
struct ColumnCheckCase {
    const char* name;
    bool add, sub, mul;
    int resultMinimum;
    int resultMaximum;
};

class VerticalColumnCheck : public ::testing::TestWithParam<ColumnCheckCase> {};

// With the result range on, every column's value lies strictly inside it; with it off, no column
// asks for a value below zero.
TEST_P(VerticalColumnCheck, everyColumnValueIsFitForThePupil) {
    const ColumnCheckCase c = GetParam();
    VerticalRun r;
    r.request.addition = c.add;
    r.request.subtraction = c.sub;
    r.request.multiplication = c.mul;
    r.request.resultMinimum = c.resultMinimum;
    r.request.resultMaximum = c.resultMaximum;
    r.request.stepCount = 2;
    r.request.exerciseCount = 40;
    r.request.exercisesPerRow = 4;
    r.generate(21);
    ASSERT_EQ(r.accepted, 40);
    for (const auto& block : r.blocks()) {
        for (const ParsedColumn& column : parseBlock(block)) {
            // Two steps give three numbers per column.
            ASSERT_EQ(column.numbers.size(), 3u);
            // The parsed numbers are rebuilt into a column of two leading operands and a last one
            // so verticalColumnValue can compute it.
            VerticalColumn v{{column.numbers[0], column.numbers[1]}, column.op, column.numbers[2]};
            const double value = verticalColumnValue(v);
            // A maximum above 0 turns on the strict range, as in the frame's result check;
            // otherwise each value must only be zero or more.
            if (c.resultMaximum > 0) {
                ASSERT_GT(value, c.resultMinimum);
                ASSERT_LT(value, c.resultMaximum);
            } else {
                ASSERT_GE(value, 0);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, VerticalColumnCheck,
                         ::testing::Values(ColumnCheckCase{"subtractionOnly", false, true, false, 0, 0},
                                           ColumnCheckCase{"allInRange", true, true, true, 0, 100},
                                           ColumnCheckCase{"multiplicationInRange", false, false, true, 10,
                                                           1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VerticalRefusalDirect, noOperationAtAllIsRefusedWithTheVerticalFormMessage) {
    GenerationSettings settings;
    settings.formulaKind = 10;
    settings.addition = false;
    // Only addition is turned off here; the refusal's message is expected to name the vertical
    // form.
    const auto refusal = checkVerticalFormOperations(settings);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->message.find("竖式"), std::string::npos);
}

TEST(VerticalRunRows, impossibleRangeNeverHangsAndTheStopEndsTheRun) {
    VerticalRun r;
    r.request.resultMinimum = 5000; // two numbers below 100 never add up to this
    r.request.resultMaximum = 6000;
    // The hook sets the finished flag on the third heartbeat, the only way a run that can accept
    // nothing ends.
    r.host.onHeartbeat = [](HeadlessHost& h) {
        if (h.heartbeats == 3)
            h.state().flags.generationFinished = true;
    };
    r.generate(2);
    EXPECT_EQ(r.accepted, 0);
    // Exactly three heartbeats show the run ends at the heartbeat that set the flag.
    EXPECT_EQ(r.host.heartbeats, 3);
    EXPECT_TRUE(r.host.state().worksheet.isEmpty());
}

TEST(VerticalRunRows, stopKeepsTheBlocksSoFar) {
    VerticalRun r;
    r.request.exerciseCount = 90;
    r.host.onHeartbeat = [](HeadlessHost& h) {
        // The finished flag is set on the first heartbeat.
        if (h.heartbeats == 1)
            h.state().flags.generationFinished = true;
    };
    r.generate(4);
    // The stop arrives after the first block; the attempt under way still ends with its block.
    EXPECT_EQ(r.accepted, 6);
    EXPECT_EQ(r.blocks().size(), 2u);
    EXPECT_EQ(r.host.caption, "生成");
}

// A test name, the kind, the operation flags, the problem class and whether a refusal is expected.
struct RefusalCase {
    const char* name;
    int kind;
    bool add, sub, mul, div;
    ProblemClass problemClass;
    bool refused;
};

class VerticalRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Division alone makes vertical divisions, so only a vertical form without any operation, which the
// operation check refuses first, is left to refuse.
TEST_P(VerticalRefusal, divisionAloneIsAcceptedNowThatVerticalDivisionExists) {
    const RefusalCase c = GetParam();
    GenerationSettings settings;
    settings.problemClass = c.problemClass;
    settings.formulaKind = c.kind;
    settings.addition = c.add;
    settings.subtraction = c.sub;
    settings.multiplication = c.mul;
    settings.division = c.div;
    // checkOperationChosen refuses with a message box titled "重要提示"; no case listed here expects
    // that.
    const auto refusal = checkOperationChosen(settings);
    ASSERT_EQ(refusal.has_value(), c.refused);
    if (c.refused) {
        EXPECT_EQ(refusal->title, "重要提示");
        EXPECT_NE(refusal->message.find("竖式"), std::string::npos);
        EXPECT_EQ(refusal->presentation, RefusalPresentation::MessageBox);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, VerticalRefusal,
    ::testing::Values(
        RefusalCase{"divisionOnly", 10, false, false, false, true, ProblemClass::Computation, false},
        RefusalCase{"timesAndDivision", 10, false, false, true, true, ProblemClass::Computation, false},
        RefusalCase{"subtraction", 10, false, true, false, false, ProblemClass::Computation, false},
        RefusalCase{"otherKind", 0, false, false, false, true, ProblemClass::Computation, false},
        RefusalCase{"wordProblems", 10, false, false, false, true, ProblemClass::WordProblems, false}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Chains and vertical division ---------------------------------------------------------------

TEST(VerticalLayout, middleNumbersOfAChainCarryTheOperator) {
    // 45 − 14 − 22: the second row reads "－ 14", so the chain is not 45 / 14 / −22.
    const std::vector<VerticalColumn> columns{{{45, 14}, kMinus, 22}};
    // The middle operand carries the operator and is right-aligned like the rest: 5 spaces + "－
    // 14" = 10 bytes.
    const std::string expected = std::string(8, ' ') + "45\r\n" + std::string(5, ' ') + "－ 14\r\n" + " " +
                                 std::string(4, ' ') + "\\ul － 22 \\ulnone \r\n";
    EXPECT_EQ(layoutVerticalBlock(columns, 10), expected);
    // The worksheet item joins the numbers with the operator and adds "=", with 45 − 14 − 22 = 9
    // as its answer.
    const SheetItem item = verticalColumnItem({45, 14, 22}, kMinus, 9);
    EXPECT_EQ(item.text, "45－14－22=");
    EXPECT_EQ(item.operands, (std::vector<std::string>{"45", "14", "22"}));
    EXPECT_EQ(item.operators, (std::vector<std::string>{kMinus, kMinus}));
    EXPECT_EQ(item.answer, "9");
}

TEST(VerticalDivisionLayout, bracketAndDividendRightAlignedWithTheLineAbove) {
    // Dividend 17, divisor 5, quotient 3 and remainder 2, as the answer "3……2" below confirms.
    const VerticalDivisionExercise e{17, 5, 3, 2};
    const VerticalDivisionLines sheet = layoutVerticalDivision(e, 10);
    // "5)17" fills the 10-byte field after 6 spaces; the quotient line underlines 3 spaces over
    // ")17" and reaches the same end, 7 + 3 = 10.
    EXPECT_EQ(sheet.quotientLine, std::string(7, ' ') + "\\ul " + std::string(3, ' ') + "\\ulnone ");
    EXPECT_EQ(sheet.dividendLine, std::string(6, ' ') + "5)17");
    // The key writes the quotient on the line, its last digit over the dividend's last digit.
    const VerticalDivisionLines key = layoutVerticalDivision({1728, 12, 144, 0}, 12, true);
    EXPECT_EQ(visible(key.quotientLine), std::string(9, ' ') + "144");
    EXPECT_EQ(visible(key.dividendLine), std::string(5, ' ') + "12)1728");
    // A remainder follows the quotient after "……"; a zero remainder leaves the quotient alone.
    EXPECT_EQ(verticalDivisionAnswer(e), "3……2");
    EXPECT_EQ(verticalDivisionAnswer({1728, 12, 144, 0}), "144");
}

// A test name, the division mode and the dividend range.
struct DivisionCase {
    const char* name;
    int mode;
    int minimum, maximum;
};

class VerticalDivisionRun : public ::testing::TestWithParam<DivisionCase> {};

// Every division block: a quotient line of underlined spaces over each bracket and dividend, the
// dividend lines right-aligned in their fields, and items whose numbers satisfy
// dividend = quotient × divisor + remainder with 0 ≤ remainder < divisor by the mode.
TEST_P(VerticalDivisionRun, blocksAreRightAlignedAndAnswersHold) {
    const DivisionCase c = GetParam();
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        VerticalRun r;
        r.request.addition = false;
        r.request.division = true;
        r.request.divisionMode = c.mode;
        r.request.operandMinimum = c.minimum;
        r.request.operandMaximum = c.maximum;
        r.request.exerciseCount = 24;
        r.request.exercisesPerRow = 4;
        RandomSource rng(seed);
        r.host.state().clearSheet();
        // The run goes straight through GenerationRun with a fresh generator per seed and must
        // make all 24 exercises.
        ASSERT_EQ(GenerationRun(r.host, rng).run(r.request).made, 24);
        // The field width depends only on the maximum, here with spacing choice 1.
        const int width = verticalColumnWidth(c.maximum, 1);
        for (const auto& block : r.blocks()) {
            // A division block has two rows: the quotient line and the dividend line.
            ASSERT_EQ(block.size(), 2u);
            // The quotient line spans the four fields exactly.
            EXPECT_EQ(gbkLength(visible(block[0])), 4 * width);
            const auto words = wordsOf(visible(block[1]));
            ASSERT_EQ(words.size(), 4u);
            for (std::size_t col = 0; col < 4; ++col)
                EXPECT_EQ(words[col].end, width * static_cast<int>(col + 1)) << block[1];
        }
        ASSERT_EQ(r.host.state().items.size(), 24u);
        for (const SheetItem& item : r.host.state().items) {
            ASSERT_EQ(item.placement, AnswerPlacement::VerticalDivision);
            // A division item keeps the dividend first and the divisor second.
            const long long dividend = std::stoll(item.operands[0]);
            const long long divisor = std::stoll(item.operands[1]);
            const auto mark = item.answer.find("……");
            const long long quotient = std::stoll(item.answer.substr(0, mark));
            // mark + 6 skips "……", two three-byte characters in UTF-8.
            const long long remainder =
                mark == std::string::npos ? 0 : std::stoll(item.answer.substr(mark + 6));
            EXPECT_EQ(dividend, quotient * divisor + remainder) << item.text;
            // In every mode the divisor lies between 2 and 99 and the quotient is at least 1.
            EXPECT_GE(divisor, 2);
            EXPECT_LE(divisor, 99);
            EXPECT_GE(dividend, c.minimum);
            EXPECT_LE(dividend, c.maximum);
            EXPECT_GE(quotient, 1);
            EXPECT_LT(remainder, divisor);
            // Mode 1 allows only exact divisions and mode 2 only divisions with a remainder; mode
            // 0 allows both.
            if (c.mode == 1) {
                EXPECT_EQ(remainder, 0) << item.answer;
            } else if (c.mode == 2) {
                EXPECT_GT(remainder, 0) << item.answer;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, VerticalDivisionRun,
                         ::testing::Values(DivisionCase{"exact", 1, 0, 100},
                                           DivisionCase{"remainder", 2, 0, 100},
                                           DivisionCase{"any", 0, 10, 1000},
                                           DivisionCase{"twoDigitDivisors", 2, 100, 999}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VerticalRunRules, everyStepOfEveryColumnCarriesOrBorrowsAsChosen) {
    // Rule 1 must make every step carry or borrow and rule 2 none, for both addition and
    // subtraction.
    for (int rule : {1, 2}) {
        VerticalRun r;
        r.request.subtraction = true;
        r.request.carryRule = rule;
        r.request.borrowRule = rule;
        r.request.stepCount = 2;
        r.request.exerciseCount = 24;
        r.generate(static_cast<std::uint64_t>(rule));
        ASSERT_EQ(r.accepted, 24);
        for (const auto& block : r.blocks()) {
            for (const ParsedColumn& column : parseBlock(block)) {
                // The column is followed left to right: each next number is checked against the
                // running value, which is then updated.
                double value = column.numbers[0];
                for (std::size_t i = 1; i < column.numbers.size(); ++i) {
                    const double next = column.numbers[i];
                    const bool happens =
                        column.op == kPlus ? additionCarries(value, next) : subtractionBorrows(value, next);
                    EXPECT_EQ(happens, rule == 1) << value << column.op << next;
                    value = column.op == kPlus ? value + next : value - next;
                }
            }
        }
    }
}
