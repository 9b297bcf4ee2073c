// Headings of a sheet of sections: numbered in Chinese by their place, counting their exercises,
// with words made from the settings; and the spans that lay a sheet's items out.

#include <gtest/gtest.h>

#include "core/settings/SettingsTables.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetPlan.h"

using namespace pellumo::core;

TEST(SheetPlan, chineseNumerals) {
    const std::pair<int, const char*> cases[] = {{1, "一"},    {4, "四"},    {10, "十"},     {11, "十一"},
                                                 {19, "十九"}, {20, "二十"}, {21, "二十一"}, {99, "九十九"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(chineseNumeral(number), text) << number;
}

TEST(SheetPlan, headingNumberedByPlaceAndCounted) {
    EXPECT_EQ(sectionHeading(0, "口算", 40), "一、口算（共40题）");
    EXPECT_EQ(sectionHeading(1, "竖式计算", 6), "二、竖式计算（共6题）");
    EXPECT_EQ(sectionHeading(10, "解决问题", 3), "十一、解决问题（共3题）");
}

TEST(SheetPlan, defaultNamesFromTheSettings) {
    struct Case {
        int kind;
        int steps;
        bool words;
        const char* name;
    };
    const Case cases[] = {
        {FormulaKind::Plain, 1, false, "口算"},
        {FormulaKind::Plain, 2, false, "脱式计算"},
        {FormulaKind::Equation, 1, false, "解方程"},
        {FormulaKind::FillInBlank, 1, false, "填空"},
        {FormulaKind::Comparison, 1, false, "比大小"},
        {FormulaKind::VerticalForm, 2, false, "竖式计算"},
        {FormulaKind::Distributive, 2, false, "乘法分配律"},
        {FormulaKind::Plain, 1, true, "解决问题"},
    };
    for (const Case& c : cases) {
        GenerationSettings s;
        s.formulaKind = c.kind;
        s.stepCount = c.steps;
        s.problemClass = c.words ? ProblemClass::WordProblems : ProblemClass::Computation;
        s.gradeIndex = -1;
        s.semesterIndex = -1;
        EXPECT_EQ(defaultSectionName(s), c.name) << c.kind;
    }
}

TEST(SectionSpans, coverEveryItemOnce) {
    const SectionSpans two{{"一、口算（共3题）", 0, 3, 4}, {"二、比大小（共2题）", 3, 2, 2}};
    // As given.
    EXPECT_EQ(spansCovering(two, 5, 4), two);
    // No spans: one grid without a heading.
    EXPECT_EQ(spansCovering({}, 7, 5), (SectionSpans{{"", 0, 7, 5}}));
    // Items appended after the sections (a preset): one more span without a heading.
    SectionSpans more = two;
    more.push_back({"", 5, 4, 3});
    EXPECT_EQ(spansCovering(two, 9, 3), more);
    // Spans past the items are cut to them.
    EXPECT_EQ(spansCovering(two, 4, 4),
              (SectionSpans{{"一、口算（共3题）", 0, 3, 4}, {"二、比大小（共2题）", 3, 1, 2}}));
}
