// The main window driven through its widgets, found by their control names: the start state,
// the panel's interlocks, the generate command with its refusals and its stop, the toolbar's
// box commands, the presets, the font and size lists and the resize rules.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include <memory>

#include "core/render/RtfRenderer.h"
#include "core/settings/PanelModel.h"
#include "core/sheet/SheetCode.h"
#include "core/wordproblems/QuestionBank.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/richtext/OutputBox.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetDriver.h"

using pellumo::gui::MainWindow;
using pellumo::gui::MessageKind;
using pellumo::gui::MessageTestResponder;
using pellumo::gui::OutputBox;
using namespace pellumo::test;

namespace {

// Converts a UTF-8 literal. Most of the control texts and expected messages in these tests are
// Chinese, so every string literal goes through this.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Counts matches that do not overlap, because each search resumes just past the previous match;
// for example, "aaaa" holds "aa" twice, not three times. The tests count "=" for exercises and
// "\r\n" for row ends.
int countOf(const std::string& text, const std::string& piece) {
    int n = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size()))
        ++n;
    return n;
}

// Menu or toolbar contents as texts, "-" for a separator.
QStringList actionTexts(const QList<QAction*>& actions, bool tooltips) {
    QStringList list;
    for (QAction* a : actions)
        list.append(a->isSeparator() ? u("-") : (tooltips ? a->toolTip() : a->text()));
    return list;
}

// A toolbar's buttons and separators, without the widgets that share its row (the status text).
QList<QAction*> buttonActions(const QList<QAction*>& actions) {
    QList<QAction*> buttons;
    for (QAction* a : actions) {
        // Widget actions are the toolbar entries that hold a widget, such as the status label,
        // rather than a button, so they are left out of the button list.
        if (!qobject_cast<QWidgetAction*>(a))
            buttons.append(a);
    }
    return buttons;
}

} // namespace

// Each test gets a new temporary program folder, a message responder and a shown main window from
// init. The tests drive the window only by clicking and choosing on widgets found by object name,
// and they read results from the status label, the output box, the worksheet text and the recorded
// messages.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // The window's program folder. The question bank file 题库.EDB lives here, and the open dialog
    // starts here.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records each message, dialog and file request instead of showing it. It is created before
    // the window and destroyed after it, so anything the window reports at any time is captured.
    std::unique_ptr<MessageTestResponder> m_responder;
    std::unique_ptr<MainWindow> m_window;

    // Builds and shows a window whose program folder is the temporary directory, so its bank and
    // files stay out of any real folder.
    std::unique_ptr<MainWindow> makeWindow() { return showMainWindow(m_dir->path()); }

    QComboBox* list(const char* name) { return findControl<QComboBox>(m_window.get(), u(name)); }
    QAbstractButton* button(const char* name) {
        return findControl<QAbstractButton>(m_window.get(), u(name));
    }
    QWidget* widget(const QString& name) { return findControl<QWidget>(m_window.get(), name); }
    // The label is looked up on each call, so tests always read its current text.
    QLabel* status() { return findControl<QLabel>(m_window.get(), u("statusLabel")); }

    // A finished or stopped run's status line: its text, then "  编号：" and the sheet code, "U"
    // and base-32 letters in groups of four, a code that reads back as a sheet.
    void verifyStatusWithCode(const QString& text) {
        const QRegularExpression pattern(u("^%1  编号：(U[0-9A-HJKMNP-TV-Z]{1,3}(?:-[0-9A-HJKMNP-TV-Z]{4})*"
                                           "(?:-[0-9A-HJKMNP-TV-Z]{1,4})?)$")
                                             .arg(QRegularExpression::escape(text)));
        const QRegularExpressionMatch match = pattern.match(status()->text());
        QVERIFY2(match.hasMatch(), qPrintable(status()->text()));
        // The captured code must also decode as a sheet code, not just match the letter pattern.
        // The class 0-9A-HJKMNP-TV-Z leaves out I, L, O and U.
        QVERIFY2(pellumo::core::decodeSheetCode(match.captured(1).toStdString()).has_value(),
                 qPrintable(match.captured(1)));
    }
    OutputBox* box() { return m_window->outputBox(); }
    // The text of the generated worksheet, kept apart from what the box shows, so the box can be
    // cut or edited without changing it.
    const std::string& worksheet() { return m_window->state().worksheet.text(); }
    void clickGenerate() { button("generateButton")->click(); }
    // The menu "常用" with its entries, which it makes as it opens.
    QMenu* presetsMenu() {
        // The menu is never opened on screen, so aboutToShow is emitted by hand to make it build
        // its entries. If the menu is missing, null is returned and no signal is sent.
        QMenu* presets = m_window->findChild<QMenu*>(u("presetsMenu"));
        if (presets)
            Q_EMIT presets->aboutToShow();
        return presets;
    }
    // Only submenus are searched, so the first entry with the given text inside any submenu is
    // returned, and null if there is none.
    QAction* presetAction(const QString& name) {
        QMenu* presets = presetsMenu();
        for (QMenu* sub : presets->findChildren<QMenu*>())
            for (QAction* a : sub->actions())
                if (a->text() == name)
                    return a;
        return nullptr;
    }

    // Every panel widget shows its control's state in the model.
    void verifyMirror() {
        // Qt::WA_ForceDisabled is set only when the widget itself was disabled, not when a parent
        // group was. The check therefore compares the model's own enabled flag for each control,
        // even inside a disabled group. Lists must match the model in both their entries and their
        // current index.
        const pellumo::core::PanelModel& model = m_window->panelModel();
        for (const pellumo::core::ControlInfo& info : pellumo::core::allControls()) {
            const QString name =
                QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()));
            QWidget* w = widget(name);
            QVERIFY2(w, qPrintable(name));
            QCOMPARE(!w->testAttribute(Qt::WA_ForceDisabled), model.isEnabled(info.id));
            if (auto* combo = qobject_cast<QComboBox*>(w)) {
                QStringList expected;
                for (const std::string& e : model.entries(info.id))
                    expected.append(QString::fromStdString(e));
                QCOMPARE(entries(combo), expected);
                QCOMPARE(combo->currentIndex(), model.currentIndex(info.id));
            } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                QCOMPARE(b->isChecked(), model.isChecked(info.id));
            }
        }
    }

    // Runs "choose <list> <entry>" and "click <button>" steps as the user would.
    void perform(const QString& step) {
        // Steps are split on spaces, so list names and entries in steps must not contain spaces.
        // "choose" steps need exactly three parts and "click" steps two; for example, "choose
        // stepCountList 2步运算" gives three.
        const QStringList parts = step.split(u' ');
        QCOMPARE(parts.size(), 3 - (parts.first() == u("click") ? 1 : 0));
        if (parts[0] == u("choose")) {
            QComboBox* combo = findControl<QComboBox>(m_window.get(), parts[1]);
            QVERIFY2(combo, qPrintable(parts[1]));
            // chooseEntry fails when the list has no entry with that text, and the step fails with
            // it.
            QVERIFY2(chooseEntry(combo, parts[2]), qPrintable(step));
        } else {
            auto* b = findControl<QAbstractButton>(m_window.get(), parts[1]);
            // A step that clicks a disabled button fails instead of doing nothing, so a row cannot
            // pass while it silently skips a step.
            QVERIFY2(b && b->isEnabled(), qPrintable(step));
            b->click();
        }
    }

    // "<control> = <current text>", "<control> count <n>", "<control> enabled|disabled|checked|unchecked".
    void expect(const QString& expectation) {
        // This is also split on spaces. Any word other than =, count, enabled or disabled is read
        // as checked or unchecked. Unlike verifyMirror, isEnabled here also counts a disabled
        // parent.
        const QStringList parts = expectation.split(u' ');
        QWidget* w = widget(parts[0]);
        QVERIFY2(w, qPrintable(parts[0]));
        const QString& what = parts[1];
        if (what == u("=")) {
            QCOMPARE(qobject_cast<QComboBox*>(w)->currentText(), parts[2]);
        } else if (what == u("count")) {
            QCOMPARE(qobject_cast<QComboBox*>(w)->count(), parts[2].toInt());
        } else if (what == u("enabled") || what == u("disabled")) {
            QVERIFY2(w->isEnabled() == (what == u("enabled")), qPrintable(expectation));
        } else {
            QVERIFY2(qobject_cast<QAbstractButton*>(w)->isChecked() == (what == u("checked")),
                     qPrintable(expectation));
        }
    }

private Q_SLOTS:
    // The temporary directory must be valid before the window uses it as its folder. Waiting until
    // the window is exposed makes sure the geometry checks see a laid-out window.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_responder = std::make_unique<MessageTestResponder>();
        m_window = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The window goes first, while the responder that records its messages and the folder it uses
    // still exist.
    void cleanup() {
        m_window.reset();
        m_responder.reset();
        m_dir.reset();
    }

    void window_opensWithCaptionSizeAndEmptyStatus() {
        QCOMPARE(m_window->windowTitle(), u("Pellumo数学出题助手 v1.1    按F1获得帮助"));
        QCOMPARE(m_window->size(), QSize(1030, 700));
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QCOMPARE(status()->text(), QString());
        QCOMPARE(box()->pos(), QPoint(2, 216));
        // The box reaches the window's bottom edge, but for a small gap, and the sheet's sections
        // beside it reach the right edge.
        const QRect boxInWindow(box()->mapTo(m_window.get(), QPoint(0, 0)), box()->size());
        auto* sections = m_window->findChild<QWidget*>(u("sheetSectionsBox"));
        QVERIFY(sections);
        const QRect sectionsInWindow(sections->mapTo(m_window.get(), QPoint(0, 0)), sections->size());
        // QRect::right() is left + width - 1, so left - 1 - right counts the empty pixels between
        // two rectangles. For example, a box ending at x 800 and sections starting at x 803 leave
        // a gap of 2.
        QCOMPARE(sectionsInWindow.left() - 1 - boxInWindow.right(), 2);
        QCOMPARE(m_window->width() - 1 - sectionsInWindow.right(), 2);
        QCOMPARE(m_window->height() - 1 - boxInWindow.bottom(), 2);
        QVERIFY(m_window->findChild<QToolBar*>(u("mainToolBar")));
        // The bank is created when it is first needed, from the starter bank and without a message.
        QVERIFY(!QFile::exists(m_dir->filePath(u("题库.EDB"))));
        QVERIFY(m_window->questionBank());
        QVERIFY(m_responder->isEmpty());
        QVERIFY(QFile::exists(m_dir->filePath(u("题库.EDB"))));
        verifyMirror();
    }

    // The state column holds a list's current text, or "checked"/"unchecked" for a button. An
    // empty list has empty current text, so disabled empty lists expect "".
    void control_startState_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("state"); // list: current text; button: "checked"/"unchecked"
        auto row = [](const char* name, bool enabled, const char* state) {
            QTest::newRow(name) << u(name) << enabled << u(state);
        };
        row("computationRadio", true, "checked");
        row("wordProblemsRadio", true, "unchecked");
        row("stepCountList", true, "1步运算");
        row("operandRangeCheck", true, "checked");
        row("operandMinimumList", true, "0至");
        row("operandMaximumList", true, "10");
        row("resultRangeCheck", true, "unchecked");
        row("resultMinimumList", false, "0至");
        row("resultMaximumList", false, "10");
        row("numberTypeList", true, "整数");
        row("precisionList", false, "");
        row("formulaKindList", true, "纯数");
        row("parenthesesCheck", false, "unchecked");
        row("parenthesesModeList", false, "随机添加");
        row("bracketsCheck", false, "unchecked");
        row("difficultyList", false, "普通难度");
        row("additionCheck", true, "checked");
        row("subtractionCheck", true, "unchecked");
        row("multiplicationCheck", true, "unchecked");
        row("divisionCheck", true, "unchecked");
        // With whole numbers, the eight operand-kind lists start disabled and empty.
        for (const char* kind :
             {"firstAddendKindList", "secondAddendKindList", "minuendKindList", "subtrahendKindList",
              "firstFactorKindList", "secondFactorKindList", "dividendKindList", "divisorKindList"})
            row(kind, false, "");
        row("integerQuotientCheck", false, "unchecked");
        row("exerciseCountList", true, "40道");
        row("perRowList", true, "4个");
        row("spacingList", true, "6字符间隔");
        row("blankLinesList", true, "不空行");
        row("autoCopyCheck", true, "checked");
        row("gradeList", false, "一年级");
        row("semesterList", false, "上册");
        row("methodList", false, "");
        row("problemTypeList", false, "");
        row("fontList", true, "宋体");
        row("sizeList", true, "四号");
        // Group boxes here are neither lists nor buttons, so control_startState checks only
        // whether they are enabled.
        for (const char* group :
             {"globalGroup", "layoutGroup", "additionGroup", "subtractionGroup", "multiplicationGroup",
              "divisionGroup", "problemClassGroup", "wordProblemsGroup"})
            row(group, true, "");
    }

    // A widget that is neither a list nor a button has only its enabled state compared, and the
    // state column is ignored.
    void control_startState() {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        QFETCH(QString, state);
        QWidget* w = widget(name);
        QVERIFY(w);
        QCOMPARE(w->isEnabled(), enabled);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            QCOMPARE(combo->currentText(), state);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            QCOMPARE(b->isChecked(), state == u("checked"));
    }

    // Each row runs its steps in order, then checks each expectation, then checks that every
    // widget still matches the model.
    void interlocks_followTheUsersChoices_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        auto row = [](const char* name, std::initializer_list<const char*> steps,
                      std::initializer_list<const char*> expected) {
            QStringList s, e;
            for (const char* x : steps)
                s.append(u(x));
            for (const char* x : expected)
                e.append(u(x));
            QTest::newRow(name) << s << e;
        };
        // After going back to one step, the parentheses check is disabled but stays checked, and
        // its mode list stays enabled.
        row("two steps open the parentheses, one step closes them again",
            {"choose stepCountList 2步运算", "click parenthesesCheck", "choose stepCountList 1步运算"},
            {"parenthesesCheck disabled", "parenthesesCheck checked", "parenthesesModeList enabled",
             "bracketsCheck disabled"});
        row("unchecking 运算数 closes the operand lists", {"click operandRangeCheck"},
            {"operandMinimumList disabled", "operandMaximumList disabled"});
        row("checking 得数 opens the result lists", {"click resultRangeCheck"},
            {"resultMinimumList enabled", "resultMaximumList enabled"});
        // The minimum 100至 is not below the maximum 100, so the maximum moves up to 1000.
        row("100至 over 100 moves the maximum",
            {"choose operandMaximumList 100", "choose operandMinimumList 100至"},
            {"operandMaximumList = 1000"});
        // 10至 over a maximum of 9 leaves both as chosen. The refusal happens only at generate, as
        // the "maximum below minimum" refusal row shows.
        row("10至 never moves the maximum", {"choose operandMaximumList 9", "choose operandMinimumList 10至"},
            {"operandMaximumList = 9", "operandMinimumList = 10至"});
        row("a small maximum resets a large minimum",
            {"choose operandMinimumList 1000至", "choose operandMaximumList 20"},
            {"operandMinimumList = 0至", "operandMaximumList = 20"});
        // Checking 商为整数 after a dividend kind was chosen resets the dividend list to 随机.
        row("商为整数 and the dividend list reset each other",
            {"click divisionCheck", "choose numberTypeList 小数", "choose dividendKindList 整数",
             "click integerQuotientCheck"},
            {"integerQuotientCheck checked", "dividendKindList = 随机"});
        row("another dividend entry unchecks 商为整数",
            {"click divisionCheck", "choose numberTypeList 小数", "click integerQuotientCheck",
             "choose dividendKindList 整数"},
            {"integerQuotientCheck unchecked", "integerQuotientCheck enabled"});
        // Choosing a law kind sets two steps and a maximum of 100, and it locks addition and the
        // already checked subtraction as checked.
        row("law kinds lock the operations and keep their checks",
            {"click subtractionCheck", "choose formulaKindList 加法交换、结合律"},
            {"stepCountList = 2步运算", "operandMaximumList = 100", "additionCheck checked",
             "additionCheck disabled", "subtractionCheck checked", "subtractionCheck disabled",
             "parenthesesCheck enabled", "parenthesesModeList enabled"});
        row("leaving the law kinds opens the operations again",
            {"click subtractionCheck", "choose formulaKindList 乘法分配律", "choose formulaKindList 纯数"},
            {"subtractionCheck checked", "subtractionCheck enabled", "multiplicationCheck enabled",
             "multiplicationCheck unchecked"});
        row("simplified addition and subtraction raise the minimum to 10至",
            {"choose formulaKindList 简便运算-加减"}, {"operandMinimumList = 10至"});
        row("comparison opens the difficulty list", {"choose formulaKindList 比大小"},
            {"difficultyList enabled", "difficultyList = 普通难度"});
        // Decimals give the precision list seven entries starting at 最多1位, and each operand-kind
        // list three entries starting at 随机.
        row("decimals fill the precision and operand-kind lists", {"choose numberTypeList 小数"},
            {"precisionList = 最多1位", "precisionList count 7", "firstAddendKindList = 随机",
             "firstAddendKindList count 3", "divisorKindList enabled"});
        // With precision 随机, the factor and dividend kind lists grow from three to eight entries.
        row("随机 places offer all six decimal entries",
            {"choose numberTypeList 小数", "choose precisionList 随机"},
            {"firstFactorKindList count 8", "dividendKindList count 8"});
        row("whole numbers empty the lists again",
            {"choose numberTypeList 小数", "choose numberTypeList 整数"},
            {"precisionList count 0", "precisionList disabled", "firstAddendKindList count 0",
             "firstAddendKindList disabled"});
        row("word problems switch the panel over", {"click wordProblemsRadio"},
            {"gradeList enabled", "semesterList enabled", "methodList enabled", "problemTypeList enabled",
             "methodList = 纯文", "exerciseCountList = 10道", "difficultyList enabled",
             "additionGroup disabled", "divisionGroup disabled", "formulaKindList disabled",
             "perRowList disabled", "spacingList disabled"});
        row("calculation exercises switch it back", {"click wordProblemsRadio", "click computationRadio"},
            {"gradeList disabled", "problemTypeList disabled", "difficultyList disabled",
             "exerciseCountList = 40道", "blankLinesList = 不空行", "additionGroup enabled",
             "formulaKindList enabled", "perRowList enabled"});
        row("grades above the first close the method list on 纯文",
            {"click wordProblemsRadio", "choose methodList 图文", "choose gradeList 二年级"},
            {"methodList disabled", "methodList = 纯文"});
    }

    // A failed QCOMPARE inside perform or expect returns only from that helper. Without these
    // checks, the later steps would run on a panel that is already wrong and add misleading
    // failures.
    void interlocks_followTheUsersChoices() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        for (const QString& step : steps) {
            perform(step);
            if (QTest::currentTestFailed())
                return;
        }
        for (const QString& e : expected) {
            expect(e);
            if (QTest::currentTestFailed())
                return;
        }
        verifyMirror();
    }

    // The problem types list the bank's categories first, then eight fixed entries, so only the
    // last eight are compared.
    void wordProblemLists_showTheBanksCategoriesThenTheFixedEntries() {
        button("wordProblemsRadio")->click();
        const QStringList types = entries(list("problemTypeList"));
        QVERIFY(types.size() >= 8);
        QCOMPARE(types.mid(types.size() - 8), (QStringList{u("加"), u("减"), u("加减"), u("乘"), u("除"),
                                                           u("乘除"), u("四则"), u("随机")}));
        QCOMPARE(entries(list("methodList")), (QStringList{u("纯文"), u("纯图"), u("图文")}));
        QCOMPARE(list("problemTypeList")->currentIndex(), 0);
        // A template saved (here: straight into the bank, as the editor does) is offered at once.
        const auto record =
            pellumo::core::BankRecord::makeTemplate(1, 0, 0, 0, "新类别", {}, "<MC1>有<SZ1><DW1>。");
        // The record is added through the window's bank, and the list offers the new category at
        // once, with no reopening of the panel.
        QVERIFY(m_window->questionBank()->add(record).ok);
        QVERIFY(entries(list("problemTypeList")).contains(u("新类别")));
        verifyMirror();
    }

    void generate_withDefaults_gives40ExercisesAndCopiesThem() {
        QApplication::clipboard()->clear();
        clickGenerate();
        QCOMPARE(countOf(worksheet(), "="), 40);
        // 40 exercises at 4 per row make 10 rows, and each full row ends with "\r\n", so the count
        // is 40 / 4 = 10.
        QCOMPARE(countOf(worksheet(), "\r\n"), 10); // 4 per row, a line end after each full row
        verifyStatusWithCode(u("出题完成，已复制到剪辑板"));
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
        QVERIFY(m_window->state().flags.generationFinished);

        // The copy puts both RTF and plain text on the clipboard. The plain text holds the first
        // row of the worksheet and equals the box's text apart from surrounding white space.
        const QMimeData* mime = QApplication::clipboard()->mimeData();
        QVERIFY(mime);
        QVERIFY(mime->hasFormat(u("text/rtf")));
        QVERIFY(mime->data(u("text/rtf")).startsWith("{\\rtf1"));
        QVERIFY(mime->hasText());
        const QString firstRow = QString::fromStdString(worksheet().substr(0, worksheet().find("\r\n")));
        QVERIFY(mime->text().contains(firstRow.trimmed()));
        QCOMPARE(mime->text().trimmed(), box()->toPlainText().trimmed());
    }

    void generate_withoutAutoCopy_leavesTheClipboardAlone() {
        // Unchecking automatic copy both leaves the teacher's clipboard text in place and shortens
        // the status to 出题完成.
        button("autoCopyCheck")->click();
        QApplication::clipboard()->setText(u("老师自己的内容"));
        clickGenerate();
        QCOMPARE(countOf(worksheet(), "="), 40);
        verifyStatusWithCode(u("出题完成"));
        QCOMPARE(QApplication::clipboard()->text(), u("老师自己的内容"));
    }

    void generate_withoutOperations_saysSoAndLeavesAnEmptyBox() {
        clickGenerate(); // a worksheet is shown first
        QVERIFY(!box()->toPlainText().isEmpty());
        // Addition is the only operation checked at start, so unchecking it leaves nothing to
        // generate. The run then clears both the box and the worksheet and shows a single
        // information message.
        button("additionCheck")->click();
        clickGenerate();
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().kind, MessageKind::Information);
        QCOMPARE(m_responder->last().title, u("重要提示"));
        QCOMPARE(m_responder->last().text, u("我不知道干什么"));
        QVERIFY(box()->toPlainText().trimmed().isEmpty());
        QVERIFY(worksheet().empty());
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
    }

    // The status column is empty where the refusal comes as an information message that leaves the
    // status blank. The minimum column is the operand minimum after the refusal.
    void generate_refusesSettingsThatCannotWork_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("statusText");
        QTest::addColumn<QString>("minimum"); // the operand minimum afterwards
        // A maximum of 9 under 10至 is refused at generate, and the minimum falls back to 0至.
        QTest::newRow("maximum below minimum")
            << QStringList{u("choose operandMaximumList 9"), u("choose operandMinimumList 10至")}
            << u("一般错误") << u("运算数据起止设置错误，请重新设置") << u("设置错误") << u("0至");
        QTest::newRow("vertical form without any operation")
            << QStringList{u("choose formulaKindList 竖式"), u("click additionCheck")} << u("重要提示")
            << u("我不知道干什么") << QString() << u("0至");
        // Minimum 100至 over maximum 20 in the result range is refused with a message that names
        // 得数范围.
        QTest::newRow("law kind with an empty result range")
            << QStringList{u("choose formulaKindList 加法交换、结合律"), u("click resultRangeCheck"),
                           u("choose resultMinimumList 100至"), u("choose resultMaximumList 20")}
            << u("一般错误") << u("得数范围") << u("设置错误") << u("0至");
    }

    // Every refusal gives exactly one message, leaves no worksheet, returns the button to 生成 and
    // keeps the widgets in line with the model.
    void generate_refusesSettingsThatCannotWork() {
        QFETCH(QStringList, steps);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(QString, statusText);
        QFETCH(QString, minimum);
        for (const QString& step : steps)
            perform(step);
        clickGenerate();
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().title, title);
        QVERIFY2(m_responder->last().text.contains(message), qPrintable(m_responder->last().text));
        QCOMPARE(status()->text(), statusText);
        QCOMPARE(list("operandMinimumList")->currentText(), minimum);
        QVERIFY(worksheet().empty());
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
        verifyMirror();
    }

    void generate_withEqualBounds_movesTheMaximumFirst() {
        // "100至" moves the maximum to "1000"; the law kind then puts it back on "100".
        perform(u("choose operandMinimumList 100至"));
        perform(u("choose formulaKindList 加法交换、结合律"));
        QCOMPARE(list("operandMaximumList")->currentText(), u("100"));
        perform(u("choose exerciseCountList 10道"));
        // After the law kind has put the maximum back on 100, the bounds are equal at 100至 and
        // 100. Generating moves the maximum to 1000 again and runs without any message.
        clickGenerate();
        QVERIFY(m_responder->isEmpty());
        QCOMPARE(list("operandMaximumList")->currentText(), u("1000"));
        QCOMPARE(countOf(worksheet(), "="), 10);
        verifyStatusWithCode(u("出题完成，已复制到剪辑板"));
        verifyMirror();
    }

    // "字母" gave only a notice; the entry is now 用字母表示数 and makes its exercises.
    void generate_letters_makesLetterExercises() {
        // Each item either begins with 当 or ends with "=", and all ten are made without a notice.
        perform(u("choose formulaKindList 用字母表示数"));
        perform(u("choose exerciseCountList 10道"));
        clickGenerate();
        QVERIFY(m_responder->isEmpty());
        const auto& items = m_window->state().items;
        QCOMPARE(static_cast<int>(items.size()), 10);
        for (const pellumo::core::SheetItem& item : items)
            QVERIFY2(item.text.find("当") == 0 || item.text.back() == '=', item.text.c_str());
        verifyStatusWithCode(u("出题完成，已复制到剪辑板"));
    }

    void stop_inTheMiddle_keepsWhatWasMade() {
        // Sums within 10 have 66 distinct exercises: a run for 100 goes on (until the stall rule)
        // long after its fifth exercise, however fast the machine.
        perform(u("choose exerciseCountList 100道"));
        perform(u("choose operandMaximumList 10"));
        perform(u("click resultRangeCheck"));
        perform(u("choose resultMaximumList 10"));
        // The second click arrives while the run processes events, after five exercises.
        QTimer clicker;
        bool clicked = false;
        connect(&clicker, &QTimer::timeout, this, [&] {
            // The flag makes sure the stopping click happens once, and only after at least five
            // exercises are in the worksheet.
            if (!clicked && countOf(worksheet(), "=") >= 5) {
                clicked = true;
                QCOMPARE(button("generateButton")->text(), u("终止"));
                QCOMPARE(status()->text(), u("请稍等，正在生成中..."));
                clickGenerate();
            }
        });
        clicker.start(0);
        clickGenerate();
        clicker.stop();
        QVERIFY(clicked);
        const int made = countOf(worksheet(), "=");
        // The run stopped early, so it made fewer than 100 but kept every exercise it made, in the
        // items, the worksheet and the box alike.
        QVERIFY(made >= 5 && made < 100);
        QCOMPARE(static_cast<int>(m_window->state().items.size()), made);
        // The stopped run says how many it made.
        verifyStatusWithCode(u("强行终止，已出%1道题").arg(made));
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
        QCOMPARE(countOf(box()->toPlainText().toStdString(), "="), made);
    }

    void specialKinds_runFromTheWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("notice"); // shown instead of a worksheet
        // Every row has an empty notice, so each of these kinds has to produce a worksheet and a
        // filled box.
        for (const char* kind : {"加法交换、结合律", "乘法交换、结合律", "乘法分配律", "简便运算-加减",
                                 "简便运算-四则", "比大小", "竖式", "方程", "算式填空"})
            QTest::newRow(kind) << u(kind) << QString();
    }

    void specialKinds_runFromTheWindow() {
        QFETCH(QString, kind);
        QFETCH(QString, notice);
        perform(u("choose formulaKindList ") + kind);
        perform(u("choose exerciseCountList 10道"));
        clickGenerate();
        QVERIFY(m_responder->isEmpty());
        QVERIFY(status()->text().startsWith(u("出题完成")));
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
        if (!notice.isEmpty()) {
            QCOMPARE(box()->toPlainText().trimmed(), notice);
            QVERIFY(worksheet().empty());
            return;
        }
        QVERIFY(!worksheet().empty());
        QVERIFY(!box()->toPlainText().trimmed().isEmpty());
        if (kind == u("竖式"))
            QVERIFY(worksheet().find("\\ul ") != std::string::npos);
    }

    void wordProblems_generateTenNumberedProblems() {
        // Switching to word problems sets the count to 10道, so the worksheet must hold the numbers
        // 1. to 10.
        button("wordProblemsRadio")->click();
        clickGenerate();
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
        QVERIFY2(status()->text().startsWith(u("出题完成")), qPrintable(status()->text()));
        for (int n = 1; n <= 10; ++n)
            QVERIFY2(worksheet().find(std::to_string(n) + ".") != std::string::npos, worksheet().c_str());
        QVERIFY(box()->toPlainText().contains(u("10.")));
    }

    void wordProblems_withAPictureMethod_endAtOnceWithAReason() {
        button("wordProblemsRadio")->click();
        // 纯图 ends the run at once with a status that says 不可用, and no worksheet is made.
        perform(u("choose methodList 纯图"));
        clickGenerate();
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
        QVERIFY(status()->text().contains(u("不可用")));
        QVERIFY(worksheet().empty());
    }

    void corruptBank_isReportedOnceAndLeftUntouched() {
        // The window is closed first so it holds no bank. The bank file is then replaced with
        // bytes that are not a bank, and a new window is built on it.
        m_window.reset();
        m_responder->clear();
        const QString path = m_dir->filePath(u("题库.EDB"));
        QFile::remove(path);
        static const char kGarbage[] = "this is not a question bank\x01\x02\x03 at all";
        // sizeof counts the closing NUL, so 1 is taken off to write only the visible characters
        // and the three control bytes.
        const QByteArray garbage(kGarbage, sizeof kGarbage - 1);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(garbage);
        }
        m_window = makeWindow();
        // The bank is opened when it is first needed, not at start.
        QVERIFY(m_responder->records().isEmpty());
        QVERIFY(!m_window->questionBank());
        // The first call to questionBank() gives null and a single error that names the file's
        // path.
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().kind, MessageKind::Error);
        QVERIFY(m_responder->last().text.contains(path));

        // Calculation exercises work; word problems say that the bank is unavailable.
        clickGenerate();
        QCOMPARE(countOf(worksheet(), "="), 40);
        button("wordProblemsRadio")->click();
        clickGenerate();
        QVERIFY(box()->toPlainText().contains(u("题库不可用")));
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
        // Word problems show 题库不可用 in the box but add no second message, so the broken bank is
        // reported once.
        QCOMPARE(m_responder->records().size(), 1);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The window never rewrites the broken file; it still holds exactly the bytes written
        // above.
        QCOMPARE(file.readAll(), garbage);
    }

    // The content column is empty for a file that is never written. The shown column is empty
    // where the box must keep the worksheet it had.
    void openFile_showsTheFileOrSaysWhyNot_data() {
        QTest::addColumn<QByteArray>("content"); // empty: no such file
        QTest::addColumn<QString>("shown");      // empty: the box keeps its worksheet
        QTest::newRow("UTF-8 text") << QByteArray("一年级 口算\n1+1=") << u("一年级 口算\n1+1=");
        QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fcharset134 x;}}"
                                           "\\f0 \\'d7\\'f7\\'d2\\'b5\\par}")
                             << u("作业");
        QTest::newRow("missing file") << QByteArray() << QString();
    }

    // A worksheet is made first, so the missing-file row can check that the box keeps it. Opening
    // a file changes only what the box shows, never the worksheet.
    void openFile_showsTheFileOrSaysWhyNot() {
        QFETCH(QByteArray, content);
        QFETCH(QString, shown);
        clickGenerate();
        const QString before = box()->toPlainText();
        const std::string sheet = worksheet();
        const QString path = m_dir->filePath(u("打开的文件.txt"));
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        m_responder->clear();
        // The queued path answers the open dialog. The first record is that request, and its text
        // is the folder the dialog starts in.
        m_responder->queueFileAnswer(path);
        m_window->findChild<QAction*>(u("openAction"))->trigger();
        QCOMPARE(m_responder->records().first().kind, MessageKind::OpenFile);
        QCOMPARE(m_responder->records().first().text, m_dir->path()); // starts in the program's folder
        if (shown.isEmpty()) {
            // A missing file adds a second record, an error that names the path.
            QCOMPARE(m_responder->records().size(), 2);
            QCOMPARE(m_responder->last().kind, MessageKind::Error);
            QVERIFY(m_responder->last().text.contains(path));
            QCOMPARE(box()->toPlainText(), before);
        } else {
            QCOMPARE(m_responder->records().size(), 1);
            QCOMPARE(box()->toPlainText().trimmed(), shown);
        }
        QCOMPARE(worksheet(), sheet);
    }

    // Cut empties the box and puts only plain text on the clipboard, with no RTF control words.
    // The worksheet stays as it was, and paste brings the same text back.
    void cut_movesTheTextToTheClipboardAndEmptiesTheBox() {
        clickGenerate();
        const QString shown = box()->toPlainText();
        const std::string sheet = worksheet();
        QApplication::clipboard()->clear();
        m_window->findChild<QAction*>(u("cutAction"))->trigger();
        QVERIFY(box()->toPlainText().isEmpty());
        QCOMPARE(QApplication::clipboard()->text(), shown);
        QVERIFY(!QApplication::clipboard()->text().contains(u("\\rtf")));
        QCOMPARE(worksheet(), sheet);
        // and back in with "粘贴"
        m_window->findChild<QAction*>(u("pasteAction"))->trigger();
        QCOMPARE(box()->toPlainText(), shown);
    }

    void copyCommands_putTheBoxOnTheClipboard_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("toolbar 复制") << u("copyAllAction");
        QTest::newRow("menu 复制") << u("copyAction");
    }

    // The line is added to the box only, so finding it on the clipboard shows that both copy
    // commands copy what the box holds, as RTF, rather than the worksheet.
    void copyCommands_putTheBoxOnTheClipboard() {
        QFETCH(QString, action);
        clickGenerate();
        box()->append(u("老师加的一行"));
        QApplication::clipboard()->clear();
        m_window->findChild<QAction*>(action)->trigger();
        QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(u("text/rtf")));
        QVERIFY(QApplication::clipboard()->text().contains(u("老师加的一行")));
    }

    void closingTheWindow_duringARun_endsTheRun() {
        // Sums within 10 have 66 distinct exercises: a run for 100 goes on (until the stall rule)
        // long after its third exercise, however fast the machine.
        perform(u("choose exerciseCountList 100道"));
        perform(u("choose operandMaximumList 10"));
        perform(u("click resultRangeCheck"));
        perform(u("choose resultMaximumList 10"));
        QTimer closer;
        // As in the stop test, the zero-interval timer runs inside the generation's event
        // processing. It closes the window once three exercises exist, and the run must end with
        // fewer than 100.
        connect(&closer, &QTimer::timeout, this, [&] {
            if (countOf(worksheet(), "=") >= 3)
                m_window->close();
        });
        closer.start(0);
        clickGenerate();
        closer.stop();
        QVERIFY(!m_window->isVisible());
        QVERIFY(!m_window->state().flags.generationRunning);
        QVERIFY(countOf(worksheet(), "=") < 100);
    }

    void generate_recordsAnItemForEveryExercise() {
        perform(u("choose formulaKindList 方程"));
        clickGenerate();
        const auto& items = m_window->state().items;
        QCOMPARE(static_cast<int>(items.size()), 40);
        std::size_t at = 0;
        for (const auto& item : items) {
            // Each search starts where the previous item was found, so the items must appear in
            // the worksheet in their own order.
            at = worksheet().find(item.text, at);
            QVERIFY2(at != std::string::npos, item.text.c_str());
            QVERIFY(!item.answer.empty());
        }
        // The box, grown exercise by exercise, ends with the worksheet rendered whole.
        OutputBox reference;
        // A second box given the whole worksheet at once must show the same text as the box that
        // grew item by item.
        reference.showRtf(pellumo::core::renderPlain(worksheet(), m_window->state().outputFont));
        QCOMPARE(box()->toPlainText(), reference.toPlainText());
        // The next run empties the items with the worksheet.
        button("additionCheck")->click();
        clickGenerate();
        QVERIFY(m_window->state().items.empty());
    }

    // The preset runs with the count already set to 100. The run ends by itself below 100, and the
    // same message appears in the status and as the only recorded message.
    void stallRule_presetWithTooFewExercises_endsByItselfAndSaysHowMany() {
        // Additions within ten admit fewer distinct exercises than the hundred asked for.
        QAction* tenAdd = presetAction(u("十以内加"));
        QVERIFY(tenAdd);
        perform(u("choose exerciseCountList 100道"));
        tenAdd->trigger();
        const int made = static_cast<int>(m_window->state().items.size());
        QVERIFY2(made > 0 && made < 100, qPrintable(QString::number(made)));
        QCOMPARE(countOf(worksheet(), "="), made);
        const QString message = u("这些设置下只能出%1道不同的题（要求100道）").arg(made);
        QCOMPARE(status()->text(), message);
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().text, message);
        QCOMPARE(button("generateButton")->text(), u("生成"));
    }

    void stallRule_impossibleResultRange_endsWithTheNoExerciseMessage() {
        perform(u("click resultRangeCheck"));
        // A result range from 10亿 to 10亿 allows no exercise, so the message names 得数 and nothing
        // is made.
        perform(u("choose resultMinimumList 10亿至"));
        perform(u("choose resultMaximumList 10亿"));
        clickGenerate();
        QVERIFY(worksheet().empty());
        QVERIFY2(status()->text().startsWith(u("这些设置出不了题目：")), qPrintable(status()->text()));
        QVERIFY(status()->text().contains(u("得数")));
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().text, status()->text());
        QCOMPARE(button("generateButton")->text(), u("生成"));
        QVERIFY(!m_window->state().flags.generationRunning);
    }

    void presets_appendToTheWorksheetWithoutARun() {
        QMenu* presets = presetsMenu();
        QVERIFY(presets);
        QAction* tenAdd = nullptr;
        for (QMenu* sub : presets->findChildren<QMenu*>())
            for (QAction* a : sub->actions())
                if (a->text() == u("十以内加"))
                    tenAdd = a;
        QVERIFY(tenAdd);
        perform(u("choose exerciseCountList 20道"));
        // A preset appends its exercises to the worksheet without starting a run: 20 exercises
        // after one trigger, 40 after the second.
        tenAdd->trigger();
        QCOMPARE(countOf(worksheet(), "="), 20);
        QVERIFY(!m_window->state().flags.generationRunning);
        tenAdd->trigger();
        QCOMPARE(countOf(worksheet(), "="), 40);
        QCOMPARE(status()->text(), u("出题完成，已复制到剪辑板"));
        QCOMPARE(button("generateButton")->text(), u("生成"));
    }

    void menusAndToolbar_haveTheirEntriesInOrder() {
        QCOMPARE(actionTexts(m_window->menuBar()->actions(), false),
                 (QStringList{u("操作"), u("工具"), u("帮助")}));
        auto* operations = m_window->findChild<QMenu*>(u("operationsMenu"));
        QCOMPARE(actionTexts(operations->actions(), false),
                 (QStringList{u("复制"), u("保存为"), u("-"), u("打开试卷…"), u("保存试卷…"), u("-"),
                              u("打印"), u("生成多份..."), u("-"), u("显示答案"), u("按编号重出"), u("-"),
                              u("编辑题库"), u("常用"), u("退出")}));
        QCOMPARE(actionTexts(m_window->findChild<QMenu*>(u("toolsMenu"))->actions(), false),
                 (QStringList{u("高手训练场"), u("错题本"), u("批改"), u("题库批量操作"), u("-"),
                              u("恢复默认设置")}));
        QCOMPARE(actionTexts(m_window->findChild<QMenu*>(u("helpMenu"))->actions(), false),
                 (QStringList{u("帮助(&H)"), u("详细使用帮助"), u("-"), u("软件更新"), u("-"), u("资助")}));
        QCOMPARE(m_window->findChild<QAction*>(u("saveAsAction"))->shortcut(), QKeySequence(u("Ctrl+S")));
        QCOMPARE(m_window->findChild<QAction*>(u("printAction"))->shortcut(), QKeySequence(u("Ctrl+P")));
        QCOMPARE(m_window->findChild<QAction*>(u("helpAction"))->shortcut(), QKeySequence(u("F1")));

        // "常用" makes its entries as it first opens, once: opened again, it holds the same.
        QMenu* presets = presetsMenu();
        const QStringList presetEntries{
            u("十以内"), u("二十内"), u("百内"), u("表内除法"), u("百以内四则混合运算"), u("按年级")};
        QCOMPARE(actionTexts(presets->actions(), false), presetEntries);
        // The number of submenus must stay the same when the menu opens again, so the second
        // opening adds no new submenus.
        const qsizetype submenus = presets->findChildren<QMenu*>().size();
        QCOMPARE(actionTexts(presetsMenu()->actions(), false), presetEntries);
        QCOMPARE(presets->findChildren<QMenu*>().size(), submenus);

        auto* toolbar = m_window->findChild<QToolBar*>(u("mainToolBar"));
        QCOMPARE(
            actionTexts(buttonActions(toolbar->actions()), true),
            (QStringList{u("编辑题库"), u("打开"), u("保存"), u("-"), u("打印"), u("剪切"), u("复制"),
                         u("粘贴"), u("-"), u("帮助"), u("-"), u("添加QQ联系开发人员"), u("资助本软件")}));
        // Every toolbar button that is not a separator has an icon.
        for (QAction* a : buttonActions(toolbar->actions()))
            QVERIFY(a->isSeparator() || !a->icon().isNull());
    }

    void rightClickInTheBox_opensTheOperationsMenu() {
        auto* operations = m_window->findChild<QMenu*>(u("operationsMenu"));
        // The event is sent straight to the viewport at a point inside it. QTRY waits for the
        // popup to become visible, and hiding it afterwards keeps an open menu out of the next
        // test.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                box()->viewport()->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(box()->viewport(), &event);
        QTRY_VERIFY(operations->isVisible());
        operations->hide();
    }

    // Each row gives the size after choosing the size list entry, and then the size after choosing
    // another font, following the window's tables. 28 and 72 keep their size under the new font.
    void sizeAndFontLists_setTheOutputFontByTheirTables_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("bySizeList");
        QTest::addColumn<int>("thenByFontList");
        QTest::newRow("一号") << u("一号") << 20 << 26;
        QTest::newRow("四号") << u("四号") << 14 << 14;
        QTest::newRow("小号") << u("小号") << 11 << 8;
        QTest::newRow("28 keeps its size") << u("28") << 28 << 28;
        QTest::newRow("72 keeps its size") << u("72") << 72 << 72;
    }

    void sizeAndFontLists_setTheOutputFontByTheirTables() {
        QFETCH(QString, size);
        QFETCH(int, bySizeList);
        QFETCH(int, thenByFontList);
        QCOMPARE(m_window->state().outputFont.name, std::string("宋体"));
        QCOMPARE(m_window->state().outputFont.size, 14);
        clickGenerate();
        QVERIFY(chooseEntry(list("sizeList"), size));
        QCOMPARE(m_window->state().outputFont.size, bySizeList);
        QCOMPARE(box()->defaultPointSize(), bySizeList);
        // The worksheet is shown again in the new size.
        QVERIFY(box()->toRtf().contains("\\fs" + QByteArray::number(2 * bySizeList)));
        QCOMPARE(countOf(box()->toPlainText().toStdString(), "="), 40);

        QComboBox* fonts = list("fontList");
        QVERIFY(fonts->count() > 1);
        // The other font is index 1 unless the current font already is index 0's neighbour; that
        // is, 1 when the current index is 0 and 0 otherwise. Choosing 宋体 again restores the name.
        const int other = fonts->currentIndex() == 0 ? 1 : 0;
        QVERIFY(chooseEntry(fonts, other));
        QCOMPARE(m_window->state().outputFont.name, fonts->itemText(other).toStdString());
        QCOMPARE(m_window->state().outputFont.size, thenByFontList);
        QVERIFY(chooseEntry(fonts, u("宋体")));
        QCOMPARE(m_window->state().outputFont.name, std::string("宋体"));
    }

    // How far a widget's right edge is from the window's.
    int rightGap(QWidget* w) {
        // The mapped point (width, 0) lies one pixel past the right edge, so the result counts the
        // pixels between that edge and the window's.
        return m_window->width() - w->mapTo(m_window.get(), QPoint(w->width(), 0)).x();
    }

    void resizing_movesTheBoxEdgesAndTheTopRightControls() {
        QWidget* label = status();
        QWidget* autoCopy = widget(u("autoCopyCheck"));
        const QSize boxBefore = box()->size();
        const int labelGap = rightGap(label);
        const int checkGap = rightGap(autoCopy);
        // Both sit at the top right: the status on the toolbar's row, "自动复制" on the menu's.
        QVERIFY2(labelGap < 20 && checkGap < 20,
                 qPrintable(QStringLiteral("%1 %2").arg(labelGap).arg(checkGap)));
        QVERIFY(label->mapTo(m_window.get(), QPoint(0, 0)).y() >= m_window->menuBar()->height());
        QVERIFY(autoCopy->mapTo(m_window.get(), QPoint(0, 0)).y() < m_window->menuBar()->height());
        m_window->resize(1130, 800);
        // Growing the window by 100 by 100 grows the box by the same amount, while its position
        // and the right gaps of the status and the check stay fixed.
        QTRY_COMPARE(box()->size(), boxBefore + QSize(100, 100));
        QCOMPARE(rightGap(label), labelGap);
        QCOMPARE(rightGap(autoCopy), checkGap);
        QCOMPARE(box()->pos(), QPoint(2, 216));

        // The training ground's window sits centred above the bottom edge.
        QWidget training(m_window.get());
        m_window->setTrainingWindow(&training);
        m_window->resize(1230, 900);
        // For a 1230 by 900 window: x = (1230 - 500) / 2 = 365, y = 900 - 250 = 650, and the
        // training window is 500 wide and 170 high.
        QTRY_COMPARE(training.geometry(), QRect((1230 - 500) / 2, 900 - 250, 500, 170));
    }

    // Every control of the window: the panel's, the font and size lists, the generate button, the
    // output box, the status text, the toolbar.
    QList<QWidget*> everyControl() {
        // A name with no widget adds null, which smallWindow_showsEveryControl catches with
        // QVERIFY(w).
        QList<QWidget*> controls;
        for (const pellumo::core::ControlInfo& info : pellumo::core::allControls())
            controls.append(
                widget(QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size()))));
        for (const char* name : {"fontList", "sizeList", "generateButton", "statusLabel", "mainToolBar"})
            controls.append(widget(u(name)));
        controls.append(box());
        return controls;
    }

    void smallWindow_showsEveryControl_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("panelScrolls");
        // At 1024 wide the panel still fits; at 800 and below it scrolls sideways.
        QTest::newRow("1030x700") << QSize(1030, 700) << false;
        QTest::newRow("1024x600") << QSize(1024, 600) << false;
        QTest::newRow("800x600") << QSize(800, 600) << true;
        QTest::newRow("minimum") << QSize(640, 480) << true;
    }

    void smallWindow_showsEveryControl() {
        QFETCH(QSize, size);
        QFETCH(bool, panelScrolls);
        // The longest status text of a run.
        const QString longStatus = u("出题完成，已复制到剪辑板");
        // The longest status is set before the resize, so the layout has to make room for it.
        m_window->findChild<QLabel*>(u("statusLabel"))->setText(longStatus);
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        // qWait(0) lets pending layout events run before any geometry is read.
        QTest::qWait(0);
        auto* scroll = m_window->findChild<QScrollArea*>(u("panelScrollArea"));
        QVERIFY(scroll);
        QCOMPARE(scroll->horizontalScrollBar()->isVisible(), panelScrolls);
        const QRect windowRect = m_window->rect();
        for (QWidget* w : everyControl()) {
            QVERIFY(w);
            const QString name = w->objectName();
            QVERIFY2(w->isVisibleTo(m_window.get()), qPrintable(name));
            // A group box wider than a narrow window is seen through its controls, checked here.
            if (qobject_cast<QGroupBox*>(w) && panelScrolls)
                continue;
            // A control of the panel may have to be scrolled to, but then it shows whole.
            if (scroll->widget()->isAncestorOf(w))
                scroll->ensureWidgetVisible(w, 0, 0);
            const QRect place(w->mapTo(m_window.get(), QPoint(0, 0)), w->size());
            QVERIFY2(windowRect.contains(place), qPrintable(name));
            if (scroll->widget()->isAncestorOf(w)) {
                const QRect view(scroll->viewport()->mapTo(m_window.get(), QPoint(0, 0)),
                                 scroll->viewport()->size());
                QVERIFY2(view.contains(place), qPrintable(name));
            }
        }
        // The status text is never cut, and the box keeps room for a few lines.
        QVERIFY(status()->contentsRect().width() >= status()->fontMetrics().horizontalAdvance(longStatus));
        // Five lines of the box's font must fit in its height.
        QVERIFY(box()->height() >= 5 * box()->fontMetrics().height());
    }

    void window_cannotShrinkBelowItsMinimum() {
        m_window->resize(300, 200);
        // A resize below the minimum ends at 640 by 480.
        QTRY_COMPARE(m_window->size(), QSize(640, 480));
    }

    void laterWindows_seeTheKindAndTheWorksheet() {
        // The window is used here through its state interface, the one later windows use, and the
        // tests check that it reads the same worksheet and font as the window itself.
        pellumo::gui::MainWindowState& state = *m_window;
        perform(u("choose formulaKindList 竖式"));
        QCOMPARE(state.currentFormulaKind(), 10);
        clickGenerate();
        QCOMPARE(&state.programState().worksheet, &m_window->state().worksheet);
        QVERIFY(!state.programState().worksheet.isEmpty());
        QCOMPARE(state.programFolder(), m_dir->path());
        // Choosing a size through the state moves the size list and the output font together.
        state.chooseSizeIndex(12); // "48", as the training ground does
        QCOMPARE(list("sizeList")->currentText(), u("48"));
        QCOMPARE(state.programState().outputFont.size, 48);
    }
    // At 1024 pixels no exercise is broken over two lines: rows wider than the box make it scroll
    // sideways, and its answer key does the same; the help, which is text, wraps again.
    void exercises_stayOnOneLineAt1024Pixels_data() {
        QTest::addColumn<QStringList>("steps");
        // Six exercises per row with four characters between them make rows wider than the box in
        // each case.
        const QStringList wide{u("choose perRowList 6个"), u("choose spacingList 4字符间隔")};
        QTest::newRow("四则混合") << QStringList{u("choose stepCountList 3步运算"),
                                                 u("choose operandMaximumList 1000"),
                                                 u("click subtractionCheck"),
                                                 u("click multiplicationCheck"),
                                                 u("click divisionCheck"),
                                                 u("click parenthesesCheck")} +
                                         wide;
        QTest::newRow("方程") << QStringList{u("choose formulaKindList 方程"),
                                             u("choose stepCountList 2步运算"),
                                             u("choose operandMaximumList 100")} +
                                     wide;
        QTest::newRow("算式填空") << QStringList{u("choose formulaKindList 算式填空"),
                                                 u("choose stepCountList 2步运算"),
                                                 u("click multiplicationCheck")} +
                                         wide;
        QTest::newRow("比大小") << QStringList{u("choose formulaKindList 比大小"),
                                               u("choose stepCountList 2步运算"),
                                               u("choose difficultyList 高级难度")} +
                                       wide;
        QTest::newRow("简便运算-四则") << QStringList{u("choose formulaKindList 简便运算-四则")} + wide;
        QTest::newRow("小数") << QStringList{u("choose numberTypeList 小数"),
                                             u("choose stepCountList 2步运算"),
                                             u("click multiplicationCheck")} +
                                     wide;
    }

    void exercises_stayOnOneLineAt1024Pixels() {
        QFETCH(QStringList, steps);
        m_window->resize(1024, 600);
        for (const QString& step : steps)
            perform(step);
        clickGenerate();
        // The run has ended by the time clickGenerate returns; QTRY only guards against a late
        // flag.
        QTRY_VERIFY(!m_window->state().flags.generationRunning);
        QVERIFY(!m_window->state().items.empty());
        const auto verifyWholeExercises = [this](const char* what) {
            QTextDocument* document = box()->document();
            // adjustSize lays the document out again, so idealWidth reflects the current rows.
            document->adjustSize();
            // Every case is chosen so that its rows are wider than the box: else it tests nothing.
            QVERIFY2(document->idealWidth() > box()->viewport()->width(), what);
            QVERIFY2(box()->horizontalScrollBar()->maximum() > 0, what);
            const QString plain = document->toPlainText();
            qsizetype from = 0;
            for (const pellumo::core::SheetItem& item : m_window->state().items) {
                const QString text = QString::fromStdString(item.text);
                const qsizetype at = plain.indexOf(text, from);
                QVERIFY2(at >= 0, qPrintable(text));
                // from moves past each item found, so items with the same text match successive
                // places in order.
                from = at + text.size();
                const QTextBlock block = document->findBlock(int(at));
                QVERIFY(block.layout());
                // The line numbers of an item's first and last character within its block must be
                // equal. Together with the block check, this means the item lies on one line.
                const int firstLine =
                    block.layout()->lineForTextPosition(int(at - block.position())).lineNumber();
                const int lastLine =
                    block.layout()->lineForTextPosition(int(from - 1 - block.position())).lineNumber();
                QVERIFY2(document->findBlock(int(from - 1)) == block && firstLine == lastLine,
                         qPrintable(u("%1: %2").arg(QString::fromUtf8(what), text)));
            }
        };
        verifyWholeExercises("sheet");
        // The answer key is checked the same way, and the box keeps its lines whole.
        m_window->findChild<QAction*>(u("showKeyAction"))->trigger();
        QVERIFY(
            box()->toPlainText().contains(QString::fromStdString(m_window->state().items.front().answer)));
        QCOMPARE(box()->lines(), OutputBox::Lines::KeptWhole);

        // The help is text: it wraps at the box's width again.
        m_window->findChild<QAction*>(u("helpAction"))->trigger();
        QCOMPARE(box()->lines(), OutputBox::Lines::Wrapped);
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
