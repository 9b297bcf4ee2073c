// Headings of a sheet of sections: numbered in Chinese by their place, counting their exercises,
// with words made from the settings; and the spans that lay a sheet's items out.

#include <gtest/gtest.h>

#include "core/settings/SettingsTables.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetPlan.h"
#include "core/sheet/SheetPlanFile.h"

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

// A fixed sheet (one that keeps its seed) gives the exercises it gave when it was saved: the
// file's version says how its sections draw, and a plan is written back with the version its
// draws need. Kinds other than the laws and simplified calculation draw alike in versions 2 and 3,
// so such files stay version 2.
TEST(SheetPlanFile, theVersionKeepsHowAFixedSheetDraws) {
    SheetPlan plan;
    plan.seed = 77;
    for (const int kind : {FormulaKind::Plain, FormulaKind::AdditionLaws}) {
        SheetSection section;
        section.settings.formulaKind = kind;
        section.name = defaultSectionName(section.settings);
        plan.sections.push_back(section);
    }
    const auto rulesOf = [](const std::string& text) {
        const SheetPlanRead read = readSheetPlanText(text);
        EXPECT_TRUE(read.plan) << read.error;
        std::vector<DrawRule> rules;
        for (const SheetSection& section : read.plan ? read.plan->sections : std::vector<SheetSection>{})
            rules.push_back(section.settings.drawRule);
        return rules;
    };
    const auto versionOf = [](const std::string& text) {
        const auto at = text.find("\"version\": ");
        return at == std::string::npos ? -1 : text[at + 11] - '0';
    };

    const std::string current = sheetPlanText(plan);
    EXPECT_EQ(versionOf(current), 3);
    EXPECT_EQ(rulesOf(current), (std::vector<DrawRule>{DrawRule::Fair, DrawRule::Fair}));

    // Saved before the law kinds met every setting: they keep their first fair draws, and the
    // plan goes back to its file as version 2.
    std::string earlier = current;
    earlier.replace(earlier.find("\"version\": 3"), 12, "\"version\": 2");
    EXPECT_EQ(rulesOf(earlier), (std::vector<DrawRule>{DrawRule::Fair, DrawRule::FairFirst}));
    EXPECT_EQ(versionOf(sheetPlanText(*readSheetPlanText(earlier).plan)), 2);

    // Saved before the fair draws: every section draws the legacy way.
    std::string first = current;
    first.replace(first.find("\"version\": 3"), 12, "\"version\": 1");
    EXPECT_EQ(rulesOf(first), (std::vector<DrawRule>{DrawRule::Legacy, DrawRule::Legacy}));
    EXPECT_EQ(versionOf(sheetPlanText(*readSheetPlanText(first).plan)), 1);

    // No law kind, or no seed: version 2, and every section draws as it does now.
    SheetPlan plain = plan;
    plain.sections.pop_back();
    EXPECT_EQ(versionOf(sheetPlanText(plain)), 2);
    SheetPlan unfixed = plan;
    unfixed.seed.reset();
    const std::string unfixedText = sheetPlanText(unfixed);
    EXPECT_EQ(versionOf(unfixedText), 2);
    EXPECT_EQ(rulesOf(unfixedText), (std::vector<DrawRule>{DrawRule::Fair, DrawRule::Fair}));
}
