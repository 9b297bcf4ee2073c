/*
 * Holds every fixed caption, hint, tooltip and message string of the question-bank editor as
 * inline QString constants. Strings with %1, %2 and %3 are patterns for the caller to fill with
 * the record or error text.
 */
#pragma once
// Captions and messages of the question-bank editor, in one place.

#include <QString>

namespace pellumo::gui::editor_texts {

// The title also tells the user that a double-click opens a record for modification.
inline const QString kWindowTitle = QStringLiteral("Pellumo数学出题助手 - 题库编辑器     提示:双击修改");

inline const QString kPageProblems = QStringLiteral("编辑题目");
inline const QString kPageNouns = QStringLiteral("编辑名词");
inline const QString kGradeLabel = QStringLiteral("年级");
// Caption of the check box that sits beside the page tabs and serves both pages.
inline const QString kAutoClear = QStringLiteral("自动清空类");

inline const QString kOperationLabel = QStringLiteral("运算方法");
inline const QString kProblemCategoryLabel = QStringLiteral("题目类属");
inline const QString kTemplateLabel = QStringLiteral("题目");
inline const QString kFormulaLabel = QStringLiteral("算式");
// The hint shows the placeholder syntax: <SZn> for numbers and <DWn> for units, as the editor's
// placeholder buttons insert them.
inline const QString kFormulaHint = QStringLiteral("如 <SZ1>-<SZ2><DW1>");
inline const QString kFormulaTip =
    QStringLiteral("用题目中的数值占位符列式，后面可写答的单位：<SZ1>-<SZ2><DW1>、(<SZ1>+<SZ2>)*2米、"
                   "<SZ1>*(1-20%)元。答案页的“列式”和“答”由它算出；不写时答案为“（未设算式）”。");
inline const QString kStepsLabel = QStringLiteral("分步");
inline const QString kStepsHint = QStringLiteral("如 <SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元");
inline const QString kStepsTip =
    QStringLiteral("两步题的分步列式，写法同算式，各步用“;”分隔，最后一步等于算式。答案页在“列式”前列出"
                   "“分步列式”；不写时只有“列式”。");
inline const QString kQuantitiesLabel = QStringLiteral("数量");
inline const QString kQuantitiesHint = QStringLiteral("如 SZ1=1000..8000/100;SZ2=2..5;答=整数");
// The tooltip lists the rule forms: a range a..b, an optional /step, rules for the answer such as
// 答=整数, and 整除 for exact division.
inline const QString kQuantitiesTip =
    QStringLiteral("各数的范围和对答的要求，用“;”分隔：SZ1=20..60（20到60），SZ1=1000..8000/100（每隔100），"
                   "SZ3=0.5..9.5/0.5，答=1..100，答=整数，整除（每个除法都除得尽）。没写范围的数用主窗口的"
                   "运算数范围；保存时检查这些范围能不能出题。");
// The add-or-modify buttons of both pages, on three lines.
inline const QString kSaveButton = QStringLiteral("添 加\n 或\n修 改");

inline const QString kNounLabel = QStringLiteral("名词");
inline const QString kUnitLabel = QStringLiteral("单位");
inline const QString kCategoryLabel = QStringLiteral("类属");
inline const QString kCategory2Label = QStringLiteral("类属2");

inline const QString kMenuModify = QStringLiteral("修改");
inline const QString kMenuDelete = QStringLiteral("删除");
inline const QString kMenuExit = QStringLiteral("退出");

inline const QString kTitleImportant = QStringLiteral("重要提示...");
inline const QString kTitleHint = QStringLiteral("提示...");
inline const QString kTitleHintShort = QStringLiteral("提示");
inline const QString kTitleError = QStringLiteral("一般错误");

inline const QString kTemplateTooShort = QStringLiteral("你还没有输入题目或设计的题目有问题，请仔细检查");
inline const QString kTemplateDuplicate = QStringLiteral("题目重复，无需加入");
inline const QString kNounMissing = QStringLiteral("您还没有设置第一条名词，请认真填写后再保存");
inline const QString kNounDuplicate = QStringLiteral("输入的名词重复了，请仔细检查");
// Shown when the record being modified has disappeared from the bank; the typed content is kept,
// and a later save adds it as a new record.
inline const QString kRecordGone =
    QStringLiteral("要修改的记录已不在题库中，输入的内容仍保留，再次保存将作为新记录加入。");
// %1 receives the failure reason; the entered content stays in the boxes.
inline const QString kWriteFailed = QStringLiteral("保存失败，输入的内容仍保留：%1");
inline const QString kDeleteFailed = QStringLiteral("删除失败：%1");
// Deleting asks once, naming the record; a deletion can be taken back until the editor closes.
inline const QString kDeleteTemplateQuestion =
    QStringLiteral("要删除这道题目吗？\n\n%1\n\n关闭题库编辑器之前，可以用“撤销删除”（Ctrl+Z）恢复。");
// %1 to %3 are the noun, its unit and its category.
inline const QString kDeleteNounQuestion =
    QStringLiteral("要删除这个名词吗？\n\n名词：%1    单位：%2    "
                   "类属：%3\n\n关闭题库编辑器之前，可以用“撤销删除”（Ctrl+Z）恢复。");
inline const QString kUndoDelete = QStringLiteral("撤销删除");
inline const QString kUndoDeleteTip = QStringLiteral("把刚才删除的记录恢复到题库中（Ctrl+Z）");
// Used when restoring a deleted record fails; the record stays available to undo.
inline const QString kUndoFailed = QStringLiteral("恢复失败，记录仍可再次撤销：%1");

} // namespace pellumo::gui::editor_texts
