// The window "批改": answer sheets printed from their codes, filled in and scanned are graded off
// the GUI thread (the progress bar reaches the end), a page that is no answer sheet is told in
// the pages table, the answers to confirm are decided from the keyboard (1 right, 0 wrong,
// Enter as read) and each decision changes the pupil's score and is kept for the reader; the
// window opens from the main window's 工具 menu and fits a 1024 × 600 screen.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <opencv2/imgcodecs.hpp>

#include "../grading_sheets/FilledAnswerSheet.h"
#include "grading/CorrectedDigits.h"
#include "grading/DigitModel.h"
#include "grading/DigitSheet.h"
#include "gui/app/MainWindow.h"
#include "gui/grading/GradeWindow.h"
#include "support/MainWindowFixture.h"

using namespace pellumo;
using pellumo::gui::GradeWindow;

namespace {

// Turns a UTF-8 literal into a QString.
QString u(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// The scans are built once in initTestCase and shared by every test. Each test grades them again
// in a new window.
class GradeWindowTest : public QObject {
    Q_OBJECT

private:
    // Lives for the whole run and also holds the corrections folder 校正, so decisions kept by one
    // test stay on disk afterwards.
    QTemporaryDir m_dir;
    QStringList m_scans;
    // The code of the first filled sheet; the first row of the pages table must show it.
    std::string m_firstCode;

    std::filesystem::path corrections() const {
        return std::filesystem::path(m_dir.filePath(u("校正")).toStdString());
    }

    // The spy is created before the start click so that a fast finish is not missed. The function
    // waits up to 120 s for gradingFinished and returns null on timeout, so the caller's QVERIFY
    // fails instead of going on with a window that is still grading.
    std::unique_ptr<GradeWindow> gradedWindow() {
        auto window = std::make_unique<GradeWindow>(std::filesystem::path(PELLUMO_SOURCE_DATA) /
                                                        grading::DigitModel::kFileName,
                                                    corrections(), nullptr);
        window->addScans(m_scans);
        window->show();
        QSignalSpy finished(window.get(), &GradeWindow::gradingFinished);
        window->findChild<QPushButton*>(u("startButton"))->click();
        if (!finished.wait(120000))
            return nullptr;
        return window;
    }

private Q_SLOTS:
    void initTestCase() {
        // Two filled sheets are made, with seeds 301 and 302 and seats 05 and 17; only the first
        // scanned page of each is written. A plain grey 600 × 400 image follows as the page that
        // holds no answer sheet.
        const auto sheet = grading::DigitSheet::load(grading::DigitSheet::debianPath());
        QVERIFY(sheet);
        const corpus::ScanCorpus corpus(*sheet);
        int n = 0;
        for (const auto& [seed, kind, seat] : {std::tuple{301u, 0, "05"}, std::tuple{302u, 9, "17"}}) {
            const auto filled = grading::testing::filledAnswerSheet(corpus, seed, kind, seat);
            if (m_firstCode.empty())
                m_firstCode = filled.code;
            const QString file = m_dir.filePath(QStringLiteral("scan%1.png").arg(++n));
            cv::imwrite(file.toStdString(), filled.scans[0]);
            m_scans << file;
        }
        const QString blank = m_dir.filePath(u("空白.png"));
        cv::imwrite(blank.toStdString(), cv::Mat(600, 400, CV_8U, cv::Scalar(235)));
        m_scans << blank;
    }

    void grading_showsProgressPagesAndResults() {
        const auto window = gradedWindow();
        QVERIFY(window);
        auto* progress = window->findChild<QProgressBar*>(u("progressBar"));
        QCOMPARE(progress->value(), progress->maximum());
        auto* pages = window->findChild<QTableWidget*>(u("pagesTable"));
        // Three pages give only two pupils, because the blank page yields no pupil.
        QCOMPARE(pages->rowCount(), 3);
        QCOMPARE(pages->item(0, 2)->text(), QString::fromStdString(m_firstCode));
        QVERIFY(pages->item(2, 4)->text().contains(u("没有找到答题卡的二维码")));
        auto* results = window->findChild<QTableWidget*>(u("resultsTable"));
        QCOMPARE(results->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            const auto& pupil = window->pupils()[size_t(row)];
            // The seat column shows 未读出 when no seat was read; the score column reads score/20.
            QCOMPARE(results->item(row, 0)->text(),
                     pupil.seat.empty() ? u("未读出") : QString::fromStdString(pupil.seat));
            QCOMPARE(results->item(row, 2)->text(), QStringLiteral("%1/20").arg(pupil.score()));
        }
        QVERIFY(window->findChild<QPushButton*>(u("exportCsvButton"))->isEnabled());

        // A 学号 typed into the pages table names the pupil of that page; a non-number is refused.
        pages->item(0, 3)->setText(u("5"));
        QCOMPARE(window->pages()[0].seat.value_or(""), std::string("05"));
        QVERIFY(!results->findItems(u("05"), Qt::MatchExactly).isEmpty());
        pages->item(0, 3)->setText(u("x1"));
        QCOMPARE(pages->item(0, 3)->text(), u("05"));
        QVERIFY(!(pages->item(2, 3)->flags() & Qt::ItemIsEditable));
    }

    void reviewKeys_decideAndAreKept() {
        const auto window = gradedWindow();
        QVERIFY(window);
        auto* grid = window->findChild<QTableWidget*>(u("reviewGrid"));
        QVERIFY2(grid->rowCount() >= 2, "the fixed pages leave answers to confirm");
        const auto score = [&] {
            int total = 0;
            for (const auto& pupil : window->pupils())
                total += pupil.score();
            return total;
        };
        // The before-values are totals over both pupils. Key 1 marks the current row 对, moves to
        // the next row and adds one point. Key 0 marks the next row 错 and leaves the score
        // unchanged. Together the two keys settle two unsure answers.
        const int before = score();
        const int unsure = int(window->pupils()[0].unsure() + window->pupils()[1].unsure());
        grid->setFocus();
        grid->selectRow(0);
        QTest::keyClick(grid, Qt::Key_1);
        QCOMPARE(grid->item(0, 5)->text(), u("对"));
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(score(), before + 1);
        QTest::keyClick(grid, Qt::Key_0);
        QCOMPARE(grid->item(1, 5)->text(), u("错"));
        QCOMPARE(score(), before + 1);
        QCOMPARE(int(window->pupils()[0].unsure() + window->pupils()[1].unsure()), unsure - 2);
        if (grid->rowCount() > 2) {
            // Enter takes the answer as read: an empty reading gives 空, a reading equal to the
            // expected answer gives 对, and anything else gives 错.
            const QString expected = grid->item(2, 3)->text(), read = grid->item(2, 4)->text();
            QTest::keyClick(grid, Qt::Key_Return);
            QCOMPARE(grid->item(2, 5)->text(), read.isEmpty()     ? u("空")
                                               : read == expected ? u("对")
                                                                  : u("错"));
        }
        std::ifstream kept(corrections() / "corrections.csv");
        std::string line;
        int lines = 0;
        while (std::getline(kept, line))
            ++lines;
        // One line is kept per decided answer: three if a third row existed, otherwise two.
        QCOMPARE(lines, std::min(grid->rowCount(), 3));
        // The digits of the answers confirmed are kept for the reader's next run.
        QVERIFY(grading::CorrectedDigits::load(corrections() / "digits").size() > 0);
    }

    void toolsMenu_opensTheWindow_fitsSmallScreens() {
        QTemporaryDir program;
        // A main window on a fresh program folder, so its grade window is the first one.
        const auto main = test::showMainWindow(program.path());
        QAction* action = main->findChild<QAction*>(u("gradeAction"));
        QVERIFY(action);
        QCOMPARE(action->text(), u("批改"));
        action->trigger();
        auto* window = main->findChild<GradeWindow*>(u("gradeWindow"));
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QVERIFY(window->minimumSizeHint().width() <= 1024 && window->minimumSizeHint().height() <= 600);
        QVERIFY(window->width() <= 1024 && window->height() <= 600);
        // A second trigger reuses the open window instead of adding another.
        action->trigger();
        QCOMPARE(main->findChildren<GradeWindow*>().size(), 1);
    }
};

QTEST_MAIN(GradeWindowTest)
#include "test_grade_window.moc"
