#include <gtest/gtest.h>

#include <set>

#include "core/engine/RandomSource.h"
#include "core/kinds/KindCatalog.h"
#include "core/kinds/KindRun.h"
#include "core/kinds/UpperGradeKinds.h"

namespace pellumo::core {
namespace {

// Every setting at its lowest and at its highest (the others at their defaults) still fills a
// sheet of 40 different exercises, each judged right with its own answer and wrong when empty.
TEST(UpperKindCatalog, everySettingsEdgeFillsASheetWithoutRepeats) {
    for (const Kind& listed : upperGradeKinds()) {
        const Kind* kind = kindByName(listed.name);
        ASSERT_NE(kind, nullptr) << listed.name;
        ASSERT_NE(kind->draw, nullptr);
        ASSERT_NE(kind->judge, nullptr);
        std::vector<KindValues> edges = {{}};
        for (const KindSetting& setting : kind->settings) {
            edges.push_back({{setting.name, setting.lowest()}});
            edges.push_back({{setting.name, setting.highest()}});
        }
        for (const KindValues& given : edges) {
            RandomSource rng(7);
            const KindValues values = completeValues(*kind, given);
            const KindRunResult run = drawKindItems(*kind, values, 40, rng, 200000);
            ASSERT_FALSE(run.stalled) << kind->name;
            ASSERT_EQ(run.items.size(), 40u) << kind->name;
            std::set<std::string> texts;
            for (const SheetItem& item : run.items) {
                EXPECT_TRUE(texts.insert(item.text).second) << kind->name << " repeats " << item.text;
                EXPECT_TRUE(kind->judge(item, item.answer)) << kind->name << " " << item.text << item.answer;
                EXPECT_FALSE(kind->judge(item, "")) << kind->name;
            }
        }
    }
}

} // namespace
} // namespace pellumo::core
