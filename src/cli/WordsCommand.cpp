// pellumo-cli generate --words: a worksheet of word problems from the question bank, chosen with
// the grade, semester and problem-type lists as in the main window.

#include "WordsCommand.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <limits>

#include "CliArgs.h"
#include "CliHost.h"
#include "OutputFile.h"
#include "SheetJson.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/GenerationSettings.h"
#include "core/text/Gbk.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemGenerator.h"
#include "core/wordproblems/WordProblemSelectors.h"
#include "gui/common/ProgramLocation.h"

namespace pellumo::cli {

namespace {

constexpr const char* kName = "pellumo-cli generate --words: ";
constexpr long long kDefaultMaxDraws = 1000000;
constexpr int kOutputFontSize = 14;

const std::vector<std::string> kFlags = {"--words"};
const std::vector<std::string> kOptions = {
    "--grade",    "--semester", "--type", "--difficulty", "--blank-lines", "--count",  "--steps",
    "--operands", "--decimals", "--seed", "--max-draws",  "--bank",        "--format", "--output"};

struct UsageError {
    std::string message;
};

long long integerOption(const ParsedArgs& parsed, const std::string& option, long long minimum,
                        long long maximum, long long fallback) {
    const auto text = parsed.value(option);
    if (!text)
        return fallback;
    const auto value = parseInteger(*text, minimum, maximum);
    if (!value)
        throw UsageError{option + " wants a whole number from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum) + ", not '" + *text + "'"};
    return *value;
}

std::filesystem::path executableFolder() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self.parent_path();
}

int run(const ParsedArgs& parsed) {
    core::GenerationSettings panel; // the panel's defaults for what is not given
    const int grade = static_cast<int>(integerOption(parsed, "--grade", 1, 6, 1));
    const int semester = static_cast<int>(integerOption(parsed, "--semester", 0, 1, 0));
    core::WordProblemRequest request;
    request.grade = grade;
    request.semester = semester;
    request.difficulty = static_cast<int>(integerOption(parsed, "--difficulty", 0, 4, 1));
    request.blankLineMode =
        static_cast<int>(integerOption(parsed, "--blank-lines", 0, 6, panel.blankLineMode));
    request.problemCount = static_cast<int>(integerOption(parsed, "--count", 1, 100000, 10));
    request.stepCount = static_cast<int>(integerOption(parsed, "--steps", 1, 10, 1));
    request.decimalPlaces = static_cast<int>(integerOption(parsed, "--decimals", -1, 6, 0));
    request.operandMinimum = panel.operandMinimum;
    request.operandMaximum = panel.operandMaximum;
    if (const auto range = parsed.value("--operands")) {
        const auto colon = range->find(':');
        const auto low =
            colon == std::string::npos ? std::nullopt : parseInteger(range->substr(0, colon), 0, 999999999);
        const auto high =
            colon == std::string::npos ? std::nullopt : parseInteger(range->substr(colon + 1), 1, 1000000000);
        if (!low || !high || *high < *low)
            throw UsageError{"--operands wants MIN:MAX with 0 <= MIN <= MAX, not '" + *range + "'"};
        request.operandMinimum = static_cast<double>(*low);
        request.operandMaximum = static_cast<double>(*high);
    }
    request.maxDraws =
        integerOption(parsed, "--max-draws", 0, std::numeric_limits<long long>::max(), kDefaultMaxDraws);
    const std::string format = parsed.value("--format").value_or("text");
    if (format != "text" && format != "txt" && format != "rtf" && format != "json")
        throw UsageError{"unknown --format " + format + " (text, txt, rtf or json)"};
    const auto seed =
        static_cast<std::uint64_t>(integerOption(parsed, "--seed", 0, std::numeric_limits<long long>::max(),
                                                 std::chrono::duration_cast<std::chrono::milliseconds>(
                                                     std::chrono::system_clock::now().time_since_epoch())
                                                     .count()));
    core::RandomSource random(seed);

    // A bank named with --bank is never created in a folder that does not exist.
    const auto givenBank = parsed.value("--bank");
    auto opened = core::QuestionBank::open(
        givenBank ? pathFromArgument(*givenBank) : defaultBankPath(), starterBankPath(),
        givenBank ? core::QuestionBank::MissingFolder::Refuse : core::QuestionBank::MissingFolder::Create);
    if (!opened.bank) {
        std::cerr << kName << opened.error << '\n';
        return 1;
    }
    if (!opened.notice.empty())
        std::cerr << kName << opened.notice << '\n';

    core::WordProblemSelectors selectors;
    selectors.chooseWordProblems(*opened.bank, grade - 1, semester);
    if (const auto type = parsed.value("--type")) {
        const auto& entries = selectors.problemTypeEntries();
        const auto found = std::find(entries.begin(), entries.end(), *type);
        if (found == entries.end()) {
            std::string list;
            for (const auto& entry : entries)
                list += (list.empty() ? "" : ", ") + entry;
            throw UsageError{"no problem type '" + *type + "' for this grade and semester (" + list + ")"};
        }
        selectors.chooseProblemType(*opened.bank, static_cast<int>(found - entries.begin()));
    }

    CliHost host;
    host.blankLines = request.blankLineMode;
    host.setAskedCount(request.problemCount);
    host.state().outputFont.size = kOutputFontSize;
    host.state().flags.generationRunning = true;
    core::GenerationRun run(host, random);
    run.setWordProblemSource({opened.bank.get(), &selectors, {}});
    const core::RunSummary summary = run.run(request);

    const std::string& text = host.state().worksheet.text();
    if (text.empty()) {
        if (host.status == core::kNoTemplatesStatus)
            std::cerr << kName << "题库中没有相应的题目，请先添加相应的题库后再出题\n";
        else
            std::cerr << kName << (summary.message.empty() ? host.status : summary.message) << '\n';
        return 1;
    }
    std::string bytes = text;
    if (format == "json") {
        core::GenerationSettings settings;
        settings.problemClass = core::ProblemClass::WordProblems;
        settings.gradeIndex = grade - 1;
        settings.semesterIndex = semester;
        settings.difficulty = request.difficulty;
        settings.blankLineMode = request.blankLineMode;
        settings.exerciseCount = request.problemCount;
        settings.stepCount = request.stepCount;
        settings.decimalPlaces = request.decimalPlaces;
        settings.operandMinimum = static_cast<int>(request.operandMinimum);
        settings.operandMaximum = static_cast<int>(request.operandMaximum);
        settings.methodIndex = 0;
        // Word problems from the command line have no sheet code yet.
        bytes = sheetJson(seed, {}, settings, text, host.state().items, summary);
    } else if (format == "txt") {
        const auto gbk = core::toGbk(text);
        if (!gbk) {
            std::cerr << kName
                      << "the worksheet holds characters a GBK text file cannot hold; use --format rtf\n";
            return 1;
        }
        bytes = *gbk;
    } else if (format == "rtf") {
        bytes = core::renderPlain(text, host.state().outputFont);
    }
    if (const auto output = parsed.value("--output")) {
        if (const auto failed = writeOutputFile(*output, bytes)) {
            std::cerr << kName << *failed << '\n';
            return 1;
        }
    } else {
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
    }
    if (host.status == core::kDrawLimitStatus) {
        std::cerr << kName << host.status << '\n';
        return 3;
    }
    if (summary.end == core::RunEnd::Stopped) {
        std::cerr << kName << summary.message << '\n';
        return host.interrupted() ? 130 : 1;
    }
    return 0;
}

} // namespace

bool wantsWords(const CliArgs& args) {
    return std::find(args.begin(), args.end(), "--words") != args.end();
}

int runWordsGenerate(const CliArgs& rawArgs) {
    CliArgs args;
    for (const auto& word : rawArgs)
        args.push_back(word == "-o" ? "--output" : word);
    const ParsedArgs parsed = parseArgs(args, kFlags, kOptions);
    try {
        if (!parsed.ok())
            throw UsageError{parsed.error};
        if (!parsed.positional.empty())
            throw UsageError{"unexpected argument '" + parsed.positional.front() + "'"};
        return run(parsed);
    } catch (const UsageError& error) {
        std::cerr << kName << error.message << "\n(see pellumo-cli --help)\n";
        return 2;
    }
}

std::filesystem::path defaultBankPath() {
    return gui::programLocation(executableFolder()).bankFile();
}

std::filesystem::path starterBankPath() {
    return gui::programLocation(executableFolder()).starterBank();
}

} // namespace pellumo::cli
