#pragma once
// The own settings of a kind drawn through the kind catalog, as a small form built from the
// kind's setting descriptors: a spin box for a number, a list for a choice, a check box for a
// flag. Every change goes straight to the panel model, which keeps the values per kind.

#include <QGroupBox>

#include "core/settings/PanelModel.h"

namespace pellumo::gui {

class KindSettingsForm : public QGroupBox {
    Q_OBJECT
public:
    KindSettingsForm(core::PanelModel& model, QWidget* parent);

    // Rebuilds the form for the kind (none: empty) and shows the model's values in it.
    void showKind(const core::Kind* kind);

private:
    QWidget* editorFor(const core::Kind& kind, const core::KindSetting& setting);

    core::PanelModel& m_model;
    const core::Kind* m_kind = nullptr;
};

} // namespace pellumo::gui
