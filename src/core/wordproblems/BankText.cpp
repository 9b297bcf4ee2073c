/*
 * Converts bank records to and from a UTF-8 text format with one record per line and fields
 * separated by "|", and imports such text into a QuestionBank. parseBankText drops a byte order
 * mark and rejects text that is not UTF-8, using encodingError to find the line. It then turns
 * each line that is not blank or a comment into a record through splitFields and parseRow, and
 * validates it with checkRecordForSaving. The first problem discards every record read so far.
 * bankTextLine and writeBankText go the other way, writing codes by name, escaping fields and
 * putting the header comment first. importBankText only adds records when the whole text parses.
 */
#include "core/wordproblems/BankText.h"

#include <charconv>
#include <variant>

#include "core/text/Gbk.h"
#include "core/wordproblems/QuantityRules.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/TemplateQuantities.h"
#include "core/wordproblems/WordProblemFormula.h"

namespace pellumo::core {

namespace {

constexpr std::string_view kTemplateTag = "题";
constexpr std::string_view kNounTag = "名";

constexpr std::string_view kHeader =
    "# Pellumo 题库文本：每行一条记录，各栏用“|”分隔（栏内的“|”写作“\\|”，“\\”写作“\\\\”），\n"
    "# 以“#”开头的行和空行不算。\n"
    "# "
    "题目：题|年级|册|难度|运算|题目类属|名词1类属|名词2类属|名词3类属|名词4类属|名词5类属|名词6类属|题目|"
    "算式|数量|分步\n"
    "# 名词：名|年级|名词|单位|类属|类属2\n"
    "# 年级：一年级 … 六年级、全年级；册：上、下；难度：简、中、难；\n"
    "# 运算：加、减、加减、乘、乘加减、除、除加减、乘除、四则。\n"
    "# 题目中的占位符：<SZ1>…<SZ6> 数值，<MC1>…<MC6> 名词，<DW1>…<DW6> 名词的单位；\n"
    "# 第 i 个名词从“名词i类属”中抽取（与名词的类属或类属2相同即可）。\n"
    "# 算式：用占位符列式，后面可写答的单位，如 <SZ1>-<SZ2><DW1>、(<SZ1>+<SZ2>)*2米；可以不写。\n"
    "# 数量：各数的范围和对答的要求，用“;”分隔，如 SZ1=1000..8000/100;SZ2=2..5;答=整数；\n"
    "#       还可写 答=1..100、整除；没写范围的数用面板上的运算数范围。可以不写。\n"
    "# 分步：两步题的分步列式，写法同算式，用“;”分隔，如 <SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元；可以不写。\n";

// Characters of a bad field that a message repeats; a field may be megabytes long.
constexpr std::size_t kShownFieldCharacters = 40;

// The field as a message shows it: its first 40 characters, "…" when there are more.
std::string shown(std::string_view field) {
    // UTF-8 continuation bytes (10xxxxxx) are skipped, so a three-byte Chinese character counts
    // once. The cut comes at the first byte of the 41st character, which never splits a character.
    // A field of exactly 40 characters is returned whole.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto byte = static_cast<unsigned char>(field[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        if (characters++ == kShownFieldCharacters)
            return std::string(field.substr(0, i)) + "…";
    }
    return std::string(field);
}

// The line of the first byte that is not UTF-8, and whether the whole text reads as GBK.
BankTextError encodingError(std::string_view text) {
    std::size_t good = 0;
    int line = 1;
    while (good < text.size()) {
        const auto end = text.find('\n', good);
        const std::string_view piece =
            text.substr(good, end == std::string_view::npos ? text.npos : end - good);
        if (!isValidUtf8(piece))
            break;
        ++line;
        good = end == std::string_view::npos ? text.size() : end + 1;
    }
    const bool gbk = fromGbk(text).has_value();
    return {line, gbk ? "文件不是UTF-8编码（看来是GBK编码），请用UTF-8保存后再导入"
                      : "文件不是UTF-8编码的文本，请用UTF-8保存后再导入"};
}

std::vector<std::string> splitFields(std::string_view line) {
    // Starting with one empty field, an empty line gives one field and "a||b" gives three.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Only "\|" and "\\" are escapes. A backslash before any other character, or at the end of
        // the line, is kept as it is.
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '|' || line[i + 1] == '\\')) {
            fields.back() += line[++i];
        } else if (c == '|') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    // Trimming comes after splitting, so blanks around each "|" go while blanks inside a field
    // stay.
    for (auto& field : fields)
        field = trimBlanks(field);
    return fields;
}

// Undoes splitFields: each "|" and "\" gains a backslash, so "a|b" is written as "a\|b".
std::string escapeField(std::string_view field) {
    std::string escaped;
    for (const char c : field) {
        if (c == '|' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// A code from its name or its number; empty when it is neither.
template <std::size_t N>
std::optional<int> codeOf(std::string_view field, const std::array<std::string_view, N>& names, int first) {
    // Names are matched first, then a number that must fill the whole field and lie in
    // first..first+N-1. For operations, "加减" and "2" both give 2, and "9" is rejected.
    for (std::size_t i = 0; i < N; ++i) {
        if (field == names[i])
            return static_cast<int>(i) + first;
    }
    int value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec == std::errc() && end == field.data() + field.size() && !field.empty() && value >= first &&
        value < static_cast<int>(N) + first)
        return value;
    return std::nullopt;
}

template <std::size_t N>
std::string nameOf(int code, const std::array<std::string_view, N>& names, int first) {
    // A code outside the table is written as its digits.
    if (code >= first && code < static_cast<int>(N) + first)
        return std::string(names[static_cast<std::size_t>(code - first)]);
    return std::to_string(code);
}

std::optional<int> gradeCode(std::string_view field) {
    // Single characters are accepted too. Their code is the position plus 1, so "全" gives 7,
    // kAllGrades.
    static constexpr std::array<std::string_view, 7> kShort{"一", "二", "三", "四", "五", "六", "全"};
    if (auto code = codeOf(field, kShort, 1))
        return code;
    return codeOf(field, kGradeNames, 1);
}

std::optional<int> semesterCode(std::string_view field) {
    // Besides 上/下 and 上册/下册, codeOf also accepts the numbers 0 and 1.
    if (auto code = codeOf(field, kSemesterLetters, 0))
        return code;
    return codeOf(field, kSemesterNames, 0);
}

std::optional<int> difficultyCode(std::string_view field) {
    if (auto code = codeOf(field, kDifficultyLetters, 0))
        return code;
    return codeOf(field, kDifficultyNames, 0);
}

// One row to a record; the message of the first problem otherwise.
std::variant<BankRecord, std::string> parseRow(std::string_view line) {
    const auto fields = splitFields(line);
    // A template row holds: 0 the tag, 1 grade, 2 semester, 3 difficulty, 4 operation, 5 problem
    // category, 6..11 noun categories, 12 text, and 13..15 the optional formula, rules and steps.
    if (fields[0] == kTemplateTag) {
        // Files written before templates had formulas end with the template text, those written
        // before quantity rules and steps with the formula; a row may also end after 数量.
        if (fields.size() < 13 || fields.size() > 16)
            return "题目行应有13到16栏（题目后依次为算式、数量、分步，后面的可以不写），这一行有" +
                   std::to_string(fields.size()) + "栏";
        const auto grade = gradeCode(fields[1]);
        if (!grade)
            return "年级“" + shown(fields[1]) + "”不对";
        const auto semester = semesterCode(fields[2]);
        if (!semester)
            return "册“" + shown(fields[2]) + "”不对（应为上或下）";
        const auto difficulty = difficultyCode(fields[3]);
        if (!difficulty)
            return "难度“" + shown(fields[3]) + "”不对（应为简、中或难）";
        const auto operation = codeOf(fields[4], kOperationNames, 0);
        if (!operation)
            return "运算“" + shown(fields[4]) + "”不对";
        std::array<std::string, 6> nounCategories;
        for (std::size_t i = 0; i < nounCategories.size(); ++i)
            nounCategories[i] = fields[6 + i];
        // A missing trailing column reads as empty, so a 13-field row gets an empty formula, empty
        // rules and empty steps.
        const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
        return BankRecord::makeTemplate(*grade, *semester, *difficulty, *operation, fields[5], nounCategories,
                                        normalizeTemplateText(fields[12]), normalizeFormula(field(13)),
                                        normalizeQuantityRules(field(14)), normalizeSteps(field(15)));
    }
    if (fields[0] == kNounTag) {
        // Five fields are also accepted, and the second category is then left empty.
        if (fields.size() != 5 && fields.size() != 6)
            return "名词行应有6栏，这一行有" + std::to_string(fields.size()) + "栏";
        const auto grade = gradeCode(fields[1]);
        if (!grade)
            return "年级“" + shown(fields[1]) + "”不对";
        return BankRecord::makeNoun(*grade, fields[2], fields[3], fields[4],
                                    fields.size() == 6 ? fields[5] : "");
    }
    // Any other first field, including an empty one, ends up here.
    return "第一栏应为“题”或“名”，而不是“" + shown(fields[0]) + "”";
}

} // namespace

std::optional<std::string> checkRecordForSaving(const BankRecord& record) {
    // The grade is checked for every record, before the kind, so a record with a bad grade and a
    // bad kind reports the grade.
    if (record.grade < 1 || record.grade > kAllGrades)
        return "年级代码" + std::to_string(record.grade) + "不对（应为1到7）";
    if (record.isTemplate()) {
        if (record.semester < 0 || record.semester > 1)
            return "册代码" + std::to_string(record.semester) + "不对（应为0或1）";
        if (record.difficulty < 0 || record.difficulty > 2)
            return "难度代码" + std::to_string(record.difficulty) + "不对（应为0到2）";
        if (record.operation < 0 || record.operation >= static_cast<int>(kOperationNames.size()))
            return "运算代码" + std::to_string(record.operation) + "不对（应为0到8）";
        if (isTemplateTooShort(record.text))
            return "题目太短（去掉首尾空格后须超过" + std::to_string(kMinimumTemplateBytes) + "个字节）";
        if (auto problem = formulaProblem(record))
            return problem;
    } else if (record.isNoun()) {
        if (trimBlanks(record.noun()).empty())
            return std::string("名词不能为空");
    } else {
        return "记录种类" + std::to_string(record.kind) + "不对（应为1题目或2名词）";
    }
    // Byte capacities are checked for both kinds, after the structural checks.
    if (auto problem = checkCapacities(record))
        return problem;
    // Last, as it draws numbers: whether the template's rules can give a problem at all.
    return record.isTemplate() ? templateRulesProblem(record) : std::nullopt;
}

ParsedBankText parseBankText(std::string_view text) {
    ParsedBankText parsed;
    // A UTF-8 byte order mark is dropped, so that the first line's tag compares equal to "题" or
    // "名".
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    // The whole text is checked up front, so rows are only parsed from valid UTF-8.
    if (!isValidUtf8(text)) {
        parsed.error = encodingError(text);
        return parsed;
    }
    int lineNumber = 0;
    while (!text.empty()) {
        // Comment and blank lines are counted too, so a message names the line as the file numbers
        // it.
        ++lineNumber;
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without "\n" is still read, and text ending in "\n" does not yield an extra
        // empty line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Lines ending in CRLF lose their "\r" here.
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const std::string trimmed = trimBlanks(line);
        // The "#" test comes after trimming, so indented comments are skipped as well.
        if (trimmed.empty() || trimmed.starts_with('#'))
            continue;
        auto row = parseRow(trimmed);
        std::optional<std::string> problem;
        if (auto* message = std::get_if<std::string>(&row))
            problem = *message;
        else
            problem = checkRecordForSaving(std::get<BankRecord>(row));
        if (problem) {
            // Records read before the bad line are cleared, so a failed parse returns none.
            parsed.records.clear();
            parsed.error = BankTextError{lineNumber, *problem};
            return parsed;
        }
        // Here row holds a BankRecord, because a message would have set problem and returned
        // above.
        parsed.records.push_back(std::get<BankRecord>(std::move(row)));
    }
    return parsed;
}

std::string bankTextLine(const BankRecord& record) {
    std::string line;
    const auto add = [&line](std::string_view field) {
        line += '|';
        line += escapeField(field);
    };
    if (record.isTemplate()) {
        // The tag opens the line, and add() puts "|" before every later field.
        line = kTemplateTag;
        add(nameOf(record.grade, kGradeNames, 1));
        add(nameOf(record.semester, kSemesterLetters, 0));
        add(nameOf(record.difficulty, kDifficultyLetters, 0));
        add(nameOf(record.operation, kOperationNames, 0));
        // All seven categories are written, matching fields 5..11 that parseRow reads back.
        for (const auto& category : record.categories)
            add(category);
        add(record.text);
        // Trailing empty fields are left out: a row without formula, rules and steps is what
        // programs before formulas wrote and read, one without rules and steps what they wrote
        // before those.
        const std::array<const std::string*, 3> extra{&record.formula, &record.quantities, &record.steps};
        // Only empty fields after the last non-empty one are dropped; an empty field in the middle
        // is still written. With only rules set, the row ends in "|" followed by an empty formula,
        // then "|" and the rules, and the steps are left out.
        std::size_t last = extra.size();
        while (last > 0 && extra[last - 1]->empty())
            --last;
        for (std::size_t i = 0; i < last; ++i)
            add(*extra[i]);
    } else {
        // A noun writes four texts, so its row has six fields and slots 4..6 are not written.
        line = kNounTag;
        add(nameOf(record.grade, kGradeNames, 1));
        add(record.noun());
        add(record.unit());
        add(record.category());
        add(record.category2());
    }
    return line;
}

std::string writeBankText(const std::vector<BankRecord>& records) {
    std::string text(kHeader);
    for (const auto& record : records) {
        // Records of any other kind are not written.
        if (record.isTemplate() || record.isNoun()) {
            text += bankTextLine(record);
            text += '\n';
        }
    }
    return text;
}

BankImportResult importBankText(QuestionBank& bank, std::string_view text) {
    BankImportResult result;
    auto parsed = parseBankText(text);
    if (parsed.error) {
        result.message =
            "第" + std::to_string(parsed.error->line) + "行：" + parsed.error->message + "。题库没有改动。";
        return result;
    }
    // The parsed records go to the bank only after the whole text has parsed. The skipped count is
    // reported as duplicates.
    const BankAddResult added = bank.addNew(parsed.records);
    if (!added.written) {
        result.message = added.written.message + "。题库没有改动。";
        return result;
    }
    result.ok = true;
    result.added = added.added;
    result.skipped = added.skipped;
    result.message =
        "导入" + std::to_string(result.added) + "条记录，跳过重复的" + std::to_string(result.skipped) + "条";
    return result;
}

} // namespace pellumo::core
