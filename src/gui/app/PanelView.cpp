#include "gui/app/PanelView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringList>

#include "gui/app/MainWindowTexts.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

namespace {

using core::Control;

QStringList toStringList(const core::EntryList& entries) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(entries.size()));
    for (const std::string& e : entries)
        list.append(qs(e));
    return list;
}

// Where each control of the model sits: its parent is the widget of its container (or the
// panel area), its rectangle is relative to that parent.
struct Place {
    Control control;
    int x, y, w, h;
    const QString* caption; // check boxes, radio buttons and group boxes
};

// Group boxes first, so that their children find them.
const Place kPlaces[] = {
    {Control::GlobalGroup, 2, 0, 1010, 108, &texts::kGroupGlobal},
    {Control::LayoutGroup, 560, 12, 444, 90, nullptr},
    {Control::AdditionGroup, 2, 110, 251, 50, &texts::kGroupAdd},
    {Control::SubtractionGroup, 255, 110, 251, 50, &texts::kGroupSub},
    {Control::MultiplicationGroup, 508, 110, 251, 50, &texts::kGroupMul},
    {Control::DivisionGroup, 761, 110, 251, 50, &texts::kGroupDiv},
    {Control::ProblemClassGroup, 2, 162, 196, 50, nullptr},
    {Control::WordProblemsGroup, 202, 162, 476, 50, &texts::kGroupWords},

    // globalGroup "全局设置": ranges on the first row, numbers and kinds on the second,
    // parentheses on the third.
    {Control::StepCount, 10, 20, 92, 24, nullptr},
    {Control::OperandRangeCheck, 112, 20, 64, 24, &texts::kCheckOperands},
    {Control::OperandMinimum, 176, 20, 84, 24, nullptr},
    {Control::OperandMaximum, 262, 20, 70, 24, nullptr},
    {Control::ResultRangeCheck, 342, 20, 52, 24, &texts::kCheckResult},
    {Control::ResultMinimum, 394, 20, 84, 24, nullptr},
    {Control::ResultMaximum, 480, 20, 70, 24, nullptr},
    {Control::NumberType, 10, 48, 92, 24, nullptr},
    {Control::Precision, 112, 48, 100, 24, nullptr},
    {Control::FormulaKind, 222, 48, 170, 24, nullptr},
    {Control::Difficulty, 402, 48, 100, 24, nullptr},
    {Control::ParenthesesCheck, 10, 77, 70, 24, &texts::kCheckParentheses},
    {Control::ParenthesesMode, 80, 77, 110, 24, nullptr},
    {Control::BracketsCheck, 200, 77, 70, 24, &texts::kCheckBrackets},
    // Carrying, borrowing and easy exercises after the parentheses.
    {Control::CarryRule, 304, 77, 64, 24, nullptr},
    {Control::BorrowRule, 400, 77, 64, 24, nullptr},
    {Control::ExcludeEasyCheck, 470, 77, 90, 24, &texts::kCheckExcludeEasy},

    // layoutGroup: count, per row and spacing below the font and size lists.
    {Control::ExerciseCount, 10, 54, 80, 24, nullptr},
    {Control::PerRow, 136, 54, 64, 24, nullptr},
    {Control::Spacing, 210, 54, 120, 24, nullptr},

    // The four operations: check box, left list, sign, right list.
    {Control::AdditionCheck, 8, 20, 56, 24, &texts::kCheckAdd},
    {Control::FirstAddendKind, 64, 20, 82, 24, nullptr},
    {Control::SecondAddendKind, 176, 20, 70, 24, nullptr},
    {Control::SubtractionCheck, 8, 20, 56, 24, &texts::kCheckSub},
    {Control::MinuendKind, 64, 20, 82, 24, nullptr},
    {Control::SubtrahendKind, 176, 20, 70, 24, nullptr},
    {Control::MultiplicationCheck, 8, 20, 56, 24, &texts::kCheckMul},
    {Control::FirstFactorKind, 64, 20, 82, 24, nullptr},
    {Control::SecondFactorKind, 176, 20, 70, 24, nullptr},
    {Control::DivisionCheck, 8, 20, 56, 24, &texts::kCheckDiv},
    {Control::DividendKind, 64, 20, 82, 24, nullptr},
    {Control::DivisorKind, 176, 20, 70, 24, nullptr},
    // "商为整数" sits on the division group's frame line, right of its caption.
    {Control::IntegerQuotientCheck, 150, 0, 96, 20, &texts::kCheckIntegerQuotient},
    // The division list "不限 / 整除 / 有余数" beside the group's caption.
    {Control::DivisionMode, 36, 0, 80, 20, nullptr},

    {Control::ComputationRadio, 14, 20, 80, 24, &texts::kRadioCalculation},
    {Control::WordProblemsRadio, 100, 20, 90, 24, &texts::kRadioWords},

    {Control::Grade, 10, 20, 88, 24, nullptr},
    {Control::Semester, 102, 20, 66, 24, nullptr},
    {Control::Method, 172, 20, 70, 24, nullptr},
    {Control::ProblemType, 246, 20, 222, 24, nullptr},

    {Control::BlankLines, 686, 182, 112, 26, nullptr},
    // Placed by the window at the top right.
    {Control::AutoCopyCheck, 0, 0, 84, 22, &texts::kCheckAutoCopy},
};

// The labels between the lists of each operation group and before the per-row list.
struct LabelPlace {
    Control container;
    int x, y, w, h;
    const QString* text;
};

const LabelPlace kLabels[] = {
    {Control::AdditionGroup, 146, 20, 30, 24, &texts::kLabelPlus},
    {Control::SubtractionGroup, 146, 20, 30, 24, &texts::kLabelMinus},
    {Control::MultiplicationGroup, 146, 20, 30, 24, &texts::kLabelTimes},
    {Control::DivisionGroup, 146, 20, 30, 24, &texts::kLabelDividedBy},
    {Control::LayoutGroup, 100, 54, 34, 24, &texts::kLabelPerRow},
    {Control::LayoutGroup, 10, 20, 32, 24, &texts::kLabelFont},
    {Control::LayoutGroup, 258, 20, 32, 24, &texts::kLabelSize},
    {Control::GlobalGroup, 274, 77, 30, 24, &texts::kLabelCarry},
    {Control::GlobalGroup, 370, 77, 30, 24, &texts::kLabelBorrow},
};

// The widget of a model control, of the control's kind.
QWidget* newControlWidget(Control c, const QString& caption, QWidget* parent) {
    switch (core::controlInfo(c).kind) {
    case core::ControlKind::List: {
        auto* combo = new QComboBox(parent);
        combo->setMaxVisibleItems(14);
        if (core::PanelModel::acceptsTypedText(c)) {
            // The range lists also take a typed whole number ("50" for 50以内).
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
        }
        return combo;
    }
    case core::ControlKind::CheckBox:
        return new QCheckBox(caption, parent);
    case core::ControlKind::RadioButton:
        return new QRadioButton(caption, parent);
    case core::ControlKind::GroupBox:
        return new QGroupBox(caption, parent);
    }
    return nullptr;
}

} // namespace

PanelView::PanelView(core::PanelModel& model, QWidget* area, QWidget* topRight)
    : QObject(area), m_model(model) {
    build(area, topRight);
    syncAll();
    m_model.setChangeListener([this](Control c) { sync(c); });
}

void PanelView::build(QWidget* area, QWidget* topRight) {
    for (const Place& p : kPlaces) {
        const core::ControlInfo& info = core::controlInfo(p.control);
        QWidget* parent = area;
        if (info.container)
            parent = m_widgets.value(static_cast<int>(*info.container));
        if (p.control == Control::AutoCopyCheck)
            parent = topRight;
        QWidget* w = newControlWidget(p.control, p.caption ? *p.caption : QString(), parent);
        w->setObjectName(qs(info.name));
        w->setGeometry(p.x, p.y, p.w, p.h);
        m_widgets.insert(static_cast<int>(p.control), w);
    }
    for (const LabelPlace& l : kLabels) {
        auto* label = new QLabel(*l.text, m_widgets.value(static_cast<int>(l.container)));
        label->setGeometry(l.x, l.y, l.w, l.h);
        label->setAlignment(Qt::AlignCenter);
    }
    // The two radio buttons act as one group (they share a parent, so Qt's auto-exclusivity
    // already keeps one of them checked).

    QWidget* layoutGroup = m_widgets.value(static_cast<int>(Control::LayoutGroup));
    m_fontList = new QComboBox(layoutGroup);
    m_fontList->setObjectName(QStringLiteral("fontList"));
    m_fontList->setGeometry(44, 20, 206, 24);
    m_fontList->setMaxVisibleItems(20);
    m_sizeList = new QComboBox(layoutGroup);
    m_sizeList->setObjectName(QStringLiteral("sizeList"));
    m_sizeList->setGeometry(292, 20, 80, 24);
    m_sizeList->setMaxVisibleItems(14);
    m_sizeList->addItems(texts::kSizeEntries);
    m_sizeList->setCurrentIndex(texts::kStartSizeIndex);

    for (const core::ControlInfo& info : core::allControls())
        connectWidget(info.id);
}

void PanelView::connectWidget(Control c) {
    QWidget* w = widget(c);
    switch (core::controlInfo(c).kind) {
    case core::ControlKind::List:
        // `activated` is the user's choice (also of the entry already shown); changes made by
        // the model are shown with signals blocked.
        connect(static_cast<QComboBox*>(w), &QComboBox::activated, this,
                [this, c](int index) { userSelected(c, index); });
        if (QLineEdit* edit = static_cast<QComboBox*>(w)->lineEdit()) {
            connect(edit, &QLineEdit::editingFinished, this, [this, c, edit] { userTyped(c, edit->text()); });
        }
        break;
    case core::ControlKind::CheckBox:
        connect(static_cast<QCheckBox*>(w), &QCheckBox::clicked, this,
                [this, c](bool checked) { userChecked(c, checked); });
        break;
    case core::ControlKind::RadioButton:
        connect(static_cast<QRadioButton*>(w), &QRadioButton::clicked, this,
                [this, c](bool) { userClickedRadio(c); });
        break;
    case core::ControlKind::GroupBox:
        break;
    }
}

void PanelView::userSelected(Control c, int index) {
    if (m_model.select(c, index))
        Q_EMIT userEvent(c);
    else
        sync(c);
}

void PanelView::userTyped(Control c, const QString& text) {
    const std::string typed = text.trimmed().toStdString();
    if (typed == m_model.currentText(c))
        return; // nothing new (also the end of editing after a list choice)
    if (m_model.typeText(c, typed))
        Q_EMIT userEvent(c);
    else
        sync(c);
}

void PanelView::userChecked(Control c, bool checked) {
    if (m_model.setCheckedByUser(c, checked))
        Q_EMIT userEvent(c);
    else
        sync(c);
}

void PanelView::userClickedRadio(Control c) {
    // A click on the radio button already selected runs its handler again, as a click does.
    if (m_model.click(c))
        Q_EMIT userEvent(c);
    else
        syncAll();
}

QWidget* PanelView::widget(Control c) const {
    return m_widgets.value(static_cast<int>(c));
}

QComboBox* PanelView::list(Control c) const {
    return qobject_cast<QComboBox*>(widget(c));
}

QCheckBox* PanelView::checkBox(Control c) const {
    return qobject_cast<QCheckBox*>(widget(c));
}

QGroupBox* PanelView::groupBox(Control c) const {
    return qobject_cast<QGroupBox*>(widget(c));
}

QCheckBox* PanelView::autoCopyBox() const {
    return checkBox(Control::AutoCopyCheck);
}

void PanelView::syncAll() {
    for (const core::ControlInfo& info : core::allControls())
        sync(info.id);
}

void PanelView::sync(Control c) {
    QWidget* w = widget(c);
    if (!w)
        return;
    const QSignalBlocker blocker(w);
    switch (core::controlInfo(c).kind) {
    case core::ControlKind::List: {
        auto* combo = static_cast<QComboBox*>(w);
        const QStringList entries = toStringList(m_model.entries(c));
        bool same = combo->count() == entries.size();
        for (int i = 0; same && i < entries.size(); ++i)
            same = combo->itemText(i) == entries.at(i);
        if (!same) {
            combo->clear();
            combo->addItems(entries);
        }
        combo->setCurrentIndex(m_model.currentIndex(c));
        if (combo->isEditable())
            combo->setEditText(qs(m_model.currentText(c)));
        break;
    }
    case core::ControlKind::CheckBox:
    case core::ControlKind::RadioButton: {
        auto* button = static_cast<QAbstractButton*>(w);
        if (core::controlInfo(c).kind == core::ControlKind::RadioButton && !m_model.isChecked(c)) {
            // An auto-exclusive radio button cannot be unchecked directly; its partner takes over.
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        } else {
            button->setChecked(m_model.isChecked(c));
        }
        break;
    }
    case core::ControlKind::GroupBox:
        break;
    }
    w->setEnabled(m_model.isEnabled(c));
}

} // namespace pellumo::gui
