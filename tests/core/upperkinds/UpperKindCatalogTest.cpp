/*
 * Checks each upper-grade kind against the catalog and the shared answer path. The first test
 * tries every kind at several setting edges, each with a fixed seed, and checks each drawn item
 * with the kind's own judge and with isAnswerRight. The second test builds bare SheetItems that
 * carry only a kind id, a placement and an answer. It then checks that isAnswerRight reaches the
 * right kind's judge for each typed form.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindCatalog.h"
#include "core/kinds/KindRun.h"
#include "core/kinds/UpperGradeKinds.h"
#include "core/practice/AnswerJudge.h"
#include "core/upperkinds/ExactDecimal.h"

namespace pellumo::core {
namespace {

// Every setting at its lowest and at its highest (the others at their defaults) still fills a
// sheet of 40 different exercises, each judged right with its own answer and wrong when empty.
TEST(UpperKindCatalog, everySettingsEdgeFillsASheetWithoutRepeats) {
    for (const Kind& listed : upperGradeKinds()) {
        // Looking the kind up again by its name checks that each listed kind can be found through
        // the catalog, not only that it is in the list.
        const Kind* kind = kindByName(listed.name);
        ASSERT_NE(kind, nullptr) << listed.name;
        ASSERT_NE(kind->draw, nullptr);
        ASSERT_NE(kind->judge, nullptr);
        // The empty entry is the all-defaults case; each setting then adds its lowest and its
        // highest alone, so a kind with 3 settings is drawn 7 times.
        std::vector<KindValues> edges = {{}};
        for (const KindSetting& setting : kind->settings) {
            edges.push_back({{setting.name, setting.lowest()}});
            edges.push_back({{setting.name, setting.highest()}});
        }
        for (const KindValues& given : edges) {
            // Seeded afresh for each edge, so each edge's sheet is reproducible on its own and
            // does not depend on the edges drawn before it.
            RandomSource rng(7);
            const KindValues values = completeValues(*kind, given);
            const KindRunResult run = drawKindItems(*kind, values, 40, rng, 200000);
            ASSERT_FALSE(run.stalled) << kind->name;
            ASSERT_EQ(run.items.size(), 40u) << kind->name;
            std::set<std::string> texts;
            for (const SheetItem& item : run.items) {
                // insert returns false as its second member when the text is already in the set,
                // which flags a repeat.
                EXPECT_TRUE(texts.insert(item.text).second) << kind->name << " repeats " << item.text;
                EXPECT_TRUE(kind->judge(item, item.answer)) << kind->name << " " << item.text << item.answer;
                EXPECT_FALSE(kind->judge(item, "")) << kind->name;
                // The general entry point must agree with the kind's judge on the stored answer,
                // or a sheet could mark its own answer wrong.
                EXPECT_TRUE(isAnswerRight(item, item.answer)) << "the training ground: " << kind->name;
            }
        }
    }
}

// The training ground hands these items to their kind's judge, full-width typing included.
TEST(UpperKindCatalog, theTrainingGroundJudgesByTheKind) {
    struct Case {
        const char* kind;
        AnswerPlacement placement;
        std::string answer;
        std::string typed;
        bool right;
    };
    // The recurring answer ends in this marker after the repeating digit, and the judge must also
    // accept the bracket form "0.1(6)" for it.
    const std::string dot(kRecurringDot);
    const Case cases[] = {
        {"recurring-decimal", AnswerPlacement::AfterEquals, "0.16" + dot, "0.1(6)", true},
        {"recurring-decimal", AnswerPlacement::AfterEquals, "0.16" + dot, "0.17", false},
        {"letters", AnswerPlacement::AfterEquals, "8x", "8x", true},
        {"letters", AnswerPlacement::AfterEquals, "8x", "8", false},
        {"letters", AnswerPlacement::AfterEquals, "17", "１７", true},
        {"fraction-unlike-add", AnswerPlacement::AfterEquals, "1/2", "０.５", true},
        {"fraction-reduce", AnswerPlacement::AfterEquals, "2/3", "4/6", false},
        {"two-step-equation", AnswerPlacement::HiddenNumber, "5", "x=5", true},
        {"ratio-simplify", AnswerPlacement::AfterEquals, "2:3", "2：3", true},
        {"column-puzzle", AnswerPlacement::Blanks, "6 1", "6，1", true},
        {"column-puzzle", AnswerPlacement::Blanks, "6 1", "1 6", false},
    };
    for (const Case& c : cases) {
        SheetItem item;
        // Each case must name a kind in the catalog, because the lookup result is dereferenced
        // without a check.
        item.formulaKind = kindByName(c.kind)->id;
        item.placement = c.placement;
        item.answer = c.answer;
        EXPECT_EQ(isAnswerRight(item, c.typed), c.right) << c.kind << " " << c.answer << " typed " << c.typed;
    }
}

} // namespace
} // namespace pellumo::core
