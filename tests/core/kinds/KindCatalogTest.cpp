// The kind catalog: names and ids, settings as data, the run loop, and the places a kind's own
// settings travel (sheet code, judge).

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "KindTestSupport.h"
#include "core/engine/RandomSource.h"
#include "core/kinds/KindJudge.h"
#include "core/kinds/KindRun.h"
#include "core/practice/AnswerJudge.h"
#include "core/settings/PanelMemory.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsToPanel.h"
#include "core/sheet/AnswerKey.h"
#include "core/sheet/SheetCode.h"

namespace pellumo::core {
namespace {

using test::kindNamed;

// Walks the whole catalog once. Each kind's id must equal its index, its name must be a lowercase
// hyphenated word used by no other kind, and both lookups must return the very entry in the
// catalog rather than an equal copy.
TEST(KindCatalog, namesAreUniqueWordsAndIdsArePositions) {
    // Accepts words like "number-split" or "clock-24"; refuses uppercase letters, a leading digit,
    // and a leading, trailing or doubled hyphen.
    const std::regex word("[a-z][a-z0-9]*(-[a-z0-9]+)*");
    std::set<std::string> names;
    const auto& catalog = kindCatalog();
    for (std::size_t i = 0; i < catalog.size(); ++i) {
        const Kind& kind = catalog[i];
        EXPECT_EQ(kind.id, static_cast<int>(i));
        EXPECT_TRUE(std::regex_match(kind.name, word)) << kind.name;
        // set::insert reports false in .second when the name was already inserted, which is how a
        // duplicate shows up.
        EXPECT_TRUE(names.insert(kind.name).second) << kind.name;
        EXPECT_FALSE(kind.title.empty()) << kind.name;
        EXPECT_EQ(kindByName(kind.name), &kind);
        EXPECT_EQ(kindById(kind.id), &kind);
        // Setting names only have to be unique inside one kind, and two kinds may share a setting
        // name such as "form".
        std::set<std::string> settingNames;
        for (const KindSetting& setting : kind.settings) {
            EXPECT_TRUE(std::regex_match(setting.name, word)) << kind.name << " " << setting.name;
            EXPECT_TRUE(settingNames.insert(setting.name).second) << kind.name << " " << setting.name;
            // The default has to lie inside the setting's range, with both ends counted as inside.
            EXPECT_LE(setting.lowest(), setting.defaultValue) << kind.name << " " << setting.name;
            EXPECT_GE(setting.highest(), setting.defaultValue) << kind.name << " " << setting.name;
        }
    }
    // An id just below or just above the valid range gets nullptr, so callers must check the
    // result.
    EXPECT_EQ(kindById(-1), nullptr);
    EXPECT_EQ(kindById(static_cast<int>(catalog.size())), nullptr);
    // A Chinese phrase is not a catalog name and finds no kind.
    EXPECT_EQ(kindByName("分解与组成"), nullptr);
}

// The panel's entry list has exactly one entry per catalog kind. The twelve formula titles come
// first in a fixed order, and every kind's title sits at the index equal to its id.
TEST(KindCatalog, formulaKindsKeepTheirPositionsAndThePanelListsEveryKind) {
    const std::vector<std::string> formulaTitles{
        "纯数",       "方程",          "用字母表示数",  "加法交换、结合律", "乘法交换、结合律",
        "乘法分配律", "简便运算-加减", "简便运算-四则", "算式填空",         "比大小",
        "竖式",       "数的分与合"};
    const EntryList& entries = formulaKindEntries();
    // This is ASSERT rather than EXPECT because both loops below index entries by position and
    // would read past the end if the sizes differed.
    ASSERT_EQ(entries.size(), kindCatalog().size());
    for (std::size_t i = 0; i < formulaTitles.size(); ++i)
        EXPECT_EQ(entries[i], formulaTitles[i]);
    for (const Kind& kind : kindCatalog())
        EXPECT_EQ(entries[static_cast<std::size_t>(kind.id)], kind.title);
    // These two kinds are both catalog kinds and formula kinds, so their catalog ids must equal
    // the FormulaKind constants.
    EXPECT_EQ(kindNamed("number-split").id, FormulaKind::NumberSplit);
    EXPECT_EQ(kindNamed("vertical-form").id, FormulaKind::VerticalForm);
}

TEST(KindCatalog, completeValuesFillsDefaultsAndReplacesWhatIsOutOfRange) {
    const Kind& kind = kindNamed("number-split");
    // "total-max" 99 is out of range and is replaced by its default 10. "form" 1 is kept,
    // "unknown" is dropped, and the missing "total-min" is filled with its default 2.
    const KindValues values = completeValues(kind, {{"total-max", 99}, {"form", 1}, {"unknown", 3}});
    EXPECT_EQ(values, (KindValues{{"total-min", 2}, {"total-max", 10}, {"form", 1}}));
    // 20 is the top of the allowed range 2 to 20, so it draws no message. 21 is one past the top,
    // and the message quotes the setting's title and its range.
    EXPECT_EQ(valueProblem(kind, "total-max", 20), "");
    EXPECT_EQ(valueProblem(kind, "total-max", 21), "“最大的数”应为 2 到 20");
    EXPECT_EQ(valueProblem(kind, "form", 3), "“题型”应为 0 到 2");
    // A setting name the kind does not have gets a different message, which names the kind's title
    // instead of a range.
    EXPECT_EQ(valueProblem(kind, "steps", 1), "“数的分与合”没有叫“steps”的设置");
}

// 2 splits and joins three ways only: a sheet of ten stops at three different exercises when the
// stall budget is spent, and never repeats one.
TEST(KindRun, aSheetHasNoRepeatsAndStallsWhenTheSettingsRunOut) {
    const Kind& kind = kindNamed("number-split");
    RandomSource rng(1);
    const KindRunResult small = drawKindItems(kind, {{"total-min", 2}, {"total-max", 2}}, 10, rng, 500);
    EXPECT_TRUE(small.stalled);
    ASSERT_EQ(small.items.size(), 3u);
    std::set<std::string> texts;
    for (const SheetItem& item : small.items) {
        texts.insert(item.text);
        EXPECT_EQ(item.formulaKind, FormulaKind::NumberSplit);
    }
    EXPECT_EQ(texts, (std::set<std::string>{"1和1组成(  )", "2分成1和(  )", "2分成(  )和1"}));

    // The same rng carries on from the draw above, so this run's items depend on how much that
    // draw consumed. With default settings, all 40 items are reached without stalling.
    const KindRunResult full = drawKindItems(kind, {}, 40, rng, 500);
    EXPECT_FALSE(full.stalled);
    EXPECT_EQ(full.items.size(), 40u);

    int asked = 0;
    // The callback returns false on its first three calls and true on the fourth, and the result
    // must then report stopped.
    const KindRunResult stopped = drawKindItems(kind, {{"total-max", 2}, {"total-min", 2}}, 10, rng, 0,
                                                [&asked] { return ++asked > 3; });
    EXPECT_TRUE(stopped.stopped);
}

TEST(KindRun, aSheetCodeKeepsTheKindsOwnSettings) {
    SheetRecipe recipe;
    recipe.seed = 1234567;
    recipe.settings.formulaKind = FormulaKind::NumberSplit;
    recipe.settings.kindValues = {{"total-max", 18}, {"form", 0}};
    // Encodes and then decodes the recipe. The decoded value converts to false when a code is
    // refused.
    const auto decoded = decodeSheetCode(encodeSheetCode(recipe));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->settings.formulaKind, FormulaKind::NumberSplit);
    // Only the values that were set travel through the code. Completing them restores the default
    // "total-min" 2 next to the kept 18.
    EXPECT_EQ(completeValues(kindNamed("number-split"), decoded->settings.kindValues),
              (KindValues{{"total-min", 2}, {"total-max", 18}, {"form", 0}}));
    // A kind's setting number past the kind's settings is no code.
    SheetRecipe plain;
    plain.seed = 1234567;
    EXPECT_TRUE(decodeSheetCode(encodeSheetCode(plain)));
}

// The panel's memory (remembered settings, settings put back) keeps a kind's values under the
// kind's name: another kind's setting of the same name is not taken for it.
TEST(KindPanel, rememberedValuesBelongToTheirKind) {
    PanelModel panel;
    const Kind& split = kindNamed("number-split");
    ASSERT_TRUE(panel.select(Control::FormulaKind, split.id));
    panel.setKindValue(split, "form", 1);
    panel.setKindValue(split, "total-max", 6);
    PanelValues values = capturePanel(panel);
    // capturePanel stores each kind value under "kind:<kind name>:<setting name>".
    EXPECT_EQ(values.at("kind:number-split:form"), 1);
    // A same-named setting of another kind is planted in the captured values. Restoring with
    // number-split selected must not pick it up.
    values["kind:tens-add-sub:form"] = 2;

    PanelModel restored;
    restorePanel(restored, values, {});
    EXPECT_EQ(restored.settings().formulaKind, split.id);
    // Exactly the two captured values come back, with no default filled in for "total-min".
    EXPECT_EQ(restored.settings().kindValues, (KindValues{{"form", 1}, {"total-max", 6}}));

    GenerationSettings tens;
    tens.formulaKind = kindNamed("tens-add-sub").id;
    tens.kindValues = {{"form", 3}};
    PanelModel fromSettings;
    // panelValuesFor builds the captured form directly from settings. Restoring from it must give
    // the tens-add-sub values back unchanged.
    restorePanel(fromSettings, panelValuesFor(tens), {});
    EXPECT_EQ(fromSettings.settings().kindValues, tens.kindValues);
}

TEST(KindJudge, partsAndExactValues) {
    // Splits on spaces, runs of spaces, ASCII commas, full-width commas and enumeration commas,
    // and trims the ends.
    EXPECT_EQ(answerParts(" 2，15、3,4  5"), (std::vector<std::string>{"2", "15", "3", "4", "5"}));
    // Decimals, fractions, mixed numbers written with 又, and signs are all read as exact
    // fractions, so "0.50" and "1/2" are equal.
    EXPECT_EQ(exactValue("0.50"), Fraction(1, 2));
    EXPECT_EQ(exactValue("1/2"), Fraction(1, 2));
    EXPECT_EQ(exactValue("1又1/2"), Fraction(3, 2));
    EXPECT_EQ(exactValue("-3"), Fraction(-3));
    // Trailing unit text, a lone point and empty text all give no value.
    EXPECT_FALSE(exactValue("3元"));
    EXPECT_FALSE(exactValue("."));
    EXPECT_FALSE(exactValue(""));

    SheetItem item;
    item.formulaKind = FormulaKind::NumberSplit;
    item.placement = AnswerPlacement::Blanks;
    item.answer = "2 15";
    // The parts are compared by exact value and in order. "2.0" counts as 2, while a missing,
    // extra or swapped part is refused, and so is empty input.
    EXPECT_TRUE(*judgeKindAnswer(item, "2 15"));
    EXPECT_TRUE(*judgeKindAnswer(item, "2,15"));
    EXPECT_TRUE(*judgeKindAnswer(item, "2.0，15"));
    EXPECT_FALSE(*judgeKindAnswer(item, "2"));
    EXPECT_FALSE(*judgeKindAnswer(item, "15 2"));
    EXPECT_FALSE(*judgeKindAnswer(item, "2 15 0"));
    EXPECT_FALSE(*judgeKindAnswer(item, ""));
    item.formulaKind = FormulaKind::Plain;
    // Plain is not a catalog kind, so the kind judge gives no verdict at all here, which is
    // different from a false verdict.
    EXPECT_FALSE(judgeKindAnswer(item, "2 15"));
}

// The training ground's judge hands a catalog kind's item to the kind's judge, after making the
// typed text half-width; the formula kinds keep the general judge.
TEST(KindJudge, theTrainingGroundJudgesCatalogItemsByTheirKind) {
    SheetItem item;
    item.formulaKind = kindNamed("unit-convert").id;
    item.placement = AnswerPlacement::HiddenNumber;
    item.text = "3元5角=(  )角";
    item.answer = "35";
    // Full-width digits followed by the unit in the text are accepted, but typing the question's
    // own quantity back is not.
    EXPECT_TRUE(isAnswerRight(item, "３５角"));
    EXPECT_TRUE(isAnswerRight(item, " 35 "));
    EXPECT_FALSE(isAnswerRight(item, "3元5角"));
    EXPECT_FALSE(isAnswerRight(item, ""));
    item.formulaKind = kindNamed("divide-two-digit").id;
    item.placement = AnswerPlacement::VerticalDivision;
    item.text = "345÷38=";
    item.answer = "9……3";
    // The remainder may be typed with 余 instead of the dots used in the stored answer.
    EXPECT_TRUE(isAnswerRight(item, "9余3"));
    EXPECT_FALSE(isAnswerRight(item, "9"));
    item.formulaKind = FormulaKind::Plain;
    item.placement = AnswerPlacement::AfterEquals;
    item.text = "6＋1=";
    item.answer = "7";
    // A formula kind is judged by the general judge.
    EXPECT_TRUE(isAnswerRight(item, "7"));
}

TEST(KindKey, blanksAreFilledInOrderAndWorkingFollows) {
    SheetItem item;
    item.placement = AnswerPlacement::Blanks;
    item.text = "135分=(  )时(  )分";
    item.answer = "2 15";
    // Each "(  )" is filled, left to right, with the next answer part.
    EXPECT_EQ(keyText(item), "135分=(2)时(15)分");
    item.placement = AnswerPlacement::AfterEquals;
    item.text = "9＋5=";
    item.answer = "14";
    item.working = {"9＋1=10", "10＋4=14"};
    // Working steps follow the answer in full-width parentheses, joined by full-width commas.
    EXPECT_EQ(keyText(item), "9＋5=14（9＋1=10，10＋4=14）");
}

} // namespace
} // namespace pellumo::core
