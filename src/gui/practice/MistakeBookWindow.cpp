/*
 * Shows a MistakeBook's entries in a read-only table, filtered by a pupil list whose first item
 * stands for all pupils. fillPupils reads the pupil names and then calls showEntries, which reads
 * the chosen pupil's entries and fills the rows, the count line and the buttons' enabled state.
 * clearChosen asks a question, empties the book for the chosen pupil or for all, and reads
 * everything again. makeRepracticeSheet hands the shown entries to the MakeSheet callback and
 * closes the dialog as accepted. When the book throws, a message box reports it and the window
 * goes on with what it could read.
 */
#include "gui/practice/MistakeBookWindow.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/practice/MistakeBook.h"
#include "gui/common/HelpPage.h"
#include "gui/common/MessageService.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

namespace {

namespace texts {
const QString kTitle = QStringLiteral("错题本");
const QString kPupil = QStringLiteral("学生：");
const QString kAllPupils = QStringLiteral("全部学生");
const QStringList kColumns = {QStringLiteral("时间"), QStringLiteral("学生"), QStringLiteral("题目"),
                              QStringLiteral("做错的答案"), QStringLiteral("正确答案")};
const QString kCount = QStringLiteral("共%1条错题记录，%2道不同的题");
const QString kRepractice = QStringLiteral("错题重练");
const QString kClear = QStringLiteral("清空");
const QString kClose = QStringLiteral("关闭");
const QString kTitleHint = QStringLiteral("提示...");
const QString kTitleQuestion = QStringLiteral("重要提示...");
const QString kTitleError = QStringLiteral("一般错误");
const QString kNothing = QStringLiteral("错题本里没有错题。");
const QString kClearPupil = QStringLiteral("确定要清空“%1”的全部错题吗？清空后无法恢复。");
const QString kClearAll = QStringLiteral("确定要清空所有学生的全部错题吗？清空后无法恢复。");
const QString kFailed = QStringLiteral("错题本无法读写：\n%1");
} // namespace texts

} // namespace

MistakeBookWindow::MistakeBookWindow(core::MistakeBook& book, MakeSheet makeSheet, QWidget* parent)
    : QDialog(parent), m_book(book), m_makeSheet(std::move(makeSheet)) {
    setObjectName(QStringLiteral("mistakeBookWindow"));
    setWindowTitle(texts::kTitle);
    installHelpKey(this, HelpPage::MistakeBook);
    setModal(true);
    resize(760, 480);

    m_pupils = new QComboBox(this);
    m_pupils->setObjectName(QStringLiteral("pupilList"));
    m_pupils->setMinimumWidth(160);
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("mistakeCount"));
    m_count->setTextFormat(Qt::PlainText);

    // The column count comes from the header texts, but showEntries writes exactly five cells per
    // row, so the two must stay equal.
    m_table = new QTableWidget(0, static_cast<int>(texts::kColumns.size()), this);
    m_table->setObjectName(QStringLiteral("mistakeTable"));
    m_table->setHorizontalHeaderLabels(texts::kColumns);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->setVisible(false);
    // Column 2 holds the exercise text and takes the spare width.
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);

    m_repractice = new QPushButton(texts::kRepractice, this);
    m_repractice->setObjectName(QStringLiteral("repracticeButton"));
    m_clear = new QPushButton(texts::kClear, this);
    m_clear->setObjectName(QStringLiteral("clearButton"));
    auto* closeButton = new QPushButton(texts::kClose, this);
    closeButton->setObjectName(QStringLiteral("closeButton"));

    auto* top = new QHBoxLayout;
    auto* pupilLabel = new QLabel(texts::kPupil, this);
    top->addWidget(pupilLabel);
    top->addWidget(m_pupils);
    top->addSpacing(16);
    top->addWidget(m_count, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_repractice);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    // Only the user's choice reaches showEntries through this connection, because fillPupils
    // blocks the list's signals and calls showEntries once itself.
    connect(m_pupils, &QComboBox::currentIndexChanged, this, &MistakeBookWindow::showEntries);
    connect(m_repractice, &QPushButton::clicked, this, &MistakeBookWindow::makeRepracticeSheet);
    connect(m_clear, &QPushButton::clicked, this, &MistakeBookWindow::clearChosen);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    fillPupils({});
}

std::optional<std::string> MistakeBookWindow::chosenPupil() const {
    // Index 0 is the all-pupils item. An empty list reports -1, which also counts as all pupils.
    if (m_pupils->currentIndex() <= 0)
        return std::nullopt;
    return m_pupils->currentText().toStdString();
}

void MistakeBookWindow::fillPupils(const QString& keep) {
    {
        const QSignalBlocker blocker(m_pupils);
        m_pupils->clear();
        m_pupils->addItem(texts::kAllPupils);
        try {
            // If pupils() throws, the names added so far stay in the list, after the all-pupils
            // item.
            for (const std::string& pupil : m_book.pupils())
                m_pupils->addItem(qs(pupil));
        } catch (const std::exception& e) {
            MessageService::error(this, texts::kTitleError, texts::kFailed.arg(qs(e.what())));
        }
        // findText gives -1 for a name that is no longer listed, and both -1 and 0 fall back to
        // all pupils.
        const int kept = keep.isEmpty() ? 0 : m_pupils->findText(keep);
        m_pupils->setCurrentIndex(kept > 0 ? kept : 0);
    }
    showEntries();
}

void MistakeBookWindow::showEntries() {
    // The list is cleared first because a throwing entries() never reaches the assignment. The
    // table then shows nothing instead of the previous pupil's rows.
    m_entries.clear();
    try {
        m_entries = m_book.entries(chosenPupil());
    } catch (const std::exception& e) {
        MessageService::error(this, texts::kTitleError, texts::kFailed.arg(qs(e.what())));
    }
    m_table->setRowCount(static_cast<int>(m_entries.size()));
    QStringList distinct;
    for (int row = 0; row < static_cast<int>(m_entries.size()); ++row) {
        const core::MistakeEntry& e = m_entries[static_cast<std::size_t>(row)];
        const QString cells[] = {qs(e.answeredAt), qs(e.pupil), qs(e.exercise), qs(e.wrongAnswer),
                                 qs(e.rightAnswer)};
        for (int column = 0; column < 5; ++column)
            m_table->setItem(row, column, new QTableWidgetItem(cells[column]));
        // Distinct exercises are counted by their text. For example, three entries of which two
        // share an exercise give 3 records and 2 different exercises.
        if (!distinct.contains(cells[2]))
            distinct.append(cells[2]);
    }
    m_table->resizeColumnsToContents();
    // The stretch mode is set again after the resize to contents, so the exercise column keeps
    // taking the spare width.
    m_table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_count->setText(texts::kCount.arg(m_entries.size()).arg(distinct.size()));
    // Both buttons are disabled while nothing is shown.
    m_repractice->setEnabled(!m_entries.empty());
    m_clear->setEnabled(!m_entries.empty());
}

void MistakeBookWindow::clearChosen() {
    const std::optional<std::string> pupil = chosenPupil();
    const QString question = pupil ? texts::kClearPupil.arg(qs(*pupil)) : texts::kClearAll;
    if (!MessageService::question(this, texts::kTitleQuestion, question))
        return;
    try {
        // With no pupil chosen (nullopt), the entries of every pupil are cleared, as the
        // all-pupils question warned.
        m_book.clear(pupil);
    } catch (const std::exception& e) {
        MessageService::error(this, texts::kTitleError, texts::kFailed.arg(qs(e.what())));
    }
    // This runs even when clearing failed: the names are read again and the choice returns to all
    // pupils.
    fillPupils({});
}

void MistakeBookWindow::makeRepracticeSheet() {
    // The button is disabled when the list is empty, but this slot is public and can still be
    // called directly.
    if (m_entries.empty()) {
        MessageService::information(this, texts::kTitleHint, texts::kNothing);
        return;
    }
    // Without a callback the dialog still closes as accepted.
    if (m_makeSheet)
        m_makeSheet(m_entries);
    accept();
}

} // namespace pellumo::gui
