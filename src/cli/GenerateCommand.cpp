// pellumo-cli generate: a worksheet from the settings panel's values, without a display.
//
// The flags are applied to the same panel model that the main window mirrors, as a user would set
// the controls, and the settings are read from it as the generate command reads them; so the
// command line and the window cannot disagree about ranges, decimal places or column widths.
//
// Two places to extend:
//  - worksheetBytes / writeOutput: the output formats.
// Which generator serves a formula kind is the generation path's business (GeneratorRequest.h).

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <vector>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "CliArgs.h"
#include "CliCommand.h"
#include "CliHost.h"
#include "OutputFile.h"
#include "SheetJson.h"
#include "SheetOutput.h"
#include "WordsCommand.h"
#include "core/engine/RandomSource.h"
#include "core/generation/GenerationRun.h"
#include "core/generation/GradePresets.h"
#include "core/generation/Presets.h"
#include "core/output/DocxWriter.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/CurriculumChoices.h"
#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/SheetCode.h"
#include "core/sheet/SheetTitle.h"
#include "core/text/Gbk.h"
#include "gui/output/PdfWriter.h"

namespace pellumo::cli {

namespace {

using core::Control;

constexpr const char* kUsage =
    "[FLAGS]  generate a worksheet (defaults: the settings panel as the window opens)\n"
    "      --kind N              formula kind 0..11 (0 纯数, 1 方程, 8 算式填空, ...)\n"
    "      --difficulty N        with --kind 9: 0 混合难度, 1 普通难度 (default), 2 中等难度, 3 高级难度,\n"
    "                            4 超级难度, -1 the list disabled\n"
    "      --steps N             1..10 operators per exercise\n"
    "      --ops OPS             any of + - * / (e.g. +- or */)\n"
    "      --operands MIN:MAX    operand range: any whole numbers 0..999999999 (e.g. 0:50 for 50以内,\n"
    "                            30:100); the list values (MIN 0,1,10,...,1000000000; MAX 9,10,20,...)\n"
    "                            are chosen from the lists, others typed into them\n"
    "      --no-operand-range    uncheck \"运算数\" (operands 1 to 999999999)\n"
    "      --results MIN:MAX     result range, any whole numbers (MIN may be negative, down to\n"
    "                            -999999999; MIN above MAX is refused);\n"
    "                            without it there is no result check\n"
    "      --number-type N       0 整数, 1 小数, 2 次方, 3 分数\n"
    "      --precision N         position in the precision list of the number type\n"
    "      --decimals N          0 whole numbers, 1..6 decimals with at most N places, -1 a random count\n"
    "      --operand-kinds a,b,c,d,e,f,g,h  positions of the eight operand-kind lists\n"
    "      --parens MODE         parentheses: 0 随机添加, 1 全部添加, 2 只括加减法, 3 多重套括号\n"
    "      --integer-quotient    \"商为整数\" (needs / in --ops), the same as --division exact\n"
    "      --carry any|yes|no    \"进位\": every addition step carries (yes) or none does (no)\n"
    "      --borrow any|yes|no   \"退位\": every subtraction step borrows (yes) or none does (no)\n"
    "      --division any|exact|remainder  divisions come out even, or one division leaves a remainder\n"
    "                            (\"17÷5=\", answer \"3……2\"); needs / in --ops\n"
    "      --exclude-easy        \"排除简单题\": no ×0, ×1, ÷1, +0, -0 or a-a\n"
    "      --count N             number of exercises (default 40)\n"
    "      --per-row N           exercises per row, 1..10 (default 4)\n"
    "      --spacing N           spacing 2,4,...,20 (default 6)\n"
    "      --blank-lines N       0 插入算式框, 1 插入横线, 2..5 空1行..空4行, 6 不空行 (default)\n"
    "      --preset NAME         an entry of the menu \"常用\" (e.g. 十以内加), or of its submenu "
    "\"按年级\"\n"
    "                            as SEMESTER/NAME or a name of its own (e.g. 二年级上册/表内乘法, "
    "十几减九),\n"
    "                            with --count and --per-row\n"
    "      --seed N              number that starts the random draws (default: the clock)\n"
    "      --max-attempts N      give up after N attempts in a row without a new exercise (default\n"
    "                            200000, as in the window; 0 never: Ctrl-C ends the run)\n"
    "      --format F            text (UTF-8, default), txt (GBK bytes), rtf, docx (the Word document\n"
    "                            of the save window), pdf (A4, as the save window writes it), json (seed,\n"
    "                            settings, worksheet, and the items with their answers)\n"
    "      -o FILE, --output FILE  write to FILE instead of standard output\n"
    "%SHEET%\n"
    "    A run that has made nothing new for a second says so on standard error once a second.\n"
    "    Every run prints its sheet code (编号) on standard error.\n"
    "    Exit status: 0 done, 1 refused or not written, 2 bad arguments,\n"
    "    3 the settings admit fewer different exercises than asked (the exercises found are written),\n"
    "    130 stopped with Ctrl-C (the exercises made are written)\n"
    "    generate --words: word problems from the question bank (\"解决问题\", method 纯文)\n"
    "      --grade 1..6 --semester 0|1 --type TEXT (a problem-type entry: a category, 加, 减, 加减, 乘, 除,\n"
    "      乘除, 四则 or 随机; default the first) --difficulty 0..4 (0 混合, 1 普通 (default), 2 中等,\n"
    "      3 高级, 4 超级) --blank-lines N --count N (default 10) --steps N --operands MIN:MAX\n"
    "      --decimals N --bank FILE (default: 题库.EDB of the program) --seed N --max-draws N\n"
    "      --format F -o FILE; exit status 1 also when the bank has no fitting template";

constexpr const char* kName = "pellumo-cli generate: ";

// The flags and the options with a value that the command understands. Add new ones here.
const std::vector<std::string> kSettingsFlags = {"--no-operand-range", "--integer-quotient",
                                                 "--exclude-easy"};
const std::vector<std::string> kSettingsOptions = {
    "--kind",     "--steps",         "--ops",    "--operands", "--results", "--number-type", "--precision",
    "--decimals", "--operand-kinds", "--parens", "--count",    "--per-row", "--spacing",     "--blank-lines",
    "--preset",   "--difficulty",    "--carry",  "--borrow",   "--division"};
const std::vector<std::string> kOutputOptions = {"--seed", "--max-attempts", "--format", "--output"};

std::vector<std::string> joined(std::initializer_list<const std::vector<std::string>*> lists) {
    std::vector<std::string> all;
    for (const auto* list : lists)
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

const std::vector<std::string> kFlags = joined({&kSettingsFlags, &sheetFlagNames()});
const std::vector<std::string> kOptions = joined({&kSettingsOptions, &kOutputOptions, &sheetOptionNames()});

constexpr long long kMaxCount = 100000;
// Ctrl-C: the sheet made so far has been written.
constexpr int kInterruptedStatus = 130;

// The output font of the main window once it is open.
constexpr int kOutputFontSize = 14;

struct UsageError {
    std::string message;
};

int usageError(const std::string& message) {
    std::cerr << kName << message << "\n(see pellumo-cli --help)\n";
    return 2;
}

long long integerOption(const ParsedArgs& parsed, const std::string& option, long long minimum,
                        long long maximum) {
    const auto text = parsed.value(option);
    const auto value = parseInteger(*text, minimum, maximum);
    if (!value) {
        throw UsageError{option + " wants a whole number from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum) + ", not '" + *text + "'"};
    }
    return *value;
}

std::pair<long long, long long> rangeOption(const ParsedArgs& parsed, const std::string& option) {
    const std::string text = *parsed.value(option);
    const auto colon = text.find(':');
    const auto low = colon == std::string::npos
                         ? std::nullopt
                         : parseInteger(text.substr(0, colon), -2000000000, 2000000000);
    const auto high = colon == std::string::npos
                          ? std::nullopt
                          : parseInteger(text.substr(colon + 1), -2000000000, 2000000000);
    if (!low || !high)
        throw UsageError{option + " wants MIN:MAX, not '" + text + "'"};
    return {*low, *high};
}

// A range bound: its list entry when the value is on the list, otherwise typed into the list.
void setBound(core::PanelModel& panel, Control list, int (*value)(int), int count, long long wanted,
              const std::string& why) {
    for (int i = 0; i < count; ++i) {
        if (value(i) == wanted) {
            if (!panel.select(list, i))
                throw UsageError{why};
            return;
        }
    }
    if (!panel.typeText(list, std::to_string(wanted)))
        throw UsageError{why};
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

// The flags applied to the panel in the order a user works through it: number type and
// precision, kind, steps, ranges, operations, operand kinds, integer quotient, parentheses, layout.
core::PanelModel panelFromFlags(const ParsedArgs& parsed) {
    core::PanelModel panel;

    const bool typeFlags = parsed.value("--number-type") || parsed.value("--precision");
    if (parsed.value("--decimals") && typeFlags)
        throw UsageError{
            "--decimals is a shorthand for --number-type and --precision; give one or the other"};
    if (parsed.value("--decimals")) {
        const auto places = integerOption(parsed, "--decimals", -1, 6);
        if (places != 0) {
            userSelect(panel, Control::NumberType, core::NumberType::Decimal,
                       "--decimals: number type refused");
            userSelect(panel, Control::Precision, places == -1 ? 0 : static_cast<int>(places),
                       "--decimals: precision refused");
        }
    }
    if (parsed.value("--number-type")) {
        const auto type = integerOption(parsed, "--number-type", 0, 3);
        userSelect(panel, Control::NumberType, static_cast<int>(type), "--number-type refused");
    }
    if (parsed.value("--precision")) {
        const int size = static_cast<int>(panel.entries(Control::Precision).size());
        if (size == 0)
            throw UsageError{
                "--precision needs --number-type 1, 2 or 3 (whole numbers have no precision list)"};
        const auto index = integerOption(parsed, "--precision", 0, size - 1);
        userSelect(panel, Control::Precision, static_cast<int>(index), "--precision refused");
    }

    if (parsed.value("--kind")) {
        const auto kind = integerOption(parsed, "--kind", 0, 11);
        userSelect(panel, Control::FormulaKind, static_cast<int>(kind), "--kind refused");
    }
    if (parsed.value("--difficulty")) {
        const auto difficulty = integerOption(parsed, "--difficulty", -1, 4);
        if (difficulty >= 0) {
            userSelect(panel, Control::Difficulty, static_cast<int>(difficulty),
                       "--difficulty needs --kind 9 (the list is disabled for other kinds)");
        } else {
            // The list disabled with the kind still chosen, as after "解决问题" and back to "计算题".
            panel.click(Control::WordProblemsRadio);
            panel.click(Control::ComputationRadio);
            if (panel.settings().difficulty != -1)
                throw UsageError{"--difficulty -1: the panel keeps the difficulty list enabled"};
        }
    }
    if (parsed.value("--steps")) {
        const auto steps = integerOption(parsed, "--steps", 1, 10);
        userSelect(panel, Control::StepCount, static_cast<int>(steps) - 1, "--steps refused");
    }

    if (parsed.has("--no-operand-range") && parsed.value("--operands"))
        throw UsageError{"--operands and --no-operand-range exclude each other"};
    if (parsed.has("--no-operand-range"))
        userCheck(panel, Control::OperandRangeCheck, false, "--no-operand-range refused");
    if (parsed.value("--operands")) {
        const auto [low, high] = rangeOption(parsed, "--operands");
        if (low < 0 || high < 0 || low > core::kTypedBoundLimit + 1LL || high > core::kTypedBoundLimit + 1LL)
            throw UsageError{"--operands wants whole numbers from 0 to 999999999"};
        setBound(panel, Control::OperandMinimum, core::operandMinimumValue, 11, low, "--operands refused");
        setBound(panel, Control::OperandMaximum, core::maximumValue, 11, high, "--operands refused");
        core::settleEqualOperandBounds(panel);
        const auto s = panel.settings();
        if (s.rangeProblem.empty() && s.operandMinimum <= s.operandMaximum &&
            (s.operandMinimum != low || s.operandMaximum != high)) {
            throw UsageError{"the panel does not keep the operand range " + std::to_string(low) + ":" +
                             std::to_string(high) + " (it moves it to " + std::to_string(s.operandMinimum) +
                             ":" + std::to_string(s.operandMaximum) + ")"};
        }
    }
    if (parsed.value("--results")) {
        const auto [low, high] = rangeOption(parsed, "--results");
        if (low < -core::kTypedBoundLimit || high < 0 || low > core::kTypedBoundLimit + 1LL ||
            high > core::kTypedBoundLimit + 1LL)
            throw UsageError{"--results wants whole numbers from -999999999 to 999999999"};
        userCheck(panel, Control::ResultRangeCheck, true, "--results refused");
        setBound(panel, Control::ResultMinimum, core::resultMinimumValue, 12, low, "--results refused");
        setBound(panel, Control::ResultMaximum, core::maximumValue, 11, high, "--results refused");
    }

    if (parsed.value("--ops")) {
        const std::string ops = *parsed.value("--ops");
        const std::string allowed = "+-*/";
        bool seen[4] = {};
        for (char c : ops) {
            const auto at = allowed.find(c);
            if (at == std::string::npos || seen[at])
                throw UsageError{"--ops wants each of + - * / at most once, not '" + ops + "'"};
            seen[at] = true;
        }
        const Control boxes[4] = {Control::AdditionCheck, Control::SubtractionCheck,
                                  Control::MultiplicationCheck, Control::DivisionCheck};
        for (int i = 0; i < 4; ++i) {
            userCheck(panel, boxes[i], seen[i],
                      "--ops: the operation boxes are disabled for this formula kind (only 加法 applies)");
        }
    }

    if (parsed.value("--operand-kinds")) {
        const std::string text = *parsed.value("--operand-kinds");
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (;;) {
            const auto comma = text.find(',', start);
            parts.push_back(text.substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        if (parts.size() != 8)
            throw UsageError{"--operand-kinds wants eight positions a,b,c,d,e,f,g,h, not '" + text + "'"};
        const auto lists = core::operandKindControls();
        for (std::size_t i = 0; i < 8; ++i) {
            const int size = static_cast<int>(panel.entries(lists[i]).size());
            if (size == 0)
                throw UsageError{
                    "--operand-kinds needs --number-type 1 or 2 (the lists are empty for this type)"};
            const auto index = parseInteger(parts[i], 0, size - 1);
            if (!index) {
                throw UsageError{"--operand-kinds: position " + std::to_string(i + 1) + " wants 0 to " +
                                 std::to_string(size - 1) + ", not '" + parts[i] + "'"};
            }
            userSelect(panel, lists[i], static_cast<int>(*index), "--operand-kinds refused");
        }
    }

    if (parsed.has("--integer-quotient")) {
        const int dividendKind = panel.currentIndex(Control::DividendKind);
        userCheck(panel, Control::IntegerQuotientCheck, true, "--integer-quotient needs / in --ops");
        if (parsed.value("--operand-kinds") && panel.currentIndex(Control::DividendKind) != dividendKind)
            throw UsageError{
                "--integer-quotient sets the dividend kind to 随机 (0); give 0 in --operand-kinds"};
    }

    const auto choice = [&](const std::string& option, const std::vector<std::string>& words) {
        const std::string word = *parsed.value(option);
        for (std::size_t i = 0; i < words.size(); ++i)
            if (words[i] == word)
                return static_cast<int>(i);
        std::string list;
        for (const auto& w : words)
            list += (list.empty() ? "" : "|") + w;
        throw UsageError{option + " wants " + list + ", not '" + word + "'"};
    };
    if (parsed.value("--carry"))
        userSelect(panel, Control::CarryRule, choice("--carry", {"any", "yes", "no"}), "--carry refused");
    if (parsed.value("--borrow"))
        userSelect(panel, Control::BorrowRule, choice("--borrow", {"any", "yes", "no"}), "--borrow refused");
    if (parsed.value("--division")) {
        const int mode = choice("--division", {"any", "exact", "remainder"});
        if (parsed.has("--integer-quotient") && mode != core::DivisionMode::Exact)
            throw UsageError{"--integer-quotient is --division exact; give one or the other"};
        userSelect(panel, Control::DivisionMode, mode, "--division needs / in --ops");
    }
    if (parsed.has("--exclude-easy"))
        userCheck(panel, Control::ExcludeEasyCheck, true, "--exclude-easy refused");

    if (parsed.value("--parens")) {
        const auto mode = integerOption(parsed, "--parens", 0, 3);
        userCheck(panel, Control::ParenthesesCheck, true, "--parens needs --steps 2 or more");
        userSelect(panel, Control::ParenthesesMode, static_cast<int>(mode), "--parens refused");
    }

    if (parsed.value("--per-row")) {
        const auto perRow = integerOption(parsed, "--per-row", 1, 10);
        userSelect(panel, Control::PerRow, static_cast<int>(perRow) - 1, "--per-row refused");
    }
    if (parsed.value("--spacing")) {
        const auto spacing = integerOption(parsed, "--spacing", 2, 20);
        if (spacing % 2 != 0)
            throw UsageError{"--spacing wants an even number from 2 to 20"};
        userSelect(panel, Control::Spacing, static_cast<int>(spacing / 2 - 1), "--spacing refused");
    }
    if (parsed.value("--blank-lines")) {
        const auto mode = integerOption(parsed, "--blank-lines", 0, 6);
        userSelect(panel, Control::BlankLines, static_cast<int>(mode), "--blank-lines refused");
    }
    return panel;
}

constexpr const char* kFormats = "text, txt, rtf, docx, pdf or json";

bool isKnownFormat(const std::string& format) {
    return format == "text" || format == "txt" || format == "rtf" || format == "docx" || format == "pdf" ||
           format == "json";
}

std::uint64_t clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

// The exit status of a run whose sheet has been written, with its reason on standard error.
int reportEnd(const core::RunSummary& summary, bool interrupted) {
    switch (summary.end) {
    case core::RunEnd::Stalled:
        std::cerr << kName << summary.message << "（" << summary.attempts << "次尝试）\n";
        return 3;
    case core::RunEnd::Stopped:
        std::cerr << kName << summary.message << '\n';
        return interrupted ? kInterruptedStatus : 1;
    default:
        return 0;
    }
}

// The bytes of the worksheet in an output format: one place per format.
std::optional<std::string> worksheetBytes(const std::string& format, const core::ProgramState& state,
                                          std::string& error) {
    const std::string& text = state.worksheet.text();
    if (format == "text")
        return text;
    if (format == "txt") {
        auto gbk = core::toGbk(text);
        if (!gbk) {
            // Name the first character that has no GBK form, so the user can find it.
            std::size_t i = 0;
            while (i < text.size()) {
                std::size_t length = 1;
                const auto lead = static_cast<unsigned char>(text[i]);
                if (lead >= 0xF0)
                    length = 4;
                else if (lead >= 0xE0)
                    length = 3;
                else if (lead >= 0xC0)
                    length = 2;
                const std::string one = text.substr(i, length);
                if (!core::toGbk(one)) {
                    error = "the worksheet holds the character '" + one +
                            "', which a GBK text file cannot hold; use --format rtf or text";
                    return std::nullopt;
                }
                i += length;
            }
            error = "the worksheet cannot be written as GBK text";
            return std::nullopt;
        }
        return gbk;
    }
    if (format == "rtf") {
        core::OutputFont font = state.outputFont;
        font.size = kOutputFontSize;
        return core::renderUnderline(text, font);
    }
    if (format == "docx" || format == "pdf") {
        // The save window's writers.
        core::OutputFont font = state.outputFont;
        font.size = kOutputFontSize;
        if (format == "docx") {
            core::ExportBytes docx = core::docxFileBytes(text, font);
            if (!docx.ok()) {
                error = docx.error;
                return std::nullopt;
            }
            return std::move(docx.bytes);
        }
        const gui::PdfDocument pdf = gui::pdfDocumentWithoutDisplay(text, font);
        if (!pdf.error.isEmpty()) {
            error = pdf.error.toStdString();
            return std::nullopt;
        }
        return pdf.bytes.toStdString();
    }
    error = "unknown --format " + format + " (text, txt, rtf, docx or pdf)";
    return std::nullopt;
}

// Standard output, or the file through the program's one file writer.
bool writeOutput(const std::string& bytes, const std::optional<std::string>& path, std::string& error) {
    if (!path) {
#ifdef _WIN32
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        std::cout.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::cout.flush();
        if (!std::cout) {
            error = "无法写入标准输出";
            return false;
        }
        return true;
    }
    if (const auto failed = writeOutputFile(*path, bytes)) {
        error = *failed;
        return false;
    }
    return true;
}

int runGenerate(const CliArgs& rawArgs) {
    if (wantsWords(rawArgs))
        return runWordsGenerate(rawArgs);
    CliArgs args;
    for (const auto& word : rawArgs)
        args.push_back(word == "-o" ? "--output" : word);
    const ParsedArgs parsed = parseArgs(args, kFlags, kOptions);
    if (!parsed.ok())
        return usageError(parsed.error);
    if (!parsed.positional.empty())
        return usageError("unexpected argument '" + parsed.positional.front() + "'");

    try {
        std::string flagError;
        const std::optional<SheetFlags> sheetFlags = sheetFlagsFrom(parsed, flagError);
        if (!sheetFlags)
            throw UsageError{flagError};
        std::optional<core::SheetRecipe> recipe;
        if (sheetFlags->code) {
            // A sheet code already fixes the settings and the random draws; other settings flags would
            // contradict it.
            for (const auto& name : joined({&kSettingsFlags, &kSettingsOptions})) {
                if (parsed.has(name) || parsed.value(name))
                    throw UsageError{"--code replaces the settings flags; leave out " + name};
            }
            if (parsed.value("--seed"))
                throw UsageError{"--code already fixes the random draws; leave out --seed"};
            recipe = core::decodeSheetCode(*sheetFlags->code);
            if (!recipe)
                throw UsageError{"编号“" + *sheetFlags->code + "”不对，请检查是否输错了"};
        }
        core::PanelModel panel = panelFromFlags(parsed);
        core::settleEqualOperandBounds(panel);

        if (parsed.value("--count")) {
            const auto count = integerOption(parsed, "--count", 1, kMaxCount);
            if (count % 10 == 0 && count <= 100)
                panel.select(Control::ExerciseCount, static_cast<int>(count / 10 - 1));
        }
        const std::optional<long long> count =
            parsed.value("--count") ? std::optional(integerOption(parsed, "--count", 1, kMaxCount))
                                    : std::nullopt;
        const std::string format = parsed.value("--format").value_or("text");
        if (!isKnownFormat(format))
            throw UsageError{"unknown --format " + format + " (" + kFormats + ")"};
        if (format == "json" && sheetFlags->answers != core::AnswerMode::None)
            throw UsageError{"--answers does not apply to --format json, which holds every answer"};
        const std::int64_t stallLimit = parsed.value("--max-attempts")
                                            ? integerOption(parsed, "--max-attempts", 0, 1000000000000LL)
                                            : core::kStallAttempts;
        // The seed: from the code, from --seed, or a new one from the clock that a short code holds.
        const std::uint64_t seed = recipe ? recipe->seed
                                   : parsed.value("--seed")
                                       ? static_cast<std::uint64_t>(integerOption(
                                             parsed, "--seed", 0, std::numeric_limits<long long>::max()))
                                       : core::sheetSeedFrom(clockSeed());
        core::RandomSource rng(seed);

        // The values the generators read from the panel while they run.
        core::GenerationSettings settings = recipe ? recipe->settings : panel.settings();
        CliHost host;
        host.blankLines = settings.blankLineMode;
        host.numberTypeIndex = settings.numberType;
        host.precision = settings.precisionIndex;
        host.kinds = settings.operandKinds;
        host.spacing = recipe ? settings.spacing / 2 - 1 : panel.currentIndex(Control::Spacing);
        host.autoCopyChecked = false;
        host.state().outputFont.size = kOutputFontSize;

        core::RunSummary summary;
        // Presets run their own settings, which a code does not hold: their sheets have no code,
        // and their title is the preset's.
        std::string code;
        std::string title;
        if (const auto presetName = parsed.value("--preset")) {
            const core::PresetEntry* entry = core::findPreset(*presetName);
            const core::GradePreset* grade = entry ? nullptr : core::findGradePreset(*presetName);
            if (!entry && !grade) {
                std::string names;
                for (const auto& e : core::presetEntries())
                    names += (names.empty() ? "" : ", ") + std::string(e.name);
                for (const auto& g : core::gradePresets())
                    names += ", " + std::string(g.semester) + "/" + std::string(g.name);
                throw UsageError{"no preset named '" + *presetName + "' (" + names + ")"};
            }
            if (count)
                settings.exerciseCount = static_cast<int>(*count);
            host.setAskedCount(settings.exerciseCount);
            title = entry ? core::presetSheetTitle({}, entry->name)
                          : core::presetSheetTitle(grade->semester, grade->name);
            summary = entry ? core::runPreset(host, rng, *entry, settings.exerciseCount,
                                              settings.exercisesPerRow, stallLimit)
                            : core::runGradePreset(host, rng, *grade, settings.exerciseCount,
                                                   settings.exercisesPerRow, stallLimit);
        } else {
            // The generate command's checks, as the window makes them; a code's settings are
            // checked by the same rules without a panel.
            core::GenerateCheck check;
            if (recipe) {
                check.settings = recipe->settings;
                for (auto rule : {core::checkOperationChosen, core::checkFormulaKindAvailable,
                                  core::checkOperandRange, core::checkResultRange}) {
                    if (!check.refusal)
                        check.refusal = rule(check.settings);
                }
            } else {
                check = core::checkGenerateCommand(panel);
            }
            if (check.refusal) {
                std::cerr << kName << check.refusal->message << '\n';
                return 1;
            }
            settings = check.settings;
            if (count)
                settings.exerciseCount = static_cast<int>(*count);
            code = core::encodeSheetCode({seed, settings});
            title = core::defaultSheetTitle(settings);
            host.setAskedCount(settings.exerciseCount);
            host.state().flags.generationRunning = true;
            core::GenerationRun run(host, rng);
            run.setStallLimit(stallLimit);
            run.setStallAdvice(core::stallAdvice(settings));
            summary = run.run(core::requestForSettings(settings));
            if (summary.end == core::RunEnd::NotAvailable) {
                std::cerr << kName << (summary.message.empty() ? host.status : summary.message) << '\n';
                return 1;
            }
        }

        std::string error;
        const SheetOutput sheet{format,
                                host.state().worksheet.text(),
                                host.state().items,
                                sheetOptionsFor(*sheetFlags, format, title, code),
                                settings.exercisesPerRow,
                                settings.formulaKind,
                                core::OutputFont{host.state().outputFont.name, kOutputFontSize}};
        // Pages and chosen compositions come from the items; the plain files are the worksheet's.
        const bool composed =
            format != "json" && !sheet.items.empty() && (format == "pdf" || sheet.options.composed());
        const auto bytes = format == "json"
                               ? std::optional(sheetJson(seed, code, settings, host.state().worksheet.text(),
                                                         host.state().items, summary))
                           : composed ? sheetBytes(sheet, false, error)
                                      : worksheetBytes(format, host.state(), error);
        if (!bytes || !writeOutput(*bytes, parsed.value("--output"), error)) {
            std::cerr << kName << error << '\n';
            return 1;
        }
        if (sheetFlags->answers == core::AnswerMode::File) {
            const auto key = sheetBytes(sheet, true, error);
            if (!key || !writeOutput(*key, sheetFlags->answersOutput, error)) {
                std::cerr << kName << error << '\n';
                return 1;
            }
        }
        if (!code.empty())
            std::cerr << "编号：" << code << '\n';
        return reportEnd(summary, host.interrupted());
    } catch (const UsageError& e) {
        return usageError(e.message);
    }
}

const std::string kFullUsage = [] {
    std::string usage = kUsage;
    usage.replace(usage.find("%SHEET%"), 7, kSheetUsage);
    return usage;
}();

const CliRegistration reg{"generate", kFullUsage.c_str(), runGenerate};

} // namespace

} // namespace pellumo::cli
