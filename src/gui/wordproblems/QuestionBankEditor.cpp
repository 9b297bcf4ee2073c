/*
 * Shows a separate window for editing the question bank: two tab pages, one for problem templates
 * and one for nouns, above a shared read-only grid. The grid lists the bank's records for the
 * chosen page, grade and semester. refreshGrid rebuilds it from a snapshot of the bank and stores
 * each record's key on the first cell of its row; the row helpers address rows by 1-based numbers.
 * State that outlives one call sits in a core::EditorState: the remembered row, whether an
 * existing record is being modified and its key, and the duplicate set. The widgets must be built
 * before the first listing.
 */
#include "gui/wordproblems/QuestionBankEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/WordProblemFormula.h"
#include "gui/common/HelpPage.h"
#include "gui/common/MessageService.h"
#include "gui/wordproblems/BankEditorShared.h"
#include "gui/wordproblems/EditorTexts.h"

namespace pellumo::gui {

namespace texts = editor_texts;

using namespace bank_editor;

namespace {

// Preferred window size; the constructor shrinks it to fit the screen.
constexpr int kWindowWidth = 1100;
constexpr int kWindowHeight = 600;
// Fixed height of the page area; the grid starts right below it.
constexpr int kTabHeight = 176;
// Both column tables are sized by this count.
constexpr int kGridColumns = core::kGridColumnCount;
constexpr int kFormulaColumn = 13;
constexpr int kQuantitiesColumn = 14;
constexpr int kStepsColumn = 15;
// Grade-list index chosen when the noun page is opened.
constexpr int kAllGradesIndex = 6;

// One grid column: its header text, read as UTF-8, and its width in pixels.
struct ColumnSpec {
    const char* header;
    int width;
};

// Headers and widths of columns 0 … 15; columns 13 to 15 hold a template's formula, quantity rules
// and steps.
constexpr std::array<ColumnSpec, kGridColumns> kProblemColumns{{{"序号", 40},
                                                                {"年级", 45},
                                                                {"册", 27},
                                                                {"难度", 32},
                                                                {"类型", 45},
                                                                {"属1", 45},
                                                                {"属2", 45},
                                                                {"属3", 45},
                                                                {"属4", 45},
                                                                {"属5", 45},
                                                                {"属6", 45},
                                                                {"属7", 45},
                                                                {"   题     目", 800},
                                                                {"算式", 200},
                                                                {"数量", 240},
                                                                {"分步", 240}}};
// The noun page uses fewer columns; the rest keep blank headers, so the column count stays the
// same for both pages.
constexpr std::array<ColumnSpec, kGridColumns> kNounColumns{{{"序号", 40},
                                                             {"年级", 45},
                                                             {"册", 27},
                                                             {"难度", 32},
                                                             {"运算", 35},
                                                             {"名词", 80},
                                                             {"单位", 45},
                                                             {"类1", 45},
                                                             {"类2", 45},
                                                             {"", 45},
                                                             {"", 45},
                                                             {"", 45},
                                                             {"", 800},
                                                             {"", 20},
                                                             {"", 20},
                                                             {"", 20}}};

// Keeps the table's order, so a list's current index is the index into the same core table.
template <std::size_t N> QStringList entryList(const std::array<std::string_view, N>& table) {
    QStringList list;
    for (std::string_view entry : table)
        list.append(qs(entry));
    return list;
}

// An editable list that offers entries but keeps whatever is typed, starting empty.
QComboBox* editableList(const QString& name, const QStringList& entries, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // NoInsert keeps typed text in the edit field without adding it to the list; index -1 starts
    // the box empty.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(30);
    box->addItems(entries);
    box->setCurrentIndex(-1);
    box->setMinimumWidth(76);
    return box;
}

// Not editable, so after the entries are added the first entry is selected; every entry is visible
// without scrolling.
QComboBox* fixedList(const QString& name, const QStringList& entries, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    box->setMaxVisibleItems(entries.size());
    return box;
}

} // namespace

QuestionBankEditor::QuestionBankEditor(core::QuestionBank& bank, core::EditorState& state, QWidget* owner)
    : QWidget(owner, Qt::Window), m_bank(bank), m_state(state) {
    setObjectName(QStringLiteral("questionBankEditor"));
    setWindowTitle(texts::kWindowTitle);
    installHelpKey(this, HelpPage::BankEditor);
    // Leaves room for window borders: on an available area of 1024 by 728, the window becomes 1016
    // by 600.
    QSize size(kWindowWidth, kWindowHeight);
    if (const QScreen* screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(8, 40));
    resize(size);
    // The widgets must exist before refreshGrid reads the page, grade and semester from them.
    buildFrame();
    refreshGrid();
    m_templateBox->setFocus();
}

QuestionBankEditor::~QuestionBankEditor() {
    // Taking the pages down may report a page change; this window is gone by then.
    disconnect(m_tabs, nullptr, this, nullptr);
}

core::EditorState& QuestionBankEditor::programState() {
    // One state object per process, created on the first call and kept until exit.
    static core::EditorState state;
    return state;
}

core::EditorPage QuestionBankEditor::page() const {
    // The noun page is tab 1; any other index, including -1, counts as the problem page.
    return m_tabs->currentIndex() == 1 ? core::EditorPage::Nouns : core::EditorPage::Problems;
}

int QuestionBankEditor::gradeCode() const {
    // Grade codes are 1-based: the first grade entry gives 1.
    return m_grade->currentIndex() + 1;
}

// ---------------------------------------------------------------------------------------------
// Building the window

void QuestionBankEditor::buildFrame() {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pageTabs"));
    // The problem page is added first, so it is tab 0, which page() relies on; building it also
    // creates m_semester, which is connected below.
    m_tabs->addTab(buildProblemsPage(), texts::kPageProblems);
    m_tabs->addTab(buildNounsPage(), texts::kPageNouns);

    // The grade list and "自动清空类" serve both pages: they sit beside the page tabs.
    auto* corner = new QWidget(m_tabs);
    auto* cornerLayout = new QHBoxLayout(corner);
    cornerLayout->setContentsMargins(8, 0, 8, 0);
    cornerLayout->addWidget(new QLabel(texts::kGradeLabel, corner));
    QStringList grades;
    for (std::string_view name : core::kGradeNames)
        grades.append(qs(name));
    m_grade = fixedList(QStringLiteral("editorGradeList"), grades, corner);
    cornerLayout->addWidget(m_grade);
    cornerLayout->addSpacing(16);
    m_autoClear = new QCheckBox(texts::kAutoClear, corner);
    m_autoClear->setObjectName(QStringLiteral("autoClearCheck"));
    m_autoClear->setChecked(true);
    cornerLayout->addWidget(m_autoClear);
    cornerLayout->addSpacing(16);
    m_undoButton = new QPushButton(texts::kUndoDelete, corner);
    m_undoButton->setObjectName(QStringLiteral("undoDeleteButton"));
    m_undoButton->setToolTip(texts::kUndoDeleteTip);
    // Clicking the button leaves the keyboard focus where it was.
    m_undoButton->setFocusPolicy(Qt::NoFocus);
    cornerLayout->addWidget(m_undoButton);
    m_tabs->setCornerWidget(corner, Qt::TopRightCorner);

    // The grid is not in a layout; resizeEvent places it below the page area.
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("bankGrid"));
    // Cells are never edited in place; a record is changed through the boxes above after it is
    // loaded.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The grid's events pass through this window's eventFilter first.
    m_grid->installEventFilter(this);

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("gridMenu"));
    QAction* modify = m_menu->addAction(texts::kMenuModify);
    m_menu->addSeparator();
    QAction* remove = m_menu->addAction(texts::kMenuDelete);
    // Ctrl+Z anywhere in the window but in a text box (which undoes its own typing).
    m_undoAction = new QAction(texts::kUndoDelete, this);
    m_undoAction->setObjectName(QStringLiteral("undoDeleteAction"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    // Added to the window so the shortcut works without the menu open; the same action also sits
    // in the menu.
    addAction(m_undoAction);
    m_menu->addAction(m_undoAction);
    m_menu->addSeparator();
    QAction* exit = m_menu->addAction(texts::kMenuExit);

    connect(m_tabs, &QTabWidget::currentChanged, this, &QuestionBankEditor::onPageChanged);
    // activated fires only on a user's choice, so the grade that onPageChanged sets in code does
    // not trigger a second listing.
    connect(m_grade, &QComboBox::activated, this, &QuestionBankEditor::refreshGrid);
    connect(m_semester, &QComboBox::activated, this, &QuestionBankEditor::refreshGrid);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &QuestionBankEditor::rememberCursorAndLoad);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(modify, &QAction::triggered, this, &QuestionBankEditor::rememberCursorAndLoad);
    connect(remove, &QAction::triggered, this, &QuestionBankEditor::deleteRow);
    connect(m_undoAction, &QAction::triggered, this, &QuestionBankEditor::undoDelete);
    connect(m_undoButton, &QPushButton::clicked, this, &QuestionBankEditor::undoDelete);
    updateUndo();
    connect(exit, &QAction::triggered, this, &QWidget::close);

    // On a screen narrower than the pages need (1024 pixels), the pages scroll sideways rather
    // than cutting off their last buttons.
    m_tabScroll = new QScrollArea(this);
    m_tabScroll->setObjectName(QStringLiteral("bankPagesScroll"));
    m_tabScroll->setFrameShape(QFrame::NoFrame);
    // The page area has a fixed height, so it never scrolls vertically.
    m_tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Resizable, so the pages stretch to the full width when the window is wide enough.
    m_tabScroll->setWidgetResizable(true);
    m_tabScroll->setWidget(m_tabs);
    // A first geometry, used until the first resizeEvent sets the real one.
    m_tabScroll->setGeometry(0, 0, kWindowWidth, kTabHeight);
}

QWidget* QuestionBankEditor::buildProblemsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("problemsPage"));
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(6, 4, 6, 4);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(4);
    // Stretch 1 gives the rows all the spare width; the save button keeps its own size.
    outer->addLayout(rows, 1);

    rows->addLayout(buildListsRow(page));
    rows->addLayout(buildCategoriesRow(page));
    rows->addLayout(buildTemplateRow(page));
    rows->addLayout(buildRulesRow(page));
    rows->addLayout(buildPlaceholderRow(page));

    m_saveTemplate = new QPushButton(texts::kSaveButton, page);
    m_saveTemplate->setObjectName(QStringLiteral("saveProblemButton"));
    m_saveTemplate->setAutoDefault(true); // Enter on the focused button saves
    m_saveTemplate->setMinimumSize(80, 100);
    connect(m_saveTemplate, &QPushButton::clicked, this, &QuestionBankEditor::saveTemplate);
    outer->addWidget(m_saveTemplate, 0, Qt::AlignVCenter);
    return page;
}

// The semester, operation and difficulty lists and the problem's category.
QHBoxLayout* QuestionBankEditor::buildListsRow(QWidget* page) {
    auto* row = new QHBoxLayout;
    m_semester = fixedList(QStringLiteral("editorSemesterList"), entryList(core::kSemesterNames), page);
    row->addWidget(m_semester);
    row->addSpacing(12);
    row->addWidget(new QLabel(texts::kOperationLabel, page));
    m_operation = fixedList(QStringLiteral("operationList"), entryList(core::kOperationNames), page);
    row->addWidget(m_operation);
    row->addSpacing(12);
    m_difficulty = fixedList(QStringLiteral("editorDifficultyList"), entryList(core::kDifficultyNames), page);
    row->addWidget(m_difficulty);
    row->addSpacing(12);
    row->addWidget(new QLabel(texts::kProblemCategoryLabel, page));
    // Entry 0 is the problem's own category; entries from 1 on are the categories of the nouns.
    m_categories[0] =
        editableList(QStringLiteral("problemCategoryList"), entryList(core::kProblemCategories), page);
    row->addWidget(m_categories[0]);
    row->addStretch(1);
    return row;
}

// The category of each of the six nouns a template names.
QHBoxLayout* QuestionBankEditor::buildCategoriesRow(QWidget* page) {
    auto* row = new QHBoxLayout;
    const QStringList nounCategories = entryList(core::kNounCategories);
    for (std::size_t i = 1; i < m_categories.size(); ++i) {
        row->addWidget(new QLabel(QStringLiteral("第%1个名词属").arg(i), page));
        m_categories[i] =
            editableList(QStringLiteral("placeholderCategoryList%1").arg(i), nounCategories, page);
        row->addWidget(m_categories[i]);
        row->addSpacing(6);
    }
    row->addStretch(1);
    return row;
}

// The template and its formula.
QHBoxLayout* QuestionBankEditor::buildTemplateRow(QWidget* page) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(texts::kTemplateLabel, page));
    m_templateBox = new QLineEdit(page);
    m_templateBox->setObjectName(QStringLiteral("templateBox"));
    // The text boxes' events go to this window's eventFilter as well.
    m_templateBox->installEventFilter(this);
    row->addWidget(m_templateBox, 3);
    row->addSpacing(8);
    row->addWidget(new QLabel(texts::kFormulaLabel, page));
    m_formulaBox = new QLineEdit(page);
    m_formulaBox->setObjectName(QStringLiteral("formulaBox"));
    m_formulaBox->setPlaceholderText(texts::kFormulaHint);
    m_formulaBox->setToolTip(texts::kFormulaTip);
    m_formulaBox->installEventFilter(this);
    row->addWidget(m_formulaBox, 1);
    return row;
}

// The working steps and the quantity rules of the template.
QHBoxLayout* QuestionBankEditor::buildRulesRow(QWidget* page) {
    auto* row = new QHBoxLayout;
    // The box pointer is taken by reference, so the member named by the caller is the one
    // assigned.
    const auto addBox = [&](QLineEdit*& box, const QString& label, const QString& name, const QString& hint,
                            const QString& tip) {
        row->addWidget(new QLabel(label, page));
        box = new QLineEdit(page);
        box->setObjectName(name);
        box->setPlaceholderText(hint);
        box->setToolTip(tip);
        box->installEventFilter(this);
        row->addWidget(box, 1);
    };
    addBox(m_stepsBox, texts::kStepsLabel, QStringLiteral("stepsBox"), texts::kStepsHint, texts::kStepsTip);
    row->addSpacing(8);
    addBox(m_quantitiesBox, texts::kQuantitiesLabel, QStringLiteral("quantitiesBox"), texts::kQuantitiesHint,
           texts::kQuantitiesTip);
    return row;
}

// Placeholder buttons: 名词 gives <MCi>, 数值 <SZi>, 单位 <DWi>.
QHBoxLayout* QuestionBankEditor::buildPlaceholderRow(QWidget* page) {
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    auto addPlaceholderButton = [&](const QString& name, const QString& caption, const QString& placeholder) {
        auto* button = new QPushButton(caption, page);
        button->setObjectName(name);
        button->setMinimumWidth(20);
        button->setFocusPolicy(Qt::NoFocus); // the caret stays in the template box
        // The placeholder is captured by value because the lambda is called long after this
        // builder returns.
        connect(button, &QPushButton::clicked, this, [this, placeholder] { insertPlaceholder(placeholder); });
        row->addWidget(button);
    };
    for (int i = 1; i <= 6; ++i)
        addPlaceholderButton(QStringLiteral("nounButton%1").arg(i), QStringLiteral("名词%1").arg(i),
                             QStringLiteral("<MC%1>").arg(i));
    row->addSpacing(8);
    for (int i = 1; i <= 6; ++i)
        addPlaceholderButton(QStringLiteral("numberButton%1").arg(i), QStringLiteral("数值%1").arg(i),
                             QStringLiteral("<SZ%1>").arg(i));
    row->addSpacing(8);
    for (int i = 1; i <= 6; ++i)
        addPlaceholderButton(QStringLiteral("unitButton%1").arg(i), QStringLiteral("单位%1").arg(i),
                             QStringLiteral("<DW%1>").arg(i));
    return row;
}

QWidget* QuestionBankEditor::buildNounsPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("nounsPage"));
    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(6, 4, 6, 4);
    const std::array<QString, 4> labels{texts::kNounLabel, texts::kUnitLabel, texts::kCategoryLabel,
                                        texts::kCategory2Label};
    const std::array<QString, 4> names{QStringLiteral("nounList"), QStringLiteral("nounUnitList"),
                                       QStringLiteral("nounCategoryList"),
                                       QStringLiteral("nounCategory2List")};
    // The noun box offers no entries, since nouns are typed; both category boxes share one list.
    const std::array<QStringList, 4> entries{QStringList{}, entryList(core::kUnits),
                                             entryList(core::kNounCategories),
                                             entryList(core::kNounCategories)};
    for (std::size_t i = 0; i < m_nounBoxes.size(); ++i) {
        outer->addWidget(new QLabel(labels[i], page));
        m_nounBoxes[i] = editableList(names[i], entries[i], page);
        m_nounBoxes[i]->setMinimumWidth(i == 0 ? 140 : 100);
        outer->addWidget(m_nounBoxes[i]);
        outer->addSpacing(16);
    }
    for (QComboBox* box : {m_nounBoxes[2], m_nounBoxes[3]}) {
        box->installEventFilter(this);
        // In an editable combo box the typed keys reach its line edit, so the filter goes on both.
        box->lineEdit()->installEventFilter(this);
    }
    outer->addStretch(1);
    m_saveNoun = new QPushButton(texts::kSaveButton, page);
    m_saveNoun->setObjectName(QStringLiteral("saveNounButton"));
    m_saveNoun->setAutoDefault(true);
    m_saveNoun->setMinimumSize(80, 100);
    connect(m_saveNoun, &QPushButton::clicked, this, &QuestionBankEditor::saveNoun);
    outer->addWidget(m_saveNoun, 0, Qt::AlignVCenter);
    return page;
}

void QuestionBankEditor::setGridColumns() {
    // Both pages use the same column count; only the headers and widths differ.
    const auto& columns = page() == core::EditorPage::Problems ? kProblemColumns : kNounColumns;
    m_grid->setColumnCount(kGridColumns);
    QStringList headers;
    for (const ColumnSpec& column : columns)
        headers.append(QString::fromUtf8(column.header));
    m_grid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < kGridColumns; ++c)
        m_grid->setColumnWidth(c, columns[static_cast<std::size_t>(c)].width);
}

void QuestionBankEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // When the window is narrower than the pages need, the scroll area grows by the scroll bar's
    // height so the bar does not cover the pages, and the grid moves down with it; with a 17-pixel
    // bar, the grid starts at 193.
    const int bar = width() < m_tabs->minimumSizeHint().width()
                        ? m_tabScroll->horizontalScrollBar()->sizeHint().height()
                        : 0;
    m_tabScroll->setGeometry(0, 0, width(), kTabHeight + bar);
    // The grid fills the window below the pages, with a small margin.
    const int top = kTabHeight + bar;
    // std::max keeps the size from going negative in a very small window.
    m_grid->setGeometry(4, top, std::max(0, width() - 8), std::max(0, height() - top - 4));
}

// ---------------------------------------------------------------------------------------------
// Grid rows

int QuestionBankEditor::cursorRow() const {
    const int row = m_grid->currentRow();
    // Row numbers here are 1-based; -1 means no current row.
    return row < 0 ? -1 : row + 1;
}

void QuestionBankEditor::setCursorRow(int row) {
    // Any number outside 1 to rowCount, such as 0 or -1, clears the cursor and the selection.
    if (row >= 1 && row <= m_grid->rowCount()) {
        // Keeps the current column, or column 0 when none is set.
        m_grid->setCurrentCell(row - 1, std::max(0, m_grid->currentColumn()));
    } else {
        m_grid->setCurrentCell(-1, -1);
        m_grid->clearSelection();
    }
}

std::int64_t QuestionBankEditor::keyAtRow(int row) const {
    const QTableWidgetItem* item = row >= 1 ? m_grid->item(row - 1, 0) : nullptr;
    // 0 stands for no key when the row is missing or has no first cell.
    return item ? item->data(kKeyRole).toLongLong() : 0;
}

int QuestionBankEditor::rowOfKey(std::int64_t key) const {
    // Key 0 is never searched; 0 is returned both for it and for a key not listed. A key found in
    // grid row 2 gives 3.
    if (key == 0)
        return 0;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const QTableWidgetItem* item = m_grid->item(r, 0);
        if (item && item->data(kKeyRole).toLongLong() == key)
            return r + 1;
    }
    return 0;
}

QString QuestionBankEditor::cellText(int row, int column) const {
    const QTableWidgetItem* item = row >= 1 ? m_grid->item(row - 1, column) : nullptr;
    return item ? item->text() : QString();
}

void QuestionBankEditor::setCell(int row, int column, const QString& text) {
    // Only non-empty text creates an item, so empty cells stay without one, as in refreshGrid.
    if (QTableWidgetItem* item = m_grid->item(row - 1, column)) {
        item->setText(text);
    } else if (!text.isEmpty()) {
        m_grid->setItem(row - 1, column, new QTableWidgetItem(text));
    }
}

void QuestionBankEditor::appendEmptyRow() {
    m_grid->insertRow(m_grid->rowCount());
}

void QuestionBankEditor::writeRecordRow(int row, std::int64_t key, const core::BankRecord& record) {
    // The cells come from core::gridRowTexts for the current page, with the row number and the
    // record's bank number.
    const auto cells = core::gridRowTexts(record, row, page(), m_bank.numberOfKey(key));
    for (std::size_t c = 0; c < cells.size(); ++c)
        setCell(row, static_cast<int>(c), qs(cells[c]));
    // The key goes on the column-0 item, where keyAtRow and rowOfKey look for it.
    m_grid->item(row - 1, 0)->setData(kKeyRole, QVariant::fromValue<qlonglong>(key));
}

void QuestionBankEditor::writeTemplateRow(int row, std::int64_t key, const core::BankRecord& stored) {
    // Grade, semester, difficulty, operation and categories are taken from the boxes rather than
    // from the record; semester and difficulty are written as letters of the selected indices.
    setCell(row, 0, QString::number(row));
    setCell(row, 1, m_grade->currentText());
    setCell(row, 2, qs(core::semesterLetter(m_semester->currentIndex())));
    setCell(row, 3, qs(core::difficultyLetter(m_difficulty->currentIndex())));
    setCell(row, 4, m_operation->currentText());
    for (std::size_t i = 0; i < m_categories.size(); ++i)
        setCell(row, 5 + static_cast<int>(i), m_categories[i]->currentText());
    // Only the template texts come from the stored record.
    setCell(row, kTextColumn, qs(stored.text));
    setCell(row, kFormulaColumn, qs(stored.formula));
    setCell(row, kQuantitiesColumn, qs(stored.quantities));
    setCell(row, kStepsColumn, qs(stored.steps));
    m_grid->item(row - 1, 0)->setData(kKeyRole, QVariant::fromValue<qlonglong>(key));
}

// ---------------------------------------------------------------------------------------------
// Listing

void QuestionBankEditor::refreshGrid() {
    const core::EditorPage current = page();
    // Painting is off while the grid is rebuilt and comes back on once at the end.
    m_grid->setUpdatesEnabled(false);
    m_grid->clearContents();
    m_grid->setRowCount(0);
    // Columns are set again because the two pages use different headers and widths.
    setGridColumns();

    // A new listing empties the boxes of the page shown.
    if (current == core::EditorPage::Problems)
        clearTemplateBoxes(true, true);
    else
        clearNounBoxes();
    // Any modification in progress is dropped with the listing.
    abandonModification();

    const int grade = gradeCode();
    // Nouns are listed without regard to semester, which is passed as 0.
    const int semester = current == core::EditorPage::Problems ? m_semester->currentIndex() : 0;
    // Keys and records must describe the same bank; take both again if another program changed
    // the bank in between.
    std::shared_ptr<const std::vector<core::BankRecord>> records;
    std::vector<std::int64_t> keys;
    // At most three attempts; if the counts still differ, nothing is listed and the grid holds
    // only its blank row.
    for (int attempt = 0; attempt < 3; ++attempt) {
        keys = m_bank.keys();
        records = m_bank.snapshot();
        if (keys.size() == records->size())
            break;
    }
    std::vector<int> listed;
    if (keys.size() == records->size())
        listed = core::listedRecordNumbers(*records, current, grade, semester);

    // One row more than the records, so the listing always ends with a blank row.
    m_grid->setRowCount(static_cast<int>(listed.size()) + 1);
    {
        // The rows exist already; the view need not hear of every cell filled in (one repaint
        // below shows them all), which keeps a listing of thousands of records quick.
        const QSignalBlocker quiet(m_grid->model());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            // Listed values are 1-based record numbers: number 5 reads records[4] and keys[4].
            const auto index = static_cast<std::size_t>(listed[i] - 1);
            const core::BankRecord& record = (*records)[index];
            const int row = static_cast<int>(i);
            const auto cells = core::gridRowTexts(record, row + 1, current, listed[i]);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // Empty cells get no item, except column 0, which always gets one to carry the
                // key.
                if (c != 0 && cells[c].empty())
                    continue;
                auto* item = new QTableWidgetItem(qs(cells[c]));
                if (c == 0)
                    item->setData(kKeyRole, QVariant::fromValue<qlonglong>(keys[index]));
                m_grid->setItem(row, static_cast<int>(c), item);
            }
            // Every listed record joins the state's duplicate set, so a later entry with the same
            // content can be recognised.
            m_state.duplicates.insert(record);
        }
    }
    m_grid->setUpdatesEnabled(true);
    m_grid->viewport()->update();
    // The remembered row is restored; if the new listing is shorter, the cursor is cleared.
    setCursorRow(m_state.currentRow);
}

void QuestionBankEditor::onPageChanged() {
    const bool problems = page() == core::EditorPage::Problems;
    // Problems open on the first grade and nouns on kAllGradesIndex; the change is made in code,
    // so refreshGrid is called here directly.
    m_grade->setCurrentIndex(problems ? 0 : kAllGradesIndex);
    refreshGrid();
    if (problems)
        m_templateBox->setFocus();
    else
        m_nounBoxes[0]->setFocus();
}

void QuestionBankEditor::clearTemplateBoxes(bool categories, bool text) {
    if (categories) {
        for (QComboBox* box : m_categories)
            clearText(box);
    }
    if (text) {
        m_templateBox->clear();
        m_formulaBox->clear();
        m_stepsBox->clear();
        m_quantitiesBox->clear();
    }
}

void QuestionBankEditor::clearNounBoxes() {
    for (QComboBox* box : m_nounBoxes)
        clearText(box);
}

void QuestionBankEditor::abandonModification() {
    // Nothing to abandon when no existing record was loaded.
    if (!m_state.editingExisting)
        return;
    // The flag is cleared first, so the modification ends even when the record is no longer in the
    // bank.
    m_state.editingExisting = false;
    // The loaded record stays as it was: its text or key counts for duplicates again.
    const auto record = m_bank.record(m_bank.numberOfKey(m_state.loadedRecordKey));
    if (!record)
        return;
    // Only template and noun records go back into the duplicate set.
    if (record->isTemplate() || record->isNoun())
        m_state.duplicates.insert(*record);
}

} // namespace pellumo::gui
