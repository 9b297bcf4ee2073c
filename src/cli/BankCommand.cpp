// pellumo-cli bank: look at and change the question bank without the editor window, and share
// banks as readable text (the format of the starter bank).

#include <iostream>
#include <set>

#include "CliArgs.h"
#include "CliCommand.h"
#include "OutputFile.h"
#include "WordsCommand.h"
#include "core/wordproblems/BankText.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemFormula.h"

namespace pellumo::cli {

namespace {

constexpr const char* kUsage =
    "SUBCOMMAND [--bank FILE]  the question bank (default: 题库.EDB of the program)\n"
    "      list [--kind templates|nouns]   every template and noun: number, then its line of bank text\n"
    "      add-template --grade N --semester N --difficulty N --operation N --category TEXT\n"
    "                   [--nouns C1,C2,...] --text TEXT [--formula TEXT]\n"
    "                   grade 1..7, semester 0 上册 / 1 下册, difficulty 0..2 (普通, 中等, 高级),\n"
    "                   operation 0..8 (加, 减, 加减, 乘, 乘加减, 除, 除加减, 乘除, 四则),\n"
    "                   --nouns the categories of <MC1>… in order; --formula the answer's formula\n"
    "                   over <SZ1>… with its unit after it, such as \"<SZ1>-<SZ2><DW1>\"\n"
    "      add-noun --grade N --noun TEXT --unit TEXT --category TEXT [--category2 TEXT]\n"
    "      remove N                        delete record N (later records move up one number)\n"
    "      export [-o FILE]                the bank as text (templates and nouns)\n"
    "      import FILE                     add every row of a bank text, skipping duplicates;\n"
    "                                      a bad row changes nothing and names its line\n"
    "    Exit status: 0 done, 1 refused or failed, 2 bad arguments";

constexpr const char* kName = "pellumo-cli bank: ";

struct UsageError {
    std::string message;
};

int integerOption(const ParsedArgs& parsed, const std::string& option, int minimum, int maximum) {
    const auto text = parsed.value(option);
    if (!text)
        throw UsageError{option + " is needed"};
    const auto value = parseInteger(*text, minimum, maximum);
    if (!value)
        throw UsageError{option + " wants a whole number from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum) + ", not '" + *text + "'"};
    return static_cast<int>(*value);
}

std::string textOption(const ParsedArgs& parsed, const std::string& option) {
    const auto text = parsed.value(option);
    if (!text)
        throw UsageError{option + " is needed"};
    return *text;
}

int refuse(const std::string& message) {
    std::cerr << kName << message << '\n';
    return 1;
}

// Adds a record as the editor saves one: checked, and refused when it duplicates another (judged
// under the bank's write lock, so that two commands started together cannot both add it).
int addChecked(core::QuestionBank& bank, const core::BankRecord& record,
               const std::string& duplicateMessage) {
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

int list(const core::QuestionBank& bank, const ParsedArgs& parsed) {
    const std::string kind = parsed.value("--kind").value_or("all");
    if (kind != "all" && kind != "templates" && kind != "nouns")
        throw UsageError{"--kind wants templates or nouns, not '" + kind + "'"};
    const auto records = bank.snapshot();
    for (std::size_t i = 0; i < records->size(); ++i) {
        const auto& record = (*records)[i];
        const bool shown = record.isTemplate() ? kind != "nouns" : record.isNoun() && kind != "templates";
        if (!shown)
            continue;
        const int number = static_cast<int>(i) + 1;
        if (core::hasDamagedText(record))
            std::cout << number << '\t' << core::damagedRecordNotice(number) << '\n';
        else
            std::cout << number << '\t' << core::bankTextLine(record) << '\n';
    }
    return 0;
}

int addTemplate(core::QuestionBank& bank, const ParsedArgs& parsed) {
    std::array<std::string, 6> nouns;
    if (const auto list = parsed.value("--nouns")) {
        std::size_t index = 0;
        std::size_t start = 0;
        for (;;) {
            if (index == nouns.size())
                throw UsageError{"--nouns takes at most six categories"};
            const auto comma = list->find(',', start);
            nouns[index++] = core::trimBlanks(list->substr(start, comma - start));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
    }
    const auto record = core::BankRecord::makeTemplate(
        integerOption(parsed, "--grade", 1, 7), integerOption(parsed, "--semester", 0, 1),
        integerOption(parsed, "--difficulty", 0, 2), integerOption(parsed, "--operation", 0, 8),
        textOption(parsed, "--category"), nouns, core::normalizeTemplateText(textOption(parsed, "--text")),
        core::normalizeFormula(parsed.value("--formula").value_or("")));
    return addChecked(bank, record, "题目重复，无需加入");
}

int addNoun(core::QuestionBank& bank, const ParsedArgs& parsed) {
    const auto record = core::BankRecord::makeNoun(
        integerOption(parsed, "--grade", 1, 7), core::trimBlanks(textOption(parsed, "--noun")),
        core::trimBlanks(textOption(parsed, "--unit")), core::trimBlanks(textOption(parsed, "--category")),
        core::trimBlanks(parsed.value("--category2").value_or("")));
    return addChecked(bank, record, "输入的名词重复了，请仔细检查");
}

int remove(core::QuestionBank& bank, const ParsedArgs& parsed) {
    if (parsed.positional.size() != 2)
        throw UsageError{"remove wants one record number"};
    const auto number = parseInteger(parsed.positional[1], 1, 2147483647);
    if (!number)
        throw UsageError{"remove wants a record number, not '" + parsed.positional[1] + "'"};
    const auto record = bank.record(static_cast<int>(*number));
    if (!record)
        return refuse("题库中没有第" + parsed.positional[1] + "条记录（共" +
                      std::to_string(bank.recordCount()) + "条）");
    if (const auto removed = bank.remove(static_cast<int>(*number)); !removed)
        return refuse(removed.message);
    std::cout << "removed " << *number << '\t' << core::bankTextLine(*record) << '\n';
    return 0;
}

int exportBank(const core::QuestionBank& bank, const ParsedArgs& parsed) {
    const std::string text = core::writeBankText(*bank.snapshot());
    const auto output = parsed.value("--output");
    if (!output) {
        std::cout << text;
        std::cout.flush();
        return std::cout ? 0 : refuse("无法写入标准输出");
    }
    if (const auto failed = writeOutputFile(*output, text))
        return refuse(*failed);
    return 0;
}

int importBank(core::QuestionBank& bank, const ParsedArgs& parsed) {
    if (parsed.positional.size() != 2)
        throw UsageError{"import wants one file"};
    const core::BoundedRead content = readInputFile(parsed.positional[1]);
    if (!content.ok())
        return refuse(content.error + "。题库没有改动。");
    const auto result = core::importBankText(bank, content.bytes);
    if (!result.ok)
        return refuse(parsed.positional[1] + " " + result.message);
    std::cout << result.message << '\n';
    return 0;
}

int runBank(const CliArgs& rawArgs) {
    CliArgs args;
    for (const auto& word : rawArgs)
        args.push_back(word == "-o" ? "--output" : word);
    const ParsedArgs parsed =
        parseArgs(args, {},
                  {"--bank", "--kind", "--grade", "--semester", "--difficulty", "--operation", "--category",
                   "--nouns", "--text", "--formula", "--noun", "--unit", "--category2", "--output"});
    try {
        if (!parsed.ok())
            throw UsageError{parsed.error};
        if (parsed.positional.empty())
            throw UsageError{"which subcommand? list, add-template, add-noun, remove, export or import"};
        const std::string sub = parsed.positional[0];
        static const std::set<std::string> known{"list",   "add-template", "add-noun",
                                                 "remove", "export",       "import"};
        if (!known.count(sub))
            throw UsageError{"unknown subcommand '" + sub + "'"};
        if (sub != "remove" && sub != "import" && parsed.positional.size() > 1)
            throw UsageError{"unexpected argument '" + parsed.positional[1] + "'"};

        // A bank named with --bank is never created in a folder that does not exist: a mistyped
        // path would otherwise quietly give a new bank in new folders.
        const auto given = parsed.value("--bank");
        auto opened = core::QuestionBank::open(
            given ? pathFromArgument(*given) : defaultBankPath(), starterBankPath(),
            given ? core::QuestionBank::MissingFolder::Refuse : core::QuestionBank::MissingFolder::Create);
        if (!opened.bank)
            return refuse(opened.error);
        if (!opened.notice.empty())
            std::cerr << kName << opened.notice << '\n';
        auto& bank = *opened.bank;
        if (sub == "list")
            return list(bank, parsed);
        if (sub == "add-template")
            return addTemplate(bank, parsed);
        if (sub == "add-noun")
            return addNoun(bank, parsed);
        if (sub == "remove")
            return remove(bank, parsed);
        if (sub == "export")
            return exportBank(bank, parsed);
        return importBank(bank, parsed);
    } catch (const UsageError& error) {
        std::cerr << kName << error.message << "\n(see pellumo-cli --help)\n";
        return 2;
    }
}

const CliRegistration reg{"bank", kUsage, runBank};

} // namespace

} // namespace pellumo::cli
