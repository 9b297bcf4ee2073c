#include "gui/practice/TrainingGroundWindow.h"

#include <QCloseEvent>
#include <QColor>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/generation/RunSummary.h"
#include "core/practice/AnswerJudge.h"
#include "core/practice/MistakeBook.h"
#include "core/practice/PracticeReport.h"
#include "core/practice/PracticeRequest.h"
#include "core/practice/PracticeRun.h"
#include "core/practice/PracticeState.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/PanelModel.h"
#include "gui/common/HelpPage.h"
#include "gui/common/MainWindowState.h"
#include "gui/common/MessageService.h"
#include "gui/common/SheetRunner.h"
#include "gui/practice/TrainingGroundTexts.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

core::PracticeState& TrainingGroundWindow::lastingState() {
    static core::PracticeState state;
    return state;
}

TrainingGroundWindow::TrainingGroundWindow(SheetRunner& host, MainWindowState& mainWindow,
                                           core::PanelModel& panel, core::PracticeState& practice,
                                           QWidget* parent)
    : QFrame(parent), m_host(host), m_mainWindow(mainWindow), m_panel(panel), m_practice(practice),
      m_rng(core::RandomSource::fromClock()) {
    setObjectName(QStringLiteral("trainingGround"));
    setWindowTitle(practice_texts::kTitle);
    // It stands inside the main window, whose F1 opens the page of the part that has the focus.
    setHelpPage(this, HelpPage::TrainingGround);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
    resize(kWidth, kHeight);
    buildControls();

    m_clock = new QTimer(this);
    m_clock->setObjectName(QStringLiteral("practiceClock"));
    m_clock->setInterval(kClockIntervalMs);
    connect(m_clock, &QTimer::timeout, this, &TrainingGroundWindow::onClockTick);
    // Reopened while practice was running (closed without a stop): the clock goes on, and the
    // first press of the start button is the stop.
    if (m_practice.isRunning()) {
        m_clock->start();
        m_startButton->setText(practice_texts::kStop);
    }

    m_mainWindow.chooseSizeIndex(kSizeIndexWhileOpen);
    m_panel.setChecked(core::Control::AutoCopyCheck, false);
}

TrainingGroundWindow::~TrainingGroundWindow() = default;

// The title bar along the top of the frame: the window sits inside the main window, without a
// title bar of the system.
void TrainingGroundWindow::buildTitleBar() {
    auto* title = new QLabel(practice_texts::kTitle, this);
    title->setObjectName(QStringLiteral("titleBarLabel"));
    title->setGeometry(2, 2, kWidth - 4, 24);
    title->setIndent(6);
    title->setAutoFillBackground(true);
    QPalette titlePalette = title->palette();
    titlePalette.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    titlePalette.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    title->setPalette(titlePalette);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setTextFormat(Qt::PlainText);
}

void TrainingGroundWindow::buildControls() {
    buildTitleBar();

    auto makeButton = [this](const QString& caption, const char* name, QRect geometry) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromUtf8(name));
        button->setGeometry(geometry);
        button->setAutoDefault(false);
        return button;
    };
    m_startButton = makeButton(practice_texts::kStart, "startButton", QRect(12, 34, 80, 32));
    m_endButton = makeButton(practice_texts::kEnd, "endButton", QRect(100, 34, 80, 32));

    m_timeLabel = new QLabel(this);
    m_timeLabel->setObjectName(QStringLiteral("timeLabel"));
    m_timeLabel->setGeometry(318, 34, 170, 32);
    m_timeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont timeFont = m_timeLabel->font();
    timeFont.setPointSize(timeFont.pointSize() + 3);
    m_timeLabel->setFont(timeFont);

    // The pupil whose wrong answers the mistake book keeps.
    auto* pupilCaption = new QLabel(practice_texts::kPupil, this);
    pupilCaption->setObjectName(QStringLiteral("pupilCaption"));
    pupilCaption->setGeometry(190, 34, 34, 32);
    m_pupilBox = new QLineEdit(this);
    m_pupilBox->setObjectName(QStringLiteral("pupilNameBox"));
    m_pupilBox->setGeometry(224, 37, 90, 26);
    m_pupilBox->setPlaceholderText(practice_texts::kPupilHint);
    m_pupilBox->setMaxLength(32);

    auto* answerCaption = new QLabel(practice_texts::kAnswer, this);
    answerCaption->setObjectName(QStringLiteral("answerCaption"));
    answerCaption->setGeometry(12, 76, 44, 36);
    answerCaption->setFont(timeFont);

    m_answerBox = new QLineEdit(this);
    m_answerBox->setObjectName(QStringLiteral("answerBox"));
    m_answerBox->setGeometry(58, 76, 200, 36);
    QFont answerFont = m_answerBox->font();
    answerFont.setPointSize(answerFont.pointSize() + 6);
    m_answerBox->setFont(answerFont);

    m_judgementMark = new QLabel(this);
    m_judgementMark->setObjectName(QStringLiteral("judgementMark"));
    m_judgementMark->setGeometry(262, 76, 32, 36);
    m_judgementMark->setAlignment(Qt::AlignCenter);
    QFont markFont = answerFont;
    markFont.setBold(true);
    m_judgementMark->setFont(markFont);

    m_okButton = makeButton(practice_texts::kOk, "okButton", QRect(300, 76, 90, 36));
    m_okButton->setDefault(true);
    m_skipButton = makeButton(practice_texts::kSkip, "skipButton", QRect(398, 76, 90, 36));

    m_statisticsLabel = new QLabel(this);
    m_statisticsLabel->setObjectName(QStringLiteral("statisticsLabel"));
    m_statisticsLabel->setGeometry(12, 122, kWidth - 24, 36);
    m_statisticsLabel->setFont(timeFont);

    for (QLabel* label : {m_timeLabel, pupilCaption, answerCaption, m_statisticsLabel, m_judgementMark})
        label->setTextFormat(Qt::PlainText);
    connectControls();
}

void TrainingGroundWindow::connectControls() {
    connect(m_startButton, &QPushButton::clicked, this, &TrainingGroundWindow::startOrStop);
    connect(m_endButton, &QPushButton::clicked, this, &TrainingGroundWindow::endPractice);
    connect(m_okButton, &QPushButton::clicked, this, &TrainingGroundWindow::judgeAnswer);
    connect(m_skipButton, &QPushButton::clicked, this, &TrainingGroundWindow::nextExercise);
    // Enter (Return or the keypad's Enter) in the answer box judges as the OK button does.
    connect(m_answerBox, &QLineEdit::returnPressed, this, &TrainingGroundWindow::judgeAnswer);
}

void TrainingGroundWindow::startOrStop() {
    if (m_closed)
        return;
    if (!m_practice.isRunning()) {
        // Start. Before the first tick this is still the idle state, so a second press within
        // the first 500 ms is another start: a new exercise, and the clock runs on.
        nextExercise();
        if (m_closed)
            return;
        m_practice.start();
        if (!m_clock->isActive())
            m_clock->start();
        m_startButton->setText(practice_texts::kStop);
    } else {
        m_practice.stop();
        m_missed.clear();
        showStatistics();
        m_clock->stop();
        m_startButton->setText(practice_texts::kStart);
        m_timeLabel->setText(qs(m_practice.timeLabelText()));
    }
}

void TrainingGroundWindow::judgeAnswer() {
    if (m_closed)
        return;
    const std::string typed = m_answerBox->text().toStdString();
    // An empty answer (Enter pressed by mistake) is no answer: nothing is judged or recorded.
    if (core::normalizedAnswer(typed).empty())
        return;
    m_answerBox->clear();
    m_answerBox->setFocus();
    const bool right = m_practice.judge(typed);
    if (!right)
        recordMistake(typed);
    m_judgementMark->setText(right ? practice_texts::kRight : practice_texts::kWrong);
    QPalette markPalette = m_judgementMark->palette();
    markPalette.setColor(QPalette::WindowText, right ? QColor(0, 140, 0) : QColor(200, 0, 0));
    m_judgementMark->setPalette(markPalette);
    if (right)
        nextExercise();
    if (m_closed)
        return;
    showStatistics();
}

void TrainingGroundWindow::nextExercise() {
    // The generator processes events while it works; a click that arrives meanwhile does not start
    // a second generation inside the first.
    if (m_generating || m_closed)
        return;
    // The exercises of the sheet, one at a time: of its sections when the sheet has some, else of
    // the panel; a new sheet when they are used up or when the panel or the sections have changed.
    const core::SheetPlan* plan = m_mainWindow.sheetPlan();
    const core::PracticeRequest request =
        plan ? core::practiceRequestForPlan(*plan) : core::practiceRequestFromPanel(m_panel);
    if (!m_practice.hasPending() || !m_pendingRequest || !core::isSamePractice(*m_pendingRequest, request)) {
        m_generating = true;
        core::ProgramState& state = m_mainWindow.programState();
        m_host.showRichText(core::renderPlain({}, state.outputFont));
        state.clearSheet();
        const core::RunSummary summary =
            m_host.runSheetJob(core::practiceSheetRequest(request), m_rng).summary;
        m_generating = false;
        if (m_closed) {
            deleteLater();
            return;
        }
        m_practice.setPending(state.items);
        m_pendingRequest = request;
        if (!m_practice.hasPending()) {
            // Nothing to answer: say why where the exercise would stand.
            m_pendingRequest.reset();
            m_practice.setCurrentExercise({}, {});
            m_host.showRichText(core::renderPlain(summary.message, state.outputFont));
            m_answerBox->setFocus();
            return;
        }
    }
    m_practice.takeNextPending();
    // The exercise as the sheet prints it.
    m_host.showRichText(
        core::renderPlain(m_practice.currentExercise(), m_mainWindow.programState().outputFont));
    m_answerBox->setFocus();
}

void TrainingGroundWindow::recordMistake(const std::string& typed) {
    const core::SheetItems& items = m_practice.currentItems();
    if (items.empty())
        return; // no exercise to answer (the settings made none)
    core::MistakeEntry entry = core::mistakeFor(m_pupilBox->text().trimmed().toStdString(), items, typed);
    entry.answeredAt =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    m_missed.push_back(entry);
    if (!m_mistakeBook)
        return;
    try {
        m_mistakeBook->record(entry);
    } catch (const std::exception& e) {
        MessageService::error(this, practice_texts::kTitleError,
                              practice_texts::kMistakeNotKept.arg(qs(e.what())));
    }
}

void TrainingGroundWindow::endPractice() {
    if (m_closed)
        return;
    if (m_practice.rightCount() + m_practice.wrongCount() > 0) {
        MessageService::information(
            this, practice_texts::kReportTitle,
            qs(core::practiceReport(m_practice.elapsedSeconds(), m_practice.rightCount(),
                                    m_practice.wrongCount(), m_missed)));
    }
    close();
}

void TrainingGroundWindow::onClockTick() {
    m_answerBox->setFocus();
    m_practice.tick();
    m_timeLabel->setText(qs(m_practice.timeLabelText()));
}

void TrainingGroundWindow::showStatistics() {
    m_statisticsLabel->setText(qs(m_practice.statisticsLine()));
}

void TrainingGroundWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_closed)
        return;
    m_closed = true;
    m_clock->stop();
    m_mainWindow.chooseSizeIndex(kSizeIndexAfterClose);
    m_panel.setChecked(core::Control::AutoCopyCheck, true);
    if (m_generating) {
        // The generator on the stack below uses this window's random source: stop it and let the
        // window go once it has returned.
        m_mainWindow.programState().flags.generationFinished = true;
        return;
    }
    deleteLater();
}

} // namespace pellumo::gui
