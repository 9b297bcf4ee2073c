// pellumo-cli generate: a worksheet from the settings panel's values, without a display.
//
// The options are applied to the same panel model that the main window mirrors, as a user would
// set the controls, and the settings are read from it as the generate command reads them; so the
// command line and the window cannot disagree about ranges, decimal places or column widths.
//
// To add a setting: a row of kSettingsOptions (it is then listed by --help and refused next to
// --code, which fixes every setting), and its application in one of the apply… functions below,
// in the order a user works through the panel. Output formats and sheet options live in
// SheetOutput.h; which generator serves a formula kind is the generation path's business
// (GeneratorRequest.h). `generate --words` is WordsCommand.cpp.

#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "CliCommand.h"
#include "CliHost.h"
#include "CommandLine.h"
#include "OptionValues.h"
#include "SheetOutput.h"
#include "WordsCommand.h"
#include "core/engine/RandomSource.h"
#include "core/generation/ClassSet.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/GradePresets.h"
#include "core/generation/Presets.h"
#include "core/kinds/KindCatalog.h"
#include "core/kinds/KindPresets.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/SheetCode.h"
#include "core/sheet/SheetTitle.h"

namespace pellumo::cli {

namespace {

using core::Control;

struct OptionRow {
    const char* name;
    const char* valueName; // empty for a flag
    const char* description;
};

// The settings: what the panel holds. A sheet code fixes all of them.
const OptionRow kSettingsOptions[] = {
    {"--kind", "NAME|N",
     "题型：名称（如 number-split）或位置（0 纯数，1 方程，8 算式填空，9 比大小，10 竖式，…）；\n"
     "全部题型见 pellumo-cli kinds"},
    {"--kind-settings", "NAME=V,…", "题型自己的设置（如 total-max=10,form=0；见 pellumo-cli kinds）"},
    {"--difficulty", "N",
     "难度（--kind 9）：0 混合难度，1 普通难度（默认），2 中等难度，3 高级难度，\n"
     "4 超级难度，-1 难度列表不可用"},
    {"--steps", "N", "步数：每题 1..10 个运算符"},
    {"--ops", "OPS", "运算：+ - * / 中的任意几个（如 +- 或 */）"},
    {"--operands", "MIN:MAX",
     "运算数范围：0..999999999 的任意整数（如 0:50 即 50以内，30:100）；\n"
     "列表里有的值从列表选，其他的值填进列表"},
    {"--no-operand-range", "", "不勾“运算数”（运算数 1 到 999999999）"},
    {"--results", "MIN:MAX",
     "得数范围：任意整数（MIN 可为负，最小 -999999999；MIN 大于 MAX 不行）；\n"
     "不写就不限得数"},
    {"--number-type", "N", "数的类型：0 整数，1 小数，2 次方，3 分数"},
    {"--precision", "N", "数的类型的精度列表中的位置"},
    {"--decimals", "N", "0 整数，1..6 最多 N 位小数，-1 位数随机（--number-type 与 --precision 的简写）"},
    {"--operand-kinds", "a,b,c,d,e,f,g,h", "八个运算数类型列表的位置"},
    {"--parens", "MODE", "小括号：0 随机添加，1 全部添加，2 只括加减法，3 多重套括号（--steps 2 起）"},
    {"--integer-quotient", "", "“商为整数”（--ops 要有 /），即 --division exact"},
    {"--carry", "any|yes|no", "“进位”：每个加法步都进位（yes）或都不进位（no）"},
    {"--borrow", "any|yes|no", "“退位”：每个减法步都退位（yes）或都不退位（no）"},
    {"--division", "any|exact|remainder",
     "除法：整除（exact）或有余数（remainder，如“17÷5=”，答案“3……2”）；\n"
     "--ops 要有 /"},
    {"--exclude-easy", "", "“排除简单题”：不出 ×0、×1、÷1、+0、-0 和 a-a"},
    {"--count", "N", "题数（默认 40，最多 100000）"},
    {"--per-row", "N", "每行题数 1..10（默认 4）"},
    {"--spacing", "N", "间距 2,4,…,20（默认 6）"},
    {"--blank-lines", "N", "0 插入算式框，1 插入横线，2..5 空1行..空4行，6 不空行（默认）"},
    {"--preset", "NAME",
     "“常用”菜单的一项（如 十以内加），或“按年级”子菜单的一项：\n"
     "学期/名称或名称（如 二年级上册/表内乘法、十几减九）；可配 --count 和 --per-row"},
};

constexpr const char* kNotes =
    "一次出题若一秒内没有出到新题，每秒在标准错误上说一声；每次都在标准错误上写出卷子的编号（编号：…）。\n"
    "退出状态：0 出完，1 被拒绝或没写成，2 参数有误，\n"
    "          3 这些设置下出不到要求的题数（已出的照样写出），130 按 Ctrl-C 停止（已出的照样写出）";

constexpr long long kMaxCount = 100000;
// Ctrl-C: the sheet made so far has been written.
constexpr int kInterruptedStatus = 130;

CommandLine generateOptions() {
    CommandLine line("pellumo-cli generate", "[选项…]",
                     "按设置出一张练习，不开窗口。不写的设置取窗口刚打开时面板上的值；\n"
                     "同样的 --seed 和选项出同样的卷子，一字不差。");
    line.addHeading("设置");
    for (const OptionRow& row : kSettingsOptions) {
        if (*row.valueName)
            line.addOption({row.name}, row.valueName, row.description);
        else
            line.addFlag({row.name}, row.description);
    }
    line.addHeading("出题");
    line.addOption({"--seed"}, "N", "开始随机抽取的数（默认取时钟）");
    line.addOption({"--max-attempts"}, "N",
                   "连续 N 次没出到新题就停（默认 200000，与窗口相同；0 不停，\n"
                   "用 Ctrl-C 结束）");
    addCopiesOption(line);
    line.addFlag({"--words"}, "解决问题：从题库出应用题（选项见 pellumo-cli generate --words --help）");
    line.addOption({"--bank"}, "FILE", "解决问题的编号（--code）用的题库（默认：程序的 题库.EDB）");
    line.addHeading("输出");
    addOutputOptions(line);
    addSheetOptions(line);
    line.setNotes(kNotes);
    return line;
}

// A user event on the panel; a control that the panel keeps disabled refuses it.
void userSelect(core::PanelModel& panel, Control list, int index, const std::string& why) {
    if (!panel.select(list, index))
        throw UsageError{why};
}

void userCheck(core::PanelModel& panel, Control box, bool checked, const std::string& why) {
    if (panel.isChecked(box) != checked && !panel.setCheckedByUser(box, checked))
        throw UsageError{why};
}

// A range bound: its list entry when the value is on the list, otherwise typed into the list.
void setBound(core::PanelModel& panel, Control list, int (*value)(int), int count, long long wanted,
              const std::string& why) {
    for (int i = 0; i < count; ++i) {
        if (value(i) == wanted) {
            userSelect(panel, list, i, why);
            return;
        }
    }
    if (!panel.typeText(list, std::to_string(wanted)))
        throw UsageError{why};
}

void applyNumberType(core::PanelModel& panel, const CommandLine& line) {
    if (line.value("--decimals") && (line.value("--number-type") || line.value("--precision")))
        throw UsageError{"--decimals 是 --number-type 和 --precision 的简写，两者只能用一种"};
    if (const auto places = integerValue(line, "--decimals", -1, 6); places && *places != 0) {
        userSelect(panel, Control::NumberType, core::NumberType::Decimal, "--decimals：数的类型选不上");
        userSelect(panel, Control::Precision, *places == -1 ? 0 : static_cast<int>(*places),
                   "--decimals：精度选不上");
    }
    if (const auto type = integerValue(line, "--number-type", 0, 3))
        userSelect(panel, Control::NumberType, static_cast<int>(*type), "--number-type 选不上");
    if (line.value("--precision")) {
        const int size = static_cast<int>(panel.entries(Control::Precision).size());
        if (size == 0)
            throw UsageError{"--precision 要配 --number-type 1、2 或 3（整数没有精度列表）"};
        const auto index = integerValue(line, "--precision", 0, size - 1);
        userSelect(panel, Control::Precision, static_cast<int>(*index), "--precision 选不上");
    }
}

// The kind of --kind: by its name, or by its position in the kind list.
const core::Kind& kindFrom(const std::string& text) {
    const core::Kind* kind = core::kindByName(text);
    if (!kind) {
        const auto maximum = static_cast<long long>(core::kindCatalog().size()) - 1;
        if (const auto position = parseInteger(text, 0, maximum))
            kind = core::kindById(static_cast<int>(*position));
    }
    if (!kind)
        throw UsageError{"--kind：没有叫“" + text + "”的题型（全部题型见 pellumo-cli kinds）"};
    return *kind;
}

// --kind-settings "total-max=10,form=0": the own settings of the kind chosen.
core::KindValues kindValuesFrom(const CommandLine& line, int kindId) {
    core::KindValues values;
    const auto text = line.value("--kind-settings");
    if (!text)
        return values;
    const core::Kind& kind = *core::kindById(kindId);
    for (const std::string& part : splitList(*text)) {
        const auto equals = part.find('=');
        const std::string name = part.substr(0, equals);
        const auto value = equals == std::string::npos
                               ? std::nullopt
                               : parseInteger(part.substr(equals + 1), -999999999, 999999999);
        if (!value)
            throw UsageError{"--kind-settings 应为 名称=数,…，而不是“" + part + "”"};
        if (const std::string problem = core::valueProblem(kind, name, static_cast<int>(*value));
            !problem.empty())
            throw UsageError{"--kind-settings：" + problem};
        values[name] = static_cast<int>(*value);
    }
    return values;
}

void applyKindAndSteps(core::PanelModel& panel, const CommandLine& line) {
    if (const auto kind = line.value("--kind"))
        userSelect(panel, Control::FormulaKind, kindFrom(*kind).id, "--kind 选不上");
    if (const auto difficulty = integerValue(line, "--difficulty", -1, 4)) {
        if (*difficulty >= 0) {
            userSelect(panel, Control::Difficulty, static_cast<int>(*difficulty),
                       "--difficulty 要配 --kind 9（其他算式类型的难度列表不可用）");
        } else {
            // The list disabled with the kind still chosen, as after "解决问题" and back to "计算题".
            panel.click(Control::WordProblemsRadio);
            panel.click(Control::ComputationRadio);
            if (panel.settings().difficulty != -1)
                throw UsageError{"--difficulty -1：面板的难度列表仍然可用"};
        }
    }
    if (const auto steps = integerValue(line, "--steps", 1, 10))
        userSelect(panel, Control::StepCount, static_cast<int>(*steps) - 1, "--steps 选不上");
}

void applyRanges(core::PanelModel& panel, const CommandLine& line) {
    if (line.has("--no-operand-range") && line.value("--operands"))
        throw UsageError{"--operands 和 --no-operand-range 只能给一个"};
    if (line.has("--no-operand-range"))
        userCheck(panel, Control::OperandRangeCheck, false, "--no-operand-range 选不上");
    const long long limit = core::kTypedBoundLimit;
    if (const auto operands = rangeValue(line, "--operands", 0, limit + 1)) {
        const auto [low, high] = *operands;
        setBound(panel, Control::OperandMinimum, core::operandMinimumValue, 11, low, "--operands 选不上");
        setBound(panel, Control::OperandMaximum, core::maximumValue, 11, high, "--operands 选不上");
        core::settleEqualOperandBounds(panel);
        const auto s = panel.settings();
        if (s.rangeProblem.empty() && s.operandMinimum <= s.operandMaximum &&
            (s.operandMinimum != low || s.operandMaximum != high)) {
            throw UsageError{"--operands：面板留不住运算数范围 " + std::to_string(low) + ":" +
                             std::to_string(high) + "（它会变成 " + std::to_string(s.operandMinimum) + ":" +
                             std::to_string(s.operandMaximum) + "）"};
        }
    }
    if (const auto results = rangeValue(line, "--results", -limit, limit + 1)) {
        const auto [low, high] = *results;
        if (high < 0)
            throw UsageError{"--results 的 MAX 不能是负数"};
        userCheck(panel, Control::ResultRangeCheck, true, "--results 选不上");
        setBound(panel, Control::ResultMinimum, core::resultMinimumValue, 12, low, "--results 选不上");
        setBound(panel, Control::ResultMaximum, core::maximumValue, 11, high, "--results 选不上");
    }
}

void applyOperations(core::PanelModel& panel, const CommandLine& line) {
    const auto ops = line.value("--ops");
    if (!ops)
        return;
    const std::string allowed = "+-*/";
    bool seen[4] = {};
    for (char c : *ops) {
        const auto at = allowed.find(c);
        if (at == std::string::npos || seen[at])
            throw UsageError{"--ops 应为 + - * / 中的几个，每个最多一次，而不是“" + *ops + "”"};
        seen[at] = true;
    }
    const Control boxes[4] = {Control::AdditionCheck, Control::SubtractionCheck, Control::MultiplicationCheck,
                              Control::DivisionCheck};
    for (int i = 0; i < 4; ++i)
        userCheck(panel, boxes[i], seen[i], "--ops：这种算式类型的运算框不可用（只有加法）");
}

void applyOperandKinds(core::PanelModel& panel, const CommandLine& line) {
    const auto text = line.value("--operand-kinds");
    if (!text)
        return;
    const auto parts = splitList(*text);
    if (parts.size() != 8)
        throw UsageError{"--operand-kinds 应为八个位置 a,b,c,d,e,f,g,h，而不是“" + *text + "”"};
    const auto lists = core::operandKindControls();
    for (std::size_t i = 0; i < 8; ++i) {
        const int size = static_cast<int>(panel.entries(lists[i]).size());
        if (size == 0)
            throw UsageError{"--operand-kinds 要配 --number-type 1 或 2（这种数的类型的列表是空的）"};
        const auto index = parseInteger(parts[i], 0, size - 1);
        if (!index) {
            throw UsageError{"--operand-kinds：第 " + std::to_string(i + 1) + " 个位置应为 0 到 " +
                             std::to_string(size - 1) + "，而不是“" + parts[i] + "”"};
        }
        userSelect(panel, lists[i], static_cast<int>(*index), "--operand-kinds 选不上");
    }
}

void applyCurriculum(core::PanelModel& panel, const CommandLine& line) {
    if (line.has("--integer-quotient")) {
        const int dividendKind = panel.currentIndex(Control::DividendKind);
        userCheck(panel, Control::IntegerQuotientCheck, true, "--integer-quotient 要 --ops 里有 /");
        if (line.value("--operand-kinds") && panel.currentIndex(Control::DividendKind) != dividendKind)
            throw UsageError{"--integer-quotient 把被除数类型设为 随机（0）；请在 --operand-kinds 里给 0"};
    }
    if (const auto carry = choiceValue(line, "--carry", {"any", "yes", "no"}))
        userSelect(panel, Control::CarryRule, *carry, "--carry 选不上");
    if (const auto borrow = choiceValue(line, "--borrow", {"any", "yes", "no"}))
        userSelect(panel, Control::BorrowRule, *borrow, "--borrow 选不上");
    if (const auto mode = choiceValue(line, "--division", {"any", "exact", "remainder"})) {
        if (line.has("--integer-quotient") && *mode != core::DivisionMode::Exact)
            throw UsageError{"--integer-quotient 就是 --division exact，两者只能用一种"};
        userSelect(panel, Control::DivisionMode, *mode, "--division 要 --ops 里有 /");
    }
    if (line.has("--exclude-easy"))
        userCheck(panel, Control::ExcludeEasyCheck, true, "--exclude-easy 选不上");
}

void applyLayout(core::PanelModel& panel, const CommandLine& line) {
    if (const auto mode = integerValue(line, "--parens", 0, 3)) {
        userCheck(panel, Control::ParenthesesCheck, true, "--parens 要配 --steps 2 或更多");
        userSelect(panel, Control::ParenthesesMode, static_cast<int>(*mode), "--parens 选不上");
    }
    if (const auto perRow = integerValue(line, "--per-row", 1, 10))
        userSelect(panel, Control::PerRow, static_cast<int>(*perRow) - 1, "--per-row 选不上");
    if (const auto spacing = integerValue(line, "--spacing", 2, 20)) {
        if (*spacing % 2 != 0)
            throw UsageError{"--spacing 应为 2 到 20 之间的偶数"};
        userSelect(panel, Control::Spacing, core::spacingIndex(static_cast<int>(*spacing)),
                   "--spacing 选不上");
    }
    if (const auto mode = integerValue(line, "--blank-lines", 0, 6))
        userSelect(panel, Control::BlankLines, static_cast<int>(*mode), "--blank-lines 选不上");
}

// The options applied to the panel in the order a user works through it: number type and
// precision, kind, steps, ranges, operations, operand kinds, curriculum choices, parentheses and
// layout; then the count, which the count list shows when it holds it.
core::PanelModel panelFromFlags(const CommandLine& line) {
    core::PanelModel panel;
    applyNumberType(panel, line);
    applyKindAndSteps(panel, line);
    applyRanges(panel, line);
    applyOperations(panel, line);
    applyOperandKinds(panel, line);
    applyCurriculum(panel, line);
    applyLayout(panel, line);
    core::settleEqualOperandBounds(panel);
    if (const auto count = integerValue(line, "--count", 1, kMaxCount);
        count && *count % 10 == 0 && *count <= 100)
        panel.select(Control::ExerciseCount, static_cast<int>(*count / 10 - 1));
    return panel;
}

// What --code holds: every setting and the number that starts the draws; empty without --code.
std::optional<core::SheetRecipe> recipeFromCode(const CommandLine& line, const SheetFlags& flags) {
    if (!flags.code)
        return std::nullopt;
    for (const OptionRow& row : kSettingsOptions) {
        if (line.has(row.name))
            throw UsageError{"--code 已经定下了所有设置；请去掉 " + std::string(row.name)};
    }
    if (line.has("--seed"))
        throw UsageError{"--code 已经定下了随机抽取；请去掉 --seed"};
    auto recipe = core::decodeSheetCode(*flags.code);
    if (!recipe)
        throw UsageError{"编号“" + *flags.code + "”不对，请检查是否输错了"};
    return recipe;
}

// The preset's run, appended to the empty sheet; presets have their own settings, which a code
// does not hold, so their sheets have no code.
// Runs the preset of this name; its sheet is titled by the preset.
core::RunSummary runPresetNamed(CliHost& host, core::RandomSource& rng, const std::string& name,
                                core::GenerationSettings& settings, std::int64_t stallLimit,
                                std::string& title) {
    const core::PresetEntry* entry = core::findPreset(name);
    const core::GradePreset* grade = entry ? nullptr : core::findGradePreset(name);
    const core::KindPreset* kind = entry || grade ? nullptr : core::findKindPreset(name);
    if (!entry && !grade && !kind) {
        std::string names;
        for (const auto& e : core::presetEntries())
            names += (names.empty() ? "" : ", ") + std::string(e.name);
        for (const auto& g : core::gradePresets())
            names += ", " + std::string(g.semester) + "/" + std::string(g.name);
        for (const auto& k : core::kindPresets())
            names += ", " + core::kindPresetPath(k);
        throw UsageError{"没有叫“" + name + "”的常用设置（" + names + "）"};
    }
    host.setAskedCount(settings.exerciseCount);
    if (kind) {
        title = core::presetSheetTitle(kind->semester, kind->name);
        core::GenerationRun run(host, rng);
        run.setStallLimit(stallLimit);
        return run.run(core::kindPresetRequest(*kind, settings.exerciseCount, settings.exercisesPerRow));
    }
    title = entry ? core::presetSheetTitle({}, entry->name)
                  : core::presetSheetTitle(grade->semester, grade->name);
    return entry ? core::runPreset(host, rng, *entry, settings.exerciseCount, settings.exercisesPerRow,
                                   stallLimit)
                 : core::runGradePreset(host, rng, *grade, settings.exerciseCount, settings.exercisesPerRow,
                                        stallLimit);
}

// The exit status of a run whose sheet has been written, with its reason on standard error.
int reportEnd(const core::RunSummary& summary, bool interrupted) {
    switch (summary.end) {
    case core::RunEnd::Stalled:
        std::cerr << "pellumo-cli generate: " << summary.message << "（" << summary.attempts << "次尝试）\n";
        return 3;
    case core::RunEnd::Stopped:
        std::cerr << "pellumo-cli generate: " << summary.message << '\n';
        return interrupted ? kInterruptedStatus : 1;
    default:
        // A completed run may still have something to say (an operator the settings admit none of).
        if (!summary.message.empty())
            std::cerr << "pellumo-cli generate: " << summary.message << '\n';
        return 0;
    }
}

// Everything a run of generate needs once the options are read.
struct GenerateJob {
    SheetFlags flags;
    std::optional<core::SheetRecipe> recipe;
    core::PanelModel panel;
    std::optional<long long> count;
    std::int64_t stallLimit = core::kStallAttempts;
    std::uint64_t seed = 0;
    std::optional<std::string> preset;
    std::optional<core::ClassSetRequest> copies; // --copies: a class set instead of one sheet
};

// --copies, with the checks of a class set of settings.
std::optional<core::ClassSetRequest> copiesFrom(const CommandLine& line, const SheetFlags& flags) {
    const auto request = classSetRequestFrom(line, flags);
    if (request && flags.code)
        throw UsageError{"--copies 的每一份都有自己的编号；请去掉 --code"};
    if (request && line.has("--preset"))
        throw UsageError{"--copies 按设置出题，不能和 --preset 一起用"};
    return request;
}

// The class set of the settings, each variant on the command line's host (Ctrl-C stops the set,
// and nothing is written); every variant's code on standard error.
int runCopies(GenerateJob& job, const core::GenerationSettings& settings, CliHost& host) {
    core::ClassSetRequest request = *job.copies;
    request.seed = job.seed;
    host.setAskedCount(settings.exerciseCount);
    const core::ClassSet set =
        core::makeClassSet(request, core::recipeVariantMaker(settings, {}, job.stallLimit, &host));
    if (!set.ok()) {
        std::cerr << "pellumo-cli generate: " << set.refusal << '\n';
        return host.interrupted() ? kInterruptedStatus : 1;
    }
    if (const auto failed =
            writeClassSet({job.seed, settings, set, {}, settings.exercisesPerRow}, job.flags)) {
        std::cerr << "pellumo-cli generate: " << *failed << '\n';
        return 1;
    }
    for (const core::ClassSetVariant& variant : set.variants)
        std::cerr << variant.label << " 编号：" << variant.sheet.code << '\n';
    if (!set.notice.empty()) {
        std::cerr << "pellumo-cli generate: " << set.notice << '\n';
        return 3;
    }
    return 0;
}

GenerateJob jobFrom(const CommandLine& line) {
    if (!line.positional().empty())
        throw UsageError{"多余的参数“" + line.positional().front() + "”"};
    GenerateJob job;
    job.flags = sheetFlagsFrom(line);
    job.recipe = recipeFromCode(line, job.flags);
    job.panel = panelFromFlags(line);
    job.count = integerValue(line, "--count", 1, kMaxCount);
    job.stallLimit = integerValue(line, "--max-attempts", 0, 1000000000000LL, core::kStallAttempts);
    // The seed: from the code, from --seed, or a new one from the clock that a short code holds.
    const auto seed = integerValue(line, "--seed", 0, std::numeric_limits<long long>::max());
    job.seed = job.recipe ? job.recipe->seed
               : seed     ? static_cast<std::uint64_t>(*seed)
                          : core::newSheetSeed();
    job.preset = line.value("--preset");
    job.copies = copiesFrom(line, job.flags);
    if (job.copies)
        bookletUnlessAsked(line, job.flags);
    return job;
}

int runJob(GenerateJob& job, const CommandLine& line) {
    core::RandomSource rng(job.seed);
    // The values the generators read from the panel while they run.
    core::GenerationSettings settings = job.recipe ? job.recipe->settings : job.panel.settings();
    CliHost host;
    host.blankLines = settings.blankLineMode;
    host.numberTypeIndex = settings.numberType;
    host.precision = settings.precisionIndex;
    host.kinds = settings.operandKinds;
    host.spacing =
        job.recipe ? core::spacingIndex(settings.spacing) : job.panel.currentIndex(Control::Spacing);
    host.autoCopyChecked = false;
    host.state().outputFont.size = kOutputFontSize;

    core::RunSummary summary;
    std::string code;
    std::string title;
    if (job.preset) {
        if (job.count)
            settings.exerciseCount = static_cast<int>(*job.count);
        summary = runPresetNamed(host, rng, *job.preset, settings, job.stallLimit, title);
    } else {
        // The window's checks: the panel's, or a code's settings by the same rules without a panel.
        const core::GenerateCheck check = job.recipe ? core::checkCodeSettings(job.recipe->settings)
                                                     : core::checkGenerateCommand(job.panel);
        if (check.refusal) {
            std::cerr << "pellumo-cli generate: " << check.refusal->message << '\n';
            return 1;
        }
        settings = check.settings;
        if (!job.recipe)
            settings.kindValues = kindValuesFrom(line, settings.formulaKind);
        if (job.count)
            settings.exerciseCount = static_cast<int>(*job.count);
        if (job.copies)
            return runCopies(job, settings, host);
        code = core::encodeSheetCode({job.seed, settings});
        host.setAskedCount(settings.exerciseCount);
        host.state().flags.generationRunning = true;
        core::GenerationRun run(host, rng);
        run.setStallLimit(job.stallLimit);
        run.setStallAdvice(core::stallAdvice(settings));
        summary = run.run(core::requestForSettings(settings));
        if (summary.end == core::RunEnd::NotAvailable) {
            std::cerr << "pellumo-cli generate: " << (summary.message.empty() ? host.status : summary.message)
                      << '\n';
            return 1;
        }
    }
    if (const auto failed =
            writeSheet({job.seed, code, settings, title, host.state(), summary, true}, job.flags)) {
        std::cerr << "pellumo-cli generate: " << *failed << '\n';
        return 1;
    }
    if (!code.empty())
        std::cerr << "编号：" << code << '\n';
    return reportEnd(summary, host.interrupted());
}

int runGenerate(const CliArgs& args) {
    if (wantsWords(args))
        return runWordsGenerate(args);
    CommandLine line = generateOptions();
    if (const auto status = line.parseOrExit(args))
        return *status;
    try {
        GenerateJob job = jobFrom(line);
        // A word-problem sheet's code runs as generate --words does.
        if (job.recipe && job.recipe->settings.problemClass == core::ProblemClass::WordProblems)
            return runWordsGenerate(args);
        if (line.has("--bank"))
            throw UsageError{"--bank 只用于解决问题（--words 或解决问题的编号）"};
        return runJob(job, line);
    } catch (const UsageError& e) {
        return line.usageError(e.message);
    }
}

const CliRegistration reg{"generate", "按设置出一张练习（计算题，或用 --words 出解决问题）", runGenerate};

} // namespace

} // namespace pellumo::cli
