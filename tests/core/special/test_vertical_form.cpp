// Vertical-form calculations (kind 10): the block layout byte for byte, its alignment over seeded
// runs, whole blocks per row, the row ends, the underlined rendering and the column checks.

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/NumberHelpers.h"
#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RunSteps.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/SettingsValidation.h"
#include "core/special/SpecialTypeGenerator.h"
#include "core/special/VerticalForm.h"
#include "core/text/Gbk.h"

using namespace pellumo::core;

namespace {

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
    int end;
};
std::vector<Word> wordsOf(const std::string& row) {
    std::vector<Word> words;
    std::istringstream in(row);
    std::string word;
    std::size_t from = 0;
    while (in >> word) {
        const std::size_t at = row.find(word, from);
        from = at + word.size();
        words.push_back({word, gbkLength(row.substr(0, from))});
    }
    return words;
}

bool isNumber(const std::string& word) {
    return word.find_first_not_of("0123456789.") == std::string::npos;
}

// The columns of one block: the numbers from top to bottom and the operator.
struct ParsedColumn {
    std::vector<double> numbers;
    std::string op;
};
std::vector<ParsedColumn> parseBlock(const std::vector<std::string>& rows) {
    std::vector<ParsedColumn> columns;
    for (const std::string& row : rows) {
        std::size_t c = 0;
        for (const Word& w : wordsOf(visible(row))) {
            if (c == columns.size())
                columns.emplace_back();
            if (isNumber(w.text)) {
                columns[c++].numbers.push_back(ExpressionEvaluator::leadingNumber(w.text));
            } else {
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
        request.maxAttempts = 100000;
        host.spacing = 1;    // "4字符间隔"
        host.blankLines = 6; // "不空行"
    }
    std::string generate(std::uint64_t seed = 1) {
        RandomSource rng(seed);
        host.state().worksheet.clear();
        SpecialTypeGenerator generator(host, rng);
        last = generator.generate(request);
        accepted = generator.lastRun().accepted;
        return host.state().worksheet.text();
    }
    // The blocks of the worksheet, each as its rows (operand rows, then the operator row).
    std::vector<std::vector<std::string>> blocks() {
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

const std::string kPlus = "＋";
const std::string kMinus = "－";
const std::string kTimes = "×";

} // namespace

TEST(VerticalLayout, workedExampleByteForByte) {
    EXPECT_EQ(verticalColumnWidth(100, 1), 10);
    const std::vector<VerticalColumn> columns{{{37}, kPlus, 48}, {{512}, kMinus, 9}};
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
    EXPECT_EQ(layoutVerticalBlock(columns, 6), expected);
}

TEST(VerticalLayout, underlineRunsFromOperatorToTheSpaceAfterTheNumber) {
    OutputFont font;
    font.size = 14;
    const std::string rtf = renderUnderline(layoutVerticalBlock({{{37}, kPlus, 48}}, 10), font);
    // ＋ is A3 AB in code page 936; the space before \ulnone stays an escaped space inside.
    EXPECT_NE(rtf.find("\\'20\\'20\\'20\\'20\\ul \\'A3\\'AB\\'20\\'34\\'38\\'20\\ulnone \\par\r\n"),
              std::string::npos)
        << rtf;
    EXPECT_EQ(rtf.find("\\'5C"), std::string::npos); // no marker left as text
}

TEST(VerticalLayout, columnValueChainsTheOperator) {
    EXPECT_DOUBLE_EQ(verticalColumnValue({{37, 48}, kPlus, 9}), 94);
    EXPECT_DOUBLE_EQ(verticalColumnValue({{512, 48}, kMinus, 9}), 455);
    EXPECT_DOUBLE_EQ(verticalColumnValue({{2, 3}, kTimes, 4}), 24);
}

struct OperatorCase {
    const char* name;
    bool add, sub, mul;
    std::vector<std::string> expected;
};

class VerticalOperators : public ::testing::TestWithParam<OperatorCase> {};

TEST_P(VerticalOperators, onlyTheCheckedOperatorsAppear) {
    const OperatorCase c = GetParam();
    VerticalRun r;
    r.request.addition = c.add;
    r.request.subtraction = c.sub;
    r.request.multiplication = c.mul;
    r.request.division = true; // never read
    r.request.exerciseCount = 60;
    r.request.exercisesPerRow = 4;
    r.generate(3);
    std::set<std::string> seen;
    for (const auto& block : r.blocks())
        for (const ParsedColumn& column : parseBlock(block))
            seen.insert(column.op);
    EXPECT_EQ(seen, std::set<std::string>(c.expected.begin(), c.expected.end()));
}

INSTANTIATE_TEST_SUITE_P(Flags, VerticalOperators,
                         ::testing::Values(OperatorCase{"onlyTimes", false, false, true, {kTimes}},
                                           OperatorCase{"all", true, true, true, {kPlus, kMinus, kTimes}},
                                           OperatorCase{"addSub", true, true, false, {kPlus, kMinus}},
                                           // Only the training ground can ask for none: the blocks add.
                                           OperatorCase{"none", false, false, false, {kPlus}}),
                         [](const auto& info) { return std::string(info.param.name); });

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
    ASSERT_EQ(static_cast<int>(blocks.size()), (40 + c.perRow - 1) / c.perRow);
    for (const auto& block : blocks) {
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
            ASSERT_EQ(operators, operatorRow ? c.perRow : 0);
            for (int col = 0; col < c.perRow; ++col) {
                ASSERT_EQ(numbers[col].end, width * (col + 1)) << "column " << col;
                // Columns never run together: two spaces at least before every number, and
                // before every operator ("＋ ") the underlined space that ends the column before
                // it and two more.
                const int before = numbers[col].end - static_cast<int>(numbers[col].text.size()) -
                                   (operatorRow ? 3 : 0) - width * col;
                EXPECT_GE(before, operatorRow ? 3 : 2) << "column " << col;
            }
        }
    }
}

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
    EXPECT_EQ(r.accepted, 12);
    ASSERT_EQ(r.blocks().size(), 4u);
    // Each block: its rows, the operator row's "\r\n", then the row end's "\r\n".
    ASSERT_GE(sheet.size(), r.last.size() + 2);
    EXPECT_EQ(sheet.substr(sheet.size() - r.last.size() - 2), r.last + "\r\n");
    EXPECT_NE(r.last.find("\\ul "), std::string::npos);
    EXPECT_EQ(r.host.shownRtf, renderUnderline(sheet, r.host.state().outputFont));
    EXPECT_EQ(r.host.showCalls, 4);
    EXPECT_EQ(r.host.status, "出题完成");
}

class VerticalBlankLines : public ::testing::TestWithParam<int> {};

TEST_P(VerticalBlankLines, everyBlockIsFollowedByAnEmptyLineAndTheChosenBlankLines) {
    VerticalRun r;
    r.host.blankLines = GetParam();
    r.request.stepCount = 2;
    r.request.exerciseCount = 9;
    const std::string sheet = r.generate(8);
    const std::string end = "\r\n" + rowEndText(GetParam());
    std::size_t from = 0;
    // Blocks are three rows: find each one's operator row end and what follows it.
    for (int b = 0; b < 3; ++b) {
        std::size_t at = from;
        for (int row = 0; row < 3; ++row)
            at = sheet.find("\r\n", at) + 2;
        ASSERT_EQ(sheet.compare(at - 2, end.size(), end), 0) << b;
        from = at - 2 + end.size();
    }
    EXPECT_EQ(from, sheet.size());
}

INSTANTIATE_TEST_SUITE_P(Modes, VerticalBlankLines, ::testing::Values(6, 2, 3, 5, 0));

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
            ASSERT_EQ(column.numbers.size(), 3u);
            VerticalColumn v{{column.numbers[0], column.numbers[1]}, column.op, column.numbers[2]};
            const double value = verticalColumnValue(v);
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

TEST(VerticalRunRows, impossibleRangeNeverHangsAndTheStopEndsTheRun) {
    VerticalRun r;
    r.request.resultMinimum = 5000; // two numbers below 100 never add up to this
    r.request.resultMaximum = 6000;
    r.host.onProcessEvents = [](HeadlessHost& h) {
        if (h.processEventsCalls == 3)
            h.state().flags.generationFinished = true;
    };
    r.generate(2);
    EXPECT_EQ(r.accepted, 0);
    EXPECT_EQ(r.host.processEventsCalls, 3);
    EXPECT_TRUE(r.host.state().worksheet.isEmpty());
}

TEST(VerticalRunRows, stopKeepsTheBlocksSoFar) {
    VerticalRun r;
    r.request.exerciseCount = 90;
    r.host.onProcessEvents = [](HeadlessHost& h) {
        if (h.processEventsCalls == 1)
            h.state().flags.generationFinished = true;
    };
    r.generate(4);
    // The stop arrives after the first block; the attempt under way still ends with its block.
    EXPECT_EQ(r.accepted, 6);
    EXPECT_EQ(r.blocks().size(), 2u);
    EXPECT_EQ(r.host.caption, "生成");
}

struct RefusalCase {
    const char* name;
    int kind;
    bool add, sub, mul, div;
    ProblemClass problemClass;
    bool refused;
};

class VerticalRefusal : public ::testing::TestWithParam<RefusalCase> {};

// The generate command's operation check also refuses a vertical form that could build no block.
TEST_P(VerticalRefusal, divisionAloneIsRefusedForTheVerticalFormOnly) {
    const RefusalCase c = GetParam();
    GenerationSettings settings;
    settings.problemClass = c.problemClass;
    settings.formulaKind = c.kind;
    settings.addition = c.add;
    settings.subtraction = c.sub;
    settings.multiplication = c.mul;
    settings.division = c.div;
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
        RefusalCase{"divisionOnly", 10, false, false, false, true, ProblemClass::Computation, true},
        RefusalCase{"timesAndDivision", 10, false, false, true, true, ProblemClass::Computation, false},
        RefusalCase{"subtraction", 10, false, true, false, false, ProblemClass::Computation, false},
        RefusalCase{"otherKind", 0, false, false, false, true, ProblemClass::Computation, false},
        RefusalCase{"wordProblems", 10, false, false, false, true, ProblemClass::WordProblems, false}),
    [](const auto& info) { return std::string(info.param.name); });
