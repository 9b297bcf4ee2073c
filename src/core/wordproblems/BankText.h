#pragma once
// The question bank as readable text: the starter bank shipped in data/, and the export and
// import format with which teachers share banks. UTF-8, one record per line, fields separated by
// "|" ("\|" and "\\" stand for a bar and a backslash inside a field), blanks around a field
// ignored, lines starting with "#" and empty lines ignored.
//
//   题|年级|册|难度|运算|题目类属|名词1类属|名词2类属|名词3类属|名词4类属|名词5类属|名词6类属|题目|算式|数量|分步
//   名|年级|名词|单位|类属|类属2
//
// 年级: 一年级 … 六年级, 全年级 (or 1 … 7); 册: 上, 下 (or 0, 1); 难度: 简, 中, 难 (or 0 … 2);
// 运算: 加, 减, 加减, 乘, 乘加减, 除, 除加减, 乘除, 四则 (or 0 … 8). A noun's 类属2 may be left out,
// and so may a template's last fields 算式, 数量 (quantity rules, QuantityRules.h) and 分步
// (working steps): files written before templates had formulas end with 题目, those written before
// rules and steps with 算式. Every row is checked as the editor checks what it saves: codes,
// capacities, a template longer than 14 bytes, a formula and steps that fit its template
// (WordProblemFormula.h), rules that can give a problem (TemplateQuantities.h), a noun that is not
// empty. Template texts and formulas are stored as the editor stores them: half-width and with
// upper-case ASCII letters.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/wordproblems/BankRecord.h"
#include "core/wordproblems/TemplateText.h"

namespace pellumo::core {

class QuestionBank;

struct BankTextError {
    int line = 0; // 1-based line of the first bad row
    std::string message;
};

struct ParsedBankText {
    std::vector<BankRecord> records; // empty when there is an error
    std::optional<BankTextError> error;
};

// Reads a whole bank text; stops at the first bad row.
ParsedBankText parseBankText(std::string_view text);

// The header comment and one line per template and noun (other records are not exported).
std::string writeBankText(const std::vector<BankRecord>& records);
// One record as a line of the format, without the line end.
std::string bankTextLine(const BankRecord& record);

// Checks one record as the editor and the importer do; empty when it may be stored.
std::optional<std::string> checkRecordForSaving(const BankRecord& record);

struct BankImportResult {
    bool ok = false;
    std::string message; // the error with its line, or a summary
    int added = 0;
    int skipped = 0; // rows that duplicate a record of the bank or an earlier row
};

// Adds every row of the text to the bank in one transaction, skipping duplicates; on any bad row
// (or a failed write) nothing is added.
BankImportResult importBankText(QuestionBank& bank, std::string_view text);

} // namespace pellumo::core
