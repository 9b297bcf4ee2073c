// The form of a kind's own settings on the real panel widgets: a kind of the kind catalog shows
// its settings where the four operations are (which it does not read), the values reach the
// settings a run reads, each kind keeps its own, and settings put back on the panel show in it.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QTest>
#include <QWidget>

#include "core/kinds/KindCatalog.h"
#include "core/settings/PanelMemory.h"
#include "core/settings/SettingsToPanel.h"
#include "gui/app/PanelView.h"
#include "gui/common/SheetPlanFile.h"

using namespace pellumo;
using core::Control;

// Each test gets a fresh model, area and PanelView from init, and cleanup destroys them, so
// nothing chosen on the panel in one test reaches the next. The helpers below find widgets by
// object name under the area at the moment they are called.
class KindSettingsFormTest : public QObject {
    Q_OBJECT

    core::PanelModel m_model;
    // The panel's widgets are children of the area, so each test has an area of its own.
    std::unique_ptr<QWidget> m_area;
    // A second parent that the view takes. Only the area is shown, so every visibility check here
    // is made against the area.
    std::unique_ptr<QWidget> m_topRight;
    std::unique_ptr<gui::PanelView> m_view;

    // The form is looked up anew on each call, so it always reflects the group the view currently
    // holds.
    QGroupBox* form() const { return m_area->findChild<QGroupBox*>(QStringLiteral("kindSettingsGroup")); }
    QGroupBox* additionGroup() const { return m_view->groupBox(Control::AdditionGroup); }
    // An editor's object name is "kindSetting_" followed by the setting's key. The lookup returns
    // null when the current kind has no such setting, and eachKindKeepsItsOwnValues relies on
    // that.
    template <class W> W* editor(const char* setting) const {
        return m_area->findChild<W*>(QStringLiteral("kindSetting_") + QLatin1String(setting));
    }
    // The list's index is set to the kind's catalog id, so this assumes the list holds the kinds
    // in id order. setCurrentIndex does not emit activated, which is the user's signal, so it is
    // emitted by hand to reach the view's handler the way a click would.
    void chooseKind(const char* name) {
        QComboBox* kinds = m_view->list(Control::FormulaKind);
        const int id = core::kindByName(name)->id;
        kinds->setCurrentIndex(id);
        Q_EMIT kinds->activated(id);
    }

private Q_SLOTS:
    // The model is reset before the view is built, so the view starts from default settings.
    // syncAll copies the model into the widgets, so the first checks see the default kind with its
    // operations showing.
    void init() {
        m_model = core::PanelModel();
        m_area = std::make_unique<QWidget>();
        m_topRight = std::make_unique<QWidget>();
        m_view = std::make_unique<gui::PanelView>(m_model, m_area.get(), m_topRight.get());
        m_view->syncAll();
        m_area->show();
    }
    // The view is destroyed first, while the area and the top-right widget that own its widgets
    // still exist, and the parents go after it.
    void cleanup() {
        m_view.reset();
        m_area.reset();
        m_topRight.reset();
    }

    // The default kind has no settings of its own, so the form starts hidden and the addition
    // group shows. Choosing number-split swaps them and fills the editors from the kind's catalog
    // entry.
    void aCatalogKindShowsItsSettingsInPlaceOfTheOperations() {
        QVERIFY(!form()->isVisibleTo(m_area.get()));
        QVERIFY(additionGroup()->isVisibleTo(m_area.get()));
        chooseKind("number-split");
        QVERIFY(form()->isVisibleTo(m_area.get()));
        QVERIFY(!additionGroup()->isVisibleTo(m_area.get()));
        QCOMPARE(editor<QSpinBox>("total-max")->value(), 10);
        QCOMPARE(editor<QSpinBox>("total-max")->maximum(), 20);
        QCOMPARE(editor<QComboBox>("form")->count(), 3);

        // Editing the widgets is enough: the model's settings carry the new values at once, with
        // no separate apply step. Here 7 lies within the spin box's maximum of 20, and 1 is the
        // second of the three forms.
        editor<QSpinBox>("total-max")->setValue(7);
        editor<QComboBox>("form")->setCurrentIndex(1);
        const core::GenerationSettings settings = m_model.settings();
        QCOMPARE(settings.formulaKind, core::kindByName("number-split")->id);
        QCOMPARE(settings.kindValues.at("total-max"), 7);
        QCOMPARE(settings.kindValues.at("form"), 1);

        // Going back to a kind without settings hides the form again and leaves the settings a run
        // reads with no kind values at all.
        chooseKind("plain");
        QVERIFY(!form()->isVisibleTo(m_area.get()));
        QVERIFY(additionGroup()->isVisibleTo(m_area.get()));
        QVERIFY(m_model.settings().kindValues.empty());
    }

    // The 15 typed for number-split survives a trip through make-ten, which has a different
    // setting (a check box stored as 1). Values are therefore kept per kind and do not overwrite
    // one another.
    void eachKindKeepsItsOwnValues() {
        chooseKind("number-split");
        editor<QSpinBox>("total-max")->setValue(15);
        chooseKind("make-ten");
        QVERIFY(editor<QCheckBox>("fill-working"));
        QVERIFY(!editor<QSpinBox>("total-max"));
        editor<QCheckBox>("fill-working")->setChecked(true);
        QCOMPARE(m_model.settings().kindValues.at("fill-working"), 1);
        chooseKind("number-split");
        QCOMPARE(editor<QSpinBox>("total-max")->value(), 15);
    }

    // restorePanel writes only the model, so syncAll has to run before the widgets show the
    // restored kind. The values 3 and 2 come back as combo box indexes, so these settings are
    // stored as entry positions.
    void settingsPutBackOnThePanelShowInTheForm() {
        core::GenerationSettings settings;
        settings.formulaKind = core::kindByName("divide-two-digit")->id;
        settings.kindValues = {{"trial", 3}, {"remainder", 2}};
        core::restorePanel(m_model, core::panelValuesFor(settings), {});
        m_view->syncAll();
        QVERIFY(form()->isVisibleTo(m_area.get()));
        QCOMPARE(editor<QComboBox>("trial")->currentIndex(), 3);
        QCOMPARE(editor<QComboBox>("remainder")->currentIndex(), 2);
        QCOMPARE(m_model.settings().kindValues, settings.kindValues);
    }

    // A sheet file written from a section and read back keeps the kind's values, and out-of-range
    // or unknown setting names make the whole read fail.
    void aSheetFileKeepsAKindsOwnSettingsAndRefusesBadOnes() {
        core::SheetSection section;
        section.name = "分与合";
        section.settings.formulaKind = core::kindByName("number-split")->id;
        section.settings.kindValues = {{"total-max", 7}, {"form", 1}};
        core::SheetPlan plan;
        plan.sections = {section};
        QByteArray bytes = gui::sheetPlanBytes(plan);
        // The written bytes hold the kind's values in an object named kindSettings.
        QVERIFY(bytes.contains("\"kindSettings\": {"));
        const gui::SheetPlanRead read = gui::readSheetPlan(bytes);
        QVERIFY2(read.plan, qPrintable(read.error));
        // The read adds total-min at 2, a setting the section never set, next to the two values
        // that were written.
        QCOMPARE(read.plan->sections.at(0).settings.kindValues,
                 (core::KindValues{{"total-min", 2}, {"total-max", 7}, {"form", 1}}));

        // 99 lies outside the 2-to-20 range named in the refusal, so no plan comes back, and the
        // error names the setting and its range.
        QByteArray tooLarge = bytes;
        tooLarge.replace("\"total-max\": 7", "\"total-max\": 99");
        const gui::SheetPlanRead refused = gui::readSheetPlan(tooLarge);
        QVERIFY(!refused.plan);
        QVERIFY2(refused.error.contains(QStringLiteral("“最大的数”应为 2 到 20")), qPrintable(refused.error));

        // A setting name the kind does not have also refuses the plan, even though its value is 1,
        // like the valid "form" entry it replaces.
        QByteArray unknown = bytes;
        unknown.replace("\"form\": 1", "\"steps\": 1");
        QVERIFY(!gui::readSheetPlan(unknown).plan);
    }
};

QTEST_MAIN(KindSettingsFormTest)
#include "test_kind_settings_form.moc"
