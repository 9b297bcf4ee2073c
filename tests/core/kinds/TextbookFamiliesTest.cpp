// The textbook's families the catalog's kinds gained: 估算 of a three-digit number times or divided
// by a two-digit one (to the highest place or to whole tens), 单位换算 with decimals and of mass
// alone, and 凑十法/破十法 as a branching diagram. Every item read back from its text by hand,
// its answer recomputed here with exact arithmetic, the settings' constraints, a sheet's worth
// without repeats, and the judge's accepted forms and near misses.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "KindTestSupport.h"
#include "core/engine/Fraction.h"
#include "core/kinds/KindJudge.h"
#include "core/kinds/KindPresets.h"
#include "core/kinds/KindRun.h"
#include "core/sheet/SplitDiagram.h"
#include "core/text/Gbk.h"

namespace pellumo::core {
namespace {

using test::drawMany;
using test::expectJudged;
using test::kindNamed;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "3.05" as 305/100, read apart from the kinds' own parsing; a decimal with at most two places
// and no zero at its end.
Fraction decimalValue(const std::string& text) {
    const auto point = text.find('.');
    if (point == std::string::npos)
        return Fraction(std::stoll(text));
    const std::string places = text.substr(point + 1);
    EXPECT_TRUE(!places.empty() && places.size() <= 2 && places.back() != '0') << text;
    std::int64_t denominator = 1;
    for (std::size_t i = 0; i < places.size(); ++i)
        denominator *= 10;
    return Fraction(std::stoll(text.substr(0, point) + places), denominator);
}

long long roundHalfUp(long long number, long long unit) {
    return (number + unit / 2) / unit * unit;
}

// A sheet of `count` exercises of the settings completes, every exercise different.
void expectFullSheet(const Kind& kind, const KindValues& values, std::size_t count = 40) {
    RandomSource rng(11);
    const KindRunResult run = drawKindItems(kind, values, static_cast<int>(count), rng, 20000);
    ASSERT_FALSE(run.stalled);
    std::set<std::string> texts;
    for (const SheetItem& item : run.items)
        texts.insert(item.text);
    EXPECT_EQ(texts.size(), count);
}

// ---- 估算: three-digit × two-digit, three-digit ÷ two-digit

TEST(EstimationKind, twoDigitFactorsAndDivisorsRoundedAsSet) {
    const Kind& kind = kindNamed("estimate");
    const std::string times = "×", divide = "÷", about = "≈";
    for (int operation = 4; operation <= 5; ++operation) {
        for (int rounding = 0; rounding <= 1; ++rounding) {
            const KindValues values{{"operation", operation}, {"rounding", rounding}};
            for (const SheetItem& item : drawMany(kind, values, 1500)) {
                const std::string& sign = operation == 4 ? times : divide;
                const auto at = item.text.find(sign);
                ASSERT_NE(at, std::string::npos) << item.text;
                ASSERT_TRUE(item.text.ends_with(about)) << item.text;
                const long long a = std::stoll(item.text.substr(0, at));
                const std::string second = item.text.substr(at + sign.size());
                const long long b = std::stoll(second.substr(0, second.size() - about.size()));
                ASSERT_TRUE(a >= 100 && a <= 999 && b >= 11 && b <= 99) << item.text;
                ASSERT_NE(b % 10, 0) << item.text;
                const long long roundB = roundHalfUp(b, 10);
                long long expected = 0;
                if (operation == 4) {
                    const long long roundA = roundHalfUp(a, rounding == 0 ? 100 : 10);
                    ASSERT_NE(roundA, a) << item.text;
                    ASSERT_LT(roundA, 1000) << item.text;
                    expected = roundA * roundB;
                } else {
                    // The dividend rounds to whole tens that the rounded divisor divides.
                    const long long roundA = roundHalfUp(a, 10);
                    ASSERT_EQ(roundA % roundB, 0) << item.text;
                    expected = roundA / roundB;
                    ASSERT_TRUE(expected >= 2 && expected <= 9) << item.text;
                }
                ASSERT_EQ(item.answer, std::to_string(expected)) << item.text;
                ASSERT_EQ(item.working.back().substr(item.working.back().rfind('=') + 1), item.answer);
            }
            expectFullSheet(kind, values);
        }
    }
    expectJudged("estimate", "298×21≈", "6000", AnswerPlacement::AfterEquals, {"6000", "6000.0", "6000.00"},
                 {"6258", "6300", "600", "60000", "5960"});
    expectJudged("estimate", "183÷31≈", "6", AnswerPlacement::AfterEquals, {"6", "6.0"},
                 {"5.9", "5", "7", "60"});
}

// ---- 单位换算: decimals, and mass alone

// Each unit in the family's smallest unit.
const std::map<std::string, long long> kUnits{
    {"千米", 1000000},   {"米", 1000},      {"分米", 100},     {"厘米", 10},   {"毫米", 1},
    {"元", 100},         {"角", 10},        {"分", 1},         {"日", 86400},  {"时", 3600},
    {"秒", 1},           {"吨", 1000000},   {"千克", 1000},    {"克", 1},      {"平方千米", 10000000000LL},
    {"公顷", 100000000}, {"平方米", 10000}, {"平方分米", 100}, {"平方厘米", 1}};

// "分" is a minute among times and a fen among money: the time family reads it in seconds.
long long unitValue(const std::string& unit, bool time) {
    if (time && unit == "分")
        return 60;
    return kUnits.at(unit);
}

// A side of a conversion as numbers and units: "3米5厘米" gives {3, 米}, {5, 厘米}; "(  )时(  )分"
// gives blanks (empty numbers) with their units.
std::vector<std::pair<std::string, std::string>> quantities(const std::string& side) {
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    while (i < side.size()) {
        std::string number;
        if (side.compare(i, 4, "(  )") == 0) {
            i += 4;
        } else {
            while (i < side.size() && (isDigit(side[i]) || side[i] == '.'))
                number += side[i++];
        }
        std::size_t end = i;
        while (end < side.size() && !isDigit(side[end]) && side.compare(end, 4, "(  )") != 0)
            end += 1;
        out.emplace_back(number, side.substr(i, end - i));
        i = end;
    }
    return out;
}

TEST(UnitConversionKind, decimalsAreExactAndStandOnTheLargerUnit) {
    const Kind& kind = kindNamed("unit-convert");
    for (int family = 0; family <= 9; ++family) {
        for (int form = 0; form <= 4; ++form) {
            const KindValues values{{"family", family}, {"form", form}, {"decimals", 1}};
            int decimals = 0;
            for (const SheetItem& item : drawMany(kind, values, 200)) {
                const auto equals = item.text.find('=');
                const auto given = quantities(item.text.substr(0, equals));
                const auto asked = quantities(item.text.substr(equals + 1));
                const std::vector<std::string> answer = answerParts(item.answer);
                ASSERT_EQ(answer.size(), asked.size()) << item.text;
                bool time = false;
                for (const auto& [number, unit] : given)
                    time = time || unit == "时" || unit == "秒" || unit == "日";
                for (const auto& [number, unit] : asked)
                    time = time || unit == "时" || unit == "秒" || unit == "日";
                Fraction before(0), after(0);
                long long largest = 0;
                std::string decimalUnit;
                for (const auto& [number, unit] : given) {
                    ASSERT_FALSE(number.empty()) << item.text;
                    before = before + decimalValue(number) * Fraction(unitValue(unit, time));
                    largest = std::max(largest, unitValue(unit, time));
                    if (number.find('.') != std::string::npos)
                        decimalUnit = unit;
                }
                for (std::size_t k = 0; k < asked.size(); ++k) {
                    ASSERT_TRUE(asked[k].first.empty()) << item.text;
                    after = after + decimalValue(answer[k]) * Fraction(unitValue(asked[k].second, time));
                    largest = std::max(largest, unitValue(asked[k].second, time));
                    if (answer[k].find('.') != std::string::npos)
                        decimalUnit = asked[k].second;
                }
                ASSERT_EQ(before, after) << item.text << " " << item.answer;
                // A compound quantity's rest stays within what a pupil counts.
                if (given.size() == 2) {
                    ASSERT_LT(std::stoll(given[1].first), 1000) << item.text;
                }
                if (asked.size() == 2) {
                    ASSERT_LT(std::stoll(answer[1]), 1000) << item.text << " " << item.answer;
                }
                // One decimal in the exercise or its answer, and on the larger unit.
                ASSERT_FALSE(decimalUnit.empty()) << item.text << " " << item.answer;
                ASSERT_EQ(unitValue(decimalUnit, time), largest) << item.text;
                ++decimals;
                const std::string units = item.text;
                if (family == 8) {
                    ASSERT_TRUE(units.find("吨") == std::string::npos &&
                                units.find("千克") != std::string::npos)
                        << item.text;
                }
                if (family == 9) {
                    ASSERT_TRUE(units.find("吨") != std::string::npos &&
                                units.find("千克") != std::string::npos)
                        << item.text;
                }
            }
            EXPECT_EQ(decimals, 200) << family << " " << form;
            if (family == 8 || family == 2)
                expectFullSheet(kind, values);
        }
    }
}

TEST(UnitConversionKind, aMassSheetHoldsMassUnitsOnly) {
    const Kind& kind = kindNamed("unit-convert");
    for (int family = 8; family <= 9; ++family) {
        const KindValues values{{"family", family}};
        for (const SheetItem& item : drawMany(kind, values, 300)) {
            const auto equals = item.text.find('=');
            Fraction before(0), after(0);
            for (const auto& [number, unit] : quantities(item.text.substr(0, equals))) {
                ASSERT_TRUE(unit == "克" || unit == "千克" || unit == "吨") << item.text;
                ASSERT_EQ(unit == "克" || unit == "吨", family == 8 ? unit == "克" : unit == "吨")
                    << item.text;
                before = before + decimalValue(number) * Fraction(kUnits.at(unit));
            }
            const auto asked = quantities(item.text.substr(equals + 1));
            const std::vector<std::string> answer = answerParts(item.answer);
            ASSERT_EQ(answer.size(), asked.size());
            for (std::size_t k = 0; k < asked.size(); ++k)
                after = after + decimalValue(answer[k]) * Fraction(kUnits.at(asked[k].second));
            ASSERT_EQ(before, after) << item.text << " " << item.answer;
        }
        expectFullSheet(kind, values);
    }
}

TEST(UnitConversionKind, judgeTakesEqualDecimalsOfTheUnitAsked) {
    struct Case {
        const char* text;
        const char* answer;
        AnswerPlacement placement;
        std::vector<const char*> accepted;
        std::vector<const char*> refused;
    };
    const std::vector<Case> cases{
        {"250克=(  )千克",
         "0.25",
         AnswerPlacement::HiddenNumber,
         {"0.25", "0.250", "1/4", "0.25千克", ".25"},
         {"0.025", "2.5", "250", "0.25克", "0.26"}},
        {"3.5米=(  )厘米",
         "350",
         AnswerPlacement::HiddenNumber,
         {"350", "350厘米"},
         {"35", "3500", "350毫米"}},
        {"1.2时=(  )分", "72", AnswerPlacement::HiddenNumber, {"72", "72分"}, {"1.2", "120", "72秒"}},
        {"3米5厘米=(  )米",
         "3.05",
         AnswerPlacement::HiddenNumber,
         {"3.05", "3.050"},
         {"3.5", "305", "3.05厘米"}},
        {"1.5时=(  )时(  )分", "1 30", AnswerPlacement::Blanks, {"1 30", "1时30分"}, {"1 50", "1.5", "30 1"}},
    };
    for (const Case& c : cases)
        expectJudged("unit-convert", c.text, c.answer, c.placement, c.accepted, c.refused);
}

// ---- 凑十法/破十法 as a branching diagram

// Each "(  )" of `blank` replaced in turn by the numbers of `filled` at the same place: the sheet's
// line is the key's line with blanks.
bool blanksOf(std::string blank, const std::string& filled) {
    std::size_t b = 0, f = 0;
    while (b < blank.size() && f < filled.size()) {
        if (blank.compare(b, 4, "(  )") == 0) {
            if (!isDigit(filled[f]))
                return false;
            while (f < filled.size() && isDigit(filled[f]))
                ++f;
            b += 4;
        } else if (blank[b++] != filled[f++]) {
            return false;
        }
    }
    return b == blank.size() && f == filled.size();
}

TEST(MakeTenKind, theDiagramSplitsTheRightNumberAndItsWorkingAddsUp) {
    const Kind& kind = kindNamed("make-ten");
    for (int method = 0; method <= 2; ++method) {
        const KindValues values{{"method", method}, {"diagram", 1}, {"fill-working", 1}};
        for (const SheetItem& item : drawMany(kind, values, 300)) {
            ASSERT_TRUE(item.diagram.shown()) << item.text;
            ASSERT_EQ(item.placement, AnswerPlacement::AfterEquals);
            const bool sum = item.text.find("＋") != std::string::npos;
            ASSERT_EQ(sum, method == 0 || (method == 2 && item.text.find("－") == std::string::npos));
            const std::string sign = sum ? "＋" : "－";
            const auto at = item.text.find(sign);
            const int a = std::stoi(item.text.substr(0, at));
            const int b = std::stoi(item.text.substr(at + sign.size()));
            const int left = std::stoi(item.diagram.parts[0]);
            const int right = std::stoi(item.diagram.parts[1]);
            const std::optional<TextSpan> span = splitNumberSpan(item);
            ASSERT_TRUE(span);
            const int split = std::stoi(item.text.substr(span->start, span->length));
            ASSERT_EQ(left + right, split) << item.text;
            std::vector<std::string> lines;
            if (sum) {
                ASSERT_GT(a + b, 10);
                ASSERT_EQ(split, std::min(a, b)) << item.text; // the smaller addend branches
                const int other = item.diagram.number == 0 ? b : a;
                ASSERT_EQ(other + left, 10) << item.text; // the other is made up to ten
                ASSERT_EQ(item.answer, std::to_string(a + b));
                lines = {std::to_string(other) + "＋" + std::to_string(left) + "=10",
                         "10＋" + std::to_string(right) + "=" + std::to_string(a + b)};
            } else {
                ASSERT_LT(a - 10, b) << item.text; // it borrows
                ASSERT_EQ(item.diagram.number, 0);
                ASSERT_EQ(left, 10);
                ASSERT_EQ(item.answer, std::to_string(a - b));
                lines = {"10－" + std::to_string(b) + "=" + std::to_string(10 - b),
                         std::to_string(10 - b) + "＋" + std::to_string(right) + "=" + std::to_string(a - b)};
            }
            ASSERT_EQ(item.diagram.lines, lines) << item.text;
            ASSERT_EQ(item.diagram.blankLines.size(), lines.size());
            for (std::size_t k = 0; k < lines.size(); ++k)
                ASSERT_TRUE(blanksOf(item.diagram.blankLines[k], lines[k])) << item.diagram.blankLines[k];

            // The text rows: the branches stand under the branching number, the left part ends
            // before the right one starts, and the sheet shows no part.
            for (const bool key : {false, true}) {
                const std::vector<std::string> rows = splitDiagramRows(item, key);
                ASSERT_EQ(rows.size(), 3 + lines.size());
                const std::size_t indent = rows[0].find_first_not_of(' ');
                ASSERT_EQ(rows[0].substr(indent), key ? item.text + item.answer : item.text);
                const int first = static_cast<int>(indent) + gbkLength(item.text.substr(0, span->start));
                const int last = first + static_cast<int>(span->length) - 1;
                const int slash = gbkLength(rows[1].substr(0, rows[1].find("／")));
                ASSERT_TRUE(slash + 1 <= first && last <= slash + 2) << rows[1] << "|" << rows[0];
                const std::string parts = rows[2].substr(rows[2].find_first_not_of(' '));
                ASSERT_EQ(parts, key ? item.diagram.parts[0] + "  " + item.diagram.parts[1] : "(  )  (  )");
                ASSERT_EQ(rows.back().substr(indent), key ? lines.back() : item.diagram.blankLines.back());
            }
        }
        // 36 sums of two one-digit numbers carry past ten, and 36 differences borrow.
        expectFullSheet(kind, values, 30);
    }
    // The pupil's answer is the exercise's: the diagram is worked on the paper.
    expectJudged("make-ten", "9＋4=", "13", AnswerPlacement::AfterEquals, {"13", "13.0"}, {"1 3", "12", "3"});
}

// ---- the presets under 按年级

// Every preset names settings its kind has, within their ranges (a misspelt setting would fall
// back to its default unseen), and a sheet of each new family's preset is drawn with its mark: the
// sign, the unit, or the decimal point in the exercise or its answer.
TEST(KindPresets, valuesAreSettingsOfTheKindAndTheNewFamiliesDraw) {
    for (const KindPreset& preset : kindPresets()) {
        const Kind& kind = kindNamed(std::string(preset.kind));
        for (const auto& [name, value] : preset.values) {
            const auto setting = std::find_if(kind.settings.begin(), kind.settings.end(),
                                              [&name](const KindSetting& s) { return s.name == name; });
            ASSERT_NE(setting, kind.settings.end()) << preset.name << ": " << name;
            EXPECT_TRUE(value >= setting->lowest() && value <= setting->highest()) << preset.name;
        }
    }
    const std::map<std::string, std::string> expected{
        {"一年级上册/20以内的进位加法/凑十法（分支图）", "＋"},
        {"一年级下册/20以内的退位减法/破十法（分支图）", "－"},
        {"二年级下册/克和千克/克和千克的换算", "克"},
        {"三年级上册/测量/吨和千克的换算", "吨"},
        {"四年级上册/三位数乘两位数/三位数乘两位数的估算", "×"},
        {"四年级上册/除数是两位数的除法/三位数除以两位数的估算", "÷"},
        {"四年级下册/小数的意义和性质/小数与单位换算（长度）", "."},
        {"四年级下册/小数的意义和性质/小数与单位换算（质量）", "."},
        {"四年级下册/小数的意义和性质/小数与单位换算（人民币）", "."},
    };
    for (const auto& [path, piece] : expected) {
        const KindPreset* preset = findKindPreset(path);
        ASSERT_TRUE(preset) << path;
        const Kind& kind = kindNamed(std::string(preset->kind));
        RandomSource rng(5);
        const KindRunResult run = drawKindItems(kind, preset->values, 20, rng, 20000);
        ASSERT_EQ(run.items.size(), 20u) << path;
        for (const SheetItem& item : run.items)
            EXPECT_NE((item.text + item.answer).find(piece), std::string::npos) << path << ": " << item.text;
    }
}

} // namespace
} // namespace pellumo::core
