// The question-bank editor driven through its widgets, found by their control names, on a
// temporary bank file per test: the start state, saving templates (minimum length, normalisation,
// duplicates, capacity), loading for modification, the placeholder keys and buttons, deleting, the
// page change, the nouns page, and the main window's word-problem lists following every change.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include "core/wordproblems/BankText.h"
#include "core/wordproblems/EditorLogic.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/SqliteDatabase.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/wordproblems/QuestionBankEditor.h"
#include "support/WidgetDriver.h"

using pellumo::core::BankRecord;
using pellumo::core::EditorState;
using pellumo::core::QuestionBank;
using pellumo::gui::MessageKind;
using pellumo::gui::MessageTestResponder;
using pellumo::gui::QuestionBankEditor;
using namespace pellumo::test;

namespace {

// Turns the UTF-8 literals used throughout these tests, Chinese text included, into QString.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// makeTemplate's arguments are grade, semester, difficulty, operation, category, the six
// placeholder categories and the text, so this gives difficulty 0 (普通难度), operation 0 (加) and 人物
// as the first placeholder's category.
BankRecord problem(int grade, const char* text, int semester = 0, const char* category = "一共") {
    return BankRecord::makeTemplate(grade, semester, 0, 0, category, {"人物", "", "", "", "", ""}, text);
}

// Grade 7 is the page shown as 全年级; the second category is empty unless given.
BankRecord noun(int grade, const char* name, const char* unit, const char* category = "水果",
                const char* category2 = "") {
    return BankRecord::makeNoun(grade, name, unit, category, category2);
}

// Three distinct templates that the tests save, list and delete; kT3 uses two nouns and a unit
// placeholder, so it also serves as a third text in the grid.
const char* const kT1 = "<MC1>有<SZ1>个苹果,一共有多少个?";
const char* const kT2 = "<MC1>吃了<SZ1>个,还剩多少个?";
const char* const kT3 = "<MC1>和<MC2>一共有多少<DW1>?";

} // namespace

// Each test function, and each data row, gets a new temporary folder, message responder and editor
// state from init; the test itself opens the bank and, when it needs one, the editor.
class BankEditorTest : public QObject {
    Q_OBJECT

private:
    // Holds the bank file 题库.EDB; it is removed in cleanup after everything that uses it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Stands in for message boxes: it records every message (kind, title, text) and answers
    // questions from its queue, with No when nothing is queued.
    std::unique_ptr<MessageTestResponder> m_responder;
    std::unique_ptr<QuestionBank> m_bank;
    std::unique_ptr<EditorState> m_state;
    std::unique_ptr<QuestionBankEditor> m_editor;

    // Opens the bank file in the test's folder, creating it when missing, and adds the given
    // records in one addAll call in their given order, so records()[i] is the i-th record passed.
    void openBank(const std::vector<BankRecord>& records = {}) {
        auto opened = QuestionBank::open(m_dir->filePath(u("题库.EDB")).toStdString());
        QVERIFY2(opened.bank, opened.error.c_str());
        m_bank = std::move(opened.bank);
        if (!records.empty())
            QVERIFY(m_bank->addAll(records));
    }

    // The editor must be the active window before the test starts, because many checks ask which
    // widget has the focus.
    void openEditor(const std::vector<BankRecord>& records = {}) {
        openBank(records);
        m_editor = std::make_unique<QuestionBankEditor>(*m_bank, *m_state);
        m_editor->show();
        m_editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
    }

    // A missing objectName stops the whole run with qFatal, so a renamed control shows up at once
    // instead of as a null pointer in a later check.
    template <class T> T* control(const char* name) {
        T* found = findControl<T>(m_editor.get(), u(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    QTableWidget* grid() { return control<QTableWidget>("bankGrid"); }
    QLineEdit* templateBox() { return control<QLineEdit>("templateBox"); }
    QComboBox* list(const char* name) { return control<QComboBox>(name); }
    QTabWidget* tabs() { return control<QTabWidget>("pageTabs"); }

    // Rows as the window counts them: 1 is the first record.
    QString cell(int row, int column) {
        // Rows past the grid, and cells without an item, read as an empty string; this is how the
        // trailing empty row shows up.
        const QTableWidgetItem* item = grid()->item(row - 1, column);
        return item ? item->text() : QString();
    }
    // Walks every row including the empty one after the records, so a listing of records 1 and 2
    // reads as "1", "2", "".
    QStringList column(int c) {
        QStringList texts;
        for (int r = 1; r <= grid()->rowCount(); ++r)
            texts.append(cell(r, c));
        return texts;
    }
    int cursorRow() { return grid()->currentRow() + 1; }
    void putCursor(int row) { grid()->setCurrentCell(row - 1, 0); }
    // The single click before the double click lands at the centre of the row's column 5, in
    // viewport coordinates as visualRect gives them.
    void doubleClickRow(int row) {
        putCursor(row);
        const QRect rect = grid()->visualRect(grid()->model()->index(row - 1, 5));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    // Deleting asks once; the test answers Yes, and the question leaves no record behind.
    void pressDelete() {
        // The answer is queued before the key press because the editor asks its question while
        // handling Delete.
        m_responder->queueQuestionAnswer(true);
        QTest::keyClick(grid(), Qt::Key_Delete);
        // Without this, the recorded question would make the later m_responder->isEmpty() checks
        // fail.
        m_responder->clear();
    }
    // Separators have empty text and never match; qFatal does not return, so nothing follows the
    // loop.
    QAction* menuAction(const char* text) {
        for (QAction* a : control<QMenu>("gridMenu")->actions()) {
            if (a->text() == u(text))
                return a;
        }
        qFatal("no menu entry %s", text);
    }
    // setText puts the caret at the end, and the focus is set because later checks expect the
    // template box to hold it.
    void typeTemplate(const QString& text) {
        templateBox()->setText(text);
        templateBox()->setFocus();
    }
    void saveTemplate() { control<QPushButton>("saveProblemButton")->click(); }
    // Only sets the four editable lists' texts; nothing is stored until saveNoun clicks the
    // button.
    void typeNoun(const char* name, const char* unit, const char* category, const char* category2 = "") {
        list("nounList")->setEditText(u(name));
        list("nounUnitList")->setEditText(u(unit));
        list("nounCategoryList")->setEditText(u(category));
        list("nounCategory2List")->setEditText(u(category2));
    }
    void saveNoun() { control<QPushButton>("saveNounButton")->click(); }
    // Copies the bank's current records, so a later call sees every change made since.
    std::vector<BankRecord> records() { return *m_bank->snapshot(); }
    // The nouns page switches the grade list to 全年级; checking it here means every test that calls
    // this starts on the grade-7 listing.
    void showNounsPage() {
        tabs()->setCurrentIndex(1);
        QCOMPARE(list("editorGradeList")->currentText(), u("全年级"));
    }

private Q_SLOTS:
    // The responder exists before any editor is built, so every message of the test goes to it.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_responder = std::make_unique<MessageTestResponder>();
        m_state = std::make_unique<EditorState>();
    }

    // The editor goes first because it holds references to the bank and the state; the folder goes
    // last, after the bank has let go of its file.
    void cleanup() {
        m_editor.reset();
        m_bank.reset();
        m_state.reset();
        m_responder.reset();
        m_dir.reset();
    }

    void startState_showsTheWindowItsListsAndAnEmptyGrid() {
        openEditor();
        QCOMPARE(m_editor->windowTitle(), u("Pellumo数学出题助手 - 题库编辑器     提示:双击修改"));
        // 1100 × 600 where the screen has room; bounded by a smaller one (the offscreen screen is
        // 800 × 600), where the pages scroll sideways and the last button stays reachable.
        const QSize free = m_editor->screen()->availableGeometry().size();
        // With the 800 × 600 offscreen screen the bound is 792 × 560, so the editor is 792 × 560
        // rather than 1100 × 600.
        QCOMPARE(m_editor->size(), QSize(1100, 600).boundedTo(free - QSize(8, 40)));
        auto* scroll = m_editor->findChild<QScrollArea*>(u("bankPagesScroll"));
        QVERIFY(scroll);
        QCOMPARE(scroll->widget(), static_cast<QWidget*>(tabs()));
        QCOMPARE(tabs()->count(), 2);
        QCOMPARE(tabs()->tabText(0), u("编辑题目"));
        QCOMPARE(tabs()->tabText(1), u("编辑名词"));
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(entries(list("editorGradeList")),
                 u("一年级 二年级 三年级 四年级 五年级 六年级 全年级").split(QLatin1Char(' ')));
        QCOMPARE(list("editorGradeList")->currentText(), u("一年级"));
        QVERIFY(control<QCheckBox>("autoClearCheck")->isChecked());
        QCOMPARE(entries(list("editorSemesterList")), u("上册 下册").split(QLatin1Char(' ')));
        QCOMPARE(entries(list("operationList")),
                 u("加 减 加减 乘 乘加减 除 除加减 乘除 四则").split(QLatin1Char(' ')));
        QCOMPARE(list("operationList")->currentText(), u("加"));
        QCOMPARE(entries(list("editorDifficultyList")),
                 u("普通难度 中等难度 高级难度").split(QLatin1Char(' ')));
        // The problem categories run from 一共 to 体积, 20 in all; the placeholder and noun categories
        // share one list of 30 ending with 钱.
        QCOMPARE(entries(list("problemCategoryList")).size(), 20);
        QCOMPARE(entries(list("problemCategoryList")).first(), u("一共"));
        QCOMPARE(entries(list("problemCategoryList")).last(), u("体积"));
        for (const char* name : {"placeholderCategoryList1", "placeholderCategoryList6", "nounCategoryList",
                                 "nounCategory2List"}) {
            QCOMPARE(entries(list(name)).size(), 30);
            QCOMPARE(entries(list(name)).last(), u("钱"));
        }
        QCOMPARE(entries(list("nounUnitList")).size(), 27);
        QCOMPARE(entries(list("nounUnitList")).at(23), u("星期"));
        QVERIFY(entries(list("nounList")).isEmpty());
        // Every editable list starts with empty text even though it has entries; the failing
        // list's name is printed with the failure.
        for (const char* name :
             {"problemCategoryList", "placeholderCategoryList1", "placeholderCategoryList2",
              "placeholderCategoryList3", "placeholderCategoryList4", "placeholderCategoryList5",
              "placeholderCategoryList6", "nounList", "nounUnitList", "nounCategoryList",
              "nounCategory2List"}) {
            QComboBox* box = list(name);
            QVERIFY(box->isEditable());
            QVERIFY2(box->currentText().isEmpty(), qPrintable(box->objectName()));
        }
        QVERIFY(templateBox()->hasFocus());
        QCOMPARE(control<QPushButton>("saveProblemButton")->text(), u("添 加\n 或\n修 改"));

        // The problems page's headers and widths; one empty row after the (no) records.
        QCOMPARE(grid()->columnCount(), 16); // then 算式, 数量 and 分步
        QCOMPARE(grid()->rowCount(), 1);
        const QStringList headers{u("序号"), u("年级"), u("册"),          u("难度"), u("类型"),
                                  u("属1"),  u("属2"),  u("属3"),         u("属4"),  u("属5"),
                                  u("属6"),  u("属7"),  u("   题     目")};
        const QList<int> widths{40, 45, 27, 32, 45, 45, 45, 45, 45, 45, 45, 45, 800};
        // Only the first 13 columns are checked here; columns 13 to 15 appear in the formula and
        // quantity tests.
        for (int c = 0; c < 13; ++c) {
            QCOMPARE(grid()->horizontalHeaderItem(c)->text(), headers[c]);
            QCOMPARE(grid()->columnWidth(c), widths[c]);
        }
        QStringList menu;
        for (QAction* a : control<QMenu>("gridMenu")->actions())
            menu.append(a->isSeparator() ? u("-") : a->text());
        QCOMPARE(menu, u("修改 - 删除 撤销删除 - 退出").split(QLatin1Char(' ')));
    }

    // Every way to load or delete is tried on the lone empty row: nothing changes, no question is
    // asked, and no modification starts.
    void emptyBank_loadAndDeleteDoNothing() {
        openEditor();
        putCursor(1);
        doubleClickRow(1);
        pressDelete();
        menuAction("修改")->trigger();
        menuAction("删除")->trigger();
        QCOMPARE(grid()->rowCount(), 1);
        QVERIFY(records().empty());
        QVERIFY(m_responder->isEmpty());
        QVERIFY(!m_state->editingExisting);
    }

    void listing_showsTheGradeAndSemesterOfThePageOnly() {
        // kind 3 is neither a template nor a noun, so this record must not appear on either page.
        BankRecord other = problem(1, "标识为3的记录不在任何地方出现");
        other.kind = 3;
        // Of the six records, only the first and the last are grade 1, 上册 templates; the noun, the
        // 下册 record, the kind-3 record and the grade-2 record stay off this listing.
        openEditor({problem(1, kT1), noun(1, "苹果", "个"), problem(1, kT2, 1), other, problem(2, kT3),
                    BankRecord::makeTemplate(1, 0, 2, 12, "还剩", {"", "", "", "", "", ""}, kT3)});
        QCOMPARE(grid()->rowCount(), 3);
        // Rows are numbered by their place in the listing: the bank's sixth record is shown as row
        // 2.
        QCOMPARE(column(0), u("1 2 ").split(QLatin1Char(' ')));
        QCOMPARE(cell(2, 1), u("一年级"));
        QCOMPARE(cell(2, 2), u("上"));
        // Row 2 has difficulty 2, shown as 难; the category 还剩 is in column 5 and the text in
        // column 12.
        QCOMPARE(cell(2, 3), u("难"));
        QCOMPARE(cell(2, 4), u("四则")); // operation codes above 8
        QCOMPARE(cell(2, 5), u("还剩"));
        QCOMPARE(cell(2, 12), u(kT3));
        chooseEntry(list("editorSemesterList"), u("下册"));
        // Only kT2 is in grade 1's 下册; choosing the semester relists the grid.
        QCOMPARE(column(12), QStringList({u(kT2), QString()}));
        chooseEntry(list("editorGradeList"), u("二年级"));
        // Grade 2 has nothing in 下册, so only the empty row is left.
        QCOMPARE(grid()->rowCount(), 1); // still 下册
        chooseEntry(list("editorSemesterList"), u("上册"));
        // Back in 上册, grade 2 shows its one template, kT3.
        QCOMPARE(column(12), QStringList({u(kT3), QString()}));
    }

    // Seven characters are refused and eight accepted; blanks around the text are not counted, and
    // an empty box is refused.
    void saveTemplate_minimumLength_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("seven Chinese characters") << u("一二三四五六七") << false;
        QTest::newRow("seven and a letter") << u("一二三四五六七A") << true;
        QTest::newRow("blanks do not count") << u("   一二三四五六七   ") << false;
        QTest::newRow("nothing typed") << QString() << false;
    }

    void saveTemplate_minimumLength() {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        openEditor();
        // The category is set so the refusal case can show that it keeps its text.
        list("problemCategoryList")->setEditText(u("一共"));
        typeTemplate(typed);
        saveTemplate();
        if (accepted) {
            QVERIFY(m_responder->isEmpty());
            QCOMPARE(records().size(), 1u);
            QCOMPARE(QString::fromStdString(records()[0].text), typed);
            // An accepted save empties the template box.
            QVERIFY(templateBox()->text().isEmpty());
        } else {
            QCOMPARE(m_responder->records().size(), 1);
            QCOMPARE(m_responder->last().kind, MessageKind::Error);
            QCOMPARE(m_responder->last().title, u("重要提示..."));
            QCOMPARE(m_responder->last().text, u("你还没有输入题目或设计的题目有问题，请仔细检查"));
            QVERIFY(records().empty());
            // A refusal keeps what was typed, the category and the focus, so the teacher can
            // correct the text in place.
            QCOMPARE(templateBox()->text(), typed);
            QCOMPARE(list("problemCategoryList")->currentText(), u("一共"));
            QVERIFY(templateBox()->hasFocus());
        }
    }

    // Full-width forms are stored half-width and lower-case placeholders upper-case; the
    // full-width space in the last row becomes an ordinary space.
    void saveTemplate_storesHalfWidthUpperCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("full-width") << u("＜ＭＣ１＞有＜ＳＺ１＞个苹果，一共多少个？")
                                    << u("<MC1>有<SZ1>个苹果,一共多少个?");
        QTest::newRow("lower case") << u("<mc1>有<sz1>个苹果,一共多少个?")
                                    << u("<MC1>有<SZ1>个苹果,一共多少个?");
        QTest::newRow("full-width lower case")
            << u("＜ｍｃ１＞有<Sz1>个苹果　一共多少") << u("<MC1>有<SZ1>个苹果 一共多少");
    }

    void saveTemplate_storesHalfWidthUpperCase() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        openEditor();
        typeTemplate(typed);
        saveTemplate();
        QVERIFY(m_responder->isEmpty());
        QCOMPARE(records().size(), 1u);
        QCOMPARE(QString::fromStdString(records()[0].text), stored);
        // The grid shows the stored form, not what was typed.
        QCOMPARE(cell(1, 12), stored);
    }

    void saveTemplate_writesEveryFieldAndTheNewRow() {
        openEditor({problem(1, kT1), problem(1, kT2), problem(1, kT3)});
        chooseEntry(list("operationList"), u("乘除"));
        chooseEntry(list("editorDifficultyList"), u("中等难度"));
        list("problemCategoryList")->setEditText(u("自编类"));
        list("placeholderCategoryList1")->setEditText(u("人物"));
        list("placeholderCategoryList6")->setEditText(u("钱"));
        typeTemplate(u("<MC1>买了<SZ1>本书，每本<SZ2>元"));
        saveTemplate();
        QVERIFY(m_responder->isEmpty());
        // Difficulty 1 is 中等难度 and operation 7 is 乘除; the full-width comma typed in the box is
        // stored as ",".
        const BankRecord expected = BankRecord::makeTemplate(
            1, 0, 1, 7, "自编类", {"人物", "", "", "", "", "钱"}, "<MC1>买了<SZ1>本书,每本<SZ2>元");
        QCOMPARE(records().size(), 4u);
        // The new record is added after the three that were already there.
        QVERIFY(records()[3] == expected);
        // The new record is row 4, numbered 4, and an empty row follows it.
        QCOMPARE(grid()->rowCount(), 5);
        QCOMPARE(cursorRow(), 4);
        QCOMPARE(cell(4, 0), u("4"));
        QCOMPARE(cell(4, 1), u("一年级"));
        QCOMPARE(cell(4, 2), u("上"));
        QCOMPARE(cell(4, 3), u("中"));
        QCOMPARE(cell(4, 4), u("乘除"));
        QCOMPARE(cell(4, 5), u("自编类"));
        // Columns 5 to 11 hold the problem category and the six placeholder categories, so
        // placeholder 6's 钱 is in column 11.
        QCOMPARE(cell(4, 11), u("钱"));
        QCOMPARE(cell(5, 0), QString());
        // "自动清空类" is checked: the categories are gone, the lists keep their choices.
        QVERIFY(list("problemCategoryList")->currentText().isEmpty());
        QVERIFY(list("placeholderCategoryList6")->currentText().isEmpty());
        QCOMPARE(list("operationList")->currentText(), u("乘除"));

        // With auto-clear off, the category stays after a save, while the template box is still
        // emptied.
        control<QCheckBox>("autoClearCheck")->setChecked(false);
        list("problemCategoryList")->setEditText(u("还剩"));
        typeTemplate(u("<MC1>卖了<SZ1>本书，还剩多少本"));
        saveTemplate();
        QCOMPARE(records().size(), 5u);
        QCOMPARE(list("problemCategoryList")->currentText(), u("还剩"));
        QVERIFY(templateBox()->text().isEmpty());
    }

    // The same text is typed twice on grade 1 and then once on grade 2; only grade 1's second save
    // is a duplicate.
    void saveTemplate_duplicateIsPerGrade() {
        openEditor();
        const QString text = u("<mc1>有<SZ1>个苹果，一共多少个？");
        typeTemplate(text);
        saveTemplate();
        QVERIFY(m_responder->isEmpty());
        list("problemCategoryList")->setEditText(u("一共"));
        typeTemplate(text);
        saveTemplate();
        // The refusal is an Information message, not an Error.
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().kind, MessageKind::Information);
        QCOMPARE(m_responder->last().title, u("提示..."));
        QCOMPARE(m_responder->last().text, u("题目重复，无需加入"));
        QCOMPARE(records().size(), 1u);
        // A refused duplicate clears the template box and, with auto-clear on, the category too,
        // unlike a refusal for length.
        QVERIFY(templateBox()->text().isEmpty());
        QVERIFY(list("problemCategoryList")->currentText().isEmpty());
        // One record and the empty row: the duplicate added no row.
        QCOMPARE(grid()->rowCount(), 2);

        chooseEntry(list("editorGradeList"), u("二年级"));
        typeTemplate(text);
        saveTemplate();
        // The grade-2 save adds no message to the one already recorded.
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(records().size(), 2u);
        QCOMPARE(records()[1].grade, 2);
    }

    // A record that was in the bank before the editor opened counts as a duplicate as well.
    void saveTemplate_duplicateOfAListedTemplateIsRefused() {
        openEditor({problem(1, kT1)});
        typeTemplate(u(kT1));
        saveTemplate();
        QCOMPARE(m_responder->last().text, u("题目重复，无需加入"));
        QCOMPARE(records().size(), 1u);
    }

    // The grade-7 record is listed on 全年级; duplicates there are judged among grade-7 records, and
    // the new record gets grade 7.
    void saveTemplate_allGradesListsAndSavesWithItsOwnDuplicates() {
        openEditor({problem(7, kT1)});
        chooseEntry(list("editorGradeList"), u("全年级"));
        QCOMPARE(column(12), QStringList({u(kT1), QString()}));
        typeTemplate(u(kT2));
        saveTemplate();
        typeTemplate(u(kT1));
        saveTemplate();
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().text, u("题目重复，无需加入"));
        QCOMPARE(records().size(), 2u);
        QCOMPARE(records()[1].grade, 7);
        QCOMPARE(column(0), u("1 2 ").split(QLatin1Char(' ')));
    }

    void saveTemplate_overCapacityKeepsWhatWasTyped() {
        openEditor();
        // 101 copies of one character, which the comment counts as 202 bytes against the 200-byte
        // limit of the message.
        const QString longText = QString(101, QChar(0x4E00)); // 202 bytes
        list("problemCategoryList")->setEditText(u("一共"));
        typeTemplate(longText);
        saveTemplate();
        QCOMPARE(m_responder->last().kind, MessageKind::Error);
        QVERIFY(m_responder->last().text.contains(u("“题目”最多200个字节")));
        // The too-long text stays in the box and the category keeps its text.
        QCOMPARE(templateBox()->text(), longText);
        QCOMPARE(list("problemCategoryList")->currentText(), u("一共"));
        QVERIFY(records().empty());

        // Once shortened it is saved: the refusal left no trace in the duplicate set.
        list("placeholderCategoryList2")->setEditText(u("一二三四五六七八九十一"));
        typeTemplate(u(kT1));
        saveTemplate();
        QVERIFY(m_responder->last().text.contains(u("第2个名词属")));
        // This refusal keeps the template text as well.
        QCOMPARE(templateBox()->text(), u(kT1));
        list("placeholderCategoryList2")->setEditText(u("动物"));
        saveTemplate();
        QCOMPARE(records().size(), 1u);
        // The two messages are the two refusals; the final save adds none.
        QCOMPARE(m_responder->records().size(), 2);
    }

    void loadTemplate_fillsTheBoxesAndSavingUnchangedModifies() {
        // Difficulty 2 is 高级难度 and operation 5 is 除, which the loaded lists show below.
        BankRecord second =
            BankRecord::makeTemplate(1, 0, 2, 5, "还剩", {"人物", "水果", "", "", "", ""}, kT2);
        openEditor({problem(1, kT1), second, problem(1, kT3)});
        doubleClickRow(2);
        QVERIFY(m_state->editingExisting);
        // currentRow counts rows as the grid shows them, from 1.
        QCOMPARE(m_state->currentRow, 2);
        QCOMPARE(templateBox()->text(), u(kT2));
        QCOMPARE(list("operationList")->currentText(), u("除"));
        QCOMPARE(list("editorDifficultyList")->currentText(), u("高级难度"));
        QCOMPARE(list("problemCategoryList")->currentText(), u("还剩"));
        QCOMPARE(list("placeholderCategoryList2")->currentText(), u("水果"));
        saveTemplate();
        // Saving the unchanged text does not count as a duplicate of the record being changed; the
        // last message is printed when one appears.
        QVERIFY2(m_responder->isEmpty(), qPrintable(m_responder->last().text));
        QCOMPARE(records().size(), 3u);
        // The record is changed where it stands, at index 1, and is field for field what it was.
        QVERIFY(records()[1] == second);
        QCOMPARE(cell(2, 0), u("2"));
        QCOMPARE(cell(2, 12), u(kT2));
        QCOMPARE(cursorRow(), 2);
        // A save ends the modification.
        QVERIFY(!m_state->editingExisting);

        // The menu's "修改" loads as well; a changed text and operation modify the same record.
        putCursor(3);
        menuAction("修改")->trigger();
        // Operation 减 is stored as code 1.
        chooseEntry(list("operationList"), u("减"));
        typeTemplate(u("<MC1>和<MC2>一共有几<DW1>?"));
        saveTemplate();
        QCOMPARE(records().size(), 3u);
        QCOMPARE(records()[2].text, std::string("<MC1>和<MC2>一共有几<DW1>?"));
        QCOMPARE(records()[2].operation, 1);
        QCOMPARE(cell(3, 4), u("减"));
        QCOMPARE(cell(3, 12), u("<MC1>和<MC2>一共有几<DW1>?"));
        // Three records and the empty row, so the change did not add a row.
        QCOMPARE(grid()->rowCount(), 4);
    }

    // A record whose text has a damaged byte is listed as damaged with its number, and the teacher
    // can load it, type its text again and save it over the damaged one.
    void damagedTemplate_isShownAsDamaged_andCanBeTypedAgain() {
        // Only the bank is opened, so the damage is made before any editor has listed the records.
        openBank({problem(1, kT1), problem(1, kT2)});
        {
            // This block closes the database handle before the editor is built.
            pellumo::core::SqliteDatabase db(m_dir->filePath(u("题库.EDB")).toStdString(),
                                             pellumo::core::SqliteDatabase::Mode::ReadWrite);
            // Puts a 0xFF byte in front of the second record's text, which makes it invalid UTF-8.
            db.exec("UPDATE bank_records SET 文本 = CAST(X'FF' || CAST(文本 AS BLOB) AS TEXT) WHERE seq = 2");
        }
        m_editor = std::make_unique<QuestionBankEditor>(*m_bank, *m_state);
        m_editor->show();
        m_editor->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_editor.get()));
        // The damaged row shows this notice in place of the text, with its own number.
        QCOMPARE(cell(2, 12), u("（第2条记录已损坏，文字无法读出）"));
        doubleClickRow(2);
        QVERIFY(m_state->editingExisting);
        typeTemplate(u(kT3));
        saveTemplate();
        QVERIFY2(m_responder->isEmpty(), qPrintable(m_responder->last().text));
        QCOMPARE(records().size(), 2u);
        // After a new text is typed and saved, the record reads without damage.
        QVERIFY(!pellumo::core::hasDamagedText(records()[1]));
        QCOMPARE(cell(2, 12), u(kT3));
    }

    void formula_isSavedNormalisedListedAndLoadedWithItsTemplate() {
        openEditor({problem(1, kT1)});
        auto* formula = control<QLineEdit>("formulaBox");
        list("problemCategoryList")->setEditText(u("还剩"));
        typeTemplate(u(kT2));
        // kT2 has only <MC1> and <SZ1>, so <SZ3> in the formula cannot be filled.
        formula->setText(u("<sz1>－<SZ3>个"));
        saveTemplate();
        // A placeholder the template lacks is refused; what was typed stays, the formula box has
        // the focus.
        QCOMPARE(m_responder->last().kind, MessageKind::Error);
        QVERIFY(m_responder->last().text.contains(u("<SZ3>")));
        QCOMPARE(formula->text(), u("<sz1>－<SZ3>个"));
        // On a refusal the formula box gets the focus and keeps what was typed.
        QVERIFY(formula->hasFocus());
        QCOMPARE(records().size(), 1u);

        formula->setText(u("（<sz1>－2）×1个"));
        saveTemplate();
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(records().size(), 2u);
        // The full-width brackets and minus become ASCII, × becomes *, and the lower-case
        // placeholder becomes upper case.
        QCOMPARE(records()[1].formula, std::string("(<SZ1>-2)*1个"));
        // Column 13 is the formula column, after the 13 columns checked in the start test.
        QCOMPARE(grid()->horizontalHeaderItem(13)->text(), u("算式"));
        QCOMPARE(cell(2, 13), u("(<SZ1>-2)*1个"));
        QVERIFY(formula->text().isEmpty());

        // Loading shows the formula; Enter in its box goes to the button, and saving keeps it.
        doubleClickRow(2);
        QCOMPARE(formula->text(), u("(<SZ1>-2)*1个"));
        formula->setFocus();
        // Enter in the formula box only moves the focus to the save button; it saves nothing.
        QTest::keyClick(formula, Qt::Key_Return);
        QVERIFY(control<QPushButton>("saveProblemButton")->hasFocus());
        formula->setText(u("<SZ1>-1个"));
        saveTemplate();
        QCOMPARE(records().size(), 2u);
        QCOMPARE(records()[1].formula, std::string("<SZ1>-1个"));
        QCOMPARE(cell(2, 13), u("<SZ1>-1个"));
        // Row 1's template has no formula, so its cell stays empty.
        QCOMPARE(cell(1, 13), QString());
    }

    void quantityRulesAndSteps_areCheckedSavedListedAndLoaded() {
        openEditor();
        auto* formula = control<QLineEdit>("formulaBox");
        auto* steps = control<QLineEdit>("stepsBox");
        auto* quantities = control<QLineEdit>("quantitiesBox");
        const char* text = "每支<MC1><SZ1>元,买<SZ2>支,付了<SZ3>元,找回多少元?";
        typeTemplate(u(text));
        formula->setText(u("<SZ3>-<SZ1>*<SZ2>元"));
        steps->setText(u("<SZ1>*<SZ2>元；<SZ3>-<SZ1>*<SZ2>元"));
        // Change can never be above 0 in these ranges: refused with the reason, nothing lost.
        quantities->setText(u("SZ1=20..30；SZ2=2..5；SZ3=10..20"));
        saveTemplate();
        QCOMPARE(m_responder->last().kind, MessageKind::Error);
        QVERIFY2(m_responder->last().text.startsWith(u("这个模板在这些范围里出不了题：")),
                 qPrintable(m_responder->last().text));
        // As with a bad formula, the box holding the fault gets the focus.
        QVERIFY(quantities->hasFocus());
        QCOMPARE(quantities->text(), u("SZ1=20..30；SZ2=2..5；SZ3=10..20"));
        QVERIFY(records().empty());

        // The full-width "ＳＺ１＝" and "；" are stored as "SZ1=" and ";"; "/10" and "答=整数" are kept as
        // written.
        quantities->setText(u("ＳＺ１＝2..9；SZ2=2..5；SZ3=50..100/10；答=整数"));
        saveTemplate();
        QCOMPARE(records().size(), 1u);
        QCOMPARE(records()[0].quantities, std::string("SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=整数"));
        // The steps are stored with the same half-width semicolons.
        QCOMPARE(records()[0].steps, std::string("<SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元"));
        QCOMPARE(grid()->horizontalHeaderItem(14)->text(), u("数量"));
        QCOMPARE(grid()->horizontalHeaderItem(15)->text(), u("分步"));
        QCOMPARE(cell(1, 14), u("SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=整数"));
        QCOMPARE(cell(1, 15), u("<SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元"));
        // A save empties the quantities and steps boxes too.
        QVERIFY(quantities->text().isEmpty() && steps->text().isEmpty());

        // Loaded, the ranges are shown and can be changed.
        doubleClickRow(1);
        QCOMPARE(quantities->text(), u("SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=整数"));
        QCOMPARE(steps->text(), u("<SZ1>*<SZ2>元;<SZ3>-<SZ1>*<SZ2>元"));
        // Changing only the 答 rule modifies the one record.
        quantities->setText(u("SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=1..20"));
        saveTemplate();
        QCOMPARE(records().size(), 1u);
        QCOMPARE(records()[0].quantities, std::string("SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=1..20"));
        QCOMPARE(cell(1, 14), u("SZ1=2..9;SZ2=2..5;SZ3=50..100/10;答=1..20"));
        // The one message is still the refusal at the start.
        QCOMPARE(m_responder->records().size(), 1);
    }

    // kT1 typed over loaded row 2 is refused as a duplicate; the modification is dropped, and
    // record 2 keeps kT2.
    void loadTemplate_duplicateGivesUpTheModificationAndLeavesTheRecord() {
        openEditor({problem(1, kT1), problem(1, kT2)});
        doubleClickRow(2);
        typeTemplate(u(kT1));
        saveTemplate();
        QCOMPARE(m_responder->last().text, u("题目重复，无需加入"));
        QVERIFY(!m_state->editingExisting);
        QCOMPARE(records()[1].text, std::string(kT2));
        // The untouched record still counts as a duplicate.
        typeTemplate(u(kT2));
        saveTemplate();
        QCOMPARE(m_responder->records().size(), 2);
        QCOMPARE(records().size(), 2u);
    }

    // Ctrl+F9 to Ctrl+F12 give the units DW1 to DW4, Ctrl+F1 to Ctrl+F6 the nouns, and Ctrl+1 to
    // Ctrl+6 the numbers; Shift added, or F7, gives nothing.
    void placeholderKeys_insertAtTheCaretAndKeepTheClipboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("inserted");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Ctrl+F9") << int(Qt::Key_F9) << ctrl << u("<DW1>");
        QTest::newRow("Ctrl+F12") << int(Qt::Key_F12) << ctrl << u("<DW4>");
        QTest::newRow("Ctrl+F1") << int(Qt::Key_F1) << ctrl << u("<MC1>");
        QTest::newRow("Ctrl+F6") << int(Qt::Key_F6) << ctrl << u("<MC6>");
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << ctrl << u("<SZ1>");
        QTest::newRow("Ctrl+6") << int(Qt::Key_6) << ctrl << u("<SZ6>");
        QTest::newRow("Ctrl+Shift+F9 is not a shortcut")
            << int(Qt::Key_F9) << int(ctrl | Qt::ShiftModifier) << QString();
        QTest::newRow("Ctrl+F7 is not a shortcut") << int(Qt::Key_F7) << ctrl << QString();
    }

    void placeholderKeys_insertAtTheCaretAndKeepTheClipboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, inserted);
        openEditor();
        QApplication::clipboard()->setText(u("老师复制的文字"));
        typeTemplate(u("小明有个苹果"));
        // Position 3 is after "小明有", so the placeholder goes between that and "个苹果".
        templateBox()->setCursorPosition(3);
        QTest::keyClick(templateBox(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(templateBox()->text(), u("小明有") + inserted + u("个苹果"));
        // The caret ends right after the inserted placeholder; 3 + 0 when nothing is inserted.
        QCOMPARE(templateBox()->cursorPosition(), 3 + inserted.size());
        // The teacher's clipboard text is still there after the insertion.
        QCOMPARE(QApplication::clipboard()->text(), u("老师复制的文字"));
    }

    void placeholderButtons_insertTheirPlaceholder_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("inserted");
        QTest::newRow("名词1") << u("nounButton1") << u("<MC1>");
        QTest::newRow("名词6") << u("nounButton6") << u("<MC6>");
        QTest::newRow("数值3") << u("numberButton3") << u("<SZ3>");
        QTest::newRow("单位1") << u("unitButton1") << u("<DW1>");
        QTest::newRow("单位4") << u("unitButton4") << u("<DW4>");
        // Unit buttons 5 and 6 exist even though the keys stop at <DW4>.
        QTest::newRow("单位5") << u("unitButton5") << u("<DW5>");
        QTest::newRow("单位6") << u("unitButton6") << u("<DW6>");
    }

    void placeholderButtons_insertTheirPlaceholder() {
        QFETCH(QString, button);
        QFETCH(QString, inserted);
        openEditor();
        typeTemplate(u("一共有多少"));
        // The selection covers "有" in "一共有多少", so the button's placeholder replaces it.
        templateBox()->setSelection(2, 1); // a selection is replaced, as a paste does
        auto* b = findControl<QPushButton>(m_editor.get(), button);
        QVERIFY(b);
        b->click();
        QCOMPARE(templateBox()->text(), u("一共") + inserted + u("多少"));
        QVERIFY(templateBox()->hasFocus());
    }

    void enterInTemplateBox_focusesTheButtonAndASecondEnterSaves() {
        openEditor();
        typeTemplate(u(kT1));
        // The first Enter only moves the focus to the save button, so nothing is stored yet.
        QTest::keyClick(templateBox(), Qt::Key_Return);
        QVERIFY(control<QPushButton>("saveProblemButton")->hasFocus());
        QVERIFY(records().empty());
        // The second Enter, on the button, saves, and the focus goes back to the template box for
        // the next template.
        QTest::keyClick(control<QPushButton>("saveProblemButton"), Qt::Key_Return);
        QCOMPARE(records().size(), 1u);
        QVERIFY(templateBox()->hasFocus());
    }

    void deleteTemplate_emptyRowDoesNothingARowGoesWithCursorOneUp() {
        // Grade 1 lists three templates, so row 4 is the empty row; the grade-2 record is off this
        // listing.
        openEditor({problem(1, kT1), problem(1, kT2), problem(1, kT3), problem(2, kT2)});
        putCursor(4);
        pressDelete();
        QCOMPARE(records().size(), 4u);
        QCOMPARE(grid()->rowCount(), 4);

        putCursor(2);
        pressDelete();
        QCOMPARE(records().size(), 3u);
        QCOMPARE(records()[1].text, std::string(kT3));
        // On this page the numbers close up to 1 and 2 after a deletion; the nouns page keeps them
        // until the next listing.
        QCOMPARE(column(12), QStringList({u(kT1), u(kT3), QString()}));
        QCOMPARE(column(0), u("1 2 ").split(QLatin1Char(' ')));
        // The cursor moves one row up, from 2 to 1.
        QCOMPARE(cursorRow(), 1);

        // A deleted template may be saved again.
        typeTemplate(u(kT2));
        saveTemplate();
        QVERIFY(m_responder->isEmpty());
        QCOMPARE(records().size(), 4u);

        putCursor(1);
        // The answer is queued by hand because the menu path does not go through pressDelete.
        m_responder->queueQuestionAnswer(true);
        menuAction("删除")->trigger();
        QCOMPARE(column(12), QStringList({u(kT3), u(kT2), QString()}));
        QCOMPARE(records().size(), 3u);
        // Left are kT3, grade 2's kT2 and the newly added kT2; the grade-2 record stays at index
        // 1.
        QCOMPARE(records()[1].grade, 2); // grade 2's twin stays
    }

    void loadAndDelete_actOnTheRowsOwnRecord() {
        // The same text in both semesters: each row stands for its own record.
        openEditor({problem(1, kT1, 0, "一共"), problem(1, kT1, 1, "还剩")});
        chooseEntry(list("editorSemesterList"), u("下册"));
        doubleClickRow(1);
        QCOMPARE(list("problemCategoryList")->currentText(), u("还剩"));
        QCOMPARE(list("editorSemesterList")->currentText(), u("下册"));
        // Choosing 下册 again relists the grid before the delete.
        chooseEntry(list("editorSemesterList"), u("下册"));
        putCursor(1);
        pressDelete();
        QCOMPARE(records().size(), 1u);
        // Only the 下册 record is deleted; the 上册 one, semester 0, stays.
        QCOMPARE(records()[0].semester, 0);
    }

    // Deleting asks once with the record's own text; No keeps it. Undo (the button, Ctrl+Z or the
    // menu) puts deleted records back field for field, the latest first, until the window closes.
    void delete_asksOnceAndUndoRestoresTheRecord() {
        // Every field set here differs from what problem() gives, so the comparison after undo
        // checks each field.
        BankRecord odd = problem(1, kT2, 0, "还剩");
        odd.operation = 3;
        odd.difficulty = 2;
        odd.formula = "<SZ1>+1";
        odd.categories[6] = "水果";
        openEditor({problem(1, kT1), odd, noun(7, "苹果", "个", "水果", "植物")});
        const std::vector<BankRecord> before = records();
        auto* undoButton = control<QPushButton>("undoDeleteButton");
        // Nothing has been deleted yet, so undo is disabled.
        QVERIFY(!undoButton->isEnabled());

        putCursor(2);
        QTest::keyClick(grid(), Qt::Key_Delete); // answered No
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().kind, MessageKind::Question);
        // The question quotes the template's own text.
        QVERIFY2(m_responder->last().text.contains(u(kT2)), qPrintable(m_responder->last().text));
        QCOMPARE(records().size(), 3u);
        QVERIFY(!undoButton->isEnabled());

        pressDelete();
        QCOMPARE(records().size(), 2u);
        QCOMPARE(column(12), QStringList({u(kT1), QString()}));
        QVERIFY(undoButton->isEnabled());
        undoButton->click();
        QCOMPARE(records().size(), 3u);
        // The restored record comes back at the end of the bank, not at its old place, and the
        // cursor goes to its row.
        QVERIFY(records().back() == odd);
        QCOMPARE(column(12), QStringList({u(kT1), u(kT2), QString()}));
        QCOMPARE(cursorRow(), 2);
        // Undo is disabled again once nothing deleted is left to restore.
        QVERIFY(!undoButton->isEnabled());
        // Listed again, so it is a duplicate of itself once more.
        typeTemplate(u(kT2));
        saveTemplate();
        QCOMPARE(m_responder->last().text, u("题目重复，无需加入"));
        m_responder->clear();

        // A noun, then a template: Ctrl+Z takes back the template first, then the noun, whose page
        // is shown again with it.
        showNounsPage();
        putCursor(1);
        m_responder->queueQuestionAnswer(true);
        QTest::keyClick(grid(), Qt::Key_Delete);
        // A noun's question shows its name, unit and category.
        QVERIFY(m_responder->last().text.contains(u("名词：苹果    单位：个    类属：水果")));
        tabs()->setCurrentIndex(0);
        putCursor(1);
        pressDelete();
        QCOMPARE(records().size(), 1u);
        // Ctrl+Z is pressed with the grid focused.
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(records().size(), 2u);
        // The template, deleted last, comes back first.
        QVERIFY(records().back() == problem(1, kT1));
        // The menu's undo action restores the noun, deleted earlier.
        control<QAction>("undoDeleteAction")->trigger();
        QCOMPARE(records().size(), 3u);
        // Restoring a noun shows the nouns page on 全年级 with the cursor on the noun's row, whose
        // name is in column 5.
        QCOMPARE(tabs()->currentIndex(), 1);
        QCOMPARE(list("editorGradeList")->currentText(), u("全年级"));
        QCOMPARE(cell(cursorRow(), 5), u("苹果"));
        std::vector<BankRecord> restored = records();
        std::vector<BankRecord> expected = before;
        // Restored records come back at the end of the bank, so both lists are sorted by text plus
        // noun before comparing.
        const auto order = [](const BankRecord& a, const BankRecord& b) {
            return a.text + a.noun() < b.text + b.noun();
        };
        std::sort(restored.begin(), restored.end(), order);
        std::sort(expected.begin(), expected.end(), order);
        QVERIFY(restored == expected);
        QVERIFY(!undoButton->isEnabled());

        // What was deleted in a window that has closed stays deleted.
        putCursor(1);
        pressDelete();
        // Replacing the editor destroys the old window; the new one on the same state offers no
        // undo.
        m_editor = std::make_unique<QuestionBankEditor>(*m_bank, *m_state);
        m_editor->show();
        QVERIFY(!control<QPushButton>("undoDeleteButton")->isEnabled());
        QCOMPARE(records().size(), 2u);
    }

    void pageChange_setsTheGradeListAndTheColumns() {
        openEditor({noun(7, "苹果", "个"), noun(1, "小明", "人", "人物"), problem(1, kT1)});
        showNounsPage();
        QVERIFY(list("nounList")->hasFocus());
        // 全年级 lists only the grade-7 noun, not grade 1's 小明: one row plus the empty row.
        QCOMPARE(grid()->rowCount(), 2);
        QCOMPARE(cell(1, 5), u("苹果"));
        QCOMPARE(cell(1, 2), u("上"));
        // A noun shows semester 上 and difficulty 简, and nothing in the operation column.
        QCOMPARE(cell(1, 3), u("简"));
        QCOMPARE(cell(1, 4), QString());
        const QStringList headers{u("序号"), u("年级"), u("册"), u("难度"), u("运算"), u("名词"), u("单位"),
                                  u("类1"),  u("类2"),  u(""),   u(""),     u(""),     u("")};
        // The nouns page has its own headers and widths: column 4 shrinks to 35 and column 5
        // widens to 80 for the noun.
        const QList<int> widths{40, 45, 27, 32, 35, 80, 45, 45, 45, 45, 45, 45, 800};
        for (int c = 0; c < 13; ++c) {
            QCOMPARE(grid()->horizontalHeaderItem(c)->text(), headers[c]);
            QCOMPARE(grid()->columnWidth(c), widths[c]);
        }
        chooseEntry(list("editorGradeList"), u("一年级"));
        QCOMPARE(column(5), QStringList({u("小明"), QString()}));

        tabs()->setCurrentIndex(0);
        // The template page keeps the grade chosen on the nouns page instead of going back to its
        // own.
        QCOMPARE(list("editorGradeList")->currentText(), u("一年级"));
        QCOMPARE(grid()->horizontalHeaderItem(4)->text(), u("类型"));
        QCOMPARE(column(12), QStringList({u(kT1), QString()}));
        QVERIFY(templateBox()->hasFocus());
    }

    void saveNoun_blankIsRefused() {
        openEditor();
        showNounsPage();
        // A noun of blanks alone is refused with an Information message, and the unit is kept.
        typeNoun("   ", "个", "水果");
        saveNoun();
        QCOMPARE(m_responder->last().kind, MessageKind::Information);
        QCOMPARE(m_responder->last().title, u("提示..."));
        QCOMPARE(m_responder->last().text, u("您还没有设置第一条名词，请认真填写后再保存"));
        QVERIFY(records().empty());
        QCOMPARE(list("nounUnitList")->currentText(), u("个"));
    }

    void saveNoun_duplicateByGradeNounUnitAndCategory() {
        openEditor();
        showNounsPage();
        typeNoun(" 苹果 ", "个", "水果", "果树");
        saveNoun();
        QVERIFY(m_responder->isEmpty());
        // Surrounding blanks are trimmed, and the noun gets grade 7 from the 全年级 page.
        QVERIFY(records()[0] == noun(7, "苹果", "个", "水果", "果树")); // stored trimmed
        QCOMPARE(cell(1, 0), u("1"));
        QCOMPARE(cell(1, 1), u("全年级"));
        QCOMPARE(cell(1, 5), u("苹果"));
        QCOMPARE(cell(1, 8), u("果树"));
        QCOMPARE(cursorRow(), 1);

        // Grade, noun, unit and first category decide a duplicate; the second category does not.
        typeNoun("苹果", "个", "水果", "植物"); // another second category is still the same noun
        saveNoun();
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(m_responder->last().title, u("提示"));
        QCOMPARE(m_responder->last().text, u("输入的名词重复了，请仔细检查"));
        QCOMPARE(list("nounList")->currentText(), u("苹果"));
        QCOMPARE(list("nounCategory2List")->currentText(), u("植物"));
        // A refused noun keeps all four texts and the focus on the noun list.
        QVERIFY(list("nounList")->hasFocus());
        QCOMPARE(records().size(), 1u);

        typeNoun("苹果", "筐", "水果"); // another unit is another noun
        saveNoun();
        QCOMPARE(records().size(), 2u);

        chooseEntry(list("editorGradeList"), u("一年级"));
        typeNoun("苹果", "个", "水果");
        saveNoun();
        // The grade-1 save is accepted; the only message is still the earlier refusal.
        QCOMPARE(m_responder->records().size(), 1);
        QCOMPARE(records().size(), 3u);
        QCOMPARE(records()[2].grade, 1);
    }

    // The editor refuses a second noun exactly where importing the same two nouns from a bank text
    // skips one: a noun the editor keeps is never lost on its way through a shared bank text.
    void duplicates_editorAndBankTextImportAgree_data() {
        // Each row gives two nouns as up to four fields (noun, unit, category, second category)
        // and whether both are kept.
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("bothKept");
        QTest::newRow("barMovedFromNounToUnit") << QStringList{u("红|蓝"), u("支"), u("文具")}
                                                << QStringList{u("红"), u("蓝|支"), u("文具")} << true;
        QTest::newRow("backslashMovedFromNounToUnit") << QStringList{u("红\\"), u("蓝"), u("文具")}
                                                      << QStringList{u("红"), u("\\蓝"), u("文具")} << true;
        QTest::newRow("unitRunIntoNoun") << QStringList{u("苹果个"), u(""), u("水果")}
                                         << QStringList{u("苹果"), u("个"), u("水果")} << true;
        QTest::newRow("otherCategory") << QStringList{u("苹果"), u("个"), u("水果")}
                                       << QStringList{u("苹果"), u("个"), u("植物")} << true;
        QTest::newRow("otherSecondCategoryOnly")
            << QStringList{u("苹果"), u("个"), u("水果"), u("果树")}
            << QStringList{u("苹果"), u("个"), u("水果"), u("植物")} << false;
        QTest::newRow("blanksAround") << QStringList{u(" 梨 "), u("个 "), u("水果")}
                                      << QStringList{u("梨"), u("个"), u(" 水果")} << false;
    }

    void duplicates_editorAndBankTextImportAgree() {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, bothKept);
        openEditor();
        showNounsPage();
        std::string text;
        for (QStringList fields : {first, second}) {
            // Missing second categories are padded with empty strings, so every noun has four
            // fields.
            while (fields.size() < 4)
                fields.append(QString());
            typeNoun(fields[0].toUtf8().constData(), fields[1].toUtf8().constData(),
                     fields[2].toUtf8().constData(), fields[3].toUtf8().constData());
            saveNoun();
            // The same noun as a row of a bank text, "\|" and "\\" standing for a bar and a backslash.
            text += "名|全年级";
            for (const QString& field : fields) {
                QString escaped = field;
                // The backslash is escaped first; escaping "|" first would double the backslash
                // that "\|" has just added.
                escaped.replace(u("\\"), u("\\\\")).replace(u("|"), u("\\|"));
                text += "|" + escaped.toStdString();
            }
            text += "\n";
        }
        // Two records when both are kept, one when the editor refused the second.
        QCOMPARE(records().size(), bothKept ? 2u : 1u);

        auto imported = QuestionBank::createInMemory();
        // A new in-memory bank imports the text, so the result does not depend on the file bank.
        const auto result = pellumo::core::importBankText(*imported, text);
        QVERIFY2(result.ok, result.message.c_str());
        QCOMPARE(result.skipped, bothKept ? 0 : 1);
        // The import skips exactly the noun the editor refused and ends with the same records in
        // the same order.
        QVERIFY(*imported->snapshot() == records());
    }

    void saveNoun_autoClear_data() {
        QTest::addColumn<bool>("autoClear");
        QTest::newRow("checked") << true;
        QTest::newRow("unchecked") << false;
    }

    // Both settings are run; only the check box decides whether the four noun lists are emptied
    // after a save.
    void saveNoun_autoClear() {
        QFETCH(bool, autoClear);
        openEditor();
        showNounsPage();
        control<QCheckBox>("autoClearCheck")->setChecked(autoClear);
        typeNoun("小红", "人", "人物", "小孩");
        saveNoun();
        QCOMPARE(records().size(), 1u);
        for (const char* name : {"nounList", "nounUnitList", "nounCategoryList", "nounCategory2List"})
            QCOMPARE(list(name)->currentText().isEmpty(), autoClear);
    }

    void nounEnterKeys_moveTowardsTheButton() {
        openEditor();
        showNounsPage();
        typeNoun("小红", "人", "人物", "小孩");
        list("nounCategoryList")->setFocus();
        // Enter in the category list moves on to the second category, and Enter there moves on to
        // the save button.
        QTest::keyClick(list("nounCategoryList"), Qt::Key_Return);
        QVERIFY(list("nounCategory2List")->hasFocus());
        QTest::keyClick(list("nounCategory2List"), Qt::Key_Return);
        QVERIFY(control<QPushButton>("saveNounButton")->hasFocus());
        // An editable QComboBox would normally insert its text on Enter; the list still has its 30
        // entries.
        QCOMPARE(entries(list("nounCategory2List")).size(), 30); // Enter added nothing to the list
        QTest::keyClick(control<QPushButton>("saveNounButton"), Qt::Key_Return);
        QCOMPARE(records().size(), 1u);
    }

    void loadNoun_saveWithANewUnitModifies() {
        openEditor({noun(7, "苹果", "个"), noun(7, "苹果", "筐"), noun(7, "梨", "个")});
        showNounsPage();
        doubleClickRow(2);
        // Row 2's own record is loaded (苹果 with 筐), not the first 苹果.
        QCOMPARE(list("nounUnitList")->currentText(), u("筐")); // the row's own record
        list("nounUnitList")->setEditText(u("箱"));
        saveNoun();
        QVERIFY(m_responder->isEmpty());
        QCOMPARE(records().size(), 3u);
        // The new unit replaces 筐 in the same record at index 1, so no fourth record appears.
        QVERIFY(records()[1] == noun(7, "苹果", "箱"));
        QCOMPARE(cell(2, 6), u("箱"));
        QCOMPARE(cursorRow(), 2);
        QCOMPARE(grid()->rowCount(), 4);
    }

    void deleteNoun_keepsTheRowNumbersUntilTheNextListing() {
        openEditor({noun(7, "苹果", "个"), noun(7, "梨", "个"), noun(7, "桃", "个")});
        showNounsPage();
        putCursor(2);
        pressDelete();
        QCOMPARE(records().size(), 2u);
        // The deleted row's number 2 is gone from the column until the grid is listed again.
        QCOMPARE(column(0), u("1 3 ").split(QLatin1Char(' ')));
        QCOMPARE(column(5), QStringList({u("苹果"), u("桃"), QString()}));
        QCOMPARE(cursorRow(), 1);
        // The deleted noun may be entered again.
        typeNoun("梨", "个", "水果");
        saveNoun();
        QCOMPARE(records().size(), 3u);
        // Choosing the grade relists the grid, and the numbers run 1 2 3 again.
        chooseEntry(list("editorGradeList"), u("全年级"));
        QCOMPARE(column(0), u("1 2 3 ").split(QLatin1Char(' ')));
    }

    void pendingModification_followsItsRecordWhenOthersAreDeleted() {
        openEditor({noun(7, "苹果", "个"), noun(7, "梨", "个"), noun(7, "桃", "个")});
        showNounsPage();
        // 桃 is loaded as record 3, then an earlier record is deleted.
        doubleClickRow(3);
        putCursor(1);
        pressDelete(); // 桃 is now record 2
        QCOMPARE(list("nounList")->currentText(), u("桃"));
        list("nounUnitList")->setEditText(u("筐"));
        saveNoun();
        QVERIFY(m_responder->isEmpty());
        QCOMPARE(records().size(), 2u);
        QVERIFY(records()[0] == noun(7, "梨", "个"));
        // The save changes 桃 at its new place, not whatever now stands at the old one.
        QVERIFY(records()[1] == noun(7, "桃", "筐"));
        QCOMPARE(column(6), QStringList({u("个"), u("筐"), QString()}));
    }

    void pendingModification_ofADeletedRecordKeepsTheTextsAndAddsNext() {
        openEditor({noun(7, "苹果", "个"), noun(7, "梨", "个")});
        showNounsPage();
        // Row 2 is loaded and then that same record is deleted.
        doubleClickRow(2);
        putCursor(2);
        pressDelete();
        // Deleting the record being changed ends the modification but keeps the texts in the
        // lists.
        QVERIFY(!m_state->editingExisting);
        QCOMPARE(list("nounList")->currentText(), u("梨"));
        saveNoun();
        QCOMPARE(records().size(), 2u);
        // The save adds a new record equal to the deleted one.
        QVERIFY(records()[1] == noun(7, "梨", "个"));
    }

    void mainWindow_opensOneEditorAndItsListsFollowTheBank() {
        // The starter file named here does not exist in the test's folder.
        auto window = std::make_unique<pellumo::gui::MainWindow>(
            pellumo::gui::MainWindow::Options{m_dir->path(), m_dir->filePath(u("no_starter.txt"))});
        window->show();
        QAction* open = window->findChild<QAction*>(u("editBankAction"));
        QVERIFY(open && open->isEnabled());
        open->trigger();
        // A second trigger shows the same editor rather than opening another.
        open->trigger();
        const auto editors = window->findChildren<QuestionBankEditor*>();
        QCOMPARE(editors.size(), 1);
        QuestionBankEditor* editor = editors.first();
        QVERIFY(editor->isVisible());
        QVERIFY(editor->isWindow());
        // The editor is a window of its own and does not block the main window.
        QVERIFY(!editor->isModal());

        findControl<QAbstractButton>(window.get(), u("wordProblemsRadio"))->click();
        auto* types = findControl<QComboBox>(window->centralWidget(), u("problemTypeList"));
        QVERIFY(!entries(types).contains(u("新类别")));
        findControl<QComboBox>(editor, u("problemCategoryList"))->setEditText(u("新类别"));
        findControl<QLineEdit>(editor, u("templateBox"))->setText(u(kT1));
        findControl<QPushButton>(editor, u("saveProblemButton"))->click();
        // The main window's problem type list puts the new category first as soon as the editor
        // saves.
        QCOMPARE(entries(types).first(), u("新类别"));
        QCOMPARE(window->wordProblemSelectors().templateNumbers().size(), 1u);

        auto* grid = findControl<QTableWidget>(editor, u("bankGrid"));
        grid->setCurrentCell(0, 0);
        // The editor opened from the main window asks through the same responder, so the queued
        // Yes answers it.
        m_responder->queueQuestionAnswer(true);
        QTest::keyClick(grid, Qt::Key_Delete);
        // Deleting the only template of 新类别 takes it out of the main window's lists.
        QVERIFY(!entries(types).contains(u("新类别")));
        QVERIFY(window->wordProblemSelectors().templateNumbers().empty());

        // "退出" closes the window; the next opening is a fresh one on the same state.
        for (QAction* a : findControl<QMenu>(editor, u("gridMenu"))->actions()) {
            if (a->text() == u("退出"))
                a->trigger();
        }
        // The closed editor leaves the main window's children only once events have run, so the
        // count is polled.
        QTRY_COMPARE(window->findChildren<QuestionBankEditor*>().size(), 0);
        open->trigger();
        QCOMPARE(window->findChildren<QuestionBankEditor*>().size(), 1);
        QVERIFY(window->findChildren<QuestionBankEditor*>().first()->isVisible());
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn, with init and cleanup
// around each one.
QTEST_MAIN(BankEditorTest)
#include "test_bank_editor.moc"
