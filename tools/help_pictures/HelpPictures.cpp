// pellumo-help-pictures PICTURE_FOLDER DATA_FOLDER: takes the pictures of the manual from the real
// windows of the program, each in the state a teacher sees it in, so that the manual shows the
// program as it is. Run by scripts/make_help_pictures.sh on the offscreen platform; the window
// works on a temporary folder with the starter bank of DATA_FOLDER and remembers nothing.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

#include "core/settings/PanelModel.h"
#include "core/settings/SettingsTables.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MessageService.h"
#include "gui/common/QtTranslations.h"
#include "gui/wordproblems/QuestionBankEditor.h"

namespace {

using pellumo::core::Control;
using pellumo::gui::MainWindow;

QString g_folder;
int g_failures = 0;

void settleFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void save(const QPixmap& picture, const char* name) {
    const QString path = QDir(g_folder).filePath(QString::fromUtf8(name));
    if (picture.isNull() || !picture.save(path)) {
        std::fprintf(stderr, "could not take %s\n", name);
        ++g_failures;
        return;
    }
    std::printf("%s %dx%d\n", name, picture.width(), picture.height());
    std::fflush(stdout);
}

QWidget* visibleWindow(const char* objectName) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QString::fromUtf8(objectName))
            return window;
    }
    return nullptr;
}

// Opens a window (a modal one blocks in `open` until it is closed), takes its picture once it is
// laid out and closes it.
void takeWindow(const std::function<void()>& open, const char* objectName, const char* name,
                int waitMs = 600) {
    bool taken = false;
    QTimer::singleShot(waitMs, [&] {
        if (QWidget* window = visibleWindow(objectName)) {
            save(window->grab(), name);
            window->close();
        }
        taken = true;
    });
    open();
    while (!taken)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!taken || visibleWindow(objectName)) {
        std::fprintf(stderr, "the window %s did not close\n", objectName);
        ++g_failures;
    }
}

void trigger(MainWindow& window, const char* action) {
    window.findChild<QAction*>(QString::fromUtf8(action))->trigger();
}

void waitForRun(MainWindow& window) {
    while (window.state().flags.generationRunning)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    settleFor(200);
}

// The main window with a sheet of two sections: two-step additions and subtractions, and comparisons.
void mainWindow(MainWindow& window) {
    pellumo::core::PanelModel& panel = window.panelModel();
    panel.select(Control::StepCount, 1);
    panel.setCheckedByUser(Control::SubtractionCheck, true);
    panel.select(Control::OperandMaximum, 3); // 100
    panel.select(Control::ExerciseCount, 1);  // 20
    window.addSection();
    panel.select(Control::FormulaKind, pellumo::core::FormulaKind::Comparison);
    panel.select(Control::ExerciseCount, 0); // 10
    window.addSection();
    window.generate();
    waitForRun(window);
    save(window.grab(), "main-window.png");
}

// The editor, and the editor after a deletion with its menu open at "撤销删除".
void bankEditor(MainWindow& window) {
    trigger(window, "editBankAction");
    auto* editor = window.findChild<pellumo::gui::QuestionBankEditor*>();
    editor->resize(1100, 600);
    settleFor(300);
    save(editor->grab(), "bank-editor.png");

    auto* grid = editor->findChild<QTableWidget*>(QStringLiteral("bankGrid"));
    grid->setCurrentCell(1, 5);
    {
        pellumo::gui::MessageTestResponder yes;
        yes.queueQuestionAnswer(true);
        editor->deleteRow();
    }
    settleFor(200);
    auto* menu = editor->findChild<QMenu*>(QStringLiteral("gridMenu"));
    const QRect row = grid->visualRect(grid->model()->index(grid->currentRow(), 12));
    const QPoint at = grid->viewport()->mapTo(editor, row.center());
    menu->popup(editor->mapToGlobal(at));
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("undoDeleteAction"))
            menu->setActiveAction(action);
    }
    settleFor(300);
    QPixmap picture = editor->grab();
    QPainter painter(&picture);
    painter.drawPixmap(editor->mapFromGlobal(menu->pos()), menu->grab());
    painter.end();
    save(picture, "bank-editor-undo.png");
    menu->close();
    editor->undoDelete();
    editor->close();
    settleFor(200);
}

// The training ground after a right and a wrong answer, which also fills the mistake book.
void trainingGround(MainWindow& window) {
    window.findChild<QAbstractButton*>(QStringLiteral("computationRadio"))->click();
    window.panelModel().select(Control::FormulaKind, pellumo::core::FormulaKind::Plain);
    window.panelModel().select(Control::StepCount, 0);
    trigger(window, "trainingGroundAction");
    auto* pupil = window.findChild<QLineEdit*>(QStringLiteral("pupilNameBox"));
    pupil->setText(QStringLiteral("小明"));
    window.findChild<QAbstractButton*>(QStringLiteral("startButton"))->click();
    settleFor(300);
    auto* answer = window.findChild<QLineEdit*>(QStringLiteral("answerBox"));
    for (const char* typed : {"1", "2"}) {
        const std::string expected = window.state().items.empty() ? "" : window.state().items.back().answer;
        answer->setText(QString::fromStdString(expected));
        window.findChild<QAbstractButton*>(QStringLiteral("okButton"))->click();
        settleFor(100);
        answer->setText(QString::fromUtf8(typed) + QStringLiteral("00"));
        window.findChild<QAbstractButton*>(QStringLiteral("okButton"))->click();
        settleFor(1100);
    }
    save(window.grab(), "training-ground.png");
    // Ending a practice shows its report: answered here instead of by a person.
    pellumo::gui::MessageTestResponder report;
    window.findChild<QAbstractButton*>(QStringLiteral("endButton"))->click();
    settleFor(200);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: pellumo-help-pictures PICTURE_FOLDER DATA_FOLDER\n");
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("Pellumo"));
    pellumo::gui::installQtChineseTranslations(app);
    g_folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_folder);
    QTemporaryDir work;
    MainWindow::Options options;
    options.programFolder = work.path();
    options.starterBank = QDir(QString::fromLocal8Bit(argv[2])).filePath(QStringLiteral("starter_bank.txt"));
    options.mistakeBookFile = work.filePath(QStringLiteral("错题本.db"));
    MainWindow window(options);
    window.setGeometry(0, 0, 1030, 700);
    window.show();
    settleFor(500);

    mainWindow(window);
    bankEditor(window);
    takeWindow([&] { trigger(window, "saveAsAction"); }, "saveWindow", "save-window.png");
    takeWindow([&] { trigger(window, "printAction"); }, "printWindow", "print-window.png", 1500);
    takeWindow([&] { trigger(window, "classSetAction"); }, "classSetWindow", "class-set.png");
    trainingGround(window);
    takeWindow([&] { trigger(window, "mistakeBookAction"); }, "mistakeBookWindow", "mistake-book.png");
    takeWindow([&] { trigger(window, "donateAction"); }, "donationWindow", "donation.png");
    return g_failures == 0 ? 0 : 1;
}
