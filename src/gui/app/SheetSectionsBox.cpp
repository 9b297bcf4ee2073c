/*
 * A side panel that edits a plan of worksheet sections: a list of their headings, a count spin box
 * and heading edit for the chosen one, buttons to move, remove, undo a removal or load its
 * settings, and a check box that keeps the seed. The constructor builds the widgets, wires them
 * and then draws the list once. Every change to m_plan follows the same path: rebuild the list
 * with refreshList, choose a row with chooseSection (which calls showCurrent), then emit
 * planChanged. m_showing marks the moments when showCurrent fills the editors from the plan, so
 * their change signals do not write back into it. m_removed is a stack of removed sections that
 * undoRemove pops.
 */
#include "gui/app/SheetSectionsBox.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "gui/app/MainWindowTexts.h"

namespace pellumo::gui {

namespace {

constexpr int kBoxWidth = 216;
// setMaxLength makes the line edit cut typed or pasted text at this many characters.
constexpr int kMostHeadingCharacters = 30;

// With autoDefault off, pressing Enter in the heading edit or spin box never clicks one of these
// buttons when the box sits in a dialog.
QPushButton* smallButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// build must run before connectEditors because the connections use the widget pointers it sets;
// refreshList then shows the empty hint and disables the editors.
SheetSectionsBox::SheetSectionsBox(QWidget* parent) : QWidget(parent) {
    build();
    connectEditors();
    refreshList();
}

void SheetSectionsBox::build() {
    setObjectName(QStringLiteral("sheetSectionsBox"));
    setFixedWidth(kBoxWidth);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(texts::kSectionsTitle, this);
    group->setObjectName(QStringLiteral("sheetSectionsGroup"));
    outer->addWidget(group);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);

    m_list = new QListWidget(group);
    m_list->setObjectName(QStringLiteral("sectionList"));
    m_list->setToolTip(texts::kSectionsEmpty);
    m_list->setWordWrap(true);
    // A stretch of 1 gives the list all the spare height of the group.
    layout->addWidget(m_list, 1);

    auto* fields = new QGridLayout;
    fields->setSpacing(3);
    m_count = new QSpinBox(group);
    m_count->setObjectName(QStringLiteral("sectionCountSpin"));
    m_count->setRange(core::kSmallestSectionCount, core::kLargestSectionCount);
    m_heading = new QLineEdit(group);
    m_heading->setObjectName(QStringLiteral("sectionHeadingEdit"));
    m_heading->setMaxLength(kMostHeadingCharacters);
    fields->addWidget(new QLabel(texts::kSectionCount, group), 0, 0);
    fields->addWidget(m_count, 0, 1);
    fields->addWidget(new QLabel(texts::kSectionHeading, group), 1, 0);
    fields->addWidget(m_heading, 1, 1);
    layout->addLayout(fields);

    auto* moves = new QHBoxLayout;
    moves->setSpacing(3);
    m_up = smallButton(texts::kSectionUp, QStringLiteral("sectionUpButton"), group);
    m_down = smallButton(texts::kSectionDown, QStringLiteral("sectionDownButton"), group);
    m_remove = smallButton(texts::kSectionRemove, QStringLiteral("sectionRemoveButton"), group);
    moves->addWidget(m_up);
    moves->addWidget(m_down);
    moves->addWidget(m_remove);
    m_undo = smallButton(texts::kSectionUndo, QStringLiteral("sectionUndoButton"), group);
    m_undo->setToolTip(texts::kSectionUndoTip);
    moves->addWidget(m_undo);
    // WidgetWithChildrenShortcut fires the key only while focus is inside this box, so Ctrl+Z
    // elsewhere in the window keeps its own meaning.
    auto* undoKey = new QAction(texts::kSectionUndo, this);
    undoKey->setObjectName(QStringLiteral("sectionUndoAction"));
    undoKey->setShortcut(QKeySequence::Undo);
    undoKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(undoKey);
    connect(undoKey, &QAction::triggered, this, &SheetSectionsBox::undoRemove);
    layout->addLayout(moves);

    auto* last = new QHBoxLayout;
    last->setSpacing(3);
    m_load = smallButton(texts::kSectionLoad, QStringLiteral("sectionLoadButton"), group);
    m_fixed = new QCheckBox(texts::kSectionFixed, group);
    m_fixed->setObjectName(QStringLiteral("fixedExercisesCheck"));
    m_fixed->setToolTip(texts::kSectionFixedTip);
    last->addWidget(m_load);
    last->addWidget(m_fixed);
    layout->addLayout(last);
}

void SheetSectionsBox::connectEditors() {
    // refreshList blocks the list's signals, so this only follows the user's clicks; refreshList
    // calls showCurrent itself.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int) { showCurrent(); });
    connect(m_up, &QPushButton::clicked, this, [this] { moveCurrent(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveCurrent(+1); });
    connect(m_remove, &QPushButton::clicked, this, &SheetSectionsBox::removeCurrent);
    connect(m_undo, &QPushButton::clicked, this, &SheetSectionsBox::undoRemove);
    connect(m_load, &QPushButton::clicked, this, [this] {
        const int row = currentSection();
        if (row >= 0)
            Q_EMIT loadRequested(m_plan.sections[static_cast<std::size_t>(row)]);
    });
    // Ignored while showCurrent is filling the spin box or when no section is chosen; the list is
    // rebuilt afterwards because each heading shows the section's count.
    connect(m_count, &QSpinBox::valueChanged, this, [this](int value) {
        const int row = currentSection();
        if (m_showing || row < 0)
            return;
        m_plan.sections[static_cast<std::size_t>(row)].settings.exerciseCount = value;
        refreshList();
        Q_EMIT planChanged();
    });
    // textEdited comes only from typing, never from setText, and the stored name is the trimmed
    // text.
    connect(m_heading, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int row = currentSection();
        const QString words = text.trimmed();
        if (m_showing || row < 0 || words.isEmpty())
            return; // an emptied heading keeps its last words until new ones are typed
        m_plan.sections[static_cast<std::size_t>(row)].name = words.toStdString();
        refreshList();
        Q_EMIT planChanged();
    });
    // Checking puts the last seed back into the plan and unchecking drops it. When no sheet has
    // been made and the plan had no seed, m_lastSeed is empty and checking leaves the plan without
    // a seed.
    connect(m_fixed, &QCheckBox::toggled, this, [this](bool checked) {
        m_plan.seed = checked ? m_lastSeed : std::nullopt;
        Q_EMIT planChanged();
    });
}

void SheetSectionsBox::setPlan(const core::SheetPlan& plan) {
    m_plan = plan;
    // The rows stored for undo belong to the old plan, so they are dropped.
    m_removed.clear();
    m_lastSeed = plan.seed;
    {
        // Blocked so that setting the box does not run the toggled handler and emit a second
        // planChanged.
        const QSignalBlocker blocker(m_fixed);
        m_fixed->setChecked(plan.seed.has_value());
    }
    refreshList();
    // -1 clears the choice and disables the editors for an empty plan.
    chooseSection(m_plan.sections.empty() ? -1 : 0);
    Q_EMIT planChanged();
}

void SheetSectionsBox::addSection(const core::SheetSection& section) {
    m_plan.sections.push_back(section);
    refreshList();
    chooseSection(static_cast<int>(m_plan.sections.size()) - 1);
    Q_EMIT planChanged();
}

// The seed enters the plan only while the box is checked; otherwise it is only remembered for a
// later check.
void SheetSectionsBox::setLastSeed(std::uint64_t seed) {
    m_lastSeed = seed;
    if (m_fixed->isChecked())
        m_plan.seed = seed;
}

std::optional<std::uint64_t> SheetSectionsBox::fixedSeed() const {
    return m_fixed->isChecked() ? m_plan.seed : std::nullopt;
}

// The row is checked against the plan's size because the list can hold the unselectable hint while
// the plan is empty; that row and "no row" both give -1.
int SheetSectionsBox::currentSection() const {
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(m_plan.sections.size()) ? row : -1;
}

void SheetSectionsBox::chooseSection(int index) {
    m_list->setCurrentRow(index);
    showCurrent();
}

// Moves past either end do nothing: with 3 sections, row 0 with step -1 gives -1 and row 2 with
// step +1 gives 3, and both return early.
void SheetSectionsBox::moveCurrent(int step) {
    const int row = currentSection();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= static_cast<int>(m_plan.sections.size()))
        return;
    std::swap(m_plan.sections[static_cast<std::size_t>(row)], m_plan.sections[static_cast<std::size_t>(to)]);
    refreshList();
    chooseSection(to);
    Q_EMIT planChanged();
}

void SheetSectionsBox::removeCurrent() {
    const int row = currentSection();
    if (row < 0)
        return;
    // The row and a copy of the section are stored before the erase so that undoRemove can put it
    // back where it was.
    m_removed.emplace_back(row, m_plan.sections[static_cast<std::size_t>(row)]);
    m_plan.sections.erase(m_plan.sections.begin() + row);
    refreshList();
    // Chooses the section that took its place, or the new last one: removing row 2 of 3 gives
    // min(2, 1) = 1, and removing the only section gives -1, so nothing is chosen.
    chooseSection(std::min(row, static_cast<int>(m_plan.sections.size()) - 1));
    Q_EMIT planChanged();
}

bool SheetSectionsBox::undoRemove() {
    if (m_removed.empty())
        return false;
    // The pair is moved out before pop_back destroys it.
    auto [row, section] = std::move(m_removed.back());
    m_removed.pop_back();
    // Clamped so the insert stays inside the plan; a row equal to the size puts the section at the
    // end.
    row = std::min(row, static_cast<int>(m_plan.sections.size()));
    m_plan.sections.insert(m_plan.sections.begin() + row, std::move(section));
    refreshList();
    chooseSection(row);
    Q_EMIT planChanged();
    return true;
}

// The current row is read before clear() and signals stay blocked, so showCurrent runs only once,
// after the list is complete. A row past the new end is pulled back: row 2 with 2 sections becomes
// 1. An empty plan gives min(row, -1) = -1, so the hint is never chosen.
void SheetSectionsBox::refreshList() {
    const int row = m_list->currentRow();
    const QSignalBlocker blocker(m_list);
    m_list->clear();
    for (std::size_t i = 0; i < m_plan.sections.size(); ++i) {
        const core::SheetSection& section = m_plan.sections[i];
        // Headings are numbered by position, so after a move or removal the sections are numbered
        // again.
        m_list->addItem(QString::fromStdString(core::sectionHeading(i, section.name, section.count())));
    }
    if (m_plan.sections.empty()) {
        auto* hint = new QListWidgetItem(texts::kSectionsEmpty, m_list);
        // With no flags the hint cannot be selected or clicked; it is drawn in the disabled text
        // colour.
        hint->setFlags(Qt::NoItemFlags);
        hint->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    }
    m_list->setCurrentRow(std::min(row, static_cast<int>(m_plan.sections.size()) - 1));
    showCurrent();
}

void SheetSectionsBox::showCurrent() {
    const int row = currentSection();
    const bool chosen = row >= 0;
    m_showing = true;
    if (chosen) {
        const core::SheetSection& section = m_plan.sections[static_cast<std::size_t>(row)];
        m_count->setValue(section.count());
        // The heading is replaced only when its trimmed text differs from the name. Typing "Add "
        // trims to a name that is already stored, so the user's text and cursor stay as they are.
        if (m_heading->text().trimmed().toStdString() != section.name)
            m_heading->setText(QString::fromStdString(section.name));
    } else {
        m_heading->clear();
    }
    m_showing = false;
    for (QWidget* w : std::initializer_list<QWidget*>{m_count, m_heading, m_remove, m_load})
        w->setEnabled(chosen);
    m_up->setEnabled(chosen && row > 0);
    m_down->setEnabled(chosen && row + 1 < static_cast<int>(m_plan.sections.size()));
    // Undo depends only on the stack, so it stays enabled even when no section is chosen.
    m_undo->setEnabled(!m_removed.empty());
}

} // namespace pellumo::gui
