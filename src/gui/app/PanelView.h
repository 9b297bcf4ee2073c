#pragma once
// The widgets of the settings panel, mirroring the pure PanelModel: every user event on a widget
// runs the model's event (and so its handler), and every change of the model's state is shown on
// the matching widget. The widgets own no interlock logic, so the window, the training ground and
// the CLI can never disagree about what a click does.

#include <QHash>
#include <QObject>
#include <QString>

#include "core/settings/PanelModel.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace pellumo::gui {

class KindSettingsForm;

class PanelView : public QObject {
    Q_OBJECT
public:
    // Builds the panel's widgets into `area` (the panel's own widget, which the window scrolls on
    // narrow screens) in their places; the auto-copy check box goes to `topRight`, the window
    // itself, where the window places it.
    PanelView(core::PanelModel& model, QWidget* area, QWidget* topRight);

    QWidget* widget(core::Control c) const;
    QComboBox* list(core::Control c) const;
    QCheckBox* checkBox(core::Control c) const;
    QGroupBox* groupBox(core::Control c) const;

    // The font and size lists of the layout group, which live beside the model (their handlers
    // are the window's).
    QComboBox* fontList() const { return m_fontList; }
    QComboBox* sizeList() const { return m_sizeList; }
    QCheckBox* autoCopyBox() const;

    // Shows the model's whole state on the widgets, the form of the kind's own settings included.
    void syncAll();
    // Shows the own settings of the kind chosen (and hides the operations it does not read), or
    // hides them for a kind without any.
    void showKindForm();

Q_SIGNALS:
    // A user event has been passed to the model and its handler has run (refused events, on a
    // control the model holds disabled, are not signalled).
    void userEvent(pellumo::core::Control control);

private:
    void build(QWidget* area, QWidget* topRight);
    void connectWidget(core::Control c);
    void sync(core::Control c);
    void userSelected(core::Control c, int index);
    void userChecked(core::Control c, bool checked);
    void userTyped(core::Control c, const QString& text);
    void userClickedRadio(core::Control c);

    core::PanelModel& m_model;
    QHash<int, QWidget*> m_widgets; // by Control
    QComboBox* m_fontList = nullptr;
    QComboBox* m_sizeList = nullptr;
    KindSettingsForm* m_kindForm = nullptr;
};

} // namespace pellumo::gui
