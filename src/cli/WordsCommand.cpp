// pellumo-cli generate --words: a worksheet of word problems from the question bank, chosen with
// the grade, semester and problem-type lists as in the main window.

#include "WordsCommand.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <optional>

#include "CliHost.h"
#include "CommandLine.h"
#include "OptionValues.h"
#include "OutputFile.h"
#include "SheetOutput.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/settings/GenerationSettings.h"
#include "core/sheet/SheetCode.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemGenerator.h"
#include "core/wordproblems/WordProblemRequest.h"
#include "core/wordproblems/WordProblemSelectors.h"
#include "platform/ProgramLocation.h"

namespace pellumo::cli {

namespace {

// Prefix for every message this command writes to standard error.
constexpr const char* kName = "pellumo-cli generate --words: ";
// The draw limit used when --max-draws is not given; the help text gives 0 as no limit.
constexpr long long kDefaultMaxDraws = 1000000;

// The settings of a word-problem sheet: what its code holds.
const std::vector<std::string> kSettingsOptions = {"--grade",    "--semester",    "--type",  "--difficulty",
                                                   "--count",    "--blank-lines", "--steps", "--operands",
                                                   "--decimals", "--results"};

// --words is declared as a flag so that the argument that selected this command also parses here.
CommandLine wordsOptions() {
    CommandLine line("pellumo-cli generate --words", "[选项…]",
                     "从题库出一张解决问题（应用题），方式 纯文；年级、学期和题型的选法与主窗口相同。");
    line.addFlag({"--words"}, "出解决问题");
    line.addHeading("设置");
    line.addOption({"--grade"}, "N", "年级 1..6（默认 1）");
    line.addOption({"--semester"}, "N", "学期：0 上册（默认），1 下册");
    line.addOption({"--type"}, "文字",
                   "题型列表的一项：题库里的类别，或 加、减、加减、乘、除、乘除、四则、随机\n"
                   "（默认第一项）");
    line.addOption({"--difficulty"}, "N",
                   "难度：0 混合（三种难度都出），1 普通（默认），2 中等，3 高级，4 超级");
    line.addOption({"--count"}, "N", "题数（默认 10）");
    line.addOption({"--blank-lines"}, "N", "0 插入算式框，1 插入横线，2..5 空1行..空4行，6 不空行（默认）");
    line.addOption({"--steps"}, "N", "算式框的大小（--blank-lines 0），1..10");
    line.addOption({"--operands"}, "MIN:MAX", "题中的数的范围（默认 0:10）");
    line.addOption({"--decimals"}, "N", "0 整数（默认），1..6 最多 N 位小数，-1 位数随机");
    line.addOption({"--results"}, "MIN:MAX", "得数范围：算式和分步的每一步得数都在其中（默认不限）");
    line.addHeading("出题");
    line.addOption({"--bank"}, "FILE", "题库文件（默认：程序的 题库.EDB，与窗口用的是同一个）");
    line.addOption({"--seed"}, "N", "开始随机抽取的数（默认取时钟）");
    line.addOption({"--max-draws"}, "N", "最多抽这么多次（默认 1000000；0 不限）");
    line.addHeading("输出");
    addOutputOptions(line);
    addSheetOptions(line);
    line.setNotes("每次都在标准错误上写出卷子的编号（编号：…）；--code 用同一个题库重出同一张卷子。\n"
                  "退出状态：0 出完，1 被拒绝、题库中没有相应的题目或没写成，2 参数有误，\n"
                  "          3 抽到上限还没出够，130 按 Ctrl-C 停止（已出的照样写出）");
    return line;
}

// The word-problem settings of the options; the panel's defaults for what is not given.
core::GenerationSettings settingsFrom(const CommandLine& line) {
    // The problem class and the method ("纯文") are fixed; every other field comes from its option
    // or keeps its default.
    core::GenerationSettings settings;
    settings.problemClass = core::ProblemClass::WordProblems;
    // --grade is 1-based on the command line but stored 0-based, e.g. --grade 3 gives gradeIndex
    // 2.
    settings.gradeIndex = static_cast<int>(integerValue(line, "--grade", 1, 6, 1)) - 1;
    settings.semesterIndex = static_cast<int>(integerValue(line, "--semester", 0, 1, 0));
    settings.methodIndex = 0; // "纯文"
    settings.difficulty = static_cast<int>(integerValue(line, "--difficulty", 0, 4, 1));
    // With no --blank-lines, the default is whatever GenerationSettings starts with.
    settings.blankLineMode =
        static_cast<int>(integerValue(line, "--blank-lines", 0, 6, settings.blankLineMode));
    settings.exerciseCount = static_cast<int>(integerValue(line, "--count", 1, 100000, 10));
    settings.stepCount = static_cast<int>(integerValue(line, "--steps", 1, 10, 1));
    settings.decimalPlaces = static_cast<int>(integerValue(line, "--decimals", -1, 6, 0));
    // rangeValue limits each end to 0..1000000000; in addition low must stay below 1000000000 and
    // high must be at least 1 and not below low, so 5:3 and 0:0 are refused while 0:1 is accepted.
    if (const auto range = rangeValue(line, "--operands", 0, 1000000000)) {
        const auto [low, high] = *range;
        if (low > 999999999 || high < 1 || high < low)
            throw UsageError{"--operands 应为 MIN:MAX，且 0 ≤ MIN ≤ MAX，而不是“" +
                             *line.value("--operands") + "”"};
        settings.operandMinimum = static_cast<int>(low);
        settings.operandMaximum = static_cast<int>(high);
    }
    if (const auto range = rangeValue(line, "--results", 0, 1000000000)) {
        const auto [low, high] = *range;
        // A single result such as 7:7 is allowed as long as the maximum is at least 1.
        if (high < 1 || high < low)
            throw UsageError{"--results 应为 MIN:MAX，且 0 ≤ MIN ≤ MAX，MAX ≥ 1，而不是“" +
                             *line.value("--results") + "”"};
        settings.resultMinimum = static_cast<int>(low);
        settings.resultMaximum = static_cast<int>(high);
    }
    return settings;
}

// Everything a word-problem run needs once the options are read.
struct WordsJob {
    SheetFlags flags;
    core::GenerationSettings settings;
    std::optional<std::string> type; // --type; a code holds the list position instead
    std::uint64_t seed = 0;
    std::int64_t maxDraws = kDefaultMaxDraws;
    std::optional<std::string> bank;
};

// With --code, the settings and the seed both come from the decoded code. Any settings option,
// --type among them, and --seed are refused, so the same sheet comes out again.
WordsJob jobFrom(const CommandLine& line) {
    if (!line.positional().empty())
        throw UsageError{"多余的参数“" + line.positional().front() + "”"};
    WordsJob job;
    job.flags = sheetFlagsFrom(line);
    job.maxDraws =
        integerValue(line, "--max-draws", 0, std::numeric_limits<long long>::max(), kDefaultMaxDraws);
    job.bank = line.value("--bank");
    if (job.flags.code) {
        for (const auto& name : kSettingsOptions) {
            if (line.has(name))
                throw UsageError{"--code 已经定下了所有设置；请去掉 " + name};
        }
        if (line.has("--seed"))
            throw UsageError{"--code 已经定下了随机抽取；请去掉 --seed"};
        const auto recipe = core::decodeSheetCode(*job.flags.code);
        if (!recipe)
            throw UsageError{"编号“" + *job.flags.code + "”不对，请检查是否输错了"};
        // The code decodes, but it belongs to a calculation sheet, so it is refused instead of
        // being run as word problems.
        if (recipe->settings.problemClass != core::ProblemClass::WordProblems)
            throw UsageError{"编号“" + *job.flags.code + "”是计算题的编号；请去掉 --words"};
        job.settings = recipe->settings;
        job.seed = recipe->seed;
        return job;
    }
    job.settings = settingsFrom(line);
    job.type = line.value("--type");
    // --seed takes 0..max long long; without it a new seed is drawn with newSheetSeed.
    const auto seed = integerValue(line, "--seed", 0, std::numeric_limits<long long>::max());
    job.seed = seed ? static_cast<std::uint64_t>(*seed) : core::newSheetSeed();
    return job;
}

// The grade, semester and problem-type lists as the main window sets them; the chosen type's
// position goes into the settings, so the sheet's code holds it.
void chooseLists(core::WordProblemSelectors& selectors, const core::QuestionBank& bank, WordsJob& job) {
    // The settings are changed in place, so the type index chosen here is what encodeSheetCode
    // sees later.
    core::GenerationSettings& settings = job.settings;
    // The grade and semester come first, because the problem-type list, and so any position in it,
    // depends on them.
    selectors.chooseWordProblems(bank, settings.gradeIndex, settings.semesterIndex);
    const auto& entries = selectors.problemTypeEntries();
    if (job.type) {
        // The given text must match a list entry exactly; when it does not, the message lists
        // every entry, separated by commas.
        const auto found = std::find(entries.begin(), entries.end(), *job.type);
        if (found == entries.end()) {
            std::string list;
            for (const auto& entry : entries)
                list += (list.empty() ? "" : ", ") + entry;
            throw UsageError{"这个年级和学期没有“" + *job.type + "”这个题型（" + list + "）"};
        }
        selectors.chooseProblemType(bank, static_cast<int>(found - entries.begin()));
    } else if (job.flags.code && settings.problemTypeIndex != selectors.problemTypeIndex()) {
        if (settings.problemTypeIndex < 0 || settings.problemTypeIndex >= static_cast<int>(entries.size()))
            throw UsageError{"编号里的题型在这个题库中没有了（出这张卷子的题库改过了吗？）"};
        selectors.chooseProblemType(bank, settings.problemTypeIndex);
    }
    // The index the selectors hold is written back, whether it came from --type, from the code or
    // from the selectors' own default.
    settings.problemTypeIndex = selectors.problemTypeIndex();
}

// The exit status of a run, with its reason on standard error; the sheet is written first.
int reportEnd(const CliHost& host, const core::RunSummary& summary) {
    // The draw limit and the two template statuses end with status 3; this is reported only after
    // the sheet has been written, so a partial sheet is still output.
    if (host.status == core::kDrawLimitStatus || host.status == core::kTemplatesUsedUpStatus ||
        host.status == core::kNoUsableTemplateStatus) {
        std::cerr << kName << host.status << '\n';
        return 3;
    }
    if (summary.end == core::RunEnd::Stopped) {
        std::cerr << kName << summary.message << '\n';
        // A stopped run gives 130 when it was interrupted and 1 otherwise.
        return host.interrupted() ? 130 : 1;
    }
    return 0;
}

int runJob(WordsJob& job) {
    // openCommandBank has already written its message when it returns null.
    const std::unique_ptr<core::QuestionBank> bank = openCommandBank(job.bank, kName);
    if (!bank)
        return 1;
    core::WordProblemSelectors selectors;
    chooseLists(selectors, *bank, job);

    core::WordProblemRequest request = core::wordProblemRequestFrom(job.settings);
    request.maxDraws = job.maxDraws;
    // The generator is seeded only with job.seed, so the same seed, settings and bank reproduce
    // the sheet that the code names.
    core::RandomSource random(job.seed);
    CliHost host;
    host.blankLines = request.blankLineMode;
    host.setAskedCount(request.problemCount);
    host.state().outputFont.size = kOutputFontSize;
    host.state().flags.generationRunning = true;
    core::GenerationRun run(host, random);
    run.setWordProblemSource({bank.get(), &selectors, {}});
    const core::RunSummary summary = run.run(request);
    // The run's own remark (damaged records left out), unless it is the end message told below.
    if (!host.runMessage.empty() && host.runMessage != summary.message)
        std::cerr << kName << host.runMessage << '\n';

    // An empty worksheet writes no output; a missing template gets its own message, and anything
    // else reports the summary's message or, if that is empty, the status.
    if (host.state().worksheet.text().empty()) {
        if (host.status == core::kNoTemplatesStatus)
            std::cerr << kName << "题库中没有相应的题目，请先添加相应的题库后再出题\n";
        else
            std::cerr << kName << (summary.message.empty() ? host.status : summary.message) << '\n';
        return 1;
    }
    // The code is encoded after chooseLists, so it holds the final problem-type index.
    const std::string code = core::encodeSheetCode({job.seed, job.settings});
    if (const auto failed =
            writeSheet({job.seed, code, job.settings, {}, host.state(), summary, false}, job.flags)) {
        std::cerr << kName << *failed << '\n';
        return 1;
    }
    // The code is printed only after the sheet has been written successfully.
    std::cerr << "编号：" << code << '\n';
    return reportEnd(host, summary);
}

} // namespace

// Scans every argument, so --words selects this command wherever it stands.
bool wantsWords(const CliArgs& args) {
    return std::find(args.begin(), args.end(), "--words") != args.end();
}

int runWordsGenerate(const CliArgs& args) {
    CommandLine line = wordsOptions();
    // parseOrExit returns a status when parsing ends the run by itself.
    if (const auto status = line.parseOrExit(args))
        return *status;
    try {
        WordsJob job = jobFrom(line);
        return runJob(job);
    } catch (const UsageError& error) {
        return line.usageError(error.message);
    }
}

// The folder is read from /proc/self/exe; when that link cannot be read, the result is an empty
// path.
std::filesystem::path executableFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

std::filesystem::path defaultBankPath() {
    return gui::programLocation(executableFolder()).bankFile();
}

std::filesystem::path starterBankPath() {
    return gui::programLocation(executableFolder()).starterBank();
}

std::unique_ptr<core::QuestionBank> openCommandBank(const std::optional<std::string>& given,
                                                    const char* prefix) {
    // A bank named with --bank must already exist (Missing::Refuse); the default bank beside the
    // program may be created (Missing::Create), and the starter bank's path is passed along.
    auto opened = core::QuestionBank::open(
        given ? pathFromArgument(*given) : defaultBankPath(), starterBankPath(),
        given ? core::QuestionBank::Missing::Refuse : core::QuestionBank::Missing::Create);
    if (!opened.bank) {
        std::cerr << prefix << opened.error << '\n';
        return nullptr;
    }
    // A notice is printed, but the bank is still returned and used.
    if (!opened.notice.empty())
        std::cerr << prefix << opened.notice << '\n';
    return std::move(opened.bank);
}

} // namespace pellumo::cli
