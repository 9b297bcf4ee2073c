/*
 * Draws missing-digit column puzzles and calculate-and-check items. drawColumnPuzzle works a sum,
 * difference or product and hides some digits as '?'. It keeps the puzzle only when fillings finds
 * exactly one way to fill them, then shows each '?' as the missing-digit mark, or as a figure box
 * when the figure is vertical. drawCheckCalculation writes the question, its answer and a line of
 * working that checks the answer by the inverse operation. A draw that does not fit returns
 * nothing.
 */
#include "core/upperkinds/PuzzleKinds.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/engine/RandomSource.h"
#include "core/items/VerticalFigure.h"
#include "core/upperkinds/ExactDecimal.h"

namespace pellumo::core {

namespace {

constexpr std::array<const char*, 4> kSigns = {"＋", "－", "×", "÷"};

// Whether the three numbers (digits, '?' for a missing one) hold a = b (op) c for exactly one
// filling of the missing digits, no number starting with 0. Each filling is worked in place
// values: a number is its known digits plus each missing digit times its place.
int fillings(const std::array<std::string, 3>& numbers, int operation, int limit) {
    // A hidden digit: the index of its number, its place value, and whether it must not be 0.
    struct Blank {
        std::size_t number;
        std::int64_t place;
        bool leading; // the first digit of a number of two digits or more
    };
    std::array<std::int64_t, 3> known{};
    std::vector<Blank> blanks;
    for (std::size_t n = 0; n < 3; ++n) {
        const std::string& text = numbers[n];
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The place is 10 to the count of digits on its right: in "4?7" the '?' has place 10.
            const std::int64_t place = tenToThe(static_cast<int>(text.size() - 1 - i));
            if (text[i] == '?')
                blanks.push_back({n, place, i == 0 && text.size() > 1});
            else
                known[n] += (text[i] - '0') * place;
        }
    }
    int found = 0;
    int total = 1;
    // total is 10 to the number of blanks; each code names one filling, its k-th decimal digit
    // going to the k-th blank, so with two blanks code 37 puts 7 in the first and 3 in the second.
    for (std::size_t k = 0; k < blanks.size(); ++k)
        total *= 10;
    for (int code = 0; code < total && found < limit; ++code) {
        std::array<std::int64_t, 3> value = known;
        int rest = code;
        bool leadingZero = false;
        for (const Blank& blank : blanks) {
            const int digit = rest % 10;
            rest /= 10;
            value[blank.number] += digit * blank.place;
            leadingZero = leadingZero || (blank.leading && digit == 0);
        }
        if (leadingZero)
            continue;
        const std::int64_t a = value[0], b = value[1], c = value[2];
        // Any operation other than 0 or 1 is worked as a product.
        const bool holds = operation == 0 ? a + b == c : operation == 1 ? a - b == c : a * b == c;
        found += holds;
    }
    return found;
}

} // namespace

std::optional<SheetItem> drawColumnPuzzle(const ColumnPuzzleSettings& settings, RandomSource& rng) {
    const int digits = std::clamp(settings.digits, 2, 4);
    const int operation =
        settings.operation == 3 ? static_cast<int>(rng.uniform(0, 2)) : std::clamp(settings.operation, 0, 2);
    const std::int64_t low = tenToThe(digits - 1), high = tenToThe(digits) - 1;
    std::int64_t a = rng.uniform(low, high);
    // A product takes one factor of 2 to 9, so its second number has a single digit and can never
    // hold a hidden digit.
    std::int64_t b = operation == 2 ? rng.uniform(2, 9) : rng.uniform(low, high);
    // The swap keeps a difference at 0 or above.
    if (operation == 1 && a < b)
        std::swap(a, b);
    const std::int64_t c = operation == 0 ? a + b : operation == 1 ? a - b : a * b;
    std::array<std::string, 3> numbers = {std::to_string(a), std::to_string(b), std::to_string(c)};
    const int hidden = std::clamp(settings.hidden, 1, 3);
    // Digits hidden at random places, never one that is the whole of a number.
    std::vector<std::pair<std::size_t, std::size_t>> places;
    for (int k = 0; k < hidden; ++k) {
        const auto n = static_cast<std::size_t>(rng.uniform(0, 2));
        // Landing on a one-digit number or on a digit already hidden drops the whole draw instead
        // of picking again.
        if (numbers[n].size() < 2)
            return std::nullopt;
        const auto i =
            static_cast<std::size_t>(rng.uniform(0, static_cast<std::int64_t>(numbers[n].size()) - 1));
        if (numbers[n][i] == '?')
            return std::nullopt;
        numbers[n][i] = '?';
        places.push_back({n, i});
    }
    // A limit of 2 is enough to tell one filling from several.
    if (fillings(numbers, operation, 2) != 1)
        return std::nullopt;
    // Sorted by number, then by position, the answer lists the hidden digits from left to right
    // through a, b and c, taken from the unhidden values.
    std::sort(places.begin(), places.end());
    const std::array<std::string, 3> values = {std::to_string(a), std::to_string(b), std::to_string(c)};
    SheetItem item;
    item.placement = AnswerPlacement::Blanks;
    for (const auto& [n, i] : places)
        item.answer += (item.answer.empty() ? "" : " ") + values[n].substr(i, 1);
    auto shown = [](std::string number) {
        for (auto at = number.find('?'); at != std::string::npos; at = number.find('?'))
            number.replace(at, 1, kMissingDigit);
        return number;
    };
    item.text = shown(numbers[0]) + kSigns[static_cast<std::size_t>(operation)] + shown(numbers[1]) + "=" +
                shown(numbers[2]);
    if (settings.vertical) {
        // Each number is taken by copy, so the boxes go into the operands and leave numbers
        // unchanged.
        for (std::string number : numbers) {
            for (auto at = number.find('?'); at != std::string::npos; at = number.find('?'))
                number.replace(at, 1, kFigureBox);
            item.operands.push_back(number);
        }
        item.operators = {kSigns[static_cast<std::size_t>(operation)]};
    }
    return item;
}

std::optional<SheetItem> drawCheckCalculation(const CheckCalculationSettings& settings, RandomSource& rng) {
    const int digits = std::clamp(settings.digits, 2, 4);
    const int operation =
        settings.operation == 4 ? static_cast<int>(rng.uniform(0, 3)) : std::clamp(settings.operation, 0, 3);
    const std::int64_t low = tenToThe(digits - 1), high = tenToThe(digits) - 1;
    std::int64_t a = rng.uniform(low, high);
    std::int64_t b = operation >= 2 ? rng.uniform(2, operation == 2 ? 99 : 9) : rng.uniform(low, high);
    if (operation == 1 && a < b)
        std::swap(a, b);
    if (operation == 3)
        a -= a % b; // divisions come out even: the check is quotient × divisor
    // Rounding down to a multiple of b can fall below the digit range: two digits, a = 12 and b =
    // 9 give 9, and the draw is dropped.
    if (a < low)
        return std::nullopt;
    const std::int64_t c = operation == 0 ? a + b : operation == 1 ? a - b : operation == 2 ? a * b : a / b;
    const auto t = [](std::int64_t n) { return std::to_string(n); };
    SheetItem item;
    item.text = "计算并验算：" + t(a) + kSigns[static_cast<std::size_t>(operation)] + t(b) + "=";
    item.answer = t(c);
    // The check works the other way: sum minus an addend, difference plus the subtrahend,
    // product divided by a factor, quotient times the divisor.
    static constexpr std::array<const char*, 4> kInverse = {"－", "＋", "÷", "×"};
    // The check line undoes the operation with b: 47×3=141 gives "验算：141÷3=47".
    item.working = {"验算：" + t(c) + kInverse[static_cast<std::size_t>(operation)] + t(b) + "=" + t(a)};
    return item;
}

} // namespace pellumo::core
