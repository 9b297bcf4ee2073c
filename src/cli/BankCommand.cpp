// pellumo-cli bank: look at and change the question bank without the editor window, and share
// banks as readable text (the format of the starter bank).

#include <algorithm>
#include <iostream>

#include "CliCommand.h"
#include "CommandLine.h"
#include "OptionValues.h"
#include "OutputFile.h"
#include "WordsCommand.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemFormula.h"

namespace pellumo::cli {

namespace {

// Prefix of every message this command writes to standard error.
constexpr const char* kName = "pellumo-cli bank: ";

// Exit status 1 means refused or failed, as kExitStatuses describes.
int refuse(const std::string& message) {
    std::cerr << kName << message << '\n';
    return 1;
}

// Adds a record as the editor saves one: checked, and refused when it duplicates another (judged
// under the bank's write lock, so that two commands started together cannot both add it).
int addChecked(core::QuestionBank& bank, const core::BankRecord& record,
               const std::string& duplicateMessage) {
    // Refuses in turn for a failed check, a failed write, and a duplicate, which shows as nothing
    // added. On success it prints the bank's record count after the add, followed by the record's
    // bank text line.
    if (const auto problem = core::checkRecordForSaving(record))
        return refuse(*problem);
    const core::BankAddResult added = bank.addNew({record});
    if (!added.written)
        return refuse(added.written.message);
    if (added.added == 0)
        return refuse(duplicateMessage);
    std::cout << bank.recordCount() << '\t' << core::bankTextLine(record) << '\n';
    return 0;
}

int list(core::QuestionBank& bank, const CommandLine& line) {
    enum { Templates, Nouns, All };
    // The enum's order matches the choice list, so the chosen index is Templates, Nouns or All;
    // All is used without --kind.
    const int kind = choiceValue(line, "--kind", {"templates", "nouns", "all"}).value_or(All);
    const auto records = bank.snapshot();
    for (std::size_t i = 0; i < records->size(); ++i) {
        const auto& record = (*records)[i];
        // A record that is neither a template nor a noun is never listed, not even with --kind
        // all.
        const bool shown = record.isTemplate() ? kind != Nouns : record.isNoun() && kind != Templates;
        if (!shown)
            continue;
        // Numbers count every record from 1, hidden ones included, so a number listed under --kind
        // nouns is still the one remove takes.
        const int number = static_cast<int>(i) + 1;
        // A record whose text cannot be read is numbered with a notice instead of its line.
        if (core::hasDamagedText(record))
            std::cout << number << '\t' << core::damagedRecordNotice(number) << '\n';
        else
            std::cout << number << '\t' << core::bankTextLine(record) << '\n';
    }
    return 0;
}

int addTemplate(core::QuestionBank& bank, const CommandLine& line) {
    std::array<std::string, 6> nouns;
    // Up to six categories, each trimmed; slots left over stay empty.
    if (const auto list = line.value("--nouns")) {
        const auto parts = splitList(*list);
        if (parts.size() > nouns.size())
            throw UsageError{"--nouns 最多六个类别"};
        for (std::size_t i = 0; i < parts.size(); ++i)
            nouns[i] = core::trimBlanks(parts[i]);
    }
    // Read one after the other, so that a missing option is named in the order of the usage line.
    const auto number = [&](const char* option, int minimum, int maximum) {
        return static_cast<int>(requiredInteger(line, option, minimum, maximum));
    };
    const int grade = number("--grade", 1, 7);
    const int semester = number("--semester", 0, 1);
    const int difficulty = number("--difficulty", 0, 2);
    const int operation = number("--operation", 0, 8);
    const std::string category = requiredText(line, "--category");
    // The text is normalised; the formula is optional, normalised, and empty when absent.
    const std::string text = core::normalizeTemplateText(requiredText(line, "--text"));
    const auto record =
        core::BankRecord::makeTemplate(grade, semester, difficulty, operation, category, nouns, text,
                                       core::normalizeFormula(line.value("--formula").value_or("")));
    return addChecked(bank, record, "题目重复，无需加入");
}

int addNoun(core::QuestionBank& bank, const CommandLine& line) {
    const int grade = static_cast<int>(requiredInteger(line, "--grade", 1, 7));
    const std::string noun = core::trimBlanks(requiredText(line, "--noun"));
    const std::string unit = core::trimBlanks(requiredText(line, "--unit"));
    const std::string category = core::trimBlanks(requiredText(line, "--category"));
    const auto record = core::BankRecord::makeNoun(grade, noun, unit, category,
                                                   core::trimBlanks(line.value("--category2").value_or("")));
    return addChecked(bank, record, "输入的名词重复了，请仔细检查");
}

int remove(core::QuestionBank& bank, const CommandLine& line) {
    // positional()[1] is the word after "remove"; runBank has already checked that there is
    // exactly one.
    const std::string& word = line.positional()[1];
    // The upper bound is INT_MAX, so the cast to int below stays in range.
    const auto number = parseInteger(word, 1, 2147483647);
    if (!number)
        throw UsageError{"remove 要一个记录编号（从 1 起的整数），而不是“" + word + "”"};
    // The record is fetched before removal so that its line can still be printed once it is gone.
    const auto record = bank.record(static_cast<int>(*number));
    if (!record)
        return refuse("题库中没有第" + word + "条记录（共" + std::to_string(bank.recordCount()) + "条）");
    if (const auto removed = bank.remove(static_cast<int>(*number)); !removed)
        return refuse(removed.message);
    std::cout << "removed " << *number << '\t' << core::bankTextLine(*record) << '\n';
    return 0;
}

// Writes every readable record; a damaged one (see hasDamagedText) is left out and named on
// standard error, and the exit status says so, so that what is written always imports back.
int exportBank(core::QuestionBank& bank, const CommandLine& line) {
    // Damaged records are noted by their numbers from 1, as list shows them.
    const auto records = bank.snapshot();
    std::vector<core::BankRecord> good;
    std::vector<int> damaged;
    for (std::size_t i = 0; i < records->size(); ++i) {
        if (core::hasDamagedText((*records)[i]))
            damaged.push_back(static_cast<int>(i) + 1);
        else
            good.push_back((*records)[i]);
    }
    const std::string text = core::writeBankText(good);
    const auto output = line.value("--output");
    if (!output) {
        // Standard output is flushed and checked so that a failed write is reported instead of
        // passing as done.
        std::cout << text;
        std::cout.flush();
        if (!std::cout)
            return refuse("无法写入标准输出");
    } else if (const auto failed = writeOutputFile(*output, text)) {
        return refuse(*failed);
    }
    // Damaged records are named only after the good text has been written; the status is 1 even
    // though the rest was exported.
    for (const int number : damaged)
        std::cerr << kName << "第" << number << "条记录已损坏，文字无法读出，没有导出\n";
    if (!damaged.empty())
        return refuse("有" + std::to_string(damaged.size()) + "条损坏的记录没有导出；其余的都已导出");
    return 0;
}

// Makes a new bank file from the starter records.
int initBank(const CommandLine& line) {
    // No bank is opened first: create makes the file from the starter bank, and its notice goes to
    // standard error without failing the command.
    const std::string& file = line.positional()[1];
    const auto created = core::QuestionBank::create(pathFromArgument(file), starterBankPath());
    if (!created.bank)
        return refuse(created.error);
    if (!created.notice.empty())
        std::cerr << kName << created.notice << '\n';
    std::cout << "已建立题库“" << file << "”，共" << created.bank->recordCount() << "条记录\n";
    return 0;
}

int importBank(core::QuestionBank& bank, const CommandLine& line) {
    const std::string& file = line.positional()[1];
    // A file that cannot be read changes nothing; a rejected text is reported with the file's name
    // in front of the importer's message.
    const core::BoundedRead content = readInputFile(file);
    if (!content.ok())
        return refuse(content.error + "。题库没有改动。");
    const auto result = core::importBankText(bank, content.bytes);
    if (!result.ok)
        return refuse(file + " " + result.message);
    std::cout << result.message << '\n';
    return 0;
}

// A subcommand: its words after "bank NAME", what it does, its own options, and its work.
struct Subcommand {
    const char* name;
    const char* arguments;
    const char* summary;
    void (*declare)(CommandLine& line);
    int (*run)(core::QuestionBank& bank, const CommandLine& line);
    // Exact count: runBank rejects both fewer and more positional words.
    std::size_t positionals;                                  // words after the subcommand's name
    // When set, it runs in place of run, and run may be null.
    int (*runWithoutBank)(const CommandLine& line) = nullptr; // a subcommand that opens no bank
};

void noOptions(CommandLine&) {}

void listOptions(CommandLine& line) {
    line.addOption({"--kind"}, "KIND", "templates 只列题目，nouns 只列名词（默认两种都列）");
}

void templateOptions(CommandLine& line) {
    line.addOption({"--grade"}, "N", "年级 1..7");
    line.addOption({"--semester"}, "N", "学期：0 上册，1 下册");
    line.addOption({"--difficulty"}, "N", "难度：0 普通，1 中等，2 高级");
    line.addOption({"--operation"}, "N",
                   "运算：0 加，1 减，2 加减，3 乘，4 乘加减，5 除，6 除加减，7 乘除，8 四则");
    line.addOption({"--category"}, "文字", "题型类别（类1）");
    line.addOption({"--nouns"}, "C1,C2,...", "<MC1>… 依次用的名词类别，最多六个");
    line.addOption({"--text"}, "文字", "题目，数用 <SZ1>…，名词用 <MC1>…，单位用 <DW1>…");
    line.addOption({"--formula"}, "算式",
                   "答案的算式，写在 <SZ1>… 上，单位放在后面，如 \"<SZ1>-<SZ2><DW1>\"");
}

void nounOptions(CommandLine& line) {
    line.addOption({"--grade"}, "N", "年级 1..7");
    line.addOption({"--noun"}, "文字", "名词");
    line.addOption({"--unit"}, "文字", "单位");
    line.addOption({"--category"}, "文字", "类别（类1）");
    line.addOption({"--category2"}, "文字", "第二个类别（类2，可不写）");
}

void exportOptions(CommandLine& line) {
    line.addOption({"-o", "--output"}, "FILE", "写进这个文件（默认写到标准输出）");
}

// The order here is the order of the help's list. init has no run but has a runWithoutBank, so
// runSubcommand checks that first.
const Subcommand kSubcommands[] = {
    {"list", "[--kind templates|nouns]", "列出每条题目和名词：编号，然后是它的一行题库文本", listOptions,
     list, 0},
    {"add-template", "--grade N --semester N --difficulty N --operation N --category 文字 --text 文字 [选项]",
     "加一条题目（与题库编辑窗口的检查相同，重复的不加）", templateOptions, addTemplate, 0},
    {"add-noun", "--grade N --noun 文字 --unit 文字 --category 文字 [--category2 文字]", "加一个名词",
     nounOptions, addNoun, 0},
    {"remove", "编号", "删除第 N 条记录（后面的记录编号减一）", noOptions, remove, 1},
    {"export", "[-o FILE]", "把题库写成文本（题目和名词），便于分享", exportOptions, exportBank, 0},
    {"import", "文件", "加入题库文本的每一行，跳过重复的；有一行不对就什么都不改，并说出是第几行", noOptions,
     importBank, 1},
    {"init", "文件", "用初始题库新建一个题库文件（文件已存在时不动它）", noOptions, nullptr, 1, initBank},
};

constexpr const char* kBankOption = "--bank";
constexpr const char* kBankDescription =
    "题库文件（默认：程序的 题库.EDB，与窗口用的是同一个）；给出的文件要已经存在（新题库用 bank init 建）";
constexpr const char* kExitStatuses = "退出状态：0 完成，1 被拒绝或失败，2 参数有误";

// Every option of every subcommand: reads "bank --bank FILE list" as well as "bank list --bank FILE",
// to find the subcommand; the subcommand then reads the words with its own options.
CommandLine bankOverview() {
    // Declares the options of every subcommand, so the first parse succeeds wherever the options
    // stand. --noun, --unit and --category2 are added by hand because nounOptions would declare
    // --grade and --category a second time after templateOptions.
    CommandLine line(
        "pellumo-cli bank", "子命令 [--bank FILE] [选项…]",
        "不开题库编辑窗口，查看和修改题库；把题库写成可读的文本（与初始题库的格式相同）来分享。");
    line.addOption({kBankOption}, "FILE", kBankDescription);
    std::string notes = "子命令（各有自己的 --help，例如 pellumo-cli bank list --help）：\n";
    for (const auto& sub : kSubcommands)
        notes += "  " + std::string(sub.name) + " " + sub.arguments + "\n      " + sub.summary + "\n";
    line.setNotes(notes + kExitStatuses);
    line.addHeading("各子命令的选项");
    listOptions(line);
    templateOptions(line);
    line.addOption({"--noun"}, "文字", "add-noun：名词");
    line.addOption({"--unit"}, "文字", "add-noun：单位");
    line.addOption({"--category2"}, "文字", "add-noun：第二个类别");
    exportOptions(line);
    return line;
}

CommandLine subcommandLine(const Subcommand& sub) {
    // Only --bank and the subcommand's own options, so options of another subcommand are errors
    // here.
    CommandLine line(std::string("pellumo-cli bank ") + sub.name, sub.arguments, sub.summary);
    line.addOption({kBankOption}, "FILE", kBankDescription);
    sub.declare(line);
    line.setNotes(kExitStatuses);
    return line;
}

int runSubcommand(const Subcommand& sub, const CommandLine& line) {
    if (sub.runWithoutBank)
        return sub.runWithoutBank(line);
    // A bank is opened only for subcommands that need one; if it cannot be opened the status is 1.
    const std::unique_ptr<core::QuestionBank> bank = openCommandBank(line.value(kBankOption), kName);
    if (!bank)
        return 1;
    return sub.run(*bank, line);
}

int runBank(const CliArgs& args) {
    CommandLine overview = bankOverview();
    // First pass: it only has to find the subcommand's name. Help with no subcommand prints this
    // overview's help.
    const auto outcome = overview.parse(args);
    if (outcome == CommandLine::Outcome::Error)
        return overview.usageError(overview.error());
    if (overview.positional().empty()) {
        if (outcome == CommandLine::Outcome::Help) {
            std::cout << overview.helpText();
            return 0;
        }
        return overview.usageError(
            "缺少子命令：list、add-template、add-noun、remove、export、import 或 init");
    }
    const std::string& name = overview.positional().front();
    const auto* sub = std::find_if(std::begin(kSubcommands), std::end(kSubcommands),
                                   [&](const Subcommand& s) { return name == s.name; });
    if (sub == std::end(kSubcommands))
        return overview.usageError("没有“" + name + "”这个子命令");

    CommandLine line = subcommandLine(*sub);
    // The second parse, with the subcommand's own options, gives a status when it has finished the
    // command itself, through help or an error.
    if (const auto status = line.parseOrExit(args))
        return *status;
    try {
        // The positional words include the subcommand's name: "bank remove 3" gives ["remove",
        // "3"], which is 1 + 1.
        if (line.positional().size() < 1 + sub->positionals)
            throw UsageError{std::string("缺少参数：") + sub->arguments};
        if (line.positional().size() > 1 + sub->positionals)
            throw UsageError{"多余的参数“" + line.positional()[1 + sub->positionals] + "”"};
        return runSubcommand(*sub, line);
    } catch (const UsageError& error) {
        return line.usageError(error.message);
    }
}

// Makes runBank the "bank" command of pellumo-cli.
const CliRegistration reg{"bank", "查看、修改、导出和导入题库", runBank};

} // namespace

} // namespace pellumo::cli
