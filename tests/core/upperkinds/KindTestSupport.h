#pragma once
// What the tests of the grade 5–6 kinds share: many draws from a seeded source, and the exact
// value of a number as the exercises write it, read here independently of the kinds' own code.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/engine/Fraction.h"
#include "core/engine/RandomSource.h"
#include "core/items/SheetItem.h"

namespace pellumo::core::testing {

// `count` items of a draw (a draw that gives nothing is drawn again; it must not give nothing
// for ever).
inline std::vector<SheetItem> drawMany(const std::function<std::optional<SheetItem>(RandomSource&)>& draw,
                                       int count = 10000, std::uint64_t seed = 31) {
    RandomSource rng(seed);
    std::vector<SheetItem> items;
    long tries = 0;
    while (static_cast<int>(items.size()) < count && tries < 200L * count) {
        ++tries;
        if (auto item = draw(rng))
            items.push_back(std::move(*item));
    }
    EXPECT_EQ(static_cast<int>(items.size()), count) << "the draw gives nothing too often";
    return items;
}

// "3", "－2.35", "-0.5", "3/4", "1又1/2", "35%" as an exact fraction.
inline std::optional<Fraction> valueOf(std::string text) {
    bool negative = false;
    for (const std::string minus : {"－", "-"}) {
        if (text.rfind(minus, 0) == 0) {
            negative = true;
            text = text.substr(minus.size());
        }
    }
    Fraction scale(1);
    if (!text.empty() && text.back() == '%') {
        scale = Fraction(1, 100);
        text.pop_back();
    }
    Fraction whole(0);
    if (const auto at = text.find("又"); at != std::string::npos) {
        whole = Fraction(std::stoll(text.substr(0, at)));
        text = text.substr(at + 3);
    }
    if (text.empty() || text.find_first_not_of("0123456789./") != std::string::npos)
        return std::nullopt;
    Fraction value;
    if (const auto slash = text.find('/'); slash != std::string::npos) {
        value = Fraction(std::stoll(text.substr(0, slash)), std::stoll(text.substr(slash + 1)));
    } else {
        const auto point = text.find('.');
        std::int64_t n = 0, d = 1;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (i == point)
                continue;
            n = n * 10 + (text[i] - '0');
            if (point != std::string::npos && i > point)
                d *= 10;
        }
        value = Fraction(n, d);
    }
    value = (whole + value) * scale;
    return negative ? Fraction(0) - value : value;
}

// Decimal places of a number's text ("2.35" has 2, "12" none).
inline int placesOf(const std::string& text) {
    const auto point = text.find('.');
    return point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

// The text between two marks ("12和18的" -> between "" and "和").
inline std::string between(const std::string& text, const std::string& from, const std::string& to) {
    const auto start = from.empty() ? 0 : text.find(from);
    if (start == std::string::npos)
        return {};
    const auto begin = start + from.size();
    const auto end = to.empty() ? text.size() : text.find(to, begin);
    return end == std::string::npos ? std::string() : text.substr(begin, end - begin);
}

// Whether a fraction's text is written in lowest terms ("3/4", "7/6"; a whole number).
inline bool inLowestTerms(const std::string& text) {
    const auto slash = text.find('/');
    if (slash == std::string::npos)
        return true;
    const auto n = std::stoll(text.substr(0, slash)), d = std::stoll(text.substr(slash + 1));
    return Fraction(n, d).numerator() == n && d > 1;
}

using Judge = bool (*)(const SheetItem&, std::string_view);

struct JudgeCase {
    std::string answer;
    std::string typed;
    bool right;
};

// Each case: an item with that recorded answer, judged against the typed text.
inline void expectJudged(Judge judge, const std::vector<JudgeCase>& cases,
                         AnswerPlacement placement = AnswerPlacement::AfterEquals) {
    for (const JudgeCase& c : cases) {
        SheetItem item;
        item.placement = placement;
        item.answer = c.answer;
        EXPECT_EQ(judge(item, c.typed), c.right) << "answer " << c.answer << ", typed " << c.typed;
    }
}

} // namespace pellumo::core::testing
