#pragma once
// "错题本": the wrong answers of the training ground, of one pupil or of all, newest last, with the
// time, the exercise, the answer typed and the right one. The teacher clears them (after a
// question) or makes a "错题重练" sheet of them, which the window hands to its owner.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/practice/MistakeEntry.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

namespace pellumo::core {
class MistakeBook;
}

namespace pellumo::gui {

class MistakeBookWindow : public QDialog {
    Q_OBJECT
public:
    // Makes the re-practice sheet of the entries shown (the owner puts it into the program).
    using MakeSheet = std::function<void(const std::vector<core::MistakeEntry>&)>;

    MistakeBookWindow(core::MistakeBook& book, MakeSheet makeSheet, QWidget* parent = nullptr);

    // The pupil chosen in the list; none for "全部学生".
    std::optional<std::string> chosenPupil() const;
    const std::vector<core::MistakeEntry>& shownEntries() const { return m_entries; }

public Q_SLOTS:
    void clearChosen();
    void makeRepracticeSheet();

private:
    void fillPupils(const QString& keep);
    void showEntries();

    core::MistakeBook& m_book;
    MakeSheet m_makeSheet;
    std::vector<core::MistakeEntry> m_entries;

    QComboBox* m_pupils = nullptr;
    QTableWidget* m_table = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_repractice = nullptr;
    QPushButton* m_clear = nullptr;
};

} // namespace pellumo::gui
