// The training ground opened from the main window and driven through its widgets: opening and
// closing (place, 48 points, auto-copy), next exercise, judging from the answer box, statistics,
// the clock and its two states, closing while running or while an exercise is being generated.

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <memory>

#include "core/practice/AnswerJudge.h"
#include "core/practice/PracticeState.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/practice/TrainingGroundWindow.h"
#include "gui/richtext/OutputBox.h"
#include "support/WidgetDriver.h"

using pellumo::core::AnswerPlacement;
using pellumo::core::PracticeState;
using pellumo::core::SheetItem;
using pellumo::gui::MainWindow;
using pellumo::gui::MessageTestResponder;
using pellumo::gui::TrainingGroundWindow;
using namespace pellumo::test;

namespace {

// Builds QStrings from the UTF-8 literals of this file, which carry the Chinese captions, list
// entries and expected texts compared below.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Each test slot gets a fresh main window from init() and loses it in cleanup(). The practice
// state is reached through TrainingGroundWindow::lastingState() rather than through a window, so
// it outlives every window and test. That is why init() resets it and why closeWhileRunning can
// check it after the window is gone.
class TrainingGroundTest : public QObject {
    Q_OBJECT

private:
    // A temporary directory whose path is the first MainWindow option; it is removed last in
    // cleanup().
    std::unique_ptr<QTemporaryDir> m_dir;
    // Kept alive for the whole test and released after the main window in cleanup().
    std::unique_ptr<MessageTestResponder> m_responder;
    std::unique_ptr<MainWindow> m_window;

    // The same object across open/close cycles of the training window. Counts, the current
    // exercise and the running flag survive end() and are seen again on the next open().
    PracticeState& practice() { return TrainingGroundWindow::lastingState(); }

    // Looks a widget up by object name. If nothing matches, it logs the missing name and returns
    // null, so a renamed control shows in the log before the failing step.
    template <class T> T* control(QWidget* root, const char* name) {
        T* widget = findControl<T>(root, u(name));
        if (!widget)
            qWarning("no control %s", name);
        return widget;
    }

    // Only a direct child named trainingGround of the main window counts. After end() this returns
    // null, which the tests use to see that the window is closed.
    TrainingGroundWindow* training() {
        return m_window->findChild<TrainingGroundWindow*>(u("trainingGround"), Qt::FindDirectChildrenOnly);
    }

    // Goes through the main window's action as a user would. It settles only when a window
    // appeared, and returns null otherwise so QVERIFY(open()) fails.
    TrainingGroundWindow* open() {
        m_window->findChild<QAction*>(u("trainingGroundAction"))->trigger();
        TrainingGroundWindow* window = training();
        if (window)
            settle();
        return window;
    }

    QPushButton* button(const char* name) { return control<QPushButton>(training(), name); }
    QString labelText(const char* name) { return control<QLabel>(training(), name)->text(); }
    // The practice clock is found by name inside the training window. start_showsOneExercise
    // checks its 500 ms interval.
    QTimer* clock() { return training()->findChild<QTimer*>(u("practiceClock")); }
    // The output box without the paragraph end that the rendering closes with.
    QString shown() { return m_window->outputBox()->toPlainText().trimmed(); }

    // Judging is driven by Return in the box, the same path as typing. skipAndOkWhileIdle covers
    // the OK button.
    void answer(const QString& text) {
        QLineEdit* box = control<QLineEdit>(training(), "answerBox");
        box->setText(text);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // Closes the window with its end button and waits until it is gone.
    void end() {
        // QPointer becomes null once the window object is destroyed, so the QTRY wait also covers
        // a deletion that happens later from the event loop.
        QPointer<TrainingGroundWindow> window = training();
        QTest::mouseClick(button("endButton"), Qt::LeftButton);
        QTRY_VERIFY(window.isNull());
    }

private Q_SLOTS:
    void init() {
        // The lasting state would otherwise carry counts, the current exercise and the running
        // flag over from the previous test.
        practice() = PracticeState{};
        m_dir = std::make_unique<QTemporaryDir>();
        m_responder = std::make_unique<MessageTestResponder>();
        // The data directory is the temporary one. The question bank is the starter file from the
        // source tree's data folder.
        m_window = std::make_unique<MainWindow>(MainWindow::Options{
            m_dir->path(), QString::fromUtf8(PELLUMO_SOURCE_DATA) + u("/starter_bank.txt")});
        // The geometry checks in openAndClose are computed from this size: (1030 − 500) / 2 = 265
        // and 700 − 250 = 450.
        m_window->resize(1030, 700);
        m_window->show();
        // Widgets are clicked and focus is checked only after the window is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Reverse order of creation, so the window is gone before the responder and then the directory
    // it was given are released.
    void cleanup() {
        m_window.reset();
        m_responder.reset();
        m_dir.reset();
    }

    // Three starting states. Index 6 is 四号, 7 is 小四 and 13 is 72, each with auto-copy on or off.
    // Every row must end at 四号 with auto-copy on after closing, whatever it started from.
    void openAndClose_switchSizeAndAutoCopy_data() {
        QTest::addColumn<int>("sizeBefore");
        QTest::addColumn<bool>("autoCopyBefore");
        QTest::newRow("四号, auto-copy on") << 6 << true;
        QTest::newRow("小四, auto-copy off") << 7 << false;
        QTest::newRow("72, auto-copy off") << 13 << false;
    }

    void openAndClose_switchSizeAndAutoCopy() {
        QFETCH(int, sizeBefore);
        QFETCH(bool, autoCopyBefore);
        auto* sizes = control<QComboBox>(m_window.get(), "sizeList");
        auto* autoCopy = control<QCheckBox>(m_window.get(), "autoCopyCheck");
        QVERIFY(chooseEntry(sizes, sizeBefore));
        // A click is sent only when the box differs, since each click toggles it.
        if (autoCopy->isChecked() != autoCopyBefore)
            QTest::mouseClick(autoCopy, Qt::LeftButton);
        QCOMPARE(autoCopy->isChecked(), autoCopyBefore);

        TrainingGroundWindow* window = open();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), u("高手训练场  提示:输入答案，按回车键快速答题"));
        QCOMPARE(window->parentWidget(), m_window.get());
        // The window is 500×170, centred across the main window, with its top 250 above the main
        // window's bottom edge: (265, 450) for 1030×700.
        QCOMPARE(window->geometry(), QRect((1030 - 500) / 2, 700 - 250, 500, 170));
        QCOMPARE(sizes->currentText(), u("48"));
        QCOMPARE(m_window->state().outputFont.size, 48);
        QVERIFY(!autoCopy->isChecked());
        QVERIFY(!m_window->panelModel().isChecked(pellumo::core::Control::AutoCopyCheck));

        // It moves with the main window.
        m_window->resize(1130, 800);
        // For 1130×800 this is (315, 550). QTRY allows the move to follow the resize later.
        QTRY_COMPARE(window->geometry(), QRect((1130 - 500) / 2, 800 - 250, 500, 170));

        end();
        // Closing sets 四号 (size 14) and auto-copy on, even for the 小四 and 72 rows that began
        // elsewhere.
        QCOMPARE(sizes->currentText(), u("四号"));
        QCOMPARE(m_window->state().outputFont.size, 14);
        QVERIFY(autoCopy->isChecked());
        QVERIFY(m_window->panelModel().isChecked(pellumo::core::Control::AutoCopyCheck));
    }

    void start_showsOneExerciseAndRunsTheClock() {
        QVERIFY(open());
        QCOMPARE(button("startButton")->text(), u("开始"));
        QVERIFY(labelText("timeLabel").isEmpty());
        QVERIFY(labelText("statisticsLabel").isEmpty());

        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        QCOMPARE(button("startButton")->text(), u("停止"));
        QVERIFY(clock()->isActive());
        QCOMPARE(clock()->interval(), 500);
        const std::string exercise = practice().currentExercise();
        QVERIFY(!exercise.empty());
        // The exercise alone, as the sheet prints it, in the output box; the worksheet is the sheet
        // it comes from.
        QCOMPARE(shown(), QString::fromStdString(exercise));
        // An arithmetic exercise is shown up to its "=" with the answer left off.
        QVERIFY(exercise.ends_with("="));
        QVERIFY(m_window->state().worksheet.text().find(exercise) != std::string::npos);
        // The first character of the output box carries the 48-point size chosen on opening.
        QCOMPARE(m_window->outputBox()->document()->begin().begin().fragment().charFormat().fontPointSize(),
                 48.0);
        // Auto-copy is off while practising: nothing reports a copy.
        QCOMPARE(control<QLabel>(m_window.get(), "statusLabel")->text(), u("出题完成"));
        QCOMPARE(control<QPushButton>(m_window.get(), "generateButton")->text(), u("生成"));

        // isRunning turns true only after a clock tick, not on the click (see
        // secondStartBeforeFirstTick), so this waits for the first tick.
        QTRY_VERIFY(practice().isRunning());
        QCOMPARE(labelText("timeLabel"), u("练习时间:00:00:00"));
        QTRY_COMPARE(labelText("timeLabel"), u("练习时间:00:00:01"));
        QVERIFY(control<QLineEdit>(training(), "answerBox")->hasFocus());
    }

    // Each row sets up one hand-made item and one typed text. The outcome column is 1 for right, 0
    // for wrong and -1 for an Enter that judges nothing.
    void judging_comparesTheTypedTextWithTheRecordedAnswer_data() {
        QTest::addColumn<QString>("exercise");
        QTest::addColumn<int>("placement");
        QTest::addColumn<QString>("answerText");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("outcome"); // 1 right, 0 wrong, -1 not judged
        // AnswerPlacement is stored as int so it can travel in a QTest data column.
        const int value = static_cast<int>(AnswerPlacement::AfterEquals);
        const int hidden = static_cast<int>(AnswerPlacement::HiddenNumber);
        const int sign = static_cast<int>(AnswerPlacement::ComparisonSign);
        QTest::newRow("spaces trimmed") << u("7÷2") << value << u("3.5") << u("  3.5  ") << 1;
        // 3.50 and 3.5 count as the same answer. Together with the full-width ７ row, this shows
        // that the text is not compared character for character.
        QTest::newRow("3.50 is 3.5") << u("7÷2") << value << u("3.5") << u("3.50") << 1;
        QTest::newRow("full-width digits") << u("3＋4") << value << u("7") << u("７") << 1;
        QTest::newRow("wrong number") << u("3＋4") << value << u("7") << u("8") << 0;
        QTest::newRow("empty is no answer") << u("3＋4") << value << u("7") << u("") << -1;
        QTest::newRow("spaces are no answer") << u("3＋4") << value << u("7") << u("   ") << -1;
        QTest::newRow("remainder as printed") << u("94÷5=") << value << u("18……4") << u("18……4") << 1;
        QTest::newRow("remainder with dots") << u("94÷5=") << value << u("18……4") << u("18...4") << 1;
        QTest::newRow("remainder with 余") << u("94÷5=") << value << u("18……4") << u("18余4") << 1;
        // 94 ÷ 5 is 18.8 as a decimal, yet it is judged wrong: a remainder answer must be given as
        // quotient and remainder, in any of the three separator forms above.
        QTest::newRow("remainder as a decimal") << u("94÷5=") << value << u("18……4") << u("18.8") << 0;
        QTest::newRow("equation by its x") << u("x＋3=7") << hidden << u("4") << u("4") << 1;
        QTest::newRow("equation with nothing") << u("x＋3=7") << hidden << u("4") << u("") << -1;
        QTest::newRow("comparison by its sign") << u("12＋7×3○40") << sign << u("<") << u("<") << 1;
        QTest::newRow("comparison with nothing") << u("12＋7×3○40") << sign << u("<") << u("") << -1;
    }

    void judging_comparesTheTypedTextWithTheRecordedAnswer() {
        QFETCH(QString, exercise);
        QFETCH(int, placement);
        QFETCH(QString, answerText);
        QFETCH(QString, typed);
        QFETCH(int, outcome);
        const bool right = outcome == 1;
        QVERIFY(open());
        // The exercise is set by hand so the recorded answer is known exactly. Only text, answer
        // and placement are filled.
        SheetItem item;
        item.placement = static_cast<AnswerPlacement>(placement);
        item.text = exercise.toStdString();
        item.answer = answerText.toStdString();
        practice().setCurrentExercise(exercise.toStdString(), {item});
        answer(typed);
        if (outcome < 0) {
            // An empty Enter judges nothing: no miss, nothing for the mistake book, the exercise stays.
            QCOMPARE(practice().rightCount() + practice().wrongCount(), 0);
            QVERIFY(labelText("judgementMark").isEmpty());
            QCOMPARE(practice().currentExercise(), exercise.toStdString());
            QVERIFY(labelText("statisticsLabel").isEmpty());
            return;
        }
        QCOMPARE(practice().rightCount(), right ? 1 : 0);
        QCOMPARE(practice().wrongCount(), right ? 0 : 1);
        // The judgement shows at once beside the box.
        QCOMPARE(labelText("judgementMark"), right ? u("✓") : u("✗"));
        // The box is emptied after every judgement, right or wrong.
        QVERIFY(control<QLineEdit>(training(), "answerBox")->text().isEmpty());
        if (right) {
            // A right answer moves on to a newly generated exercise.
            QVERIFY(practice().currentExercise() != exercise.toStdString());
            QCOMPARE(shown(), QString::fromStdString(practice().currentExercise()));
        } else {
            // A wrong answer keeps the same exercise so it can be tried again.
            QCOMPARE(practice().currentExercise(), exercise.toStdString());
        }
        // One judgement gives a total of 1, with a rate of 1/1 = 100.00% or 0/1 = 0.00%.
        QCOMPARE(labelText("statisticsLabel"), right
                                                   ? u("总题数：1  答对次数：1  答错次数：0  正确率：100.00%")
                                                   : u("总题数：1  答对次数：0  答错次数：1  正确率：0.00%"));
    }

    void judging_aGeneratedEquationIsRightWithItsHiddenNumberOnly() {
        QVERIFY(chooseEntry(control<QComboBox>(m_window.get(), "formulaKindList"), u("方程")));
        QVERIFY(open());
        // Skip generates an exercise from the panel as it is; here it is one equation because of
        // the kind chosen above.
        QTest::mouseClick(button("skipButton"), Qt::LeftButton);
        QCOMPARE(practice().currentItems().size(), std::size_t(1));
        const SheetItem item = practice().currentItems().front();
        QCOMPARE(item.placement, AnswerPlacement::HiddenNumber);
        // Shown as printed, with the one "=" of the equation.
        QCOMPARE(shown(), QString::fromStdString(item.text));
        // Equal first and last positions mean the text holds at most one "=".
        QCOMPARE(item.text.find('='), item.text.rfind('='));
        answer(u(""));
        QCOMPARE(practice().wrongCount(), 0);
        // Passes only because 0.5 is not the equation's hidden number; the count must go from 0 to
        // 1.
        answer(u("0.5"));
        QCOMPARE(practice().wrongCount(), 1);
        answer(QString::fromStdString(item.answer));
        QCOMPARE(practice().rightCount(), 1);
    }

    void statistics_countEveryJudgementAndAreClearedByStop() {
        QVERIFY(open());
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        answer(QString::fromStdString(practice().currentItems().front().answer));
        answer(u("no number"));
        answer(QString::fromStdString(practice().currentItems().front().answer));
        // Two right out of three judgements: 2 / 3 = 66.67% to two decimals.
        QCOMPARE(labelText("statisticsLabel"), u("总题数：3  答对次数：2  答错次数：1  正确率：66.67%"));
        QTRY_VERIFY(practice().isRunning());

        QTest::mouseClick(button("startButton"), Qt::LeftButton); // stop
        QCOMPARE(button("startButton")->text(), u("开始"));
        QVERIFY(!clock()->isActive());
        // After a stop the zero counts are shown without a rate, so no percentage is computed from
        // a total of zero.
        QCOMPARE(labelText("statisticsLabel"), u("总题数：0  答对次数：0  答错次数：0"));
        QCOMPARE(labelText("timeLabel"), u("练习时间:00:00:00"));

        // The counts of a new start go on from the stop; the total grows with every judgement.
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        answer(u("no number"));
        QCOMPARE(labelText("statisticsLabel"), u("总题数：1  答对次数：0  答错次数：1  正确率：0.00%"));
    }

    void secondStartBeforeFirstTick_isAnotherStart() {
        QVERIFY(open());
        SheetItem onePlusOne;
        onePlusOne.text = "1＋1=";
        onePlusOne.answer = "2";
        practice().setCurrentExercise("1＋1", {onePlusOne});
        answer(u("5")); // a wrong answer before starting: counts are kept by a start
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        // The first click has started the clock, but no tick has made the state running yet.
        QVERIFY(!practice().isRunning()); // no tick yet
        m_window->outputBox()->clear();
        // Since the state is not yet running, this click counts as another start, not a stop. The
        // caption stays 停止 and the clock keeps going.
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        QVERIFY(shown().endsWith(u("="))); // a new exercise was generated
        QCOMPARE(button("startButton")->text(), u("停止"));
        QVERIFY(clock()->isActive());
        QCOMPARE(practice().wrongCount(), 1);
        QTRY_VERIFY(practice().isRunning());
    }

    void closeWhileRunning_thenReopen_firstPressStops() {
        QVERIFY(open());
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        answer(u("no number"));
        QTRY_VERIFY(practice().isRunning());
        end();
        // Closing the window does not stop the practice kept in the lasting state; the wrong
        // answer also stays counted.
        QVERIFY(practice().isRunning());
        QCOMPARE(practice().wrongCount(), 1);

        QVERIFY(open());
        // The reopened window takes its caption from the running state, so its first press is a
        // stop.
        QCOMPARE(button("startButton")->text(), u("停止"));
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        QCOMPARE(button("startButton")->text(), u("开始"));
        // Stopping clears the counts carried over from before the close.
        QCOMPARE(practice().wrongCount(), 0);
        QVERIFY(!practice().isRunning());
        QCOMPARE(labelText("timeLabel"), u("练习时间:00:00:00"));
        QTest::mouseClick(button("startButton"), Qt::LeftButton);
        QCOMPARE(button("startButton")->text(), u("停止"));
        QVERIFY(clock()->isActive());
    }

    void skipAndOkWhileIdle_workWithoutStartingTheClock() {
        QVERIFY(open());
        QTest::mouseClick(button("skipButton"), Qt::LeftButton);
        const std::string exercise = practice().currentExercise();
        QVERIFY(!exercise.empty());
        QCOMPARE(shown(), QString::fromStdString(exercise));
        QVERIFY(labelText("statisticsLabel").isEmpty()); // skipping judges nothing

        QTest::mouseClick(button("skipButton"), Qt::LeftButton);
        QVERIFY(!practice().currentExercise().empty());
        control<QLineEdit>(training(), "answerBox")->setText(u("no number"));
        QTest::mouseClick(button("okButton"), Qt::LeftButton);
        QCOMPARE(practice().wrongCount(), 1);
        // Skip and OK alone never start the clock, so no tick was counted and the time label stays
        // empty.
        QVERIFY(!clock()->isActive());
        QCOMPARE(button("startButton")->text(), u("开始"));
        QCOMPARE(practice().tickCount(), 0);
        QVERIFY(labelText("timeLabel").isEmpty());
    }

    void nextExercise_readsThePanelAsItIsNow() {
        QVERIFY(open());
        // Chosen on the panel while the window is open, taken by the next exercise.
        QVERIFY(chooseEntry(control<QComboBox>(m_window.get(), "formulaKindList"), u("比大小")));
        QTest::mouseClick(button("skipButton"), Qt::LeftButton);
        QVERIFY(practice().currentExercise().find("○") != std::string::npos);
        // A comparison shows a ○ to be filled and no "=".
        QVERIFY(practice().currentExercise().find('=') == std::string::npos);
        // A comparison is answered by its sign; an empty answer is none.
        answer(u(""));
        QCOMPARE(practice().wrongCount(), 0);
        answer(u("?"));
        QCOMPARE(practice().wrongCount(), 1);
        answer(QString::fromStdString(practice().currentItems().front().answer));
        QCOMPARE(practice().rightCount(), 1);
    }

    void closingDuringHopelessGeneration_stopsItAndRestores() {
        // Sums within 10 that must come to a thousand million: the generator keeps trying.
        auto* resultCheck = control<QCheckBox>(m_window.get(), "resultRangeCheck");
        // Result range checking is off by default here, so one click turns it on.
        QTest::mouseClick(resultCheck, Qt::LeftButton);
        QVERIFY(resultCheck->isChecked());
        QVERIFY(chooseEntry(control<QComboBox>(m_window.get(), "resultMinimumList"), u("10亿至")));
        QVERIFY(chooseEntry(control<QComboBox>(m_window.get(), "resultMaximumList"), u("10亿")));
        QPointer<TrainingGroundWindow> window = open();
        QVERIFY(window);

        QString captionDuringRun;
        QTimer::singleShot(200, this, [&] {
            captionDuringRun = control<QPushButton>(m_window.get(), "generateButton")->text();
            QTest::mouseClick(button("endButton"), Qt::LeftButton);
        });
        QTest::mouseClick(button("startButton"), Qt::LeftButton); // returns once the run is stopped
        // While generation runs, the main window's generate button reads 终止.
        QCOMPARE(captionDuringRun, u("终止"));
        QTRY_VERIFY(window.isNull());
        // Closing stopped the generation, cleared its running flag and restored the caption, the
        // size and auto-copy.
        QVERIFY(!m_window->state().flags.generationRunning);
        QCOMPARE(control<QPushButton>(m_window.get(), "generateButton")->text(), u("生成"));
        QCOMPARE(control<QComboBox>(m_window.get(), "sizeList")->currentText(), u("四号"));
        QVERIFY(control<QCheckBox>(m_window.get(), "autoCopyCheck")->isChecked());
    }

    // The same unending generation, stopped from the main window's button instead of by closing.
    void generateButtonDuringHopelessGeneration_isTheStop() {
        auto* resultCheck = control<QCheckBox>(m_window.get(), "resultRangeCheck");
        QTest::mouseClick(resultCheck, Qt::LeftButton);
        QVERIFY(chooseEntry(control<QComboBox>(m_window.get(), "resultMinimumList"), u("10亿至")));
        QVERIFY(chooseEntry(control<QComboBox>(m_window.get(), "resultMaximumList"), u("10亿")));
        QVERIFY(open());
        QTimer::singleShot(200, this, [&] {
            QTest::mouseClick(control<QPushButton>(m_window.get(), "generateButton"), Qt::LeftButton);
        });
        // Skip waits on the generation until the timed click on the generate button stops it.
        // Afterwards the training window must still be open.
        QTest::mouseClick(button("skipButton"), Qt::LeftButton);
        QVERIFY(training());
        QVERIFY(!m_window->state().flags.generationRunning);
        QCOMPARE(control<QPushButton>(m_window.get(), "generateButton")->text(), u("生成"));
    }
};

// Builds the application object and runs each private slot, calling init before every test and
// cleanup after it. The moc include supplies the meta-object code for the Q_OBJECT class defined
// in this file.
QTEST_MAIN(TrainingGroundTest)
#include "test_training_ground.moc"
