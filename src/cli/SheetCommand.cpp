// pellumo-cli sheet: a sheet of sections from a sheet file (".pellumo"), made as 生成 makes it in
// the window: every section with its own settings, count and heading, one seed for the whole
// sheet, and the key in the same order under the same headings. The output formats and sheet
// options are those of `generate` (SheetOutput.h); the JSON lists the sections, each with its
// heading and its items.

#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <QString>

#include "CliCommand.h"
#include "CliHost.h"
#include "CommandLine.h"
#include "OptionValues.h"
#include "OutputFile.h"
#include "SheetOutput.h"
#include "WordsCommand.h"
#include "core/engine/RandomSource.h"
#include "core/generation/ClassSet.h"
#include "core/generation/SheetPlanRun.h"
#include "core/sheet/SheetCode.h"
#include "core/wordproblems/QuestionBank.h"
#include "platform/SheetPlanFile.h"

namespace pellumo::cli {

namespace {

constexpr const char* kName = "pellumo-cli sheet: ";
constexpr int kStalledStatus = 3;
constexpr int kInterruptedStatus = 130;

CommandLine sheetOptions() {
    CommandLine line("pellumo-cli sheet", "试卷文件.pellumo [选项…]",
                     "按试卷文件出一整份分部分的试卷：每部分用自己的设置、题数和标题，\n"
                     "答案按同样的顺序、同样的标题。");
    addOutputOptions(line);
    line.addOption({"--seed"}, "N", "种子（默认：试卷文件里保存的种子，没有就取时钟）");
    line.addOption({"--bank"}, "FILE", "题库文件（解决问题的部分用；默认：程序的 题库.EDB）");
    line.addOption({"--max-attempts"}, "N", "一部分连续这么多次出不了新题就停（默认 200000，0 不停）");
    addCopiesOption(line);
    addSheetOptions(line);
    line.setNotes("退出状态：0 完成，1 试卷文件或输出有错，2 用法错误，3 有部分出不够题，130 Ctrl-C 终止");
    return line;
}

bool hasWordProblems(const core::SheetPlan& plan) {
    for (const core::SheetSection& section : plan.sections) {
        if (section.settings.problemClass == core::ProblemClass::WordProblems)
            return true;
    }
    return false;
}

// The seed: --seed, else the one the sheet file keeps, else a new one from the clock.
std::uint64_t sheetSeed(const std::optional<long long>& seedOption, const core::SheetPlan& plan) {
    if (seedOption)
        return static_cast<std::uint64_t>(*seedOption);
    return plan.seed ? *plan.seed : core::newSheetSeed();
}

// Writes the sheet the run made; the message when it could not be written.
std::optional<std::string> writePlanSheet(const core::SheetPlan& plan, std::uint64_t seed,
                                          const core::SheetPlanSummary& summary,
                                          const core::ProgramState& state, const SheetFlags& flags) {
    core::RunSummary runSummary;
    runSummary.end = summary.end;
    runSummary.made = summary.made;
    runSummary.asked = summary.asked;
    runSummary.message = summary.message;
    const std::string title = plan.title.empty() ? std::string(core::kSectionedSheetTitle) : plan.title;
    // The worksheet's own RTF turns the underline markers of calculations into underlining, as
    // the window shows them; a sheet of word problems alone is written as it stands.
    bool calculations = false;
    for (const core::SheetSection& section : plan.sections)
        calculations = calculations || section.settings.problemClass == core::ProblemClass::Computation;
    SheetRun sheet{seed, {}, plan.sections.front().settings, title, state, runSummary, calculations};
    sheet.sections = state.sections;
    sheet.planSummary = &summary;
    return writeSheet(sheet, flags);
}

// The exit status of a written sheet, with the reason on standard error when it fell short.
int reportEnd(const core::SheetPlanSummary& summary, const CliHost& host) {
    switch (summary.end) {
    case core::RunEnd::Stalled:
        std::cerr << kName << summary.message << '\n';
        return kStalledStatus;
    case core::RunEnd::Stopped:
        std::cerr << kName << summary.message << '\n';
        return host.interrupted() ? kInterruptedStatus : 1;
    default:
        return 0;
    }
}

// A class set of the sheet: every variant the whole plan from a seed of its own, drawn from the
// set's seed; each variant's code (the sheet file's name and its seed) on standard error.
int runCopies(core::ClassSetRequest request, std::uint64_t seed, const core::SheetPlan& plan,
              const std::string& file, const core::QuestionBank* bank, std::int64_t stallLimit,
              const SheetFlags& flags) {
    request.seed = seed;
    CliHost host;
    host.autoCopyChecked = false;
    host.state().outputFont.size = kOutputFontSize;
    const std::string name = std::filesystem::path(file).stem().string();
    const core::ClassSet set =
        core::makeClassSet(request, core::planVariantMaker(plan, name, bank, stallLimit, &host));
    if (!set.ok()) {
        std::cerr << kName << set.refusal << '\n';
        return host.interrupted() ? kInterruptedStatus : 1;
    }
    const std::string title = plan.title.empty() ? std::string(core::kSectionedSheetTitle) : plan.title;
    const core::SheetSection& first = plan.sections.front();
    if (const auto failed =
            writeClassSet({seed, first.settings, set, title, first.settings.exercisesPerRow}, flags)) {
        std::cerr << kName << *failed << '\n';
        return 1;
    }
    for (const core::ClassSetVariant& variant : set.variants)
        std::cerr << variant.label << " 编号：" << variant.sheet.code << '\n';
    if (!set.notice.empty()) {
        std::cerr << kName << set.notice << '\n';
        return kStalledStatus;
    }
    return 0;
}

int run(const CommandLine& line) {
    if (line.positional().size() != 1)
        throw UsageError{line.positional().empty() ? "要给一个试卷文件（.pellumo）"
                                                   : "多余的参数“" + line.positional()[1] + "”"};
    if (line.has("--code"))
        throw UsageError{"--code 不用于 sheet：试卷文件里保存的种子就能出同样的试卷"};
    SheetFlags flags = sheetFlagsFrom(line);
    const auto copies = classSetRequestFrom(line, flags);
    if (copies)
        bookletUnlessAsked(line, flags);
    const auto seedOption = integerValue(line, "--seed", 0, std::numeric_limits<long long>::max());
    const std::int64_t stallLimit =
        integerValue(line, "--max-attempts", 0, 1000000000000LL, core::kStallAttempts);

    const std::string& file = line.positional().front();
    const gui::SheetPlanRead read = gui::openSheetPlanFile(QString::fromStdString(file));
    if (!read.plan) {
        std::cerr << kName << "试卷文件“" << file << "”打不开：" << read.error.toStdString() << '\n';
        return 1;
    }
    const core::SheetPlan& plan = *read.plan;

    // Word problems come from the same bank the window uses, unless --bank names another.
    std::unique_ptr<core::QuestionBank> bank;
    if (hasWordProblems(plan) && !(bank = openCommandBank(line.value("--bank"), kName)))
        return 1;

    const std::uint64_t seed = sheetSeed(seedOption, plan);
    if (copies)
        return runCopies(*copies, seed, plan, file, bank.get(), stallLimit, flags);
    core::RandomSource rng(seed);
    CliHost host;
    host.autoCopyChecked = false;
    host.state().outputFont.size = kOutputFontSize;
    host.state().flags.generationRunning = true;
    const core::SheetPlanSummary summary = core::runSheetPlan(host, rng, plan, bank.get(), {}, stallLimit);

    if (const auto failed = writePlanSheet(plan, seed, summary, host.state(), flags)) {
        std::cerr << kName << *failed << '\n';
        return 1;
    }
    std::cerr << "种子：" << seed << "（--seed " << seed << " 出同样的试卷）\n";
    return reportEnd(summary, host);
}

int runSheet(const CliArgs& args) {
    CommandLine line = sheetOptions();
    if (const auto status = line.parseOrExit(args))
        return *status;
    try {
        return run(line);
    } catch (const UsageError& e) {
        return line.usageError(e.message);
    }
}

const CliRegistration reg{"sheet", "按试卷文件（.pellumo）出一整份分部分的试卷和答案", runSheet};

} // namespace

} // namespace pellumo::cli
