#pragma once
// Kind 6, simplified addition and subtraction: chains of two to four whole numbers joined by "+"
// and "-" (one form with a bracket) whose numbers regroup into round numbers (one non-zero digit
// followed by zeros), or in which one number lies just beside a power of ten. All arithmetic is
// done on exact 64-bit integers; the ratio tables are kept as exact fractions.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pellumo::core {

class RandomSource;
struct SpecialRun;
struct SpecialTypeRequest;

// The three ranges that de-rounding adds from: for a multiple of 1000, of 100, and of 10.
struct DeRoundRanges {
    std::array<std::int64_t, 2> thousands;
    std::array<std::int64_t, 2> hundreds;
    std::array<std::int64_t, 2> tens;
};
inline constexpr DeRoundRanges kDeRoundWide{{100, 999}, {10, 99}, {1, 9}};
inline constexpr DeRoundRanges kDeRoundNarrow{{125, 999}, {12, 99}, {1, 9}};

// A multiple of 1000 (0 included) gets a random number of the first range added, else a multiple
// of 100 one of the second, else a multiple of 10 one of the third; any other number is kept.
std::int64_t deRound(RandomSource& rng, std::int64_t z, const DeRoundRanges& ranges);

// Digits as the decimal text of n shows them: the first character read as a digit (0 when it is
// none, as for a minus sign), and the count of characters.
int firstDigit(std::int64_t n);
int digitCount(std::int64_t n);
std::int64_t powerOfTen(int n);

// n without its first character (an empty rest reads as 0): 1375 gives 375, 7 gives 0.
std::int64_t leadingDigitCut(std::int64_t n);
// n with its first character replaced by the text of g; a replacement by 0 drops the digit.
std::int64_t leadingDigitReplacement(std::int64_t n, std::int64_t g);

// An exact ratio numerator / denominator, for the tables that scale round numbers.
struct Ratio {
    std::int64_t numerator;
    std::int64_t denominator;
};
// floor(n x ratio) and floor(n / ratio), exact for negative n too.
std::int64_t floorTimes(std::int64_t n, Ratio ratio);
std::int64_t floorDividedBy(std::int64_t n, Ratio ratio);

// One built candidate: its numbers in the order they were drawn (the number list L), the text
// with ASCII signs, and its exact value.
struct SimplifiedCandidate {
    int form = 0;
    std::vector<std::int64_t> numbers;
    std::string text;
    std::int64_t value = 0;
};

// Builds one candidate of the given form (1 to 8). Form 1 draws the run's round pair and form 4
// replaces it with its own range bounds.
SimplifiedCandidate buildSimplifiedForm(SpecialRun& run, int form);

// A candidate fit for a primary-school worksheet: no negative number in it, and a value not
// below zero unless the result range is on and reaches below zero.
bool isSuitableForWorksheet(const SimplifiedCandidate& candidate, const SpecialTypeRequest& request);

} // namespace pellumo::core
