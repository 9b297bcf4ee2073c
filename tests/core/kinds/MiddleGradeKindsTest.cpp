// 估算, 经过时间, 24时计时法, the vertical forms of grade 4, 年月日, 万/亿, 小数点移动 and 近似数:
// every item read back from its text, its answer recomputed here with exact arithmetic, the
// settings' constraints, and the judge's accepted forms and near misses.

#include <gtest/gtest.h>

#include <regex>

#include "KindTestSupport.h"
#include "core/engine/Fraction.h"
#include "core/kinds/KindJudge.h"

namespace pellumo::core {
namespace {

using test::drawMany;
using test::kindNamed;

// std::stoll throws when the text does not start with a number, which fails the test through an
// exception rather than an assertion.
long long toLong(const std::string& text) {
    return std::stoll(text);
}

// "3.05" as the exact fraction 305/100, read here apart from the kinds' own parsing.
Fraction decimal(const std::string& text) {
    // Example: "3.05" gives the digits "305" and two places after the point, hence the denominator
    // 100 and the value 305/100. "0.0042" gives stoll("00042") = 42 over 10000.
    const auto point = text.find('.');
    if (point == std::string::npos)
        return Fraction(std::stoll(text));
    const std::string digits = text.substr(0, point) + text.substr(point + 1);
    std::int64_t denominator = 1;
    for (std::size_t i = point + 1; i < text.size(); ++i)
        denominator *= 10;
    return Fraction(std::stoll(digits), denominator);
}

long long roundHalfUp(long long number, long long unit) {
    // Adds half a unit and then truncates by integer division, so halves round up for the
    // non-negative numbers used here. Examples at unit 100: 298 becomes 300, 250 becomes 300, and
    // 249 becomes 200.
    return (number + unit / 2) / unit * unit;
}

using test::expectJudged;

// Covers every operation setting (0 to 3) with both sizes. Each exercise's estimate is recomputed
// from the numbers printed in the text.
TEST(EstimationKind, eachNumberIsRoundedToItsHighestPlace) {
    const Kind& kind = kindNamed("estimate");
    const std::regex exercise("(\\d+)(＋|－|×|÷)(\\d+)≈");
    for (int operation = 0; operation <= 3; ++operation) {
        for (int digits = 0; digits <= 1; ++digits) {
            for (const SheetItem& item :
                 drawMany(kind, {{"operation", operation}, {"digits", digits}}, 10000)) {
                std::smatch m;
                ASSERT_TRUE(std::regex_match(item.text, m, exercise)) << item.text;
                const long long a = toLong(m[1]), b = toLong(m[3]);
                const std::string sign = m[2];
                // "digits" 0 means two-digit operands rounded to tens, and 1 means three-digit
                // operands rounded to hundreds, as the range checks below require.
                const long long unit = digits == 0 ? 10 : 100;
                long long expected = 0;
                if (sign == "÷") {
                    // Division appears only for operation settings 2 and 3.
                    ASSERT_TRUE(operation == 2 || operation == 3);
                    ASSERT_TRUE(a >= 100 && a <= 999 && b >= 2 && b <= 9) << item.text;
                    // The multiple of ten times the divisor nearest the dividend.
                    const long long tens = (a + 5 * b) / (10 * b);
                    expected = 10 * tens;
                    ASSERT_LE(std::llabs(a - expected * b), 4) << item.text;
                    // The dividend may not already be an exact multiple, or nothing would be
                    // estimated.
                    ASSERT_NE(a, expected * b);
                } else if (sign == "×") {
                    ASSERT_TRUE(operation == 1 || operation == 3);
                    ASSERT_TRUE(b >= 2 && b <= 9);
                    ASSERT_TRUE(a >= unit && a < unit * 10) << item.text;
                    // The rounded factor must differ from the printed one, so the exercise really
                    // needs estimating. The single-digit factor b stays as it is.
                    ASSERT_NE(roundHalfUp(a, unit), a);
                    expected = roundHalfUp(a, unit) * b;
                } else {
                    ASSERT_TRUE(operation == 0 || operation == 3);
                    ASSERT_TRUE(a >= unit && a < unit * 10 && b >= unit && b < unit * 10) << item.text;
                    ASSERT_NE(roundHalfUp(a, unit), a);
                    ASSERT_NE(roundHalfUp(b, unit), b);
                    expected = sign == "＋" ? roundHalfUp(a, unit) + roundHalfUp(b, unit)
                                            : roundHalfUp(a, unit) - roundHalfUp(b, unit);
                    // Subtraction estimates must stay above zero, so the larger rounded number
                    // always comes first.
                    ASSERT_GT(expected, 0);
                }
                ASSERT_EQ(toLong(item.answer), expected) << item.text;
                ASSERT_FALSE(item.working.empty());
            }
        }
    }
    // An equal value with a decimal tail is accepted. Near values, and the digits without their
    // zeros, are refused.
    expectJudged("estimate", "298＋403≈", "700", AnswerPlacement::AfterEquals, {"700", "700.0"},
                 {"701", "698", "7", "70"});
}

// "8:30", "下午2:15" as minutes after midnight.
int minutesOf(const std::string& shown) {
    // Example: "下午2:15" gives (2+12)×60+15 = 855 minutes, and "8:30" gives 510.
    const bool afternoon = shown.starts_with("下午");
    const std::string clock = afternoon ? shown.substr(std::string("下午").size()) : shown;
    const auto colon = clock.find(':');
    return (std::stoi(clock.substr(0, colon)) + (afternoon ? 12 : 0)) * 60 +
           std::stoi(clock.substr(colon + 1));
}

TEST(ElapsedTimeKind, theAnswerIsTheTimeBetweenTheTwoClocks) {
    const Kind& kind = kindNamed("elapsed-time");
    // Either blank may be missing, so the answer is hours and minutes, hours only, or minutes
    // only.
    const std::regex exercise("从(.+)到(.+)经过了(\\(  \\)时)?(\\(  \\)分)?");
    // Indexed by the "step" setting: every clock time must be a whole multiple of this many
    // minutes.
    const int steps[] = {60, 15, 5, 1};
    for (int step = 0; step <= 3; ++step) {
        for (int clock = 0; clock <= 1; ++clock) {
            for (const int most : {1, 3, 12}) {
                for (const SheetItem& item :
                     drawMany(kind, {{"step", step}, {"clock", clock}, {"most-hours", most}}, 10000)) {
                    std::smatch m;
                    ASSERT_TRUE(std::regex_match(item.text, m, exercise)) << item.text;
                    const int from = minutesOf(m[1]), to = minutesOf(m[2]);
                    ASSERT_EQ(from % steps[step], 0) << item.text;
                    ASSERT_EQ(to % steps[step], 0) << item.text;
                    ASSERT_GT(to, from);
                    ASSERT_LE(to - from, most * 60);
                    // Both clocks stay within 6:00 to 22:00, and the span never exceeds
                    // "most-hours".
                    ASSERT_TRUE(from >= 6 * 60 && to <= 22 * 60) << item.text;
                    if (clock == 0) {
                        // Never across noon on the ordinary clock, and no hour past 12 on it.
                        ASSERT_TRUE(to <= 12 * 60 || from >= 13 * 60) << item.text;
                        // On the ordinary clock, the 下午 prefix is present exactly when the start
                        // is at 13:00 or later.
                        ASSERT_EQ(std::string(m[1]).starts_with("下午"), from >= 13 * 60);
                    }
                    const std::vector<std::string> parts = answerParts(item.answer);
                    int minutes = 0;
                    // With both blanks, "1 45" gives 60+45 = 105 minutes, and the minute part must
                    // be below 60. With one blank, the single part counts hours or minutes
                    // depending on which blank is there.
                    if (m[3].matched && m[4].matched) {
                        ASSERT_EQ(parts.size(), 2u);
                        minutes = std::stoi(parts[0]) * 60 + std::stoi(parts[1]);
                        ASSERT_LT(std::stoi(parts[1]), 60);
                    } else {
                        ASSERT_EQ(parts.size(), 1u);
                        minutes = std::stoi(parts[0]) * (m[3].matched ? 60 : 1);
                    }
                    ASSERT_EQ(minutes, to - from) << item.text << " " << item.answer;
                }
            }
        }
    }
    // Unit labels and commas are tolerated. A total in minutes, swapped parts and swapped units
    // are all refused.
    expectJudged("elapsed-time", "从8:30到10:15经过了(  )时(  )分", "1 45", AnswerPlacement::Blanks,
                 {"1 45", "1时45分", "1，45"}, {"105", "105分", "1 15", "45 1", "1分45时"});
}

TEST(TwentyFourHourKind, bothClocksNameTheSameHour) {
    const Kind& kind = kindNamed("clock-24");
    // to24 asks for the 24-hour form of a 12-hour time with a part of the day, and from24 asks the
    // reverse. Minutes may be absent in both.
    const std::regex to24("(凌晨|上午|中午|下午|晚上)(\\d+)时((\\d+)分)?=\\(  \\)时(\\(  \\)分)?");
    const std::regex from24("(\\d+)时((\\d+)分)?=(凌晨|上午|中午|下午|晚上)\\(  \\)时(\\(  \\)分)?");
    for (int direction = 0; direction <= 2; ++direction) {
        for (int minutes = 0; minutes <= 1; ++minutes) {
            for (const SheetItem& item :
                 drawMany(kind, {{"direction", direction}, {"minutes", minutes}}, 10000)) {
                std::smatch m;
                const std::vector<std::string> parts = answerParts(item.answer);
                // The answer carries a minute part exactly when the "minutes" setting is on.
                ASSERT_EQ(parts.size(), minutes ? 2u : 1u) << item.text;
                std::string part;
                int hour12 = 0, hour24 = 0;
                if (std::regex_match(item.text, m, to24)) {
                    // Direction 0 only yields to24 exercises, direction 1 only from24 ones, and
                    // direction 2 may yield either.
                    ASSERT_NE(direction, 1);
                    part = m[1];
                    hour12 = std::stoi(m[2]);
                    hour24 = std::stoi(parts[0]);
                    if (minutes) {
                        // The minutes are copied over unchanged, and only the hour is converted.
                        ASSERT_EQ(parts[1], std::string(m[4]));
                    }
                } else {
                    ASSERT_TRUE(std::regex_match(item.text, m, from24)) << item.text;
                    ASSERT_NE(direction, 0);
                    part = m[4];
                    hour24 = std::stoi(m[1]);
                    hour12 = std::stoi(parts[0]);
                    if (minutes) {
                        ASSERT_EQ(parts[1], std::string(m[3]));
                    }
                }
                ASSERT_TRUE(hour24 >= 1 && hour24 <= 23);
                ASSERT_TRUE(hour12 >= 1 && hour12 <= 12);
                // The two hours agree modulo 12, so 15 matches 3 and 12 matches 12.
                ASSERT_EQ(hour24 % 12, hour12 % 12) << item.text;
                const bool pm = hour24 >= 12;
                // The 24-hour hour is 12 or later exactly when the part of the day is 中午, 下午 or
                // 晚上. 凌晨 is further limited to hours before 6.
                ASSERT_EQ(pm, part == "中午" || part == "下午" || part == "晚上") << item.text;
                if (part == "凌晨") {
                    ASSERT_LT(hour24, 6);
                }
            }
        }
    }
    // Refuses the 12-hour hour, a missing minute part, digits run together, and a wrong unit.
    expectJudged("clock-24", "下午3时20分=(  )时(  )分", "15 20", AnswerPlacement::Blanks,
                 {"15 20", "15时20分"}, {"3 20", "15", "1520", "15时20秒"});
}

TEST(ColumnMultiplicationKind, partialProductsAndProductAreExact) {
    const Kind& kind = kindNamed("multiply-two-digit");
    for (int top = 0; top <= 1; ++top) {
        for (int zeros = 0; zeros <= 2; ++zeros) {
            if (top == 0 && zeros == 1)
                continue; // a two-digit number has no digit inside
            for (const SheetItem& item : drawMany(kind, {{"top-digits", top}, {"zeros", zeros}}, 10000)) {
                ASSERT_EQ(item.placement, AnswerPlacement::VerticalForm);
                ASSERT_EQ(item.operands.size(), 2u);
                const std::string& a = item.operands[0];
                const long long x = toLong(a), y = toLong(item.operands[1]);
                // "top-digits" 0 gives a two-digit top factor and 1 gives a three-digit one. The
                // bottom factor is always two digits and never ends in 0, so both partial products
                // exist.
                ASSERT_EQ(a.size(), top == 0 ? 2u : 3u);
                ASSERT_TRUE(y >= 11 && y <= 99 && y % 10 != 0) << item.text;
                if (zeros == 1) {
                    // With "zeros" 1 the three-digit top has 0 as its middle digit, and with 2 it
                    // ends in 0.
                    ASSERT_EQ(a[1], '0');
                }
                if (zeros == 2) {
                    ASSERT_EQ(x % 10, 0);
                }
                ASSERT_EQ(toLong(item.answer), x * y);
                // The partial products are listed ones-digit first and written without the shift.
                // Example: 123×45 gives "615" and "492", with the product 5535.
                ASSERT_EQ(item.partialProducts, (std::vector<std::string>{std::to_string(x * (y % 10)),
                                                                          std::to_string(x * (y / 10))}));
                ASSERT_EQ(item.text, a + "×" + item.operands[1] + "=");
            }
        }
    }
}

TEST(ColumnDivisionKind, quotientRemainderAndTrialLevels) {
    const Kind& kind = kindNamed("divide-two-digit");
    for (int digits = 0; digits <= 2; ++digits) {
        for (int trial = 0; trial <= 3; ++trial) {
            for (int remainder = 0; remainder <= 2; ++remainder) {
                if (digits == 0 && trial == 3)
                    continue; // a two-digit dividend has no second partial dividend
                const auto items = drawMany(
                    kind, {{"dividend-digits", digits}, {"trial", trial}, {"remainder", remainder}}, 10000);
                // Every setting combination must give all 10000 items within drawMany's limit of
                // 50 attempts per item, so no combination is nearly impossible to draw.
                ASSERT_EQ(items.size(), 10000u) << digits << trial << remainder;
                for (const SheetItem& item : items) {
                    ASSERT_EQ(item.placement, AnswerPlacement::VerticalDivision);
                    const long long dividend = toLong(item.operands[0]), divisor = toLong(item.operands[1]);
                    // "dividend-digits" 0 to 2 means a dividend of 2 to 4 digits.
                    ASSERT_EQ(item.operands[0].size(), static_cast<std::size_t>(digits + 2));
                    ASSERT_TRUE(divisor >= 11 && divisor <= 99 && divisor % 10 != 0);
                    const auto mark = item.answer.find("……");
                    const long long q = toLong(item.answer.substr(0, mark));
                    // "……" is two U+2026 characters of three UTF-8 bytes each, so the remainder
                    // begins 6 bytes past the mark.
                    const long long r = mark == std::string::npos ? 0 : toLong(item.answer.substr(mark + 6));
                    ASSERT_EQ(q * divisor + r, dividend) << item.text << item.answer;
                    ASSERT_TRUE(r >= 0 && r < divisor);
                    ASSERT_GE(q, 1);
                    // The dots appear exactly when the remainder is nonzero.
                    ASSERT_EQ(mark == std::string::npos, r == 0);
                    // "remainder" 1 forces an exact division, 2 forces a remainder, and 0 allows
                    // either.
                    if (remainder == 1) {
                        ASSERT_EQ(r, 0);
                    }
                    if (remainder == 2) {
                        ASSERT_GT(r, 0);
                    }
                    // "trial" 1 needs a divisor whose ones digit is 0 to 4, and 2 needs one whose
                    // ones digit is 5 to 9.
                    if (trial == 1) {
                        ASSERT_LE(divisor % 10, 4);
                    }
                    if (trial == 2) {
                        ASSERT_GE(divisor % 10, 5);
                    }
                    if (trial == 3) {
                        const std::string& d = item.operands[0];
                        // For "trial" 3 the first dividend digit equals the divisor's tens digit,
                        // and the first two digits are still less than the divisor. The first
                        // quotient digit must be 8 or 9. Example: 345÷38, where 3 equals 3, 34 is
                        // below 38, and 345/38 = 9.
                        ASSERT_EQ(d[0] - '0', divisor / 10);
                        ASSERT_LT(toLong(d.substr(0, 2)), divisor);
                        ASSERT_GE(toLong(d.substr(0, 3)) / divisor, 8);
                    }
                }
            }
        }
    }
    // 8……41 also rebuilds 345 but is refused because its remainder is not below the divisor. A
    // bare quotient and swapped parts are refused too.
    expectJudged("divide-two-digit", "345÷38=", "9……3", AnswerPlacement::VerticalDivision,
                 {"9……3", "9...3", "9余3", "9…3"}, {"9", "9……4", "8……41", "3……9"});
    // An exact answer accepts the equal value 8.0, but not a zero remainder followed by an extra
    // part.
    expectJudged("divide-two-digit", "336÷42=", "8", AnswerPlacement::VerticalDivision, {"8", "8.0"},
                 {"8……0 1", "9"});
}

TEST(CalendarKind, yearsMonthsAndUnits) {
    const Kind& kind = kindNamed("calendar");
    const std::regex leap("(\\d+)年是\\(  \\)年");
    const std::regex month("(\\d+)年(\\d+)月有\\(  \\)天");
    const std::regex units("(\\d+)(年|个月|周|天|日|时|世纪)=\\(  \\)(年|个月|周|天|日|时|世纪)");
    // Each pair is keyed larger unit first. The opposite conversion is checked by multiplying the
    // answer back.
    const std::map<std::pair<std::string, std::string>, long long> ratio{
        {{"年", "个月"}, 12}, {{"周", "天"}, 7}, {{"日", "时"}, 24}, {{"世纪", "年"}, 100}};
    for (int form = 0; form <= 3; ++form) {
        for (const SheetItem& item : drawMany(kind, {{"form", form}}, 10000)) {
            std::smatch m;
            if (std::regex_match(item.text, m, leap)) {
                ASSERT_TRUE(form == 0 || form == 3);
                const long long y = toLong(m[1]);
                // The Gregorian leap rule: 2024 is a leap year, while 1900 is not and 2000 is.
                const bool isLeap = y % 400 == 0 || (y % 4 == 0 && y % 100 != 0);
                ASSERT_EQ(item.answer, isLeap ? "闰" : "平") << y;
            } else if (std::regex_match(item.text, m, month)) {
                ASSERT_TRUE(form == 1 || form == 3);
                const long long y = toLong(m[1]), mo = toLong(m[2]);
                long long days = (mo == 4 || mo == 6 || mo == 9 || mo == 11) ? 30 : 31;
                if (mo == 2)
                    days = (y % 400 == 0 || (y % 4 == 0 && y % 100 != 0)) ? 29 : 28;
                ASSERT_EQ(toLong(item.answer), days) << item.text;
            } else {
                ASSERT_TRUE(std::regex_match(item.text, m, units)) << item.text;
                ASSERT_TRUE(form == 2 || form == 3);
                const std::string from = m[2], to = m[3];
                const long long n = toLong(m[1]);
                // "3年=(  )个月" gives 3×12 = 36. "14天=(  )周" finds no (天,周) key, so it uses (周,天)
                // and checks 2×7 = 14.
                if (ratio.count({from, to})) {
                    ASSERT_EQ(toLong(item.answer), n * ratio.at({from, to})) << item.text;
                } else {
                    ASSERT_EQ(toLong(item.answer) * ratio.at({to, from}), n) << item.text;
                }
            }
        }
    }
    // The answer word may be followed by 年, and a day count is not taken for the word.
    expectJudged("calendar", "2024年是(  )年", "闰", AnswerPlacement::HiddenNumber, {"闰", "闰年"},
                 {"平", "平年", "366"});
    expectJudged("calendar", "3年=(  )个月", "36", AnswerPlacement::HiddenNumber, {"36", "36个月"},
                 {"3", "36天", "1095"});
}

TEST(LargeNumbersKind, rewritingAndRoundingToWanAndYi) {
    const Kind& kind = kindNamed("wan-yi");
    const std::regex exercise("(\\d+)(=|≈)\\(  \\)(万|亿)");
    for (int unit = 0; unit <= 2; ++unit) {
        for (int form = 0; form <= 3; ++form) {
            for (const SheetItem& item : drawMany(kind, {{"unit", unit}, {"form", form}}, 10000)) {
                std::smatch m;
                ASSERT_TRUE(std::regex_match(item.text, m, exercise)) << item.text;
                const long long number = toLong(m[1]);
                // 万 is 10^4 and 亿 is 10^8. "unit" 0 and 1 fix the unit, and 2 allows either.
                const long long size = m[3] == "万" ? 10000 : 100000000;
                if (unit == 0) {
                    ASSERT_EQ(size, 10000);
                }
                if (unit == 1) {
                    ASSERT_EQ(size, 100000000);
                }
                if (m[2] == "≈") {
                    ASSERT_TRUE(form == 1 || form == 3);
                    ASSERT_NE(number % size, 0);
                    // A rounding exercise never shows a whole multiple. Example: 36500 rounds to
                    // 4万, since 4×10000 = roundHalfUp(36500, 10000).
                    ASSERT_EQ(toLong(item.answer) * size, roundHalfUp(number, size)) << item.text;
                } else {
                    ASSERT_NE(form, 1);
                    // An exact rewrite divides by the unit without loss, so 36500 becomes 3.65. A
                    // point appears exactly when the number is not a whole multiple.
                    ASSERT_EQ(decimal(item.answer) * Fraction(size), Fraction(number))
                        << item.text << item.answer;
                    ASSERT_EQ(item.answer.find('.') != std::string::npos, number % size != 0);
                }
            }
        }
    }
    // Trailing zeros and the matching unit are accepted. The other unit, a lost digit and the
    // unconverted number are refused.
    expectJudged("wan-yi", "36500=(  )万", "3.65", AnswerPlacement::HiddenNumber, {"3.65", "3.650", "3.65万"},
                 {"36500", "3.6", "365", "3.65亿"});
}

TEST(PointShiftKind, theProductOrQuotientIsExact) {
    const Kind& kind = kindNamed("decimal-point-shift");
    // The power is 1 followed by zeros, and the number of zeros never exceeds "most-zeros".
    // Operation 0 is only ×, 1 is only ÷, and 2 allows either.
    const std::regex exercise("([\\d.]+)(×|÷)(10+)=");
    for (int operation = 0; operation <= 2; ++operation) {
        for (int zeros = 1; zeros <= 3; ++zeros) {
            for (const SheetItem& item :
                 drawMany(kind, {{"operation", operation}, {"most-zeros", zeros}}, 10000)) {
                std::smatch m;
                ASSERT_TRUE(std::regex_match(item.text, m, exercise)) << item.text;
                const Fraction number = decimal(m[1]);
                const Fraction power(toLong(m[3]));
                ASSERT_LE(std::string(m[3]).size() - 1, static_cast<std::size_t>(zeros));
                const bool times = m[2] == "×";
                if (operation == 0) {
                    ASSERT_TRUE(times);
                }
                if (operation == 1) {
                    ASSERT_FALSE(times);
                }
                // Example: 0.42÷100 gives 42/100 ÷ 100 = 42/10000, written "0.0042".
                ASSERT_EQ(decimal(item.answer), times ? number * power : number / power) << item.text;
                // Written as a teacher writes it: no zero at the end after a point, none in front.
                ASSERT_FALSE(item.answer.find('.') != std::string::npos && item.answer.back() == '0')
                    << item.answer;
                ASSERT_FALSE(std::string(m[1]).find('.') != std::string::npos &&
                             std::string(m[1]).back() == '0');
            }
        }
    }
    // A leading point without the 0 is accepted. An answer off by one place either way is refused,
    // and so is the bare digit string.
    expectJudged("decimal-point-shift", "0.42÷100=", "0.0042", AnswerPlacement::AfterEquals,
                 {"0.0042", ".0042"}, {"0.042", "0.00042", "42"});
}

TEST(ApproximationKind, keptPlacesAndRoundedPlaces) {
    const Kind& kind = kindNamed("approximate");
    const std::regex keep("([\\d.]+)≈\\(  \\)（保留(一|两|三)位小数）");
    const std::regex place("(\\d+)≈\\(  \\)（精确到(十|百|千|万)位）");
    for (int form = 0; form <= 2; ++form) {
        for (const SheetItem& item : drawMany(kind, {{"form", form}}, 10000)) {
            std::smatch m;
            if (std::regex_match(item.text, m, keep)) {
                ASSERT_NE(form, 1);
                // Form 0 gives only kept-places exercises, 1 gives only rounded-place ones, and 2
                // allows either.
                const std::size_t places = m[2] == "一" ? 1 : m[2] == "两" ? 2 : 3;
                const std::string& answer = item.answer;
                const auto point = answer.find('.');
                ASSERT_NE(point, std::string::npos) << answer;
                // Exactly the kept number of decimals is written, zeros included, so 2.996 kept to
                // two places is "3.00".
                ASSERT_EQ(answer.size() - point - 1, places) << item.text << " " << answer;
                // Within half a unit of the last kept place, and not exactly the number itself.
                Fraction half(1, 2);
                for (std::size_t i = 0; i < places; ++i)
                    half = half / Fraction(10);
                const Fraction difference = decimal(m[1]) - decimal(answer);
                // The difference must lie in [-half, half), which is rounding half up. Example:
                // 2.996 − 3.00 = −0.004, inside [−0.005, 0.005). A zero difference would mean
                // there was nothing to round.
                ASSERT_TRUE(Fraction(0) - half < difference || Fraction(0) - half == difference) << item.text;
                ASSERT_TRUE(difference < half) << item.text;
                ASSERT_FALSE(difference == Fraction(0));
            } else {
                ASSERT_TRUE(std::regex_match(item.text, m, place)) << item.text;
                ASSERT_NE(form, 0);
                const long long unit = m[2] == "十" ? 10 : m[2] == "百" ? 100 : m[2] == "千" ? 1000 : 10000;
                // Example: 48360 to the thousands gives (48360+500)/1000×1000 = 48000.
                ASSERT_EQ(toLong(item.answer), roundHalfUp(toLong(m[1]), unit)) << item.text;
            }
        }
    }
    // The judge insists on the written places: "3", "3.0" and "3.000" are refused although they
    // equal 3.00 in value.
    expectJudged("approximate", "2.996≈(  )（保留两位小数）", "3.00", AnswerPlacement::HiddenNumber, {"3.00"},
                 {"3", "3.0", "2.99", "3.000"});
    // Refuses the unrounded number, the value without its zeros, and rounding up where it should
    // round down.
    expectJudged("approximate", "48360≈(  )（精确到千位）", "48000", AnswerPlacement::HiddenNumber, {"48000"},
                 {"48360", "48", "49000"});
}

} // namespace
} // namespace pellumo::core
