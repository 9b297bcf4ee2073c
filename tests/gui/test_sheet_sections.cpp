// A sheet of sections in the main window: "加入试卷" adds the panel's settings, the list beside
// the output box reorders, edits, removes and re-takes sections, "生成" makes the whole sheet and
// "显示答案" its key under the same headings; sheet files are saved and opened again, and a bad
// sheet file is refused with its reason while nothing changes. The page composer lays each
// section out under its heading, and the key follows in the same order.

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "core/sheet/AnswerKey.h"
#include "gui/app/MainWindow.h"
#include "gui/app/SheetSectionsBox.h"
#include "gui/common/MessageService.h"
#include "gui/richtext/OutputBox.h"
#include "pages/PdfWriter.h"
#include "pages/SheetComposer.h"
#include "pages/WorksheetPages.h"
#include "platform/ProgramLocation.h"
#include "platform/SheetPlanFile.h"

using namespace pellumo;
using core::Control;
using gui::MessageKind;
using gui::MessageTestResponder;

namespace {

// Decodes a UTF-8 literal, so the Chinese object names, headings and message texts below compare
// equal to what the widgets hold.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Gathers the list's rows in display order, so a whole list can be checked with one QCOMPARE; an
// empty list gives an empty QStringList.
QStringList listTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Each text found after the one before it.
bool inOrder(const QString& text, const QStringList& parts, int from = 0) {
    // Each part is searched from just past the end of the previous match, so parts must appear in
    // this order and may not overlap. An empty part list is trivially in order. Passing from lets
    // a caller start the search after the key title, so the headings are checked a second time
    // within the key alone.
    for (const QString& part : parts) {
        from = static_cast<int>(text.indexOf(part, from));
        if (from < 0)
            return false;
        from += static_cast<int>(part.size());
    }
    return true;
}

} // namespace

// Each test function gets a fresh main window from init() and loses it in cleanup(). m_program is
// created once with the test object, so every window of every test shares that program folder.
class TestSheetSections : public QObject {
    Q_OBJECT

private:
    // The program folder for every window; files the tests write here (the saved sheet and the bad
    // sheet) stay until the test object is destroyed.
    QTemporaryDir m_program;
    std::unique_ptr<gui::MainWindow> m_window;

    gui::SheetSectionsBox* box() { return m_window->sectionsBox(); }
    QListWidget* list() { return m_window->findChild<QListWidget*>(u("sectionList")); }
    QPushButton* button(const char* name) { return m_window->findChild<QPushButton*>(u(name)); }
    QAction* action(const char* name) { return m_window->findChild<QAction*>(u(name)); }
    core::PanelModel& panel() { return m_window->panelModel(); }
    // Every window is built with the same program folder and starter bank, so a sheet saved by the
    // fixture window can be opened by a second window. show() is needed because the undo test
    // later activates the window and sends keys to the list.
    std::unique_ptr<gui::MainWindow> newWindow() {
        auto window = std::make_unique<gui::MainWindow>(gui::MainWindow::Options{
            m_program.path(), QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/starter_bank.txt")});
        window->show();
        return window;
    }

    // 口算 (12 additions within 20), then 比大小 (6 comparisons within 100), through the panel.
    void addTwoSections() {
        // Select takes a choice index, not a value. Each click of addSectionButton copies the
        // panel's current settings into a new section, so changing the panel afterwards does not
        // alter sections already added.
        QVERIFY(panel().select(Control::OperandMaximum, 2));
        button("addSectionButton")->click();
        QVERIFY(panel().select(Control::FormulaKind, core::FormulaKind::Comparison));
        QVERIFY(panel().select(Control::OperandMaximum, 3));
        QVERIFY(panel().select(Control::PerRow, 1));
        button("addSectionButton")->click();
        // The count spin edits the section chosen in the list, so the row is picked before each
        // setValue: 12 for the first section and 6 for the second, which makes the 18 items
        // checked in the generate test.
        list()->setCurrentRow(0);
        m_window->findChild<QSpinBox*>(u("sectionCountSpin"))->setValue(12);
        list()->setCurrentRow(1);
        m_window->findChild<QSpinBox*>(u("sectionCountSpin"))->setValue(6);
    }

private Q_SLOTS:
    void init() { m_window = newWindow(); }
    void cleanup() { m_window.reset(); }

    void sectionsAreAddedReorderedEditedAndRemoved_onTheList() {
        MessageTestResponder messages;
        QVERIFY(box()->isEmpty());
        button("addSectionButton")->click();
        QVERIFY(panel().select(Control::FormulaKind, core::FormulaKind::Comparison));
        button("addSectionButton")->click();
        QVERIFY(panel().select(Control::FormulaKind, core::FormulaKind::VerticalForm));
        button("addSectionButton")->click();
        // Sections take the default count of 40 and are numbered 一、二、三 by position. The newly
        // added section becomes current, hence row 2 is chosen and "down" is disabled at the last
        // row.
        QCOMPARE(listTexts(list()), (QStringList{u("一、口算（共40题）"), u("二、比大小（共40题）"),
                                                 u("三、竖式计算（共40题）")}));
        QCOMPARE(list()->currentRow(), 2);
        QVERIFY(!button("sectionDownButton")->isEnabled());

        // The vertical forms up to the second place: renumbered, still chosen.
        button("sectionUpButton")->click();
        QCOMPARE(listTexts(list()), (QStringList{u("一、口算（共40题）"), u("二、竖式计算（共40题）"),
                                                 u("三、比大小（共40题）")}));
        QCOMPARE(list()->currentRow(), 1);
        QCOMPARE(box()->plan().sections[1].settings.formulaKind, int(core::FormulaKind::VerticalForm));

        // Its count and its heading's words.
        m_window->findChild<QSpinBox*>(u("sectionCountSpin"))->setValue(6);
        auto* heading = m_window->findChild<QLineEdit*>(u("sectionHeadingEdit"));
        // Typed through the input method, as Chinese is typed.
        heading->setFocus();
        heading->selectAll();
        QInputMethodEvent typed;
        typed.setCommitString(u("笔算"));
        QCoreApplication::sendEvent(heading, &typed);
        QCOMPARE(list()->item(1)->text(), u("二、笔算（共6题）"));
        QCOMPARE(box()->plan().sections[1].count(), 6);

        // The first section down, then removed: the others move up and are numbered again.
        list()->setCurrentRow(0);
        QVERIFY(!button("sectionUpButton")->isEnabled());
        button("sectionDownButton")->click();
        QCOMPARE(listTexts(list()),
                 (QStringList{u("一、笔算（共6题）"), u("二、口算（共40题）"), u("三、比大小（共40题）")}));
        button("sectionRemoveButton")->click();
        QCOMPARE(listTexts(list()), (QStringList{u("一、笔算（共6题）"), u("二、比大小（共40题）")}));
        QCOMPARE(box()->plan().sections.size(), std::size_t{2});
        button("sectionRemoveButton")->click();
        button("sectionRemoveButton")->click();
        QVERIFY(box()->isEmpty());
        QVERIFY(!button("sectionRemoveButton")->isEnabled());
        QVERIFY(messages.isEmpty());

        // Removals are taken back, the latest first, each into its place with its own count and
        // words: "撤销", or Ctrl+Z in the list.
        const QStringList whole{u("一、笔算（共6题）"), u("二、口算（共40题）"), u("三、比大小（共40题）")};
        // Trace: the removals went 口算, then 比大小, then 笔算. Undo restores 笔算 first, Ctrl+Z then
        // restores 比大小 at row 1, and the button restores 口算 at row 1, shifting 比大小 down. The last
        // restored row stays chosen (row 1).
        QVERIFY(button("sectionUndoButton")->isEnabled());
        button("sectionUndoButton")->click();
        QCOMPARE(listTexts(list()), (QStringList{u("一、笔算（共6题）")}));
        // The Ctrl+Z shortcut only reaches the list when the window is active and the list has
        // focus; qWaitForWindowActive fails the test if activation never happens.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(listTexts(list()), (QStringList{u("一、笔算（共6题）"), u("二、比大小（共40题）")}));
        button("sectionUndoButton")->click();
        QCOMPARE(listTexts(list()), whole);
        QCOMPARE(list()->currentRow(), 1);
        QCOMPARE(box()->plan().sections[0].settings.formulaKind, int(core::FormulaKind::VerticalForm));
        // With every removal taken back, the undo button is disabled and another Ctrl+Z leaves the
        // list unchanged.
        QVERIFY(!button("sectionUndoButton")->isEnabled());
        QTest::keyClick(list(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(listTexts(list()), whole);
    }

    // Unchecking addition on the default panel leaves settings that the add command refuses. The
    // refusal is reported through the message service, and the box stays empty.
    void refusedSettings_areNotAdded() {
        MessageTestResponder messages;
        QVERIFY(panel().setCheckedByUser(Control::AdditionCheck, false));
        button("addSectionButton")->click();
        QVERIFY(box()->isEmpty());
        QCOMPARE(messages.last().text, u("我不知道干什么"));
    }

    void generateWithSections_makesTheWholeSheet_andShowKeyFollowsTheSameHeadings() {
        MessageTestResponder messages;
        addTwoSections();
        // The panel now shows other settings; the sections keep their own.
        QVERIFY(panel().select(Control::FormulaKind, core::FormulaKind::Plain));
        button("generateButton")->click();
        const core::ProgramState& state = m_window->programState();
        QCOMPARE(state.items.size(), std::size_t{18});
        QCOMPARE(state.sections.size(), std::size_t{2});
        // The second section starts where the first one ends: its count is 12, and 12 + 6 = 18
        // items in all.
        QCOMPARE(state.sections[1].first, std::size_t{12});
        for (std::size_t i = 12; i < 18; ++i)
            QCOMPARE(state.items[i].formulaKind, int(core::FormulaKind::Comparison));
        const QString sheet = m_window->outputBox()->toPlainText();
        QVERIFY2(inOrder(sheet, {u("一、口算（共12题）"), u("二、比大小（共6题）")}), qPrintable(sheet));
        QCOMPARE(m_window->sheetRecord().sections, state.sections);

        // In the key, each heading is followed by the keyText of its items in item order. inOrder
        // checks the sequence, not that the entries are adjacent. Toggling the entry a second time
        // must bring back the exercise text exactly.
        action("showKeyAction")->trigger();
        const QString key = m_window->outputBox()->toPlainText();
        QStringList expected{u("一、口算（共12题）")};
        for (std::size_t i = 0; i < 12; ++i)
            expected << QString::fromStdString(core::keyText(state.items[i]));
        expected << u("二、比大小（共6题）");
        for (std::size_t i = 12; i < 18; ++i)
            expected << QString::fromStdString(core::keyText(state.items[i]));
        QVERIFY2(inOrder(key, expected), qPrintable(key));
        action("showKeyAction")->trigger();
        QCOMPARE(m_window->outputBox()->toPlainText(), sheet);
        QVERIFY(messages.isEmpty());
    }

    // With no sections, generate uses the panel: the default 40 items, no spans, and no 一、-style
    // heading in the output.
    void withoutSections_generateMakesTheSheetOfThePanel() {
        button("generateButton")->click();
        const core::ProgramState& state = m_window->programState();
        QCOMPARE(state.items.size(), std::size_t{40});
        QVERIFY(state.sections.empty());
        QVERIFY(!m_window->outputBox()->toPlainText().contains(u("一、")));
    }

    // The added section keeps a snapshot of the settings. The panel is then moved to word problems
    // and another grade, and loading row 0 must put back settings equal to that snapshot.
    void loadSettings_putsTheSectionBackOnThePanel() {
        QVERIFY(panel().select(Control::FormulaKind, core::FormulaKind::VerticalForm));
        QVERIFY(panel().select(Control::OperandMinimum, 2));
        QVERIFY(panel().select(Control::OperandMaximum, 3));
        QVERIFY(panel().setCheckedByUser(Control::SubtractionCheck, true));
        button("addSectionButton")->click();
        const core::GenerationSettings added = box()->plan().sections.front().settings;

        QVERIFY(panel().click(Control::WordProblemsRadio));
        QVERIFY(panel().select(Control::Grade, 3));
        list()->setCurrentRow(0);
        button("sectionLoadButton")->click();
        QVERIFY(panel().settings() == added);
    }

    // A fixed sheet saved before the even draws keeps giving its exercises: its sections draw the
    // legacy way and it is written back as it was; every other file draws evenly.
    void fixedSheetFileOfTheFirstVersion_keepsItsDraws() {
        // The writer emits version 2, and a version 2 file reads back with the fair draw.
        // Rewritten as version 1 with a seed present, the file reads with the legacy draw and is
        // written back as version 1.
        addTwoSections();
        core::SheetPlan plan = box()->plan();
        plan.seed = 77;
        QByteArray bytes = gui::sheetPlanBytes(plan);
        QVERIFY(bytes.contains("\"version\": 2"));
        const gui::SheetPlanRead fresh = gui::readSheetPlan(bytes);
        QVERIFY2(fresh.plan, qPrintable(fresh.error));
        for (const core::SheetSection& section : fresh.plan->sections)
            QVERIFY(section.settings.drawRule == core::DrawRule::Fair);

        bytes.replace("\"version\": 2", "\"version\": 1");
        const gui::SheetPlanRead old = gui::readSheetPlan(bytes);
        QVERIFY2(old.plan, qPrintable(old.error));
        for (const core::SheetSection& section : old.plan->sections)
            QVERIFY(section.settings.drawRule == core::DrawRule::Legacy);
        QVERIFY(gui::sheetPlanBytes(*old.plan).contains("\"version\": 1"));

        // Without a seed, even a version 1 file reads with the fair draw, so the legacy rule
        // depends on both the version and the seed.
        plan.seed.reset();
        bytes = gui::sheetPlanBytes(plan);
        bytes.replace("\"version\": 2", "\"version\": 1");
        const gui::SheetPlanRead unfixed = gui::readSheetPlan(bytes);
        QVERIFY2(unfixed.plan, qPrintable(unfixed.error));
        for (const core::SheetSection& section : unfixed.plan->sections)
            QVERIFY(section.settings.drawRule == core::DrawRule::Fair);
    }

    // The spin's count of 3 applies to the word-problem section, which is current after being
    // added. Checking 固定题目 before generate keeps the seed in the plan, so the saved file
    // reproduces the same worksheet text.
    void sheetFile_savedAndOpenedAgain_makesTheSameExercisesWhenFixed() {
        MessageTestResponder messages;
        addTwoSections();
        // A word-problem section too.
        QVERIFY(panel().click(Control::WordProblemsRadio));
        QVERIFY(panel().select(Control::Grade, 1));
        button("addSectionButton")->click();
        m_window->findChild<QSpinBox*>(u("sectionCountSpin"))->setValue(3);
        m_window->findChild<QCheckBox*>(u("fixedExercisesCheck"))->setChecked(true);
        m_window->generate();
        const std::string made = m_window->programState().worksheet.text();
        QCOMPARE(m_window->programState().sections.size(), std::size_t{3});
        QCOMPARE(m_window->programState().sections[2].count, std::size_t{3});

        const QString path = m_program.filePath(u("三部分"));
        messages.queueFileAnswer(path);
        action("saveSheetAction")->trigger();
        // The chosen path has no extension; the save adds ".pellumo", and that full name is what
        // the second window opens.
        QCOMPARE(messages.last().kind, MessageKind::SaveFile);
        const QString saved = path + u(".pellumo");
        QVERIFY(QFile::exists(saved));

        std::unique_ptr<gui::MainWindow> other = newWindow();
        messages.queueFileAnswer(saved);
        other->findChild<QAction*>(u("openSheetAction"))->trigger();
        QCOMPARE(messages.last().kind, MessageKind::OpenFile);
        QVERIFY(other->sectionsBox()->plan() == box()->plan());
        QVERIFY(other->sectionsBox()->plan().seed.has_value());
        QVERIFY(other->findChild<QCheckBox*>(u("fixedExercisesCheck"))->isChecked());
        other->generate();
        QCOMPARE(other->programState().worksheet.text(), made);

        // Without "固定题目" the file keeps no seed, and every 生成 draws anew.
        m_window->findChild<QCheckBox*>(u("fixedExercisesCheck"))->setChecked(false);
        messages.queueFileAnswer(saved);
        action("saveSheetAction")->trigger();
        const gui::SheetPlanRead read = gui::openSheetPlanFile(saved);
        QVERIFY2(read.plan, qPrintable(read.error));
        QVERIFY(!read.plan->seed);
        QCOMPARE(read.plan->sections, box()->plan().sections);
    }

    // Each row replaces one piece of a freshly written good file; an empty "to" deletes the piece.
    // reason is a substring expected in the error message.
    void badSheetFile_isRefusedWithItsReason_andNothingChanges_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::addColumn<QString>("reason");
        // Each row changes one piece of a good file.
        QTest::newRow("broken JSON") << QByteArray("\"sections\": [") << QByteArray("\"sections\": [[")
                                     << u("不是完整的JSON");
        QTest::newRow("another kind of file")
            << QByteArray("pellumo-sheet") << QByteArray("notes") << u("不是试卷文件");
        QTest::newRow("unknown kind") << QByteArray("\"kind\": \"比大小\"")
                                      << QByteArray("\"kind\": \"猜谜\"") << u("第2部分的“kind”不认识：猜谜");
        QTest::newRow("missing count")
            << QByteArray("\"count\": 6,") << QByteArray() << u("第2部分缺少“count”");
        QTest::newRow("missing setting")
            << QByteArray("\"steps\": 1,") << QByteArray() << u("第1部分的设置缺少“steps”");
        QTest::newRow("unknown setting") << QByteArray("\"steps\": 1,") << QByteArray("\"stepz\": 1,")
                                         << u("第1部分的设置有不认识的项“stepz”");
        QTest::newRow("count too small") << QByteArray("\"count\": 6") << QByteArray("\"count\": 0")
                                         << u("第2部分的“count”应在1到200之间（现在是0）");
        QTest::newRow("count not whole") << QByteArray("\"count\": 6") << QByteArray("\"count\": 6.5")
                                         << u("第2部分的“count”应是一个整数");
        QTest::newRow("steps out of range") << QByteArray("\"steps\": 1,") << QByteArray("\"steps\": 11,")
                                            << u("第1部分的“steps”应在1到10之间（现在是11）");
        QTest::newRow("flag not a flag") << QByteArray("\"addition\": true") << QByteArray("\"addition\": 1")
                                         << u("第1部分的“addition”应是 true 或 false");
        QTest::newRow("precision for whole numbers")
            << QByteArray("\"precision\": -1") << QByteArray("\"precision\": 2")
            << u("第1部分的“precision”不适合数的类型“整数”");
        QTest::newRow("settings the generate command refuses")
            << QByteArray("\"operandMinimum\": 0") << QByteArray("\"operandMinimum\": 500")
            << u("第1部分的设置出不了题目：运算数据起止设置错误");
        QTest::newRow("empty heading")
            << QByteArray("\"heading\": \"口算\"") << QByteArray("\"heading\": \" \"")
            << u("第1部分的“heading”应是不空的文字");
        QTest::newRow("unknown field of the file")
            << QByteArray("\"sections\": [") << QByteArray("\"notes\": [], \"sections\": [")
            << u("文件有不认识的项“notes”");
        QTest::newRow("no sections") << QByteArray("\"sections\": [")
                                     << QByteArray("\"sections\": [], \"old\": [") << u("有不认识的项“old”");
        QTest::newRow("negative seed")
            << QByteArray("\"format\"") << QByteArray("\"seed\": -5, \"format\"") << u("“seed”应是0到");
        QTest::newRow("newer version")
            << QByteArray("\"version\": 2") << QByteArray("\"version\": 4") << u("来自更新的版本");
    }

    void badSheetFile_isRefusedWithItsReason_andNothingChanges() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QFETCH(QString, reason);
        MessageTestResponder messages;
        addTwoSections();
        const core::SheetPlan before = box()->plan();
        QByteArray bytes = gui::sheetPlanBytes(before);
        // The field of the second section when the text occurs in both.
        const qsizetype at = from == QByteArray("\"count\": 6") || from == QByteArray("\"count\": 6,") ||
                                     from.startsWith("\"kind\"")
                                 ? bytes.lastIndexOf(from)
                                 : bytes.indexOf(from);
        // Fails with the piece's text when the writer's output no longer contains it, so it is
        // clear which row no longer applies.
        QVERIFY2(at >= 0, from.constData());
        // Only the single occurrence at the chosen offset is changed; others that match stay as
        // written.
        bytes.replace(at, from.size(), to);
        const QString path = m_program.filePath(u("坏.pellumo"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();

        // The refusal must be an Error message naming both the reason and the file's path. The
        // plan compares equal to the one from before the open, and the list still has its two
        // rows.
        messages.queueFileAnswer(path);
        action("openSheetAction")->trigger();
        QCOMPARE(messages.last().kind, MessageKind::Error);
        QVERIFY2(messages.last().text.contains(reason), qPrintable(messages.last().text));
        QVERIFY(messages.last().text.contains(path));
        QVERIFY(box()->plan() == before);
        QCOMPARE(list()->count(), 2);
    }

    // The composer: each section under its heading in its own grid, the key pages after the
    // sheet in the same order with the same headings; word problems numbered within their section.
    void composedPdf_sectionsUnderTheirHeadings_keyInTheSameOrder() {
        QTemporaryDir folder;
        // The file is first read directly, so a read failure is reported apart from the window's
        // open command.
        QVERIFY(gui::openSheetPlanFile(QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/示例试卷.pellumo")).plan);
        QVERIFY(m_window->openSheetPath(QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/示例试卷.pellumo")));
        m_window->generate();
        const core::ProgramState& state = m_window->programState();
        QCOMPARE(state.sections.size(), std::size_t{4});
        core::SheetOptions options;
        options.title = "二年级数学练习";
        options.header = true;
        options.answers = core::AnswerMode::Pages;
        // A4 portrait with the default margins, 宋体 at 14 points, 4 a row, and the section spans of
        // the generated state, so the composer lays out each section under its heading.
        gui::SheetPageSetup setup{gui::a4PageLayout(gui::kDefaultMargins, QPageLayout::Portrait), u("宋体"),
                                  14, 4, state.sections};
        const gui::SheetComposer composer(state.items, options, setup);
        const QString pdf = folder.filePath(u("试卷.pdf"));
        QVERIFY(gui::writePdf(gui::toPath(pdf), composer).ok);
        QProcess process;
        // With "-", pdftotext writes the text to standard output. waitForFinished returns false if
        // the process cannot start or does not finish in its default wait, and that fails the
        // test.
        process.start(u("pdftotext"), {pdf, u("-")});
        QVERIFY(process.waitForFinished());
        // The text layer gives back the characters printed: "二", never the radical "⼆".
        const QString text = QString::fromUtf8(process.readAllStandardOutput());

        QStringList headings;
        for (const core::SectionSpan& span : state.sections)
            headings << QString::fromStdString(span.heading);
        QCOMPARE(headings, (QStringList{u("一、口算（共40题）"), u("二、竖式计算（共6题）"),
                                        u("三、比大小（共10题）"), u("四、解决问题（共3题）")}));
        // The key title splits the text: everything before it is the sheet, and the headings must
        // appear in order in both parts.
        const int key = static_cast<int>(text.indexOf(u("二年级数学练习（答案）")));
        QVERIFY2(key > 0, qPrintable(text));
        QVERIFY2(inOrder(text.left(key), headings), qPrintable(text));
        QVERIFY2(inOrder(text, headings, key), qPrintable(text.mid(key)));
        // The word problems are 1., 2., 3. of their section, under its heading, in both parts.
        const QString problems = text.mid(text.indexOf(headings.last()));
        QVERIFY(inOrder(problems, {u("1. "), u("2. "), u("3. ")}));
        QVERIFY(!text.left(key).contains(u("41. ")));
        // Each comparison has its sign in the key.
        const QString keyText = text.mid(key);
        // Section 2 holds the 10 comparisons; only the first four characters of each keyText are
        // looked for in the key part.
        for (std::size_t i = state.sections[2].first; i < state.sections[2].first + 10; ++i)
            QVERIFY(keyText.contains(QString::fromStdString(core::keyText(state.items[i])).left(4)));
    }
};

// QTEST_MAIN supplies main(), creating the application and running every private slot, with init()
// and cleanup() around each test function.
QTEST_MAIN(TestSheetSections)
#include "test_sheet_sections.moc"
