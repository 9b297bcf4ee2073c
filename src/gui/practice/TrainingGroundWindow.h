#pragma once
// The training ground: a small window inside the main window in which a pupil answers one
// generated exercise at a time against a 500 ms clock. The exercise is shown large in the main
// window's output box; the typed answer is judged against the answer recorded with the exercise
// (a ✓ or ✗ beside the box shows the judgement at once), and the right
// and wrong answers and the elapsed time are counted in a PracticeState that outlives the window.
//
// While it is open the output box shows 48 points and "自动复制" is off; closing it sets them to
// "四号" and on. It reads the settings panel for every exercise and runs the generators for one
// exercise through the main window's sheet run (SheetRunner), which runs off the GUI thread.
//
// Every wrong answer goes into the mistake book under the pupil's name typed into the window
// ("默认" with none), and "结束" shows a short report of the practice before the window closes.

#include <QFrame>

#include <optional>
#include <vector>

#include "core/engine/RandomSource.h"
#include "core/practice/MistakeEntry.h"
#include "core/practice/PracticeRequest.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace pellumo::core {
class MistakeBook;
class PanelModel;
class PracticeState;
} // namespace pellumo::core

namespace pellumo::gui {

class MainWindowState;
class SheetRunner;

class TrainingGroundWindow : public QFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 170;
    static constexpr int kSizeIndexWhileOpen = 12; // "48"
    static constexpr int kSizeIndexAfterClose = 6; // "四号"
    static constexpr int kClockIntervalMs = 500;

    // Opening: the output box goes to 48 points and "自动复制" is unchecked. The parent is the
    // main window, which places the window (bottom centre) and moves it when it is resized.
    TrainingGroundWindow(SheetRunner& host, MainWindowState& mainWindow, core::PanelModel& panel,
                         core::PracticeState& practice, QWidget* parent);
    ~TrainingGroundWindow() override;

    // The practice state of the program's run, kept between openings of the window.
    static core::PracticeState& lastingState();

    const core::PracticeState& practice() const { return m_practice; }

    // Where wrong answers are kept; none: they are only counted.
    void setMistakeBook(core::MistakeBook* book) { m_mistakeBook = book; }
    // The wrong answers since the last start or stop, oldest first (what the report lists).
    const std::vector<core::MistakeEntry>& missed() const { return m_missed; }

    // The window's commands, as its buttons and the answer box's Enter run them.
    void startOrStop();
    void judgeAnswer();
    void nextExercise();
    // "结束": the report of the practice (when an answer was judged), then the window closes.
    void endPractice();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildTitleBar();
    void connectControls();
    void onClockTick();
    void showStatistics();
    void recordMistake(const std::string& typed);

    SheetRunner& m_host;
    MainWindowState& m_mainWindow;
    core::PanelModel& m_panel;
    core::PracticeState& m_practice;
    core::RandomSource m_rng;

    QPushButton* m_startButton = nullptr;
    QPushButton* m_endButton = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLineEdit* m_answerBox = nullptr;
    QLineEdit* m_pupilBox = nullptr;
    QLabel* m_judgementMark = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_skipButton = nullptr;
    QLabel* m_statisticsLabel = nullptr;
    QTimer* m_clock = nullptr;

    core::MistakeBook* m_mistakeBook = nullptr;
    std::vector<core::MistakeEntry> m_missed;

    // What the pending exercises were made for.
    std::optional<core::PracticeRequest> m_pendingRequest;

    bool m_generating = false; // an exercise is being generated (events are processed meanwhile)
    bool m_closed = false;     // closed while generating: deleted once the generator has returned
};

} // namespace pellumo::gui
