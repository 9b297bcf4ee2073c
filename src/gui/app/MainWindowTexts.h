/*
 * Holds the main window's user-visible strings as C++17 inline constants, so every translation
 * unit shares one object of each. Menu, toolbar and panel captions are read when widgets are
 * built; the panel view refers to many of them by address from its place tables. Message templates
 * carry %1 and %2 placeholders, which the callers fill with QString::arg, for example a path and
 * an error text. The size list is assembled once from the core's named font sizes plus four
 * numeric sizes.
 */
#pragma once
// Captions, tooltips and messages of the main window, in one place.

#include <QString>
#include <QStringList>

#include "core/render/FontSizes.h"
#include "core/render/OutputFont.h"

namespace pellumo::gui::texts {

inline const QString kWindowTitle = QStringLiteral("Pellumo数学出题助手 v1.1    按F1获得帮助");

// Menus.
inline const QString kMenuOperations = QStringLiteral("操作");
inline const QString kMenuTools = QStringLiteral("工具");
inline const QString kMenuHelp = QStringLiteral("帮助");
inline const QString kActCopy = QStringLiteral("复制");
inline const QString kActSaveAs = QStringLiteral("保存为");
inline const QString kActPrint = QStringLiteral("打印");
inline const QString kActEditBank = QStringLiteral("编辑题库");
inline const QString kMenuPresets = QStringLiteral("常用");
inline const QString kMenuGradePresets = QStringLiteral("按年级");
inline const QString kActExit = QStringLiteral("退出");
inline const QString kActShowKey = QStringLiteral("显示答案");
inline const QString kActRegenerate = QStringLiteral("按编号重出");
inline const QString kActClassSet = QStringLiteral("生成多份...");
inline const QString kActTraining = QStringLiteral("高手训练场");
inline const QString kActBankBatch = QStringLiteral("题库批量操作");
inline const QString kActMistakeBook = QStringLiteral("错题本");
inline const QString kActGrade = QStringLiteral("批改");
inline const QString kActRestoreDefaults = QStringLiteral("恢复默认设置");
// The ampersand marks H as the Alt mnemonic in Qt; it is not displayed.
inline const QString kActHelp = QStringLiteral("帮助(&H)");
inline const QString kActHelpDocument = QStringLiteral("详细使用帮助");
inline const QString kActUpdate = QStringLiteral("软件更新");
inline const QString kActDonate = QStringLiteral("资助");

// Toolbar tooltips.
inline const QString kTipEditBank = QStringLiteral("编辑题库");
// Tooltips of the toolbar buttons, which have no text of their own.
inline const QString kTipOpen = QStringLiteral("打开");
inline const QString kTipSave = QStringLiteral("保存");
inline const QString kTipPrint = QStringLiteral("打印");
inline const QString kTipCut = QStringLiteral("剪切");
inline const QString kTipCopy = QStringLiteral("复制");
inline const QString kTipPaste = QStringLiteral("粘贴");
inline const QString kTipHelp = QStringLiteral("帮助");
inline const QString kTipContact = QStringLiteral("添加QQ联系开发人员");
inline const QString kTipDonate = QStringLiteral("资助本软件");

// Panel captions that are not list entries.
inline const QString kGroupGlobal = QStringLiteral("全局设置");
inline const QString kGroupLayout = QStringLiteral("排版");
// The panel's place table points at these, and the strings become captions of check boxes, radio
// buttons and group boxes. Places whose caption pointer is null get an empty caption.
inline const QString kGroupWords = QStringLiteral("解决问题");
inline const QString kGroupClass = QStringLiteral("题目类型");
inline const QString kGroupAdd = QStringLiteral("加法");
inline const QString kGroupSub = QStringLiteral("减法");
inline const QString kGroupMul = QStringLiteral("乘法");
inline const QString kGroupDiv = QStringLiteral("除法");
inline const QString kCheckOperands = QStringLiteral("运算数");
inline const QString kCheckResult = QStringLiteral("得数");
inline const QString kCheckParentheses = QStringLiteral("小括号");
inline const QString kCheckBrackets = QStringLiteral("中括号");
inline const QString kCheckAdd = QStringLiteral("加法");
inline const QString kCheckSub = QStringLiteral("减法");
inline const QString kCheckMul = QStringLiteral("乘法");
inline const QString kCheckDiv = QStringLiteral("除法");
inline const QString kCheckIntegerQuotient = QStringLiteral("商为整数");
inline const QString kCheckExcludeEasy = QStringLiteral("排除简单题");
inline const QString kCheckAutoCopy = QStringLiteral("自动复制");
inline const QString kRadioCalculation = QStringLiteral("计算题");
inline const QString kRadioWords = QStringLiteral("解决问题");
// These are shown centred in fixed 30-pixel-wide labels between an operation's two lists, so a
// longer text may not fit.
inline const QString kLabelPlus = QStringLiteral("加");
inline const QString kLabelMinus = QStringLiteral("减");
inline const QString kLabelTimes = QStringLiteral("乘");
inline const QString kLabelDividedBy = QStringLiteral("除以");
inline const QString kLabelCarry = QStringLiteral("进位");
inline const QString kLabelBorrow = QStringLiteral("退位");
inline const QString kLabelPerRow = QStringLiteral("一行");
inline const QString kLabelFont = QStringLiteral("字体");
inline const QString kLabelSize = QStringLiteral("字号");
inline const QString kLabelSteps = QStringLiteral("步数");
inline const QString kLabelNumberType = QStringLiteral("数");
inline const QString kLabelKind = QStringLiteral("题型");
inline const QString kLabelBlankLines = QStringLiteral("空行");
inline const QString kButtonGenerate = QStringLiteral("生成");
inline const QString kButtonStop = QStringLiteral("终止");

// The size list: the named sizes "一号" … "小号", then "28", "36", "48", "72".
inline const QStringList kSizeEntries = [] {
    // This runs once, during static initialisation, through an immediately invoked lambda.
    QStringList entries;
    for (const auto& size : core::kNamedFontSizes)
        entries.append(QString::fromUtf8(size.name.data(), qsizetype(size.name.size())));
    // The numeric sizes come after all named sizes: with N named sizes, "28" sits at index N.
    entries << QStringLiteral("28") << QStringLiteral("36") << QStringLiteral("48") << QStringLiteral("72");
    return entries;
}();
// This index counts into the named sizes, so reordering or inserting named sizes in the core
// changes which size the panel starts with.
inline constexpr int kStartSizeIndex = 6; // "四号"
inline const QString kDefaultFontName =
    QString::fromUtf8(core::kDefaultFontName.data(), qsizetype(core::kDefaultFontName.size()));

// Status texts and messages.
inline const QString kStatusStarting = QStringLiteral("请稍等，正在生成中...");
inline const QString kStatusStopped = QStringLiteral("强行终止");
// The sheet code after a run's own status text.
inline const QString kStatusCode = QStringLiteral("%1  编号：%2");
inline const QString kCodeTitle = QStringLiteral("按编号重出");
inline const QString kCodePrompt =
    QStringLiteral("请输入试卷的编号（在状态栏和试卷页脚上，例如 7K3Q-92XD）：");
// %1 is the code as the user typed it.
inline const QString kBadCode =
    QStringLiteral("编号“%1”不对，请检查是否输错了。\n编号由数字和字母组成，每四个一组。");
// Shown by showKey when nothing has been generated yet.
inline const QString kNoKey = QStringLiteral("还没有生成题目，没有答案可以显示。");
inline const QString kTitleImportant = QStringLiteral("重要提示");
inline const QString kTitleError = QStringLiteral("一般错误");
inline const QString kTitleHint = QStringLiteral("提示...");
inline const QString kOpenCaption = QStringLiteral("打开");
// %1 is the path, %2 the reason the output box gives.
inline const QString kOpenFailed = QStringLiteral("无法打开该文件：\n%1\n\n%2");
// Shown on the status bar when loading had to split long lines.
inline const QString kOpenedLinesSplit = QStringLiteral("很长的行已分成多行显示");
inline const QString kRestoreDefaultsQuestion =
    QStringLiteral("把设置面板、字体字号和打印设置全部恢复为第一次启动时的样子吗？");
// %1 is the error; the appended sentence tells the user that this run's mistakes are kept only in
// memory.
inline const QString kMistakeBookOpenFailed =
    QStringLiteral("%1\n\n本次运行的错题只保存在内存里，关闭程序后不再保留。");
// %1 is the count returned by makeRepracticeSheet.
inline const QString kStatusRepractice = QStringLiteral("错题重练：共%1道题");
inline const QString kStatusDefaultsRestored = QStringLiteral("已恢复默认设置");
// Used for the mistake book; the sheet commands use kStopRunBeforeSheet instead.
inline const QString kStopRunFirst = QStringLiteral("正在出题，请先点“终止”再打开错题本。");
inline const QString kBankOpenFailed =
    QStringLiteral("题库文件无法打开：\n%1\n\n%2\n\n该文件保持原样，未作任何改动。计算题可以照常使用，"
                   "解决问题在题库修复或替换之前不可用。");

// The sheet of sections.
inline const QString kButtonAddSection = QStringLiteral("加入试卷");
inline const QString kSectionsTitle = QStringLiteral("试卷");
inline const QString kSectionsEmpty = QStringLiteral("用“加入试卷”把当前设置加入试卷，再按“生成”出整份试卷");
inline const QString kSectionCount = QStringLiteral("题数");
inline const QString kSectionHeading = QStringLiteral("标题");
inline const QString kSectionUp = QStringLiteral("上移");
inline const QString kSectionDown = QStringLiteral("下移");
inline const QString kSectionRemove = QStringLiteral("删除");
inline const QString kSectionUndo = QStringLiteral("撤销");
inline const QString kSectionUndoTip = QStringLiteral("把刚删除的部分放回原处（Ctrl+Z）");
inline const QString kSectionLoad = QStringLiteral("载入设置");
inline const QString kSectionFixed = QStringLiteral("固定题目");
inline const QString kSectionFixedTip =
    QStringLiteral("勾选后再按“生成”出同样的题目，保存试卷时也记下题目编号");
inline const QString kActOpenSheet = QStringLiteral("打开试卷…");
inline const QString kActSaveSheet = QStringLiteral("保存试卷…");
// A Qt file-dialog filter, with the description followed by the pattern in parentheses.
inline const QString kSheetFilter = QStringLiteral("试卷文件 (*.pellumo)");
// %1 is the path, %2 the read error.
inline const QString kSheetOpenFailed = QStringLiteral("试卷文件“%1”打不开：%2");
// %1 is the write outcome's error.
inline const QString kSheetSaveFailed = QStringLiteral("试卷文件没有保存：%1");
inline const QString kSheetNothingToSave = QStringLiteral("试卷里还没有题目，请先用“加入试卷”加入题目。");
// %1 is the number of sections in the opened plan.
inline const QString kStatusSheetOpened = QStringLiteral("已打开试卷：%1部分");
inline const QString kStatusSheetSaved = QStringLiteral("试卷已保存");
// %1 is the section's name, as also in the loaded-settings message below.
inline const QString kStatusSectionAdded = QStringLiteral("已加入试卷：%1");
inline const QString kStopRunBeforeSheet = QStringLiteral("正在出题，请先点“终止”。");
inline const QString kStatusSectionLoaded = QStringLiteral("已载入“%1”的设置");

} // namespace pellumo::gui::texts
