// 单位换算 of length, money, time, mass and area: a larger unit into a smaller ("3米=(  )厘米"),
// back ("300厘米=(  )米"), a compound quantity into the smaller unit ("3元5角=(  )角") and back
// ("35角=(  )元(  )角"). The answer is a whole number of the unit asked for. With "带小数" the
// larger unit's number is a decimal of one or two places, worked out exactly in whole numbers of
// the smaller unit: "3.5米=(  )厘米" 350, "250克=(  )千克" 0.25, "1.2时=(  )分" 72,
// "3米5厘米=(  )米" 3.05, "1.5时=(  )时(  )分" 1 30. Mass alone: 克 and 千克 (grade 2), 吨 and 千克.

#include <array>
#include <vector>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindText.h"
#include "core/kinds/LowerGradeKinds.h"

namespace pellumo::core {

namespace unit_conversion_kind {

enum Family {
    MetreAndCentimetre = 0,
    Length = 1,
    Money = 2,
    Time = 3,
    Mass = 4,
    SmallArea = 5,
    LargeArea = 6,
    AnyFamily = 7, // one of the families above
    GramAndKilogram = 8,
    TonneAndKilogram = 9
};
enum Form { ToSmaller = 0, ToLarger = 1, FromCompound = 2, ToCompound = 3, AnyForm = 4 };

// Two units of a family: how many of the smaller make one of the larger, and how many of the
// larger an exercise may take.
struct UnitPair {
    const char* large;
    const char* small;
    std::int64_t ratio;
    std::int64_t mostLarge;
};

std::vector<UnitPair> pairsOf(int family) {
    switch (family) {
    case MetreAndCentimetre:
        return {{"米", "厘米", 100, 9}};
    case Length:
        return {{"米", "厘米", 100, 9},  {"米", "分米", 10, 9},   {"分米", "厘米", 10, 9},
                {"厘米", "毫米", 10, 9}, {"千米", "米", 1000, 9}, {"分米", "毫米", 100, 9}};
    case Money:
        return {{"元", "角", 10, 20}, {"角", "分", 10, 9}, {"元", "分", 100, 9}};
    case Time:
        return {{"时", "分", 60, 9}, {"分", "秒", 60, 9}, {"日", "时", 24, 5}};
    case Mass:
        return {{"千克", "克", 1000, 9}, {"吨", "千克", 1000, 9}};
    case GramAndKilogram:
        return {{"千克", "克", 1000, 9}};
    case TonneAndKilogram:
        return {{"吨", "千克", 1000, 9}};
    case SmallArea:
        return {{"平方米", "平方分米", 100, 9},
                {"平方分米", "平方厘米", 100, 9},
                {"平方米", "平方厘米", 10000, 9}};
    default:
        return {
            {"公顷", "平方米", 10000, 9}, {"平方千米", "公顷", 100, 9}, {"平方千米", "平方米", 1000000, 9}};
    }
}

std::int64_t powerOfTen(int places) {
    std::int64_t p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    return p;
}

// The same forms with the larger unit's number a decimal: `scaled` hundredths or tenths of it, so
// that it is a whole number of the smaller unit and has exactly its places (no trailing zero).
std::optional<SheetItem> decimalConversion(const UnitPair& pair, int form, RandomSource& rng) {
    // A compound quantity with a rest of thousands of the smaller unit ("1平方千米380000平方米") is
    // no textbook's exercise: those pairs convert plainly.
    if (pair.ratio > 1000 && (form == FromCompound || form == ToCompound))
        form = static_cast<int>(rng.uniform(ToSmaller, ToLarger));
    // Two places where a hundredth of the larger unit is still a whole number of the smaller one
    // (1.25米, 0.25千克), one otherwise (1.5时).
    const int places = pair.ratio % 100 == 0 ? static_cast<int>(rng.uniform(1, 2)) : 1;
    const std::int64_t scale = powerOfTen(places);
    const std::int64_t scaled = rng.uniform(1, pair.mostLarge * scale + scale - 1);
    if (scaled % 10 == 0 || scaled * pair.ratio % scale != 0)
        return std::nullopt;
    const std::int64_t small = scaled * pair.ratio / scale;
    const std::string decimal = scaledDecimalText(scaled, places);
    const std::string L = pair.large;
    const std::string S = pair.small;
    SheetItem item;
    item.placement = AnswerPlacement::HiddenNumber;
    if (form == ToSmaller) {
        item.text = joined(decimal, L, "=", kBlankMark, S);
        item.answer = num(small);
        return item;
    }
    if (form == ToLarger) {
        item.text = joined(num(small), S, "=", kBlankMark, L);
        item.answer = decimal;
        return item;
    }
    // The compound forms need a whole part and a rest.
    const std::int64_t large = small / pair.ratio;
    const std::int64_t rest = small % pair.ratio;
    if (large == 0)
        return std::nullopt;
    if (form == FromCompound) {
        item.text = joined(num(large), L, num(rest), S, "=", kBlankMark, L);
        item.answer = decimal;
    } else {
        item.placement = AnswerPlacement::Blanks;
        item.text = joined(decimal, L, "=", kBlankMark, L, kBlankMark, S);
        item.answer = joined(num(large), " ", num(rest));
    }
    return item;
}

std::optional<SheetItem> drawConversion(const KindValues& values, RandomSource& rng) {
    int family = values.at("family");
    if (family == AnyFamily)
        family = static_cast<int>(rng.uniform(MetreAndCentimetre, LargeArea));
    int form = values.at("form");
    if (form == AnyForm)
        form = static_cast<int>(rng.uniform(ToSmaller, ToCompound));
    const std::vector<UnitPair> pairs = pairsOf(family);
    const UnitPair& pair =
        pairs[static_cast<std::size_t>(rng.uniform(0, static_cast<std::int64_t>(pairs.size()) - 1))];
    if (values.at("decimals") != 0)
        return decimalConversion(pair, form, rng);
    const std::int64_t large = rng.uniform(1, pair.mostLarge);
    const std::string L = pair.large;
    const std::string S = pair.small;
    SheetItem item;
    item.placement = AnswerPlacement::HiddenNumber;
    if (form == ToSmaller) {
        item.text = joined(num(large), L, "=", kBlankMark, S);
        item.answer = num(large * pair.ratio);
    } else if (form == ToLarger) {
        item.text = joined(num(large * pair.ratio), S, "=", kBlankMark, L);
        item.answer = num(large);
    } else {
        // Part of the smaller unit: within what a pupil counts (up to 99 of a ratio of 100 or more).
        const std::int64_t rest = rng.uniform(1, std::min<std::int64_t>(pair.ratio - 1, 99));
        const std::int64_t total = large * pair.ratio + rest;
        if (form == FromCompound) {
            item.text = joined(num(large), L, num(rest), S, "=", kBlankMark, S);
            item.answer = num(total);
        } else {
            item.placement = AnswerPlacement::Blanks;
            item.text = joined(num(total), S, "=", kBlankMark, L, kBlankMark, S);
            item.answer = joined(num(large), " ", num(rest));
        }
    }
    return item;
}

} // namespace unit_conversion_kind

Kind unitConversionKind() {
    using namespace unit_conversion_kind;
    Kind kind;
    kind.name = "unit-convert";
    kind.title = "单位换算";
    kind.settings = {
        choiceSetting("family", "单位",
                      {"长度（米、厘米）", "长度", "人民币", "时间", "质量",
                       "面积（平方米、平方分米、平方厘米）", "面积（公顷、平方千米）", "混合",
                       "质量（克、千克）", "质量（吨、千克）"},
                      Length),
        choiceSetting("form", "题型", {"化成小单位", "化成大单位", "复名数化小单位", "化成复名数", "混合"},
                      AnyForm),
        flagSetting("decimals", "带小数", false),
    };
    kind.draw = drawConversion;
    return kind;
}

} // namespace pellumo::core
