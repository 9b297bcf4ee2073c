// The mistake book in the window: wrong answers in the training ground land under the pupil's
// name and survive a restart; "结束" reports the practice; "错题本" lists, clears (after a
// question) and makes a "错题重练" sheet that holds exactly the missed exercises with their items.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

#include "core/practice/MistakeBook.h"
#include "core/practice/PracticeState.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/practice/MistakeBookWindow.h"
#include "gui/practice/TrainingGroundWindow.h"
#include "gui/richtext/OutputBox.h"
#include "support/MainWindowFixture.h"
#include "support/WidgetDriver.h"

using namespace pellumo;
using pellumo::gui::MainWindow;
using pellumo::gui::MessageKind;
using pellumo::gui::MessageTestResponder;
using pellumo::gui::MistakeBookWindow;
using pellumo::gui::TrainingGroundWindow;
using namespace pellumo::test;

namespace {

// Every object name and text in this file is a UTF-8 literal, and this turns it into a QString so
// lookups and comparisons match what the windows hold.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

// Builds one exercise as its question text and answer; both the recorded entries and the expected
// sheets are built this way, so QCOMPARE on SheetItems compares like with like.
core::SheetItem item(const char* text, const char* answer) {
    core::SheetItem i;
    i.text = text;
    i.answer = answer;
    return i;
}

// Builds one mistake for one pupil on a single exercise through core::mistakeFor, passing "0" as
// its last argument, and gives it a fixed answering time so entries can go into the book directly
// without a practice run.
core::MistakeEntry entry(const char* pupil, const char* text, const char* answer) {
    core::MistakeEntry e = core::mistakeFor(pupil, {item(text, answer)}, "0");
    e.answeredAt = "2026-12-16 10:00:00";
    return e;
}

} // namespace

// Each test starts from a fresh temporary folder, message responder and main window made in init,
// so entries recorded in one test never reach another.
class MistakeBookTest : public QObject {
    Q_OBJECT

private:
    // Holds the mistake-book database; it is reset last in cleanup, so the window has closed the
    // file before the folder is removed.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Collects the messages the windows show, read back through last() and isEmpty(), and gives
    // the answers queued with queueQuestionAnswer to questions.
    std::unique_ptr<MessageTestResponder> m_responder;
    std::unique_ptr<MainWindow> m_window;

    // Each call uses the same database path in the same folder, so a window made after the first
    // is reset reopens the book the first one wrote; the restart check depends on this.
    std::unique_ptr<MainWindow> makeWindow() {
        return showMainWindow(m_dir->path(), {.settingsFile = {},
                                              .mistakeBookFile = m_dir->filePath(u("data/错题本.db")),
                                              .size = QSize(1030, 700)});
    }

    // Looks only among the main window's direct children by object name, so it gives null when no
    // training ground is open.
    TrainingGroundWindow* training() {
        return m_window->findChild<TrainingGroundWindow*>(u("trainingGround"), Qt::FindDirectChildrenOnly);
    }
    template <class T> T* inTraining(const char* name) { return findControl<T>(training(), u(name)); }

    // Each call is one try: the text is typed and Return submits it, so every wrong value counts
    // as one more wrong answer.
    void answer(const QString& text) {
        auto* box = inTraining<QLineEdit>("answerBox");
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Opens "错题本" and runs `act` on the modal window while it is shown.
    void withMistakeBookWindow(const std::function<void(MistakeBookWindow&)>& act) {
        // Stays false if no MistakeBookWindow was the active modal widget when the timer fired;
        // the QVERIFY below then fails instead of passing without running act.
        bool acted = false;
        // The timer is set before trigger() because trigger() does not return while the modal
        // window is open; the zero-delay timer fires inside that window's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto* window = qobject_cast<MistakeBookWindow*>(QApplication::activeModalWidget());
            if (!window)
                return;
            act(*window);
            acted = true;
            // Closing the window lets trigger() return; it is skipped when act has already closed
            // the window.
            if (window->isVisible())
                window->reject();
        });
        m_window->findChild<QAction*>(u("mistakeBookAction"))->trigger();
        QVERIFY(acted);
    }

private Q_SLOTS:
    void init() {
        // The practice state is kept outside any single window, so it is reset here; otherwise
        // counts and items from an earlier test would carry over.
        TrainingGroundWindow::lastingState() = core::PracticeState{};
        m_dir = std::make_unique<QTemporaryDir>();
        m_responder = std::make_unique<MessageTestResponder>();
        m_window = makeWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The window goes first so it lets go of the book and messages before the responder and the
    // folder are removed.
    void cleanup() {
        m_window.reset();
        m_responder.reset();
        m_dir.reset();
    }

    void wrongAnswers_landUnderThePupil_surviveARestart_andComeBackAsASheet() {
        m_window->findChild<QAction*>(u("trainingGroundAction"))->trigger();
        settle();
        QVERIFY(training());
        inTraining<QLineEdit>("pupilNameBox")->setText(u("小明"));
        QTest::mouseClick(inTraining<QPushButton>("startButton"), Qt::LeftButton);

        // Two wrong tries at the first exercise, the right answer, one wrong try at the second.
        core::PracticeState& practice = TrainingGroundWindow::lastingState();
        const core::SheetItems first = practice.currentItems();
        // The trainer shows one exercise at a time; the entry checks below index [0] on that
        // assumption.
        QCOMPARE(first.size(), std::size_t{1});
        answer(u("-1"));
        answer(u("-2"));
        // After two wrong tries and this right one, the counts stand at one right and two wrong.
        answer(QString::fromStdString(first[0].answer));
        // A new draw may repeat the first exercise; skip to one that differs.
        for (int i = 0; i < 50 && practice.currentItems() == first; ++i)
            QTest::mouseClick(inTraining<QPushButton>("skipButton"), Qt::LeftButton);
        // At most fifty skips are tried; if every draw repeated the first exercise, the check
        // below fails.
        const core::SheetItems second = practice.currentItems();
        QVERIFY(second != first);
        answer(u("-3"));
        // Two wrong tries on the first exercise plus one on the second make three.
        QCOMPARE(practice.wrongCount(), 3);

        // Each wrong try is its own entry in answering order, so entries 0 and 1 belong to the
        // first exercise and entry 2 to the second.
        const std::vector<core::MistakeEntry> kept = m_window->mistakeBook().entries();
        QCOMPARE(kept.size(), std::size_t{3});
        for (const core::MistakeEntry& e : kept)
            QCOMPARE(e.pupil, std::string("小明"));
        QCOMPARE(kept[0].items, first);
        QCOMPARE(kept[0].wrongAnswer, std::string("-1"));
        QCOMPARE(kept[0].rightAnswer, first[0].answer);
        QCOMPARE(kept[2].items, second);
        QVERIFY(!kept[0].answeredAt.empty());

        // "结束": the report names the counts and each missed exercise once, then the window goes.
        QPointer<TrainingGroundWindow> window = training();
        QTest::mouseClick(inTraining<QPushButton>("endButton"), Qt::LeftButton);
        // The training window is deleted later through the event loop, so QTRY_VERIFY waits for
        // the pointer to clear.
        QTRY_VERIFY(window.isNull());
        QCOMPARE(m_responder->last().title, u("练习报告"));
        const QString report = m_responder->last().text;
        // The report gives 1 right and 3 wrong, yet the first exercise appears only once below,
        // though it was missed twice.
        QVERIFY2(report.contains(u("答对次数：1  答错次数：3")), qPrintable(report));
        QVERIFY(report.contains(u("练习时间:")));
        QCOMPARE(report.count(QString::fromStdString(first[0].text)), 1);
        QCOMPARE(report.count(QString::fromStdString(second[0].text)), 1);

        // A restart keeps them; the re-practice sheet holds the two exercises, each once.
        m_window.reset();
        // The new window reads the same database file, so all three entries must still be there.
        m_window = makeWindow();
        QCOMPARE(m_window->mistakeBook().entries().size(), std::size_t{3});
        withMistakeBookWindow([](MistakeBookWindow& window) {
            QCOMPARE(window.findChild<QTableWidget*>(u("mistakeTable"))->rowCount(), 3);
            QTest::mouseClick(window.findChild<QPushButton*>(u("repracticeButton")), Qt::LeftButton);
        });
        // Three entries give two exercises: the first one, missed twice, appears once and comes
        // before the second.
        core::SheetItems expected = first;
        expected.insert(expected.end(), second.begin(), second.end());
        QCOMPARE(m_window->state().items, expected);
        const QString shown = m_window->outputBox()->toPlainText();
        QCOMPARE(shown.count(QString::fromStdString(first[0].text)), 1);
        QCOMPARE(shown.count(QString::fromStdString(second[0].text)), 1);
        // The sheet kept in the window's state and the text shown in the output box are the same
        // sheet.
        QCOMPARE(QString::fromStdString(m_window->state().worksheet.text()).trimmed(), shown.trimmed());
    }

    // Ending before starting records nothing and shows no report at all; only then is a practice
    // started without typing a name.
    void noNameTyped_keepsThemUnderDefault_andEndWithoutAnswersReportsNothing() {
        m_window->findChild<QAction*>(u("trainingGroundAction"))->trigger();
        settle();
        QPointer<TrainingGroundWindow> window = training();
        QTest::mouseClick(inTraining<QPushButton>("endButton"), Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
        QVERIFY(m_responder->isEmpty());

        m_window->findChild<QAction*>(u("trainingGroundAction"))->trigger();
        settle();
        QTest::mouseClick(inTraining<QPushButton>("startButton"), Qt::LeftButton);
        answer(u("-1"));
        // With the name box left empty, the wrong answer is filed under "默认".
        QCOMPARE(m_window->mistakeBook().pupils(), std::vector<std::string>{"默认"});
    }

    void clearing_asksFirst_andTakesOnlyThePupilChosen() {
        core::MistakeBook& book = m_window->mistakeBook();
        // Two of the three entries belong to 小明, so clearing him must leave exactly one.
        book.record(entry("小明", "1＋1=", "2"));
        book.record(entry("小红", "2＋2=", "4"));
        book.record(entry("小明", "3＋3=", "6"));

        withMistakeBookWindow([this](MistakeBookWindow& window) {
            auto* pupils = window.findChild<QComboBox*>(u("pupilList"));
            // "全部学生" comes first, then each pupil once, though 小明 has two entries.
            QCOMPARE(entries(pupils), (QStringList{u("全部学生"), u("小明"), u("小红")}));
            QVERIFY(chooseEntry(pupils, u("小明")));
            QCOMPARE(window.findChild<QTableWidget*>(u("mistakeTable"))->rowCount(), 2);

            // A declined question still names the chosen pupil and removes nothing: all three
            // entries remain.
            m_responder->queueQuestionAnswer(false);
            QTest::mouseClick(window.findChild<QPushButton*>(u("clearButton")), Qt::LeftButton);
            QCOMPARE(m_responder->last().kind, MessageKind::Question);
            QVERIFY(m_responder->last().text.contains(u("小明")));
            QCOMPARE(m_window->mistakeBook().entries().size(), std::size_t{3});

            m_responder->queueQuestionAnswer(true);
            QTest::mouseClick(window.findChild<QPushButton*>(u("clearButton")), Qt::LeftButton);
            // Only 小明's two entries go; he drops out of the list and 小红's row remains.
            QCOMPARE(entries(pupils), (QStringList{u("全部学生"), u("小红")}));
            QCOMPARE(window.findChild<QTableWidget*>(u("mistakeTable"))->rowCount(), 1);

            m_responder->queueQuestionAnswer(true);
            QTest::mouseClick(window.findChild<QPushButton*>(u("clearButton")), Qt::LeftButton);
            // This third confirmed clear removes the last entry; the table is empty and
            // re-practice cannot be started.
            QCOMPARE(window.findChild<QTableWidget*>(u("mistakeTable"))->rowCount(), 0);
            QVERIFY(!window.findChild<QPushButton*>(u("repracticeButton"))->isEnabled());
        });
        QVERIFY(m_window->mistakeBook().entries().empty());
    }

    // 小明 missed the same exercise twice, so his sheet holds it once, and 小红's exercise is left
    // out.
    void repracticeOfOnePupil_holdsOnlyTheirExercises() {
        core::MistakeBook& book = m_window->mistakeBook();
        book.record(entry("小明", "1＋1=", "2"));
        book.record(entry("小红", "2＋2=", "4"));
        book.record(entry("小明", "1＋1=", "2"));
        withMistakeBookWindow([](MistakeBookWindow& window) {
            QVERIFY(chooseEntry(window.findChild<QComboBox*>(u("pupilList")), u("小明")));
            QTest::mouseClick(window.findChild<QPushButton*>(u("repracticeButton")), Qt::LeftButton);
        });
        QCOMPARE(m_window->state().items, (core::SheetItems{item("1＋1=", "2")}));
        // The sheet text is the exercise followed by two spaces and a CRLF line end.
        QCOMPARE(m_window->state().worksheet.text(), std::string("1＋1=  \r\n"));
        // The status line names the sheet kind and the count of exercises in it.
        QCOMPARE(findControl<QLabel>(m_window.get(), u("statusLabel"))->text(), u("错题重练：共1道题"));
        QCOMPARE(m_window->sheetRecord().defaultTitle, std::string("错题重练"));
        // A re-practice sheet carries the default title "错题重练" and no code.
        QVERIFY(m_window->sheetRecord().code.empty());
    }
};

QTEST_MAIN(MistakeBookTest)
#include "test_mistake_book.moc"
