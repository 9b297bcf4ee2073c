#pragma once
// The window "批改": scans of answer sheets in (PDF, PNG, JPEG), graded off the GUI thread with
// a progress bar; then the answers to confirm ("待确认") as a grid of crops beside the expected
// answer, decided from the keyboard (Enter = as read, 1 = right, 0 = wrong); then the results:
// per pupil the score and wrong items, per exercise class the error rate, exported as CSV or a
// marked PDF and recorded into each pupil's mistake book. The teacher's decisions are kept
// (crop and verdict) so that the reader can later be refined for this teacher's classes.

#include <QDialog>
#include <QStringList>
#include <atomic>
#include <filesystem>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "grading/DigitReader.h"
#include "grading/GradeResults.h"
#include "grading/GradeRun.h"
#include "grading/keys/SheetKeys.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTabWidget;

namespace pellumo::core {
class MistakeBook;
}

namespace pellumo::gui {

class GradeWindow : public QDialog {
    Q_OBJECT
public:
    // modelFile: the digit model; correctionsFolder: where the teacher's decisions are kept.
    GradeWindow(std::filesystem::path modelFile, std::filesystem::path correctionsFolder,
                core::MistakeBook* mistakeBook, QWidget* parent = nullptr);
    ~GradeWindow() override;

    void addScans(const QStringList& files);
    void setRoster(const QString& file);
    // Starts grading the scans listed, off the GUI thread.
    void start();
    bool running() const { return m_worker.joinable() && !m_finished; }

    const std::vector<grading::ScannedPage>& pages() const { return m_pages; }
    const std::vector<grading::PupilResult>& pupils() const { return m_pupils; }

Q_SIGNALS:
    void gradingFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    struct ReviewEntry {
        size_t page = 0, answer = 0;
    };
    void chooseFiles();
    void chooseFolder();
    void chooseRoster();
    void showProgress(int done, int files, const QString& file);
    void finish(std::vector<grading::ScannedPage> pages);
    void fillReview();
    void fillResults();
    void seatTyped(QTableWidgetItem* item);
    // Sets the verdict of the review row (as read, right or wrong) and moves to the next row.
    void decide(int row, std::optional<grading::Verdict> verdict);
    void keepCorrection(const grading::GradedAnswer& answer, const cv::Mat& crop);
    // Where the digits confirmed by the teacher's decisions are kept for the reader.
    std::filesystem::path digitsFolder() const;
    void exportCsv();
    void exportPdf();
    void recordMistakes();
    void joinWorker();

    std::filesystem::path m_modelFile;
    std::filesystem::path m_correctionsFolder;
    core::MistakeBook* m_mistakeBook;
    std::optional<grading::DigitReader> m_reader;
    grading::SheetKeys m_keys;
    grading::Roster m_roster;
    std::vector<grading::ScannedPage> m_pages;
    std::vector<grading::PupilResult> m_pupils;
    std::vector<ReviewEntry> m_review;
    std::thread m_worker;
    std::atomic_bool m_stop{false};
    std::atomic_bool m_finished{true};

    QListWidget* m_scanList = nullptr;
    QLabel* m_rosterLabel = nullptr;
    QPushButton* m_startButton = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableWidget* m_reviewGrid = nullptr;
    QTableWidget* m_results = nullptr;
    QTableWidget* m_classRates = nullptr;
    QTableWidget* m_pagesTable = nullptr;
    QPushButton* m_csvButton = nullptr;
    QPushButton* m_pdfButton = nullptr;
    QPushButton* m_mistakesButton = nullptr;
};

} // namespace pellumo::gui
