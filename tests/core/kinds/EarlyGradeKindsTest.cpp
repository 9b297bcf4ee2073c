// 凑十法/破十法, 整十数加减, 单位换算 and 读数写数: every item read back from its text and its
// answer recomputed here, the settings' constraints, and the judge's accepted forms and near misses.

#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "KindTestSupport.h"
#include "core/kinds/KindJudge.h"
#include "core/kinds/KindText.h"

namespace pellumo::core {
namespace {

using test::drawMany;
using test::kindNamed;

// std::stol throws on text that does not start with a number, so a malformed part ends the test
// with an exception rather than a failed assertion; it also stops at the first non-digit, so
// "14.0" would read as 14.
long toLong(const std::string& text) {
    return std::stol(text);
}

// The answer's parts as numbers.
std::vector<long> numbersOf(const std::string& answer) {
    // Each part that answerParts yields becomes one number, in order, so a multi-blank answer such
    // as "14 1 4 14" gives four values that the tests index by blank position.
    std::vector<long> out;
    for (const std::string& part : answerParts(answer))
        out.push_back(toLong(part));
    return out;
}

// One judge scenario: the item's text, its stored answer and placement, plus the responses the
// judge must accept and those it must refuse.
struct JudgeCase {
    const char* text;
    const char* answer;
    AnswerPlacement placement;
    std::vector<const char*> accepted;
    std::vector<const char*> refused;
};

void expectJudged(const std::string& kind, const JudgeCase& c) {
    test::expectJudged(kind, c.text, c.answer, c.placement, c.accepted, c.refused);
}

// ---- 凑十法/破十法

TEST(MakeTenKind, sumsCarryAndDifferencesBorrowWithTheirWorking) {
    const Kind& kind = kindNamed("make-ten");
    // The sum shape is "a＋b=", optionally followed by the working blanks "(  )（a＋(  )=10，10＋(  )=(
    // )）". The difference shape needs a teen minuend and optionally "(  )（10－d=(  )，(  )＋u=(  )）".
    const std::regex sum("(\\d)＋(\\d)=(\\(  \\)（\\d＋\\(  \\)=10，10＋\\(  \\)=\\(  \\)）)?");
    const std::regex difference("(1\\d)－(\\d)=(\\(  \\)（10－\\d=\\(  \\)，\\(  \\)＋\\d=\\(  \\)）)?");
    // Judging by the counts checked below, method 0 draws only sums, 1 only differences and 2 a
    // mix; fill-working switches the working from shown to blanks.
    for (int method = 0; method <= 2; ++method) {
        for (int fill = 0; fill <= 1; ++fill) {
            int sums = 0;
            for (const SheetItem& item :
                 drawMany(kind, {{"method", method}, {"fill-working", fill}}, 10000)) {
                std::smatch m;
                const std::vector<long> answer = numbersOf(item.answer);
                // With the working filled there are four blanks (result, the two working numbers,
                // the final result); otherwise only the result is asked.
                ASSERT_EQ(answer.size(), fill ? 4u : 1u) << item.text;
                ASSERT_EQ(item.working.size(), 3u);
                if (std::regex_match(item.text, m, sum)) {
                    ++sums;
                    const long a = toLong(m[1]), b = toLong(m[2]);
                    // The sum must exceed 10 so that it carries, e.g. 9＋5.
                    ASSERT_GT(a + b, 10) << item.text;
                    ASSERT_EQ(answer[0], a + b);
                    if (fill) {
                        // Traced for 9＋5: the larger addend 9 needs 1 to make ten, 1＋4 splits the
                        // 5, and the answer is 14, matching "14 1 4 14" in the judge test.
                        ASSERT_EQ(std::max(a, b) + answer[1], 10);
                        ASSERT_EQ(answer[1] + answer[2], std::min(a, b));
                        ASSERT_EQ(answer[3], a + b);
                    }
                    ASSERT_EQ(item.working[2],
                              "10＋" + std::to_string(a + b - 10) + "=" + std::to_string(a + b));
                } else {
                    ASSERT_TRUE(std::regex_match(item.text, m, difference)) << item.text;
                    const long minuend = toLong(m[1]), subtrahend = toLong(m[2]);
                    // Borrowing means the minuend's ones digit is below the subtrahend: for 13－5,
                    // 3 < 5.
                    ASSERT_LT(minuend - 10, subtrahend) << item.text; // it borrows
                    ASSERT_GE(subtrahend, 2);
                    ASSERT_EQ(answer[0], minuend - subtrahend);
                    if (fill) {
                        // Both working blanks hold 10 minus the subtrahend, because the second
                        // line repeats the first result: 13－5 gives 5, 5＋3=8, so the blanks are 8
                        // 5 8 only if read carelessly; the checks require answer[1] and answer[2]
                        // to both be 10－5=5 and answer[3] to be 8.
                        ASSERT_EQ(answer[1], 10 - subtrahend);
                        ASSERT_EQ(answer[2], 10 - subtrahend);
                        ASSERT_EQ(answer[3], minuend - subtrahend);
                    }
                    // The middle working line is the break-ten step, "10－5=5" for 13－5.
                    ASSERT_EQ(item.working[1],
                              "10－" + std::to_string(subtrahend) + "=" + std::to_string(10 - subtrahend));
                }
                ASSERT_EQ(item.placement, fill ? AnswerPlacement::Blanks : AnswerPlacement::AfterEquals);
            }
            if (method == 0) {
                EXPECT_EQ(sums, 10000);
            }
            if (method == 1) {
                EXPECT_EQ(sums, 0);
            }
            if (method == 2) {
                // For the mixed method, 10000 draws must give between 30% and 70% sums, a loose
                // band around an even split.
                EXPECT_TRUE(sums > 3000 && sums < 7000) << sums;
            }
        }
    }
}

TEST(MakeTenKind, judge) {
    expectJudged("make-ten",
                 {"9＋5=", "14", AnswerPlacement::AfterEquals, {"14", "14.0"}, {"13", "15", "4", "1 4"}});
    expectJudged("make-ten", {"9＋5=(  )（9＋(  )=10，10＋(  )=(  )）",
                              "14 1 4 14",
                              AnswerPlacement::Blanks,
                              {"14 1 4 14", "14,1,4,14", "14，1，4，14"},
                              {"14", "14 4 1 14", "14 1 4 15", "14 1 4 14 0"}});
}

// ---- 整十数加减

TEST(TensKind, everyFormKeepsItsNumbersAndRange) {
    const Kind& kind = kindNamed("tens-add-sub");
    const std::regex exercise("(\\d+)(＋|－)(\\d+)=");
    // Forms 0 to 3 set the number sizes; operation 0 is addition only, 1 subtraction only and 2 a
    // mix, as the counts below require.
    for (int form = 0; form <= 3; ++form) {
        for (int operation = 0; operation <= 2; ++operation) {
            int additions = 0;
            for (const SheetItem& item : drawMany(kind, {{"form", form}, {"operation", operation}}, 10000)) {
                std::smatch m;
                ASSERT_TRUE(std::regex_match(item.text, m, exercise)) << item.text;
                const long a = toLong(m[1]), b = toLong(m[3]);
                const bool add = m[2] == "＋";
                additions += add;
                const long result = add ? a + b : a - b;
                ASSERT_EQ(toLong(item.answer), result) << item.text;
                // Subtractions never reach zero or below, and every form adds or takes away a
                // multiple of ten.
                ASSERT_GT(result, 0);
                ASSERT_EQ(b % 10, 0) << item.text;
                // Form 0 uses whole tens up to 90 with results up to 100.
                if (form == 0) {
                    ASSERT_EQ(a % 10, 0);
                    ASSERT_LE(a, 90);
                    ASSERT_LE(result, 100);
                } else if (form == 1) {
                    // Form 1 pairs a two-digit number that is not a whole ten with whole tens.
                    ASSERT_NE(a % 10, 0);
                    ASSERT_TRUE(a > 10 && a < 100 && b < 100) << item.text;
                    ASSERT_LE(result, 100);
                } else if (form == 3) {
                    // The unit is 1000 when both operands are whole thousands and 100 otherwise.
                    // With 3000＋2000 each operand must be at most 9000; with 300＋500 at most 900.
                    // A mixed pair such as 2000＋300 takes unit 100 and fails the bound.
                    const long unit = a % 1000 == 0 && b % 1000 == 0 ? 1000 : 100;
                    ASSERT_TRUE(a % unit == 0 && b % unit == 0 && a <= 9 * unit && b <= 9 * unit)
                        << item.text;
                    ASSERT_LE(result, 10000);
                } else {
                    // The remaining case is form 2: three-digit whole tens from 110 upward, with
                    // results up to 1000.
                    ASSERT_EQ(a % 10, 0);
                    ASSERT_TRUE(a >= 110 && a < 1000) << item.text;
                    ASSERT_LE(result, 1000);
                }
            }
            if (operation == 0) {
                EXPECT_EQ(additions, 10000);
            }
            if (operation == 1) {
                EXPECT_EQ(additions, 0);
            }
            if (operation == 2) {
                EXPECT_TRUE(additions > 3000 && additions < 7000) << additions;
            }
        }
    }
}

// ---- 单位换算

// How many of each family's smallest unit one unit is, kept here apart from the kind's table.
const std::map<std::string, long> kLength{
    {"千米", 1000000}, {"米", 1000}, {"分米", 100}, {"厘米", 10}, {"毫米", 1}};
// "分" appears in both money and time with different values, which is why each family has its own
// map.
const std::map<std::string, long> kMoney{{"元", 100}, {"角", 10}, {"分", 1}};
// A day is 86400 seconds.
const std::map<std::string, long> kTime{{"日", 86400}, {"时", 3600}, {"分", 60}, {"秒", 1}};
const std::map<std::string, long> kMass{{"吨", 1000000}, {"千克", 1000}, {"克", 1}};
// Areas are measured in square centimetres, so a square kilometre is 10^10 of them.
const std::map<std::string, long> kArea{
    {"平方千米", 10000000000L}, {"公顷", 100000000L}, {"平方米", 10000}, {"平方分米", 100}, {"平方厘米", 1}};

TEST(UnitConversionKind, everyAnswerIsTheSameQuantityInTheUnitAsked) {
    const Kind& kind = kindNamed("unit-convert");
    // The vector is indexed by the family setting. Families 0 and 1 share the length table and 5
    // and 6 share the area table; they differ only in the units checked at the end of the loop.
    const std::vector<const std::map<std::string, long>*> families{&kLength, &kLength, &kMoney, &kTime,
                                                                   &kMass,   &kArea,   &kArea};
    const std::regex simple("(\\d+)(\\D+)=\\(  \\)(\\D+)");
    const std::regex fromCompound("(\\d+)(\\D+?)(\\d+)(\\D+)=\\(  \\)(\\D+)");
    // toCompound must be tried first: \D also matches the brackets and spaces, so "35角=(  )元(  )角"
    // would otherwise match simple with "元(  )角" as its target unit.
    const std::regex toCompound("(\\d+)(\\D+)=\\(  \\)(\\D+?)\\(  \\)(\\D+)");
    for (int family = 0; family <= 6; ++family) {
        const auto& units = *families[static_cast<std::size_t>(family)];
        for (int form = 0; form <= 4; ++form) {
            for (const SheetItem& item : drawMany(kind, {{"family", family}, {"form", form}}, 10000)) {
                std::smatch m;
                const std::vector<long> answer = numbersOf(item.answer);
                long given = 0, got = 0;
                if (std::regex_match(item.text, m, toCompound)) {
                    // Form 4 is the mixed form: it is the only form allowed in more than one of
                    // the three shapes.
                    ASSERT_TRUE(form == 3 || form == 4) << item.text;
                    ASSERT_EQ(answer.size(), 2u);
                    const long large = units.at(m[3]), small = units.at(m[4]);
                    ASSERT_GT(large, small);
                    // The remainder must be under one large unit and at least one, e.g. 35角 is
                    // 3元5角 because 5×10 < 100.
                    ASSERT_LT(answer[1] * small, large) << item.text; // the rest is less than one large unit
                    ASSERT_GE(answer[1], 1);
                    given = toLong(m[1]) * units.at(m[2]);
                    got = answer[0] * large + answer[1] * small;
                } else if (std::regex_match(item.text, m, fromCompound)) {
                    ASSERT_TRUE(form == 2 || form == 4) << item.text;
                    ASSERT_EQ(answer.size(), 1u);
                    given = toLong(m[1]) * units.at(m[2]) + toLong(m[3]) * units.at(m[4]);
                    got = answer[0] * units.at(m[5]);
                    // The unit asked for is the compound's smaller unit.
                    ASSERT_EQ(m[4], m[5]);
                } else {
                    ASSERT_TRUE(std::regex_match(item.text, m, simple)) << item.text;
                    ASSERT_TRUE(form == 0 || form == 1 || form == 4) << item.text;
                    ASSERT_EQ(answer.size(), 1u);
                    const long from = units.at(m[2]), to = units.at(m[3]);
                    // Form 0 converts from a larger to a smaller unit and form 1 the other way.
                    // For form 4 the check holds in either direction.
                    ASSERT_EQ(from > to, form == 0 || (form == 4 && from > to));
                    given = toLong(m[1]) * from;
                    got = answer[0] * to;
                }
                // Both sides are in the family's smallest unit: 3元5角 is 300＋50 = 350 fen, and so
                // is 35 jiao × 10.
                ASSERT_EQ(given, got) << item.text << " " << item.answer;
                ASSERT_GE(answer[0], 1);
                // Searching by substring also catches the square-unit names, so "千米" matches
                // "平方千米" and "厘米" matches "平方厘米".
                const auto has = [&item](const char* unit) {
                    return item.text.find(unit) != std::string::npos;
                };
                // Family 0 keeps to 米 and 厘米; family 5 keeps to 平方米, 平方分米 and 平方厘米; family 6 keeps
                // to 平方千米, 公顷 and 平方米.
                if (family == 0) {
                    ASSERT_FALSE(has("毫米") || has("分米") || has("千米")) << item.text;
                }
                if (family == 5) {
                    ASSERT_FALSE(has("公顷") || has("千米")) << item.text;
                }
                if (family == 6) {
                    ASSERT_FALSE(has("分米") || has("厘米")) << item.text;
                }
            }
        }
    }
}

TEST(UnitConversionKind, judgeTakesTheUnitAskedForOnly) {
    // A hidden-number answer may carry the unit asked for but no other unit. A two-blank answer
    // may use spaces, commas or unit labels, but must keep its order: "5 3" and "3角5元" are
    // refused.
    const std::vector<JudgeCase> cases{
        {"3元5角=(  )角",
         "35",
         AnswerPlacement::HiddenNumber,
         {"35", "35角", "35.0"},
         {"3元5角", "35元", "36", "3 5"}},
        {"35角=(  )元(  )角",
         "3 5",
         AnswerPlacement::Blanks,
         {"3 5", "3元5角", "3，5", "3元 5角"},
         {"35角", "5 3", "3元", "3角5元", "3.5"}},
        {"2时15分=(  )分",
         "135",
         AnswerPlacement::HiddenNumber,
         {"135", "135分"},
         {"2时15分", "135秒", "125"}},
        {"4平方米=(  )平方分米",
         "400",
         AnswerPlacement::HiddenNumber,
         {"400", "400平方分米"},
         {"400平方厘米", "40", "4"}},
    };
    for (const JudgeCase& c : cases)
        expectJudged("unit-convert", c);
}

// ---- 读数写数

// A Chinese reading read back into its number, independently of the kind's writing.
long long numberOfReading(const std::string& reading) {
    // "两" is read as 2, as well as "二".
    const std::map<std::string, int> digits{{"零", 0}, {"一", 1}, {"二", 2}, {"两", 2}, {"三", 3}, {"四", 4},
                                            {"五", 5}, {"六", 6}, {"七", 7}, {"八", 8}, {"九", 9}};
    const std::map<std::string, int> places{{"十", 10}, {"百", 100}, {"千", 1000}};
    long long total = 0, section = 0, digit = 0;
    bool sawDigit = false;
    // The loop steps three bytes at a time because each character it knows is three bytes in
    // UTF-8. Any other text splits into chunks that match nothing, and the reading is rejected
    // with an exception.
    for (std::size_t i = 0; i < reading.size(); i += 3) {
        const std::string c = reading.substr(i, 3);
        // A digit is held until a place word, a section word or the end of the text claims it. "零"
        // sets it to zero, and the next digit overwrites it.
        if (digits.count(c)) {
            digit = digits.at(c);
            sawDigit = true;
        } else if (places.count(c)) {
            // A place word with no digit before it counts one of that place, so "十二" reads 10＋2.
            section += (sawDigit ? digit : 1) * places.at(c);
            digit = 0;
            sawDigit = false;
        } else if (c == "万" || c == "亿") {
            section += digit;
            const long long unit = c == "万" ? 10000 : 100000000;
            // "亿" closes everything before it; "万" only its own section.
            if (c == "亿")
                total = (total + section) * unit;
            else
                total += section * unit;
            section = 0;
            digit = 0;
            sawDigit = false;
        } else {
            throw std::runtime_error("not a reading: " + reading);
        }
    }
    // A final digit with no place word is the ones digit, e.g. the 五 in "一万零五".
    return total + section + digit;
}

TEST(ReadWriteNumbersKind, readingsOfKnownNumbers) {
    // Each pair is checked both ways, pinning the writer's rules: a single 零 for an inner gap,
    // none before a section that ends a group ("一百万五千"), a bare leading 十 ("十万") but "一十" inside
    // ("一百一十"), and 二千 rather than 两千.
    const std::vector<std::pair<long long, const char*>> cases{
        {10, "十"},
        {12, "十二"},
        {20, "二十"},
        {105, "一百零五"},
        {110, "一百一十"},
        {1010, "一千零一十"},
        {2000, "二千"},
        {3005, "三千零五"},
        {10000, "一万"},
        {10005, "一万零五"},
        {100500, "十万零五百"},
        {1005000, "一百万五千"},
        {1000500, "一百万零五百"},
        {35001234, "三千五百万一千二百三十四"},
        {100001234, "一亿零一千二百三十四"},
        {100000005, "一亿零五"},
        {100050000, "一亿零五万"},
        {120000000, "一亿二千万"},
        {1000000000, "十亿"},
        {99999999999LL, "九百九十九亿九千九百九十九万九千九百九十九"},
    };
    for (const auto& [number, reading] : cases) {
        EXPECT_EQ(chineseReading(number), reading) << number;
        EXPECT_EQ(numberOfReading(reading), number) << reading;
    }
}

TEST(ReadWriteNumbersKind, everyReadingReadsBackAsItsNumber) {
    const Kind& kind = kindNamed("read-write-numbers");
    const std::regex read("(\\d+)读作：\\(  \\)");
    const std::regex write("(.+)写作：\\(  \\)");
    // Numbers are at least 10 and stay below 100, 10000 or 10^11, depending on the range setting.
    const long long limits[] = {100, 10000, 100000000000LL};
    for (int range = 0; range <= 2; ++range) {
        // Direction 0 asks only for readings and 1 only for writings; the mixed direction 2 has no
        // ratio check.
        for (int direction = 0; direction <= 2; ++direction) {
            int reads = 0;
            for (const SheetItem& item :
                 drawMany(kind, {{"range", range}, {"direction", direction}}, 10000)) {
                std::smatch m;
                long long number = 0;
                if (std::regex_match(item.text, m, read)) {
                    ++reads;
                    number = std::stoll(m[1]);
                    // A reading item's answer is Chinese text, and it is checked by reading it
                    // back rather than by comparing it with the writer's output.
                    ASSERT_EQ(numberOfReading(item.answer), number) << item.text << " " << item.answer;
                } else {
                    ASSERT_TRUE(std::regex_match(item.text, m, write)) << item.text;
                    number = std::stoll(item.answer);
                    ASSERT_EQ(numberOfReading(m[1]), number) << item.text;
                }
                ASSERT_GE(number, 10);
                ASSERT_LT(number, limits[range]);
            }
            if (direction == 0) {
                EXPECT_EQ(reads, 10000);
            }
            if (direction == 1) {
                EXPECT_EQ(reads, 0);
            }
        }
    }
}

TEST(ReadWriteNumbersKind, judge) {
    // The reading judge accepts 两 for 2 but refuses a missing, misplaced or doubled 零 and a digit
    // answer; the writing judge accepts "3005.0" but refuses the reading itself.
    expectJudged("read-write-numbers", {"2005读作：(  )",
                                        "二千零五",
                                        AnswerPlacement::HiddenNumber,
                                        {"二千零五", "两千零五"},
                                        {"二千五", "两千零五十", "2005", "二千零零五"}});
    expectJudged("read-write-numbers", {"三千零五写作：(  )",
                                        "3005",
                                        AnswerPlacement::HiddenNumber,
                                        {"3005", "3005.0"},
                                        {"305", "30005", "三千零五"}});
}

} // namespace
} // namespace pellumo::core
