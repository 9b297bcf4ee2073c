// Properties of the candidates of the addition law, multiplication law, distributive law and
// simplified four-operation kinds, over many seeded draws.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/engine/ExpressionEvaluator.h"
#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/special/RoundPair.h"
#include "core/special/SpecialRun.h"

using namespace pellumo::core;

namespace {

// Draws per property test; most share checks below allow 0.05 around the expected share.
constexpr int kDraws = 3000;

// Cuts at every separator character and keeps empty pieces: "3+4" gives {"3", "4"}, "3++4" gives
// {"3", "", "4"}, and an empty text gives one empty piece.
std::vector<std::string> split(const std::string& text, const std::string& separators) {
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (separators.find(c) != std::string::npos)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Only a non-empty run of digits passes, so a sign, a point or an empty text makes it false.
bool isWholeText(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// std::stoll reads the leading integer and throws std::invalid_argument when there is none.
std::int64_t whole(const std::string& text) {
    return std::stoll(text);
}

// A law builder run with its own request, random source and run control.
struct BuilderRun {
    SpecialTypeRequest request;
    RandomSource rng{20240501};
    RunControl control;
    SpecialRun run{request, rng, control};

    explicit BuilderRun(SpecialTypeRequest r) : request(r) {}
};

// The builders as the sheets of older codes draw them (the legacy draws); what the fair draws give
// is read from whole sheets in test_law_kind_table.cpp.
SpecialTypeRequest rangeRequest(int kind, int minimum, int maximum, int places = 0) {
    SpecialTypeRequest request;
    request.drawRule = DrawRule::Legacy;
    request.formulaKind = kind;
    request.operandMinimum = minimum;
    request.operandMaximum = maximum;
    request.decimalPlaces = places;
    return request;
}

struct Range {
    int minimum;
    int maximum;
};

// ---- kind 3 ----

class AdditionLawTest : public ::testing::TestWithParam<Range> {};

TEST_P(AdditionLawTest, pairAddsUpToTheRoundNumberInTheFormsPositions) {
    const Range range = GetParam();
    BuilderRun b(rangeRequest(3, range.minimum, range.maximum));
    // The roundX of each draw must be a multiple of this unit and no larger than nine units.
    const std::int64_t unit = roundUnit(range.maximum);
    int associative = 0;
    for (int i = 0; i < kDraws; ++i) {
        const std::string candidate = buildAdditionLaw(b.run);
        const auto parts = split(candidate, "+");
        ASSERT_EQ(parts.size(), 3u) << candidate;
        for (const auto& part : parts)
            ASSERT_TRUE(isWholeText(part)) << "no negative or decimal addend: " << candidate;
        // roundX is read from the run after the draw, so it is the round number behind this
        // candidate.
        const std::int64_t x = b.run.roundX;
        ASSERT_EQ(x % unit, 0);
        ASSERT_LE(x, 9 * unit);
        // In the associative form the last two addends make X, and in the other the first and last
        // do. With X = 100, 37+64+36 is associative and 64+37+36 is commutative.
        const bool assoc = whole(parts[1]) + whole(parts[2]) == x;
        const bool commut = whole(parts[0]) + whole(parts[2]) == x;
        ASSERT_TRUE(assoc || commut) << candidate << " round number " << x;
        // The partner Y is the last addend in the associative form and the first in the other.
        ASSERT_TRUE((assoc && whole(parts[2]) >= range.minimum) ||
                    (commut && whole(parts[0]) >= range.minimum))
            << candidate;
        // A draw where both sums hold counts as neither, so the share measures only clearly
        // associative draws.
        associative += assoc && !commut;
    }
    // One form in three is associative.
    EXPECT_NEAR(associative / double(kDraws), 1.0 / 3, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Ranges, AdditionLawTest,
                         ::testing::Values(Range{0, 100}, Range{1, 20}, Range{60, 100}, Range{10, 1000},
                                           Range{1, 999999999}));

// Stops at the first draw with round number 10 and a 0 in the first or last place.
TEST(AdditionLaw, smallestPairIsTenAndZero) {
    BuilderRun b(rangeRequest(3, 0, 100));
    bool seen = false;
    for (int i = 0; i < kDraws && !seen; ++i) {
        const auto parts = split(buildAdditionLaw(b.run), "+");
        seen = b.run.roundX == 10 && (parts[0] == "0" || parts[2] == "0");
    }
    EXPECT_TRUE(seen);
}

// ---- kind 4 ----

// The digits of a factor without leading or trailing zeros and without the point: "0.250" -> "25".
std::string significant(const std::string& text) {
    std::string digits;
    for (char c : text)
        if (c != '.')
            digits += c;
    // "1200" becomes "12" and "0.000" becomes "0", so factors that differ by a power of ten share
    // the same digits.
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return "0";
    const auto last = digits.find_last_not_of('0');
    return digits.substr(first, last - first + 1);
}

// Pairs are compared by significant digits in either order, so "0.25" with "40" counts as 25 with
// 4, and "12.5" with "0.8" as 125 with 8.
bool isFriendlyPair(const std::string& a, const std::string& b) {
    const std::string x = significant(a), y = significant(b);
    auto is = [&](const char* p, const char* q) { return (x == p && y == q) || (x == q && y == p); };
    return is("25", "4") || is("125", "8") || is("5", "2") || is("5", "4") || is("5", "6") || is("5", "8");
}

// Counts the characters after the point, trailing zeros included: "2.50" gives 2 and "7" gives 0.
int decimalsOf(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

struct MultiplicationCase {
    int minimum;
    int maximum;
    int places;
};

class MultiplicationLawTest : public ::testing::TestWithParam<MultiplicationCase> {};

TEST_P(MultiplicationLawTest, holdsOneFriendlyPairInAnyOrderWithTheRequestedPlaces) {
    const MultiplicationCase c = GetParam();
    BuilderRun b(rangeRequest(4, c.minimum, c.maximum, c.places));
    std::map<int, int> randomFactorPosition;
    for (int i = 0; i < kDraws; ++i) {
        const std::string candidate = buildMultiplicationLaw(b.run);
        const auto factors = split(candidate, "*");
        ASSERT_EQ(factors.size(), 3u) << candidate;
        int pairs = 0, randomAt = -1;
        for (int r = 0; r < 3; ++r) {
            // (r + 1) % 3 and (r + 2) % 3 are the other two positions, so a friendly pair there
            // makes r the random factor's place. For r = 2, factors 0 and 1 are checked.
            if (isFriendlyPair(factors[(r + 1) % 3], factors[(r + 2) % 3])) {
                ++pairs;
                randomAt = r;
            }
        }
        ASSERT_GE(pairs, 1) << candidate;
        // Draws with more than one friendly pair leave the random factor's place unclear and are
        // left out of the tally.
        if (pairs == 1)
            ++randomFactorPosition[randomAt];
        for (const auto& factor : factors) {
            if (c.places >= 1) {
                ASSERT_EQ(decimalsOf(factor), c.places) << "fixed places, trailing zeros kept: " << candidate;
            } else if (c.places == 0) {
                ASSERT_TRUE(isWholeText(factor)) << candidate;
            }
        }
        if (c.places == -1) {
            // The random factor keeps its own places (at least one, no trailing zeros); the pair
            // members are whole.
            int fractional = 0, at = -1;
            for (int k = 0; k < 3; ++k) {
                if (!isWholeText(factors[k])) {
                    ++fractional;
                    at = k;
                }
            }
            ASSERT_EQ(fractional, 1) << candidate;
            ASSERT_NE(factors[at].back(), '0') << candidate;
            ASSERT_TRUE(isFriendlyPair(factors[(at + 1) % 3], factors[(at + 2) % 3])) << candidate;
        }
    }
    // The random factor stands at each of the three places about equally often (counted where the
    // pair is unambiguous).
    const int clear = randomFactorPosition[0] + randomFactorPosition[1] + randomFactorPosition[2];
    // At least half the draws must be unambiguous, so the shares below rest on enough draws.
    ASSERT_GT(clear, kDraws / 2);
    for (int r = 0; r < 3; ++r)
        EXPECT_NEAR(randomFactorPosition[r] / double(clear), 1.0 / 3, 0.05) << "position " << r;
}

INSTANTIATE_TEST_SUITE_P(Settings, MultiplicationLawTest,
                         ::testing::Values(MultiplicationCase{0, 100, 0}, MultiplicationCase{0, 100, 1},
                                           MultiplicationCase{0, 100, 2}, MultiplicationCase{0, 1000, 3},
                                           MultiplicationCase{0, 100, -1},
                                           MultiplicationCase{1, 999999999, 0}));

TEST(MultiplicationLaw, pairMembersAreNotBoundByTheOperandRange) {
    BuilderRun b(rangeRequest(4, 0, 100));
    double largest = 0;
    for (int i = 0; i < kDraws; ++i)
        for (const auto& factor : split(buildMultiplicationLaw(b.run), "*"))
            largest = std::max(largest, std::stod(factor));
    EXPECT_EQ(largest, 12500); // 125 x 10^(3-1) with L = 3 for the maximum 100
}

// ---- kind 5 ----

struct DistributiveCase {
    int minimum;
    int maximum;
    int places;
};

class DistributiveLawTest : public ::testing::TestWithParam<DistributiveCase> {};

// Candidates read a*b+c*d or a*b-c*d. Splitting on + and - gives the two terms, and splitting each
// on * gives their factors. Some factor must stand in both terms as a whole number inside the
// operand range.
TEST_P(DistributiveLawTest, partsAddUpToTheRoundNumberAndTheLargerComesFirst) {
    const DistributiveCase c = GetParam();
    BuilderRun b(rangeRequest(5, c.minimum, c.maximum, c.places));
    // With places p ≥ 1 the round number is scaled down by 10^p, so for p = 2 and X = 70 a sum's
    // parts must add to 0.7. Places 0 and -1 compare against X itself.
    const double divisor = c.places >= 1 ? std::pow(10.0, c.places) : 1;
    int sums = 0;
    for (int i = 0; i < kDraws; ++i) {
        const std::string candidate = buildDistributiveLaw(b.run);
        const bool sum = candidate.find('+') != std::string::npos;
        sums += sum;
        const auto terms = split(candidate, "+-");
        ASSERT_EQ(terms.size(), 2u) << candidate;
        const auto first = split(terms[0], "*"), second = split(terms[1], "*");
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 2u);
        // Some factor is shared; the other two are the parts.
        bool found = false;
        for (int i1 = 0; i1 < 2 && !found; ++i1) {
            for (int i2 = 0; i2 < 2 && !found; ++i2) {
                if (first[i1] != second[i2])
                    continue;
                const double p = std::stod(first[1 - i1]), q = std::stod(second[1 - i2]);
                // A sum's two other factors must add to the scaled round number, and a difference
                // needs the first part at least as large as the second. The 1e-9 allowance absorbs
                // parsing error.
                const bool partsOk = sum ? std::fabs(p + q - b.run.roundX / divisor) < 1e-9 : p >= q - 1e-9;
                found = partsOk && isWholeText(first[i1]) && whole(first[i1]) >= c.minimum &&
                        whole(first[i1]) <= c.maximum;
            }
        }
        ASSERT_TRUE(found) << candidate << " round number " << b.run.roundX;
        // The value may dip to -1e-7 from floating-point error but no lower.
        ASSERT_GE(ExpressionEvaluator::value(candidate), -1e-7) << "no negative result: " << candidate;
    }
    // Sums and differences must each take about half of the draws.
    EXPECT_NEAR(sums / double(kDraws), 0.5, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Settings, DistributiveLawTest,
                         ::testing::Values(DistributiveCase{0, 100, 0}, DistributiveCase{0, 100, 1},
                                           DistributiveCase{0, 100, 2}, DistributiveCase{10, 10000, 0},
                                           DistributiveCase{1, 999999999, -1}));

TEST(DistributiveLaw, oneDecimalPlaceGivesPartsOfOnePlace) {
    // d = 1 turns X = 70, Y = 23 into 2.3 and 4.7: the parts carry the divisor's single place.
    BuilderRun b(rangeRequest(5, 0, 100, 1));
    for (int i = 0; i < kDraws; ++i) {
        for (const auto& term : split(buildDistributiveLaw(b.run), "+-")) {
            const auto factors = split(term, "*");
            // The larger of the two factors' places in each term must be at most one.
            const int places = std::max(decimalsOf(factors[0]), decimalsOf(factors[1]));
            ASSERT_LE(places, 1) << term;
        }
    }
}

// ---- kind 7 ----

TEST(SimplifiedFourOps, nearRoundFactorAndFormValues) {
    BuilderRun b(rangeRequest(7, 0, 100));
    std::map<std::string, int> forms;
    for (int i = 0; i < 8000; ++i) {
        const std::string candidate = buildSimplifiedFourOps(b.run);
        const std::int64_t x = b.run.roundX;
        // For the range 0..100, X is a multiple of 10 from 10 to 100.
        ASSERT_EQ(x % 10, 0);
        ASSERT_GE(x, 10);
        ASSERT_LE(x, 100);
        const double value = ExpressionEvaluator::value(candidate);
        const bool minus = candidate.find('-') != std::string::npos;
        const bool plus = candidate.find('+') != std::string::npos;
        const auto terms = split(candidate, "+-");
        // With neither + nor -, the candidate is a bare product of V = X-1 or X+1 with an m of at
        // most 99, in either order.
        if (!minus && !plus) {
            const auto f = split(candidate, "*");
            ASSERT_EQ(f.size(), 2u) << candidate;
            auto fits = [&](const std::string& v, const std::string& m) {
                return (whole(v) == x - 1 || whole(v) == x + 1) && whole(m) <= 99;
            };
            const bool vFirst = fits(f[0], f[1]);
            ASSERT_TRUE(vFirst || fits(f[1], f[0])) << candidate;
            const std::int64_t v = whole(vFirst ? f[0] : f[1]);
            ++forms[std::string(vFirst ? "V*m" : "m*V") + (v == x - 1 ? " X-1" : " X+1")];
            continue;
        }
        ASSERT_EQ(terms.size(), 2u) << candidate;
        // The lone m is the term without "*"; the value is then m x X.
        const std::string& lone = terms[0].find('*') == std::string::npos ? terms[0] : terms[1];
        const std::int64_t m = whole(lone);
        ASSERT_LE(m, 99);
        ASSERT_NEAR(value, double(m * x), 1e-7) << candidate;
        const std::string product = terms[0].find('*') == std::string::npos ? terms[1] : terms[0];
        const auto f = split(product, "*");
        // V*m is recognised when the product's second factor is m and its first is X+1 for a
        // difference or X-1 for a sum; otherwise the product counts as m*V.
        const bool vFirst = f[1] == lone && whole(f[0]) == (minus ? x + 1 : x - 1);
        // The form key joins the sign, " m first" when the lone m precedes the product, and the
        // product order.
        ++forms[std::string(minus ? "-" : "+") + (lone == terms[0] ? " m first" : "") +
                (vFirst ? " V*m" : " m*V")];
    }
    // Products 1/4 per order (split evenly between X-1 and X+1), subtraction 1/8 per order,
    // addition 1/16 for each of its four forms.
    const std::map<std::string, double> expected{
        {"V*m X-1", 1.0 / 8}, {"V*m X+1", 1.0 / 8}, {"m*V X-1", 1.0 / 8},        {"m*V X+1", 1.0 / 8},
        {"- V*m", 1.0 / 8},   {"- m*V", 1.0 / 8},   {"+ m first V*m", 1.0 / 16}, {"+ m first m*V", 1.0 / 16},
        {"+ V*m", 1.0 / 16},  {"+ m*V", 1.0 / 16}};
    // Forms never seen read as zero through operator[], and each share may be off by 0.02 over the
    // 8000 draws.
    for (const auto& [form, share] : expected)
        EXPECT_NEAR(forms[form] / 8000.0, share, 0.02) << form;
}

} // namespace
