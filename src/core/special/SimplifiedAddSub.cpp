#include "core/special/SimplifiedAddSub.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/engine/NumberHelpers.h"
#include "core/special/RoundPair.h"
#include "core/special/SpecialRun.h"

namespace pellumo::core {

namespace {

// Sub-form 5 divides a round number by one of these.
constexpr std::array<Ratio, 7> kSubtrahendDivisors{
    {{27, 10}, {32, 10}, {37, 10}, {43, 10}, {48, 10}, {52, 10}, {56, 10}}};
// Sub-form 6 takes a share of the round difference between these two.
constexpr std::array<Ratio, 4> kLowShares{{{32, 100}, {33, 100}, {38, 100}, {41, 100}}};
constexpr std::array<Ratio, 4> kHighShares{{{81, 100}, {85, 100}, {92, 100}, {95, 100}}};
// Sub-form 7 splits a round number at a share between these two.
constexpr std::array<Ratio, 5> kLowSplits{{{10, 100}, {15, 100}, {18, 100}, {24, 100}, {28, 100}}};
constexpr std::array<Ratio, 5> kHighSplits{{{80, 100}, {85, 100}, {89, 100}, {91, 100}, {92, 100}}};
// Sub-form 8 scales the power of ten and the operand maximum by these.
constexpr std::array<Ratio, 7> kAddendScales{
    {{125, 100}, {165, 100}, {221, 100}, {259, 100}, {298, 100}, {324, 100}, {384, 100}}};

template <std::size_t N> Ratio pick(RandomSource& rng, const std::array<Ratio, N>& table) {
    return table[static_cast<std::size_t>(randomBetween(rng, 1, static_cast<std::int64_t>(N)) - 1)];
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    const std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

std::int64_t wholeInRange(const SpecialRun& run, std::int64_t minimum, std::int64_t maximum) {
    return std::llround(rangeRandom(run.rng, run.request.drawRule, minimum, maximum, 0, false));
}

// r x 10^(digits of n - 1) with r from 1 to the first digit of n: a round number not above n.
std::int64_t roundPartOf(RandomSource& rng, std::int64_t n) {
    return randomBetween(rng, 1, firstDigit(n)) * powerOfTen(digitCount(n) - 1);
}

std::string join(const std::vector<std::int64_t>& numbers, const std::string& signs) {
    std::string text = numberText(numbers[0]);
    for (std::size_t i = 1; i < numbers.size(); ++i) {
        text += signs[i - 1];
        text += numberText(numbers[i]);
    }
    return text;
}

// Three addends, two of which make the round number.
SimplifiedCandidate threeAddends(SpecialRun& run, std::int64_t a, std::int64_t b) {
    SimplifiedAddSubState& state = run.simplifiedAddSub;
    const RoundPair pair = drawRoundPair(run.rng, 9, kUnitMargins, a, b);
    state.roundNumber = pair.x;
    state.partner = pair.y;
    state.drawn = true;
    const std::int64_t x = state.roundNumber;
    const std::int64_t y = state.partner;
    SimplifiedCandidate c;
    if (randomBetween(run.rng, 1, 2) == 1)
        c.numbers = {randomBetween(run.rng, a, b), x - y, y};
    else
        c.numbers = {y, wholeInRange(run, a, b), x - y};
    c.text = join(c.numbers, "++");
    c.value = c.numbers[0] + c.numbers[1] + c.numbers[2];
    return c;
}

// Z - V - U where V + U = W and Z - W is round.
SimplifiedCandidate roundDifferenceRemains(SpecialRun& run, std::int64_t a, std::int64_t b) {
    const std::int64_t z = deRound(run.rng, wholeInRange(run, a, b), kDeRoundWide);
    const int f = firstDigit(z);
    const std::int64_t r = randomBetween(run.rng, 1, f);
    const std::int64_t w = leadingDigitReplacement(z, f - r);
    const std::int64_t v = randomBetween(run.rng, floorDiv(w, 3) + 1, w);
    SimplifiedCandidate c;
    c.numbers = {z, v, w - v};
    c.text = join(c.numbers, "--");
    c.value = z - w;
    return c;
}

// Z - V - U where V + U is round.
SimplifiedCandidate roundSubtrahends(SpecialRun& run, std::int64_t a, std::int64_t b) {
    const std::int64_t z = deRound(run.rng, wholeInRange(run, a, b), kDeRoundWide);
    const std::int64_t round = roundPartOf(run.rng, z);
    // floor(R - R/3), exactly.
    const std::int64_t v = randomBetween(run.rng, a, round - (round + 2) / 3);
    SimplifiedCandidate c;
    c.numbers = {z, v, round - v};
    c.text = join(c.numbers, "--");
    c.value = z - round;
    return c;
}

// Z - (W + V) or Z - (V + W) where Z - W is round.
SimplifiedCandidate bracketedSum(SpecialRun& run, std::int64_t a, std::int64_t b) {
    SimplifiedAddSubState& state = run.simplifiedAddSub;
    std::int64_t x = a + randomBetween(run.rng, 25, 76);
    const std::int64_t y = b - 1;
    if (x == y)
        x = a + randomBetween(run.rng, 25, 61);
    state.roundNumber = x;
    state.partner = y;
    const std::int64_t z = deRound(run.rng, randomBetween(run.rng, x, y), kDeRoundNarrow);
    std::int64_t w = 0;
    if (numberText(z).front() == '1') {
        w = leadingDigitCut(z);
    } else {
        // The first character of the text of half of Z, which may end in ".5".
        const std::string half = numberText(static_cast<double>(z) * 0.5);
        const int halfDigit = (half[0] >= '0' && half[0] <= '9') ? half[0] - '0' : 0;
        w = leadingDigitReplacement(z, randomBetween(run.rng, 1, halfDigit));
    }
    const std::int64_t v = floorDiv(w, randomBetween(run.rng, 2, 6));
    SimplifiedCandidate c;
    c.numbers = {z, w, v};
    const std::string inner = randomBetween(run.rng, 1, 2) == 1 ? numberText(w) + "+" + numberText(v)
                                                                : numberText(v) + "+" + numberText(w);
    c.text = numberText(z) + "-(" + inner + ")";
    c.value = z - w - v;
    return c;
}

// Z - A - B - C where A + B + C is round.
SimplifiedCandidate threeRoundSubtrahends(SpecialRun& run, std::int64_t a, std::int64_t b) {
    const std::int64_t z = randomBetween(run.rng, a, b);
    const std::int64_t round = roundPartOf(run.rng, z);
    const std::int64_t v1 = floorDividedBy(round, pick(run.rng, kSubtrahendDivisors));
    const std::int64_t v2 = floorDividedBy(round, pick(run.rng, kSubtrahendDivisors));
    const std::int64_t v3 = round - v1 - v2;
    SimplifiedCandidate c;
    c.numbers = {z, v1, v2, v3};
    if (randomBetween(run.rng, 1, 2) == 1)
        c.text = join({z, v1, v2, v3}, "---");
    else
        c.text = join({z, v2, v3, v1}, "---");
    c.value = z - round;
    return c;
}

// Z - ... with four subtractions pairing into Z - W and V + (R - V), both round.
SimplifiedCandidate twoRoundPairs(SpecialRun& run, std::int64_t a, std::int64_t b) {
    const std::int64_t z = randomBetween(run.rng, a, b);
    std::int64_t w = 0;
    if (numberText(z).front() == '1')
        w = leadingDigitCut(z);
    else
        w = leadingDigitReplacement(z, randomBetween(run.rng, 1, firstDigit(z) - 1));
    const std::int64_t d = z - w;
    const Ratio low = pick(run.rng, kLowShares);
    const Ratio high = pick(run.rng, kHighShares);
    const std::int64_t k = randomBetween(run.rng, floorTimes(d, low), floorTimes(d, high));
    const std::int64_t round = roundPartOf(run.rng, k);
    const std::int64_t v = randomBetween(run.rng, round / randomBetween(run.rng, 2, 5), round);
    SimplifiedCandidate c;
    c.numbers = {z, w, v, round - v};
    switch (randomBetween(run.rng, 1, 3)) {
    case 1:
        c.text = join({z, v, round - v, w}, "---");
        break;
    case 2:
        c.text = join({z, round - v, w, v}, "---");
        break;
    default:
        c.text = join({z, w, v, round - v}, "---");
        break;
    }
    c.value = d - round;
    return c;
}

// Four numbers, two "-" and one "+", pairing into two round numbers.
SimplifiedCandidate twoRoundSums(SpecialRun& run, std::int64_t a, std::int64_t b) {
    const int n = static_cast<int>(randomBetween(run.rng, digitCount(a), digitCount(b)));
    const std::int64_t round = randomBetween(run.rng, 1, 9) * powerOfTen(n - 1);
    const Ratio low = pick(run.rng, kLowSplits);
    const Ratio high = pick(run.rng, kHighSplits);
    const std::int64_t v1 = randomBetween(run.rng, floorTimes(round, low), floorTimes(round, high));
    const std::int64_t round2 = roundPartOf(run.rng, v1);
    const Ratio low2 = pick(run.rng, kLowSplits);
    const Ratio high2 = pick(run.rng, kHighSplits);
    const std::int64_t v2 = randomBetween(run.rng, floorTimes(round2, low2), floorTimes(round2, high2));
    SimplifiedCandidate c;
    c.numbers = {v1, round - v1, v2, round2 - v2};
    const auto& l = c.numbers;
    switch (randomBetween(run.rng, 1, 3)) {
    case 1:
        c.text = join({l[0], l[2], l[3], l[1]}, "--+");
        break;
    case 2:
        c.text = join({l[0], l[3], l[1], l[2]}, "-+-");
        break;
    default:
        c.text = join({l[0], l[1], l[2], l[3]}, "+--");
        break;
    }
    c.value = round - round2;
    return c;
}

// A + m or A - m with m a power of ten plus or minus 1 to 3.
SimplifiedCandidate besidePowerOfTen(SpecialRun& run, std::int64_t b) {
    const int n = static_cast<int>(randomBetween(run.rng, 3, digitCount(b)));
    const std::int64_t p = powerOfTen(n - 1);
    const auto t = randomBetween(run.rng, 1, 4);
    const Ratio s1 = pick(run.rng, kAddendScales);
    const Ratio s2 = pick(run.rng, kAddendScales);
    // The upper bound scales the operand maximum, not the power of ten.
    const std::int64_t first = randomBetween(run.rng, floorTimes(p, s1), floorTimes(b, s2));
    const std::int64_t e = randomBetween(run.rng, 1, 3);
    const std::int64_t second = (t == 1 || t == 4) ? p - e : p + e;
    const bool add = t <= 2;
    SimplifiedCandidate c;
    c.numbers = {first, second};
    c.text = join(c.numbers, add ? "+" : "-");
    c.value = add ? first + second : first - second;
    return c;
}

} // namespace

std::int64_t deRound(RandomSource& rng, std::int64_t z, const DeRoundRanges& ranges) {
    if (z % 1000 == 0)
        return z + randomBetween(rng, ranges.thousands[0], ranges.thousands[1]);
    if (z % 100 == 0)
        return z + randomBetween(rng, ranges.hundreds[0], ranges.hundreds[1]);
    if (z % 10 == 0)
        return z + randomBetween(rng, ranges.tens[0], ranges.tens[1]);
    return z;
}

int firstDigit(std::int64_t n) {
    const char c = numberText(n).front();
    return (c >= '0' && c <= '9') ? c - '0' : 0;
}

int digitCount(std::int64_t n) {
    return static_cast<int>(numberText(n).size());
}

std::int64_t powerOfTen(int n) {
    std::int64_t p = 1;
    for (int i = 0; i < n && i < 18; ++i)
        p *= 10;
    return p;
}

std::int64_t leadingDigitCut(std::int64_t n) {
    const std::string rest = numberText(n).substr(1);
    std::int64_t value = 0;
    std::from_chars(rest.data(), rest.data() + rest.size(), value);
    return value;
}

std::int64_t leadingDigitReplacement(std::int64_t n, std::int64_t g) {
    const std::string text = numberText(g) + numberText(n).substr(1);
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::int64_t floorTimes(std::int64_t n, Ratio ratio) {
    return floorDiv(n * ratio.numerator, ratio.denominator);
}

std::int64_t floorDividedBy(std::int64_t n, Ratio ratio) {
    return floorDiv(n * ratio.denominator, ratio.numerator);
}

SimplifiedCandidate buildSimplifiedForm(SpecialRun& run, int form) {
    const std::int64_t a = run.request.operandMinimum;
    const std::int64_t b = run.request.operandMaximum;
    SimplifiedCandidate c;
    switch (form) {
    case 1:
        c = threeAddends(run, a, b);
        break;
    case 2:
        c = roundDifferenceRemains(run, a, b);
        break;
    case 3:
        c = roundSubtrahends(run, a, b);
        break;
    case 4:
        c = bracketedSum(run, a, b);
        break;
    case 5:
        c = threeRoundSubtrahends(run, a, b);
        break;
    case 6:
        c = twoRoundPairs(run, a, b);
        break;
    case 7:
        c = twoRoundSums(run, a, b);
        break;
    default:
        c = besidePowerOfTen(run, b);
        break;
    }
    c.form = form;
    return c;
}

bool isSuitableForWorksheet(const SimplifiedCandidate& candidate, const SpecialTypeRequest& request) {
    if (std::any_of(candidate.numbers.begin(), candidate.numbers.end(), [](std::int64_t n) { return n < 0; }))
        return false;
    const bool negativesAsked = request.resultMaximum > 0 && request.resultMinimum < 0;
    return candidate.value >= 0 || negativesAsked;
}

std::string buildSimplifiedAddSub(SpecialRun& run) {
    if (run.request.drawRule == DrawRule::Fair) {
        // Fair draws take a form whose candidate meets every setting (its numbers inside the operand
        // range, no easy step where they are left out, no value on the way below zero or outside
        // the result range); a range in which no form fits gives nothing for this attempt.
        constexpr int kFormTries = 64;
        for (int i = 0; i < kFormTries; ++i) {
            const int form = static_cast<int>(randomBetween(run.rng, 1, 8));
            const SimplifiedCandidate candidate = buildSimplifiedForm(run, form);
            if (isSuitableForWorksheet(candidate, run.request) &&
                calculationMeetsSettings(run, candidate.text))
                return candidate.text;
        }
        return {};
    }
    // A candidate with a negative number, or a value below zero that the result range does not ask
    // for, is drawn again from a fresh form. This ends: form 8's sum A + (P + e), one draw in 32,
    // never holds a negative number.
    for (;;) {
        const int form = static_cast<int>(randomBetween(run.rng, 1, 8));
        SimplifiedCandidate candidate = buildSimplifiedForm(run, form);
        if (isSuitableForWorksheet(candidate, run.request))
            return candidate.text;
    }
}

} // namespace pellumo::core
