#pragma once
// The question-bank editor's rules that need no window: the fixed entry lists, which records a
// grid lists and the texts of a listed row, and the capacity messages naming the editor's own
// controls. The template rules (TemplateText.h) and duplicates (DuplicateKeys.h) are shared with
// the bank text import.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/wordproblems/BankRecord.h"
#include "core/wordproblems/DuplicateKeys.h"
#include "core/wordproblems/TemplateText.h"

namespace pellumo::core {

// The problem categories offered for 类1 of a template.
inline constexpr std::array<std::string_view, 20> kProblemCategories{
    "一共",   "总数",   "原来", "一部分", "还剩", "多多少", "少多少", "连加", "连减", "加减",
    "够不够", "同样多", "时间", "倍",     "测量", "路程",   "植树",   "周长", "面积", "体积"};

// The noun categories offered for a template's noun categories and a noun's two categories.
inline constexpr std::array<std::string_view, 30> kNounCategories{
    "人物", "小孩", "大人", "老人", "动物", "家畜", "野生", "会飞", "陆地", "水里",
    "植物", "果树", "花草", "树木", "物品", "电器", "工具", "文具", "体育", "玩具",
    "水果", "蔬菜", "作物", "建筑", "书籍", "兴趣", "地名", "制作", "图形", "钱"};

// The units offered for a noun.
inline constexpr std::array<std::string_view, 27> kUnits{
    "个", "只", "条", "人", "名", "朵", "本", "张", "间", "头",   "袋", "车", "辆", "台",
    "页", "群", "块", "元", "角", "秒", "分", "时", "天", "星期", "月", "季", "年"};

// What the editor remembers between its openings for as long as the program runs.
struct EditorState {
    bool editingExisting = false;     // a record was loaded for modification
    std::int64_t loadedRecordKey = 0; // the bank key of that record (see QuestionBank::keyOf)
    int currentRow = 0;               // grid row remembered at the last load or delete; 0 the header
    DuplicateKeys duplicates;         // the templates and nouns listed or saved, to refuse a second copy
};

enum class EditorPage { Problems, Nouns };

// The record kind a page lists and edits.
int recordKindOf(EditorPage page);

// Numbers of the records a page lists for a grade code and semester code, in bank order. The
// nouns page lists semester 0 only, as nouns are stored.
std::vector<int> listedRecordNumbers(const std::vector<BankRecord>& records, EditorPage page, int grade,
                                     int semester);

// Columns of the editor's grid: the fourteen of the original grid, then a template's quantity
// rules and steps.
inline constexpr int kGridColumnCount = 16;

// Grid texts of columns 0 … 15 of a record listed as the n-th row (13: a template's formula, 14 its
// quantity rules, 15 its steps). A record whose texts are damaged (see hasDamagedText) shows the
// damage notice with its record number in place of them.
std::array<std::string, kGridColumnCount> gridRowTexts(const BankRecord& record, int n, EditorPage page,
                                                       int recordNumber = 0);

// Names and letters of the code tables as the grid shows them; the empty text for a code outside
// its table, except that an operation code above 8 is shown as "四则".
std::string_view gradeName(int code);
std::string_view operationName(int code);
std::string_view difficultyLetter(int code);
std::string_view semesterLetter(int code);

// How the editor names a record's field in a message: by the control the teacher typed it in.
std::string editorFieldLabel(const BankRecord& record, int number);

// Why a record cannot be stored (a text over its field's capacity, or a character that code page
// 936 cannot hold; for a template also a formula or steps that do not fit it, and quantity rules
// that cannot be read or cannot give a problem), naming the editor control the teacher typed it
// in; empty when it fits.
std::optional<std::string> templateCapacityProblem(const BankRecord& record);
std::optional<std::string> nounCapacityProblem(const BankRecord& record);

} // namespace pellumo::core
