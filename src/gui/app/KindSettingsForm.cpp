/*
 * A group box holding one horizontal row of editors, one for each setting of the currently shown
 * kind, bound to the PanelModel. showKind rebuilds the row only when the kind changes. On every
 * call it loads the model's values into the editors with their signals blocked. Edits flow back
 * through the lambdas made in editorFor to setKindValue. Editors are found again by an object name
 * derived from the setting's name, so names must be unique within a kind.
 */
#include "gui/app/KindSettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

#include <algorithm>

#include "gui/common/Utf8Text.h"

namespace pellumo::gui {

namespace {

QString editorName(const core::KindSetting& setting) {
    return QStringLiteral("kindSetting_") + qs(setting.name);
}

} // namespace

KindSettingsForm::KindSettingsForm(core::PanelModel& model, QWidget* parent)
    : QGroupBox(parent), m_model(model) {
    setObjectName(QStringLiteral("kindSettingsGroup"));
    // The layout is installed on this widget so that showKind can fetch it again through layout().
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(6);
}

void KindSettingsForm::showKind(const core::Kind* kind) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    if (kind != m_kind) {
        // Every item is taken out, the trailing stretch included. Its widget() is null, which
        // delete accepts, so only real editors and labels are destroyed.
        while (QLayoutItem* item = row->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        m_kind = kind;
        if (kind) {
            setTitle(qs(kind->title) + QStringLiteral("设置"));
            for (const core::KindSetting& setting : kind->settings) {
                // A flag's checkbox carries its own title, so no separate label is added for it.
                if (setting.type != core::KindSettingType::Flag)
                    row->addWidget(new QLabel(qs(setting.title), this));
                row->addWidget(editorFor(*kind, setting));
            }
        }
        // The stretch keeps the editors packed to the left. It is added even when no kind is
        // shown.
        row->addStretch(1);
    }
    if (!kind)
        return;
    // The model's values, shown without signalling them back.
    for (const core::KindSetting& setting : kind->settings) {
        QWidget* editor = findChild<QWidget*>(editorName(setting));
        const QSignalBlocker blocker(editor);
        // Out-of-range stored values are shown clamped without being written back. For example, 12
        // in a 1–10 spin box shows 10 and the model keeps 12. For a choice, the value is the combo
        // box index.
        const int value = std::clamp(m_model.kindValue(*kind, setting), setting.lowest(), setting.highest());
        if (auto* spin = qobject_cast<QSpinBox*>(editor))
            spin->setValue(value);
        else if (auto* list = qobject_cast<QComboBox*>(editor))
            list->setCurrentIndex(value);
        else if (auto* check = qobject_cast<QCheckBox*>(editor))
            check->setChecked(value != 0);
    }
}

QWidget* KindSettingsForm::editorFor(const core::Kind& kind, const core::KindSetting& setting) {
    const std::string name = setting.name;
    const core::Kind* owner = &kind; // a catalog entry, which lives as long as the program
    // The name is copied and the kind is held by pointer, so the lambda does not keep a reference
    // into setting after this call.
    auto store = [this, owner, name](int value) { m_model.setKindValue(*owner, name, value); };
    QWidget* editor = nullptr;
    switch (setting.type) {
    case core::KindSettingType::Number: {
        auto* spin = new QSpinBox(this);
        spin->setRange(setting.minimum, setting.maximum);
        // valueChanged passes the new int straight to store, so each step of the spin box is
        // written to the model.
        connect(spin, &QSpinBox::valueChanged, this, store);
        editor = spin;
        break;
    }
    case core::KindSettingType::Choice: {
        auto* list = new QComboBox(this);
        for (const std::string& choice : setting.choices)
            list->addItem(qs(choice));
        connect(list, &QComboBox::currentIndexChanged, this, store);
        editor = list;
        break;
    }
    case core::KindSettingType::Flag: {
        auto* check = new QCheckBox(qs(setting.title), this);
        // The checkbox's bool is stored as 1 or 0, the same form that showKind reads back with
        // value != 0.
        connect(check, &QCheckBox::toggled, this, [store](bool checked) { store(checked ? 1 : 0); });
        editor = check;
        break;
    }
    }
    // showKind finds this editor again by this name to load its value.
    editor->setObjectName(editorName(setting));
    return editor;
}

} // namespace pellumo::gui
