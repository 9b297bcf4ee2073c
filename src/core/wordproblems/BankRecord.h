#pragma once
// One record of the question bank: sixteen fields in a fixed order, addressed by the field
// numbers 1 to 16 (the thirteen of the original bank, then the template's formula, its quantity
// rules and its working steps). A record is a problem
// template (标识 1), a noun (标识 2), or, with any other 标识, a record that every reader ignores. Texts are
// UTF-8 here; their capacities count bytes of code page 936, the encoding the bank promises to hold.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellumo::core {

inline constexpr int kTemplateRecord = 1; // 标识 of a problem template
inline constexpr int kNounRecord = 2;     // 标识 of a noun
inline constexpr int kAllGrades = 7;      // 年级 "全年级": a noun that serves every grade

inline constexpr int kFieldCount = 16;
inline constexpr int kFirstCategoryField = 5; // 类1; 类1 … 类7 are fields 5 … 11
inline constexpr int kCategoryFieldCount = 7;
inline constexpr int kTextField = 12;           // 文本
inline constexpr int kFormulaField = 14;        // 算式
inline constexpr int kQuantitiesField = 15;     // 数量
inline constexpr int kStepsField = 16;          // 分步
inline constexpr int kCategoryCapacity = 20;    // 类1 … 类7, bytes of code page 936
inline constexpr int kTextCapacity = 200;       // 文本
inline constexpr int kFormulaCapacity = 100;    // 算式
inline constexpr int kQuantitiesCapacity = 200; // 数量
inline constexpr int kStepsCapacity = 200;      // 分步

// Names of the code tables; the code is the position (grade: position + 1).
inline constexpr std::array<std::string_view, 7> kGradeNames{"一年级", "二年级", "三年级", "四年级",
                                                             "五年级", "六年级", "全年级"};
inline constexpr std::array<std::string_view, 9> kOperationNames{"加", "减",     "加减", "乘",  "乘加减",
                                                                 "除", "除加减", "乘除", "四则"};
inline constexpr std::array<std::string_view, 3> kDifficultyNames{"普通难度", "中等难度", "高级难度"};
inline constexpr std::array<std::string_view, 3> kDifficultyLetters{"简", "中", "难"};
inline constexpr std::array<std::string_view, 2> kSemesterNames{"上册", "下册"};
inline constexpr std::array<std::string_view, 2> kSemesterLetters{"上", "下"};

struct BankRecord {
    int kind = 0;       // 1 标识
    int grade = 0;      // 2 年级: 1 … 6, 7 every grade
    int operation = 0;  // 3 运算: templates, 0 "加" … 8 "四则"
    int difficulty = 0; // 4 难度: templates, 0 普通, 1 中等, 2 高级
    // 5 … 11 类1 … 类7. A template: its problem category, then the categories of nouns 1 … 6.
    // A noun: the noun, its unit, its category, its second category, then three empty fields.
    std::array<std::string, 7> categories;
    std::string text; // 12 文本: the template text; empty for a noun
    int semester = 0; // 13 册: 0 上册, 1 下册
    // 14 算式: a template's formula over its number placeholders, optionally followed by the
    // answer's unit ("<SZ1>-<SZ2><DW1>"); empty for a noun and for a template without one.
    std::string formula;
    // 15 数量: a template's quantity rules (QuantityRules.h), empty when every number takes the
    // panel's range.
    std::string quantities;
    // 16 分步: the working of a template's problem, steps written like 算式 and separated by ";"
    // ("<SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元"); empty when the key shows 列式 alone.
    std::string steps;

    bool isTemplate() const { return kind == kTemplateRecord; }
    bool isNoun() const { return kind == kNounRecord; }

    // Template views.
    const std::string& problemCategory() const { return categories[0]; }
    // The category that fills <MCi> and <DWi>, i from 1 to 6.
    const std::string& nounCategory(int index) const { return categories[static_cast<std::size_t>(index)]; }

    // Noun views.
    const std::string& noun() const { return categories[0]; }
    const std::string& unit() const { return categories[1]; }
    const std::string& category() const { return categories[2]; }
    const std::string& category2() const { return categories[3]; }

    static BankRecord makeTemplate(int grade, int semester, int difficulty, int operation,
                                   std::string problemCategory,
                                   const std::array<std::string, 6>& nounCategories, std::string text,
                                   std::string formula = {}, std::string quantities = {},
                                   std::string steps = {});
    static BankRecord makeNoun(int grade, std::string noun, std::string unit, std::string category,
                               std::string category2);

    bool operator==(const BankRecord&) const = default;
};

// The name of field 1 … 16 ("标识" … "册", "算式", "数量", "分步"); the empty text for any other number.
std::string_view fieldName(int number);
// The capacity of a text field in bytes of code page 936; 0 for the integer fields.
int fieldCapacity(int number);

// How a message names field `number` of a record: the bank's field names, or the editor's captions.
using FieldLabel = std::string (*)(const BankRecord& record, int number);
std::string bankFieldLabel(const BankRecord& record, int number);

// Whether every text fits its field: empty when it does, otherwise a message naming the field
// and its limit. A character that code page 936 cannot hold does not fit either. The text is
// checked first, then 类1 … 类7, then the formula, the quantity rules and the steps.
std::optional<std::string> checkCapacities(const BankRecord& record, FieldLabel label = bankFieldLabel);

// True when a text field holds bytes that are not valid text (UTF-8). SQLite keeps no checksums,
// so a damaged file can pass its integrity check and still carry such a record.
bool hasDamagedText(const BankRecord& record);
// What is shown in place of a damaged record's texts.
std::string damagedRecordNotice(int recordNumber);
// The numbers (from 1) of the templates and nouns whose texts are damaged.
std::vector<int> damagedRecordNumbers(const std::vector<BankRecord>& records);
// What a run tells about the damaged records it left out ("第2、5条记录已损坏…").
std::string damagedRecordsSkippedNotice(const std::vector<int>& numbers);

} // namespace pellumo::core

namespace pellumo::core {

// The text without leading and trailing blanks (spaces and tabs).
std::string trimBlanks(std::string_view text);

} // namespace pellumo::core
