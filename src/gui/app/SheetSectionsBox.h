#pragma once
// The sections of the sheet being put together, beside the output box: a list of the numbered
// headings ("一、口算（共40题）"), the count and heading words of the section chosen, buttons to
// move it up or down, to remove it (and "撤销" or Ctrl+Z to put removed sections back, the latest
// first) and to put its settings back on the panel, and "固定题目",
// which keeps the starting number so the next 生成 (and the saved sheet file) gives the same exercises.
// The box holds the plan; the main window adds sections and runs the plan.

#include <QWidget>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/sheet/SheetPlan.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace pellumo::gui {

class SheetSectionsBox : public QWidget {
    Q_OBJECT
public:
    explicit SheetSectionsBox(QWidget* parent = nullptr);

    const core::SheetPlan& plan() const { return m_plan; }
    bool isEmpty() const { return m_plan.sections.empty(); }
    // Replaces the whole plan (a sheet file opened); "固定题目" follows the plan's seed.
    void setPlan(const core::SheetPlan& plan);
    // A new section at the end, chosen.
    void addSection(const core::SheetSection& section);
    // The seed the sheet was last made with: kept in the plan while "固定题目" is checked.
    void setLastSeed(std::uint64_t seed);
    // The seed of the next sheet: the kept one while "固定题目" is checked, else none.
    std::optional<std::uint64_t> fixedSeed() const;

    int currentSection() const;
    void chooseSection(int index);
    void moveCurrent(int step); // -1 up, +1 down
    void removeCurrent();
    // The last removed section back in its place, chosen; false when none was removed since the
    // plan was last replaced.
    bool undoRemove();

Q_SIGNALS:
    // "载入设置": the section's settings are to go back on the panel.
    void loadRequested(const core::SheetSection& section);
    void planChanged();

private:
    void build();
    // The list, the editors and the buttons change the plan and say so.
    void connectEditors();
    void refreshList();
    void showCurrent();

    core::SheetPlan m_plan;
    std::optional<std::uint64_t> m_lastSeed;
    bool m_showing = false; // the editors are being filled, not edited
    // Removed sections with their places, the latest last.
    std::vector<std::pair<int, core::SheetSection>> m_removed;

    QListWidget* m_list = nullptr;
    QSpinBox* m_count = nullptr;
    QLineEdit* m_heading = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_load = nullptr;
    QCheckBox* m_fixed = nullptr;
};

} // namespace pellumo::gui
