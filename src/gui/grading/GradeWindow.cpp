/*
 * A dialog that grades scanned answer sheets. The user adds scan files and optionally a roster;
 * start loads the digit reader, then runs gradeScans on a worker thread that posts its progress
 * and, at its end, the graded pages back to the GUI thread through queued calls. finish fills the
 * pages table (where a missing 学号 can be typed), the review grid of unsure answers (decided by
 * Enter, 1 or 0) and the results and class error rates, which fillResults recomputes after every
 * change. Each decision saves its crop and a CSV line in the corrections folder and confirmed
 * digits in its "digits" subfolder, which the next start hands to the reader. Closing or
 * destroying the dialog sets m_stop and joins the worker.
 */
#include "gui/grading/GradeWindow.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <fstream>
#include <opencv2/imgcodecs.hpp>

#include "core/output/AtomicFileWriter.h"
#include "core/practice/MistakeBook.h"
#include "gui/common/MessageService.h"
#include "platform/ProgramLocation.h"

namespace pellumo::gui {

namespace texts {
const QString kTitle = QStringLiteral("批改");
const QString kAddFiles = QStringLiteral("添加文件…");
const QString kAddFolder = QStringLiteral("添加文件夹…");
const QString kRoster = QStringLiteral("名单…");
const QString kNoRoster = QStringLiteral("没有名单");
const QString kStart = QStringLiteral("开始批改");
const QString kReviewTab = QStringLiteral("待确认");
const QString kResultsTab = QStringLiteral("成绩");
const QString kPagesTab = QStringLiteral("页面");
const QString kExportCsv = QStringLiteral("导出 CSV…");
const QString kExportPdf = QStringLiteral("导出批改 PDF…");
const QString kRecordMistakes = QStringLiteral("记入错题本");
const QString kReviewHint = QStringLiteral("回车 = 按读出的判，1 = 对，0 = 错");
const QString kScanFilter = QStringLiteral("扫描文件 (*.pdf *.png *.jpg *.jpeg)");
const QString kRosterFilter = QStringLiteral("名单 (*.csv)");
const QString kNoScans = QStringLiteral("请先添加要批改的扫描文件。");
const QString kNoModel = QStringLiteral("找不到手写数字模型，无法批改：");
} // namespace texts

namespace {

// fromStdString reads the bytes as UTF-8.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Wraps the matrix's buffer without copying, one byte per pixel and its step as the row stride so
// padded rows line up, then copies the image so the pixmap does not depend on the matrix's memory.
// An empty matrix gives a null pixmap.
QPixmap pixmapOf(const cv::Mat& grey) {
    if (grey.empty())
        return {};
    const QImage image(grey.data, grey.cols, grey.rows, int(grey.step), QImage::Format_Grayscale8);
    return QPixmap::fromImage(image.copy());
}

// Cells start read-only; finish adds the editable flag only to the 学号 cells the teacher may type
// into.
QTableWidgetItem* cell(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

// One column per header, no rows yet; selection is one whole row at a time, which the review keys
// rely on through currentRow.
QTableWidget* table(const QString& objectName, const QStringList& headers, QWidget* parent) {
    auto* widget = new QTableWidget(0, int(headers.size()), parent);
    widget->setObjectName(objectName);
    widget->setHorizontalHeaderLabels(headers);
    widget->verticalHeader()->setVisible(false);
    widget->setSelectionBehavior(QAbstractItemView::SelectRows);
    widget->setSelectionMode(QAbstractItemView::SingleSelection);
    widget->horizontalHeader()->setStretchLastSection(true);
    return widget;
}

} // namespace

GradeWindow::GradeWindow(std::filesystem::path modelFile, std::filesystem::path correctionsFolder,
                         core::MistakeBook* mistakeBook, QWidget* parent)
    : QDialog(parent), m_modelFile(std::move(modelFile)), m_correctionsFolder(std::move(correctionsFolder)),
      m_mistakeBook(mistakeBook) {
    setObjectName(QStringLiteral("gradeWindow"));
    setWindowTitle(texts::kTitle);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    m_scanList = new QListWidget(this);
    m_scanList->setObjectName(QStringLiteral("scanList"));
    m_scanList->setMaximumHeight(90);
    top->addWidget(m_scanList, 1);
    auto* buttons = new QVBoxLayout;
    // Auto-default is off so that a focused button never becomes the dialog's default and Enter,
    // meant for the review grid, does not press it.
    const auto button = [&](const QString& text, const char* name) {
        auto* made = new QPushButton(text, this);
        made->setObjectName(QString::fromLatin1(name));
        made->setAutoDefault(false);
        buttons->addWidget(made);
        return made;
    };
    connect(button(texts::kAddFiles, "addFilesButton"), &QPushButton::clicked, this,
            &GradeWindow::chooseFiles);
    connect(button(texts::kAddFolder, "addFolderButton"), &QPushButton::clicked, this,
            &GradeWindow::chooseFolder);
    connect(button(texts::kRoster, "rosterButton"), &QPushButton::clicked, this, &GradeWindow::chooseRoster);
    top->addLayout(buttons);
    layout->addLayout(top);

    auto* run = new QHBoxLayout;
    m_rosterLabel = new QLabel(texts::kNoRoster, this);
    m_rosterLabel->setObjectName(QStringLiteral("rosterLabel"));
    run->addWidget(m_rosterLabel);
    m_startButton = new QPushButton(texts::kStart, this);
    m_startButton->setObjectName(QStringLiteral("startButton"));
    m_startButton->setAutoDefault(false);
    connect(m_startButton, &QPushButton::clicked, this, &GradeWindow::start);
    run->addWidget(m_startButton);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    // A range of 0 to 1 at 0 shows an empty bar; a 0 to 0 range would show a busy indicator
    // instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    run->addWidget(m_progress, 1);
    layout->addLayout(run);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    layout->addWidget(m_status);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("resultTabs"));
    auto* review = new QWidget(m_tabs);
    auto* reviewLayout = new QVBoxLayout(review);
    reviewLayout->addWidget(new QLabel(texts::kReviewHint, review));
    m_reviewGrid = table(QStringLiteral("reviewGrid"),
                         {QStringLiteral("学号"), QStringLiteral("题号"), QStringLiteral("答卷"),
                          QStringLiteral("正确答案"), QStringLiteral("读出"), QStringLiteral("判定")},
                         review);
    // Lets eventFilter turn Enter, 1 and 0 into decisions on the selected review row.
    m_reviewGrid->installEventFilter(this);
    reviewLayout->addWidget(m_reviewGrid);
    m_tabs->addTab(review, texts::kReviewTab);

    auto* results = new QWidget(m_tabs);
    auto* resultsLayout = new QVBoxLayout(results);
    auto* tables = new QHBoxLayout;
    m_results = table(QStringLiteral("resultsTable"),
                      {QStringLiteral("学号"), QStringLiteral("姓名"), QStringLiteral("得分"),
                       QStringLiteral("待确认"), QStringLiteral("错题")},
                      results);
    tables->addWidget(m_results, 3);
    m_classRates =
        table(QStringLiteral("classRatesTable"),
              {QStringLiteral("题型"), QStringLiteral("答题数"), QStringLiteral("错误率")}, results);
    tables->addWidget(m_classRates, 2);
    resultsLayout->addLayout(tables);
    auto* exports = new QHBoxLayout;
    m_csvButton = new QPushButton(texts::kExportCsv, results);
    m_csvButton->setObjectName(QStringLiteral("exportCsvButton"));
    m_pdfButton = new QPushButton(texts::kExportPdf, results);
    m_pdfButton->setObjectName(QStringLiteral("exportPdfButton"));
    m_mistakesButton = new QPushButton(texts::kRecordMistakes, results);
    m_mistakesButton->setObjectName(QStringLiteral("recordMistakesButton"));
    // The exports stay disabled until a run finishes with at least one graded page.
    for (QPushButton* b : {m_csvButton, m_pdfButton, m_mistakesButton}) {
        b->setAutoDefault(false);
        b->setEnabled(false);
        exports->addWidget(b);
    }
    exports->addStretch();
    connect(m_csvButton, &QPushButton::clicked, this, &GradeWindow::exportCsv);
    connect(m_pdfButton, &QPushButton::clicked, this, &GradeWindow::exportPdf);
    connect(m_mistakesButton, &QPushButton::clicked, this, &GradeWindow::recordMistakes);
    resultsLayout->addLayout(exports);
    m_tabs->addTab(results, texts::kResultsTab);

    m_pagesTable = table(QStringLiteral("pagesTable"),
                         {QStringLiteral("文件"), QStringLiteral("页"), QStringLiteral("编号"),
                          QStringLiteral("学号"), QStringLiteral("结果")},
                         m_tabs);
    m_tabs->addTab(m_pagesTable, texts::kPagesTab);
    // itemChanged fires for programmatic changes too, so finish and seatTyped block the table's
    // signals while they write it.
    connect(m_pagesTable, &QTableWidget::itemChanged, this, &GradeWindow::seatTyped);
    layout->addWidget(m_tabs, 1);
    resize(1000, 580);
}

// The stop flag is set before joining so the worker can end early instead of grading every
// remaining file while the destructor waits.
GradeWindow::~GradeWindow() {
    m_stop = true;
    joinWorker();
}

// Joining is needed before a new thread is assigned to m_worker: assigning to a joinable
// std::thread ends the program.
void GradeWindow::joinWorker() {
    if (m_worker.joinable())
        m_worker.join();
}

// Same as the destructor: the dialog does not close while the worker still runs.
void GradeWindow::closeEvent(QCloseEvent* event) {
    m_stop = true;
    joinWorker();
    QDialog::closeEvent(event);
}

// Text already in the list is not added twice; the list's order becomes the order of the files
// sent to gradeScans.
void GradeWindow::addScans(const QStringList& files) {
    for (const QString& file : files) {
        if (m_scanList->findItems(file, Qt::MatchExactly).isEmpty())
            m_scanList->addItem(file);
    }
}

// The label shows the roster file's name, the number of names and each problem readRoster
// reported. When pages are already graded the results are redone so the new names appear.
void GradeWindow::setRoster(const QString& file) {
    m_roster = grading::readRoster(toPath(file));
    QString text = QFileInfo(file).fileName() + QStringLiteral("：%1 人").arg(m_roster.names.size());
    for (const std::string& problem : m_roster.problems)
        text += QStringLiteral("；") + q(problem);
    m_rosterLabel->setText(text);
    m_rosterLabel->setToolTip(text);
    if (!m_pages.empty())
        fillResults();
}

void GradeWindow::chooseFiles() {
    const QString file =
        MessageService::openFileName(this, texts::kAddFiles, QDir::homePath(), texts::kScanFilter);
    if (!file.isEmpty())
        addScans({file});
}

// Takes only the files directly inside the folder that match these patterns, sorted by name.
void GradeWindow::chooseFolder() {
    const QString folder = MessageService::existingFolder(this, texts::kAddFolder, QDir::homePath());
    if (folder.isEmpty())
        return;
    QStringList files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(
             {QStringLiteral("*.pdf"), QStringLiteral("*.png"), QStringLiteral("*.jpg"),
              QStringLiteral("*.jpeg"), QStringLiteral("*.PDF"), QStringLiteral("*.PNG"),
              QStringLiteral("*.JPG"), QStringLiteral("*.JPEG")},
             QDir::Files, QDir::Name))
        files << info.absoluteFilePath();
    addScans(files);
}

void GradeWindow::chooseRoster() {
    const QString file =
        MessageService::openFileName(this, texts::kRoster, QDir::homePath(), texts::kRosterFilter);
    if (!file.isEmpty())
        setRoster(file);
}

// Ignored while a run is going. The reader is loaded only once it is missing, so a failed load is
// tried again on the next click and a loaded one is reused.
void GradeWindow::start() {
    if (running())
        return;
    if (m_scanList->count() == 0) {
        MessageService::information(this, texts::kTitle, texts::kNoScans);
        return;
    }
    if (!m_reader) {
        std::string error;
        m_reader = grading::DigitReader::load(m_modelFile, &error);
        if (!m_reader) {
            MessageService::error(this, texts::kTitle, texts::kNoModel + q(error));
            return;
        }
    }
    // The previous worker has posted finish before ending; joining here makes sure m_worker can
    // take the new thread.
    joinWorker();
    grading::GradeRequest request;
    for (int i = 0; i < m_scanList->count(); ++i)
        request.files.push_back(toPath(m_scanList->item(i)->text()));
    request.keys = m_keys.source();
    // The digits this teacher confirmed in earlier reviews refine the reading of this run.
    m_reader->useCorrections(
        std::make_shared<const grading::CorrectedDigits>(grading::CorrectedDigits::load(digitsFolder())));
    request.reader = &*m_reader;
    request.stop = &m_stop;
    // Runs on the worker thread, so it only posts to the GUI thread; the file name is converted
    // first so the posted lambda owns all it uses.
    request.progress = [this](int done, int files, const std::string& file) {
        QMetaObject::invokeMethod(
            this, [this, done, files, name = q(file)] { showProgress(done, files, name); },
            Qt::QueuedConnection);
    };
    // Reset before the thread starts, else a stop set by an earlier close would end this run at
    // once.
    m_stop = false;
    m_finished = false;
    m_startButton->setEnabled(false);
    m_progress->setRange(0, int(request.files.size()));
    m_progress->setValue(0);
    // The request is copied into the thread, which owns it for the whole run; the finished pages
    // move into a queued call to finish.
    m_worker = std::thread([this, request] {
        std::vector<grading::ScannedPage> pages = grading::gradeScans(request);
        QMetaObject::invokeMethod(
            this, [this, graded = std::move(pages)]() mutable { finish(std::move(graded)); },
            Qt::QueuedConnection);
    });
}

// `done` counts finished files and the text names the one being graded, so done 2 of 5 shows "正在批改
// 3/5". An empty name clears the status.
void GradeWindow::showProgress(int done, int files, const QString& file) {
    m_progress->setRange(0, files);
    m_progress->setValue(done);
    m_status->setText(
        file.isEmpty() ? QString() : QStringLiteral("正在批改 %1/%2：%3").arg(done + 1).arg(files).arg(file));
}

void GradeWindow::finish(std::vector<grading::ScannedPage> pages) {
    // Posting finish is the worker's last step, so this join waits only for the thread to return.
    joinWorker();
    m_finished = true;
    m_pages = std::move(pages);
    m_startButton->setEnabled(true);
    int found = 0;
    // Keeps seatTyped from running for each cell set below.
    const QSignalBlocker filling(m_pagesTable);
    m_pagesTable->setRowCount(int(m_pages.size()));
    for (size_t i = 0; i < m_pages.size(); ++i) {
        const grading::ScannedPage& page = m_pages[i];
        found += page.found;
        m_pagesTable->setItem(int(i), 0, cell(QFileInfo(q(page.file)).fileName()));
        m_pagesTable->setItem(int(i), 1, cell(QString::number(page.page)));
        m_pagesTable->setItem(int(i), 2, cell(page.codeRead ? q(page.code.code) : QString()));
        // A 学号 the reader could not read surely is typed in here by the teacher.
        auto* seat = cell(q(page.seat.value_or("")));
        // Only pages that were found get an editable 学号 cell; for the others the result column
        // shows the problem instead.
        if (page.found)
            seat->setFlags(seat->flags() | Qt::ItemIsEditable);
        m_pagesTable->setItem(int(i), 3, seat);
        m_pagesTable->setItem(int(i), 4, cell(page.found ? QStringLiteral("已批改") : q(page.problem)));
    }
    m_pagesTable->resizeColumnsToContents();
    m_status->setText(QStringLiteral("批改了 %1 页（共 %2 页）").arg(found).arg(m_pages.size()));
    fillReview();
    fillResults();
    for (QPushButton* b : {m_csvButton, m_pdfButton, m_mistakesButton})
        b->setEnabled(found > 0);
    // Opens on the results tab when nothing needs review; otherwise on the review tab with its
    // first row selected and focused so the keys work at once.
    m_tabs->setCurrentIndex(m_review.empty() ? 1 : 0);
    if (!m_review.empty()) {
        m_reviewGrid->setFocus();
        m_reviewGrid->selectRow(0);
    }
    Q_EMIT gradingFinished();
}

// m_review maps each grid row to a (page, answer) index pair into m_pages, one per Unsure answer
// in page then answer order; decide relies on that mapping. It is rebuilt only by finish, so
// decided rows stay listed.
void GradeWindow::fillReview() {
    m_review.clear();
    for (size_t p = 0; p < m_pages.size(); ++p)
        for (size_t a = 0; a < m_pages[p].answers.size(); ++a)
            if (m_pages[p].answers[a].verdict == grading::Verdict::Unsure)
                m_review.push_back({p, a});
    m_reviewGrid->setRowCount(int(m_review.size()));
    for (size_t row = 0; row < m_review.size(); ++row) {
        const grading::ScannedPage& page = m_pages[m_review[row].page];
        const grading::GradedAnswer& answer = page.answers[m_review[row].answer];
        m_reviewGrid->setItem(int(row), 0, cell(q(page.seat.value_or("?"))));
        m_reviewGrid->setItem(int(row), 1, cell(QString::number(answer.item)));
        auto* crop = cell(QString());
        const QPixmap picture = pixmapOf(grading::answerCrop(page.image, answer.area));
        // Never enlarges the crop: pictures taller than 70 pixels are scaled down to 70, which the
        // row height of 76 leaves room for.
        crop->setData(Qt::DecorationRole,
                      picture.scaledToHeight(std::min(picture.height(), 70), Qt::SmoothTransformation));
        m_reviewGrid->setItem(int(row), 2, crop);
        auto* expected = cell(q(answer.expected));
        QFont big = expected->font();
        big.setPointSize(16);
        expected->setFont(big);
        m_reviewGrid->setItem(int(row), 3, expected);
        m_reviewGrid->setItem(int(row), 4, cell(q(answer.read)));
        m_reviewGrid->setItem(int(row), 5, cell(q(grading::verdictCaption(answer.verdict))));
        m_reviewGrid->setRowHeight(int(row), 76);
    }
    m_reviewGrid->resizeColumnToContents(2);
    m_tabs->setTabText(0, texts::kReviewTab + QStringLiteral("（%1）").arg(m_review.size()));
}

// Recomputed wholly from m_pages and m_roster each time it is called: after a run, a roster
// change, a typed 学号 or a decision.
void GradeWindow::fillResults() {
    m_pupils = grading::collectPupils(m_pages, m_roster);
    m_results->setRowCount(int(m_pupils.size()));
    for (size_t i = 0; i < m_pupils.size(); ++i) {
        const grading::PupilResult& pupil = m_pupils[i];
        QStringList wrong;
        for (const int item : pupil.wrongItems())
            wrong << QString::number(item);
        m_results->setItem(int(i), 0, cell(pupil.seat.empty() ? QStringLiteral("未读出") : q(pupil.seat)));
        m_results->setItem(int(i), 1, cell(q(pupil.name)));
        m_results->setItem(int(i), 2,
                           cell(QStringLiteral("%1/%2").arg(pupil.score()).arg(pupil.answers.size())));
        m_results->setItem(int(i), 3, cell(QString::number(pupil.unsure())));
        m_results->setItem(int(i), 4, cell(wrong.join(QStringLiteral(" "))));
    }
    const std::vector<grading::ClassRate> rates = grading::classRates(m_pupils);
    m_classRates->setRowCount(int(rates.size()));
    for (size_t i = 0; i < rates.size(); ++i) {
        m_classRates->setItem(int(i), 0, cell(q(rates[i].exerciseClass)));
        m_classRates->setItem(int(i), 1, cell(QString::number(rates[i].answers)));
        // The rate times 100 with one decimal, e.g. 0.125 shows as "12.5%".
        m_classRates->setItem(int(i), 2, cell(QStringLiteral("%1%").arg(100 * rates[i].rate(), 0, 'f', 1)));
    }
}

// Acts only on the 学号 column of a row within m_pages. Empty text clears the 学号; one or two digits
// are padded to two ("7" becomes "07"); any other text leaves it unchanged. The cell is then
// rewritten with the stored value, so rejected text reverts, with signals blocked so the rewrite
// does not call back here.
void GradeWindow::seatTyped(QTableWidgetItem* item) {
    if (item->column() != 3 || item->row() < 0 || size_t(item->row()) >= m_pages.size())
        return;
    const QString typed = item->text().trimmed();
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    grading::ScannedPage& page = m_pages[size_t(item->row())];
    if (typed.isEmpty() || digits.match(typed).hasMatch())
        page.seat = typed.isEmpty() ? std::nullopt
                                    : std::optional(typed.rightJustified(2, QLatin1Char('0')).toStdString());
    const QSignalBlocker updating(m_pagesTable);
    item->setText(q(page.seat.value_or("")));
    fillResults();
}

// Handled keys return true so the table does not also move or start editing; any other key passes
// on. Enter takes the reading as it is, 1 marks it right, 0 wrong.
bool GradeWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_reviewGrid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = m_reviewGrid->currentRow();
        if (row >= 0 && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            decide(row, std::nullopt);
            return true;
        }
        if (row >= 0 && (key == Qt::Key_1 || key == Qt::Key_0)) {
            decide(row, key == Qt::Key_1 ? grading::Verdict::Right : grading::Verdict::Wrong);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// With no verdict given it is derived from the reading: nothing read gives Empty, a reading equal
// to the expected text Right, anything else Wrong. E.g. expected "12" and read "12" gives Right
// with "12" confirmed; key 0 gives Wrong and confirms no digits.
void GradeWindow::decide(int row, std::optional<grading::Verdict> verdict) {
    if (row < 0 || size_t(row) >= m_review.size())
        return;
    grading::ScannedPage& page = m_pages[m_review[size_t(row)].page];
    grading::GradedAnswer& answer = page.answers[m_review[size_t(row)].answer];
    // The digits the teacher's decision confirms: the expected ones for 对, those read when
    // the reading is taken as it is; 错 alone says what the digits are not, not what they are.
    std::string confirmed;
    if (!verdict) {
        verdict = answer.read.empty()              ? grading::Verdict::Empty
                  : answer.read == answer.expected ? grading::Verdict::Right
                                                   : grading::Verdict::Wrong;
        confirmed = answer.read;
    } else if (*verdict == grading::Verdict::Right) {
        confirmed = answer.expected;
    }
    if (!confirmed.empty()) {
        // A fresh CorrectedDigits used only to write into the digits folder; start loads that
        // folder on each run, so the digits refine the next run, not this one.
        grading::CorrectedDigits kept;
        for (const auto& [cell, digit] : grading::confirmedDigits(page.image, answer, confirmed))
            kept.keep(digitsFolder(), cell, digit);
    }
    answer.verdict = *verdict;
    answer.corrected = true;
    keepCorrection(answer, grading::answerCrop(page.image, answer.area));
    // Only the verdict cell changes; the row stays, so a decided answer can be decided again.
    m_reviewGrid->item(row, 5)->setText(q(grading::verdictCaption(answer.verdict)));
    fillResults();
    // Moves to the next row so the teacher can key through the list without the mouse.
    if (row + 1 < m_reviewGrid->rowCount())
        m_reviewGrid->selectRow(row + 1);
}

std::filesystem::path GradeWindow::digitsFolder() const {
    return m_correctionsFolder / "digits";
}

// The picture is named from the time to the millisecond, a dash and the item number, with ".png".
// A failure to create the folder, an empty crop or a failed encoding skips the record silently;
// the CSV line writes its fields unquoted.
void GradeWindow::keepCorrection(const grading::GradedAnswer& answer, const cv::Mat& crop) {
    // Each decision as the crop the teacher saw and one line of what was expected, read and
    // decided: the material for refining the reader on this teacher's classes.
    std::error_code error;
    std::filesystem::create_directories(m_correctionsFolder, error);
    if (error || crop.empty())
        return;
    const std::string stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")).toStdString();
    const std::string name = stamp + "-" + std::to_string(answer.item) + ".png";
    std::vector<uchar> png;
    if (!cv::imencode(".png", crop, png))
        return;
    std::ofstream(m_correctionsFolder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    std::ofstream(m_correctionsFolder / "corrections.csv", std::ios::app)
        << name << "," << answer.expected << "," << answer.read << "," << grading::verdictName(answer.verdict)
        << "\n";
}

// The file dialog uses the roster's CSV filter; the file is written atomically and a failure is
// shown to the user.
void GradeWindow::exportCsv() {
    const QString file = MessageService::saveFileName(
        this, texts::kExportCsv, QDir::home().filePath(QStringLiteral("成绩.csv")), texts::kRosterFilter);
    if (file.isEmpty())
        return;
    const core::WriteOutcome outcome = core::writeFileAtomically(toPath(file), grading::resultsCsv(m_pupils));
    if (!outcome.ok)
        MessageService::error(this, texts::kTitle, q(outcome.error));
}

void GradeWindow::exportPdf() {
    const QString file = MessageService::saveFileName(this, texts::kExportPdf,
                                                      QDir::home().filePath(QStringLiteral("批改.pdf")),
                                                      QStringLiteral("PDF (*.pdf)"));
    if (file.isEmpty())
        return;
    const core::WriteOutcome outcome =
        core::writeFileAtomically(toPath(file), grading::markedPdf(m_pages, m_pupils));
    if (!outcome.ok)
        MessageService::error(this, texts::kTitle, q(outcome.error));
}

// Does nothing without a mistake book. After a successful recording the button is disabled so the
// same run is not recorded twice; on a MistakeBookError it stays enabled for another try.
void GradeWindow::recordMistakes() {
    if (!m_mistakeBook)
        return;
    try {
        const int recorded = grading::recordMistakes(*m_mistakeBook, m_pupils, m_pages, m_keys);
        MessageService::information(this, texts::kTitle,
                                    QStringLiteral("已把 %1 道错题记入各学生的错题本。").arg(recorded));
        m_mistakesButton->setEnabled(false);
    } catch (const core::MistakeBookError& failure) {
        MessageService::error(this, texts::kTitle, q(failure.what()));
    }
}

} // namespace pellumo::gui
