#pragma once
// The question-bank editor: a window with the pages "编辑题目" (templates) and "编辑名词" (nouns)
// above a grid that lists the records of the chosen grade. Every add, modification and deletion
// is written to the bank at once; whoever listens to the bank (the main window's word-problem
// lists) follows.
//
// Each grid row remembers the bank key of the record it shows, so loading and deleting act on
// exactly that record, and a pending modification stays with its record when others are removed.

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/wordproblems/EditorLogic.h"

class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTabWidget;

namespace pellumo::core {
class QuestionBank;
}

namespace pellumo::gui {

class QuestionBankEditor : public QWidget {
    Q_OBJECT
public:
    // The window belongs to `owner` (it stays above it) but is not modal. `state` is the editor's
    // memory between openings and must outlive the window.
    QuestionBankEditor(core::QuestionBank& bank, core::EditorState& state, QWidget* owner = nullptr);
    ~QuestionBankEditor() override;

    // The editor state that lives as long as the program.
    static core::EditorState& programState();

    core::EditorPage page() const;

    // Lists the records of the current page, grade and semester anew.
    void refreshGrid();
    // Loads the record of the grid's cursor row into the page's boxes for modification.
    void loadForModification();
    // Deletes the record of the grid's cursor row, after asking once.
    void deleteRow();
    // Puts the last deleted record back into the bank, field for field, and shows it in the grid.
    // Deletions can be taken back, the latest first, until the window closes.
    void undoDelete();
    // The add-or-modify buttons of the two pages.
    void saveTemplate();
    void saveNoun();
    // Puts a placeholder such as "<MC1>" at the caret of the template box.
    void insertPlaceholder(const QString& placeholder);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildFrame();
    QWidget* buildProblemsPage();
    QHBoxLayout* buildListsRow(QWidget* page);
    QHBoxLayout* buildCategoriesRow(QWidget* page);
    QHBoxLayout* buildTemplateRow(QWidget* page);
    QHBoxLayout* buildRulesRow(QWidget* page);
    QHBoxLayout* buildPlaceholderRow(QWidget* page);
    QWidget* buildNounsPage();
    void setGridColumns();
    void onPageChanged();
    void rememberCursorAndLoad();
    bool handleTemplateKey(int key, Qt::KeyboardModifiers modifiers);

    int gradeCode() const;
    // Grid rows as the window counts them: 0 the header, records from 1, then the empty row.
    int cursorRow() const;
    void setCursorRow(int row);
    std::int64_t keyAtRow(int row) const;
    int rowOfKey(std::int64_t key) const;
    QString cellText(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void writeTemplateRow(int row, std::int64_t key, const core::BankRecord& stored);
    void appendEmptyRow();
    // Writes a record's texts into a grid row, as a listing does.
    void writeRecordRow(int row, std::int64_t key, const core::BankRecord& record);
    void updateUndo();
    void clearTemplateBoxes(bool categories, bool text);
    void clearNounBoxes();
    // Gives up a pending modification whose record stays as it was.
    void abandonModification();
    // Writes a checked record to the bank: over the record being modified, or as a new one. The
    // key written; none when the write failed, its duplicate entry released and the reason shown
    // (a record gone from the bank is no longer being modified, one that failed to write still is).
    std::optional<std::int64_t> storeRecord(const core::BankRecord& record);

    core::QuestionBank& m_bank;
    core::EditorState& m_state;

    QTabWidget* m_tabs = nullptr;

    QScrollArea* m_tabScroll = nullptr; // the pages scroll sideways on a narrow screen
    QComboBox* m_grade = nullptr;
    QCheckBox* m_autoClear = nullptr;
    QTableWidget* m_grid = nullptr;
    QMenu* m_menu = nullptr;
    QPushButton* m_undoButton = nullptr;
    QAction* m_undoAction = nullptr;
    // The records deleted while this window is open, the latest last.
    std::vector<core::BankRecord> m_deleted;

    // Problems page.
    QComboBox* m_semester = nullptr;
    QComboBox* m_operation = nullptr;
    QComboBox* m_difficulty = nullptr;
    std::array<QComboBox*, 7> m_categories{}; // 类1 … 类7
    QLineEdit* m_templateBox = nullptr;
    QLineEdit* m_formulaBox = nullptr;    // the template's formula, with the answer's unit after it
    QLineEdit* m_stepsBox = nullptr;      // its working steps (分步)
    QLineEdit* m_quantitiesBox = nullptr; // its quantity rules (数量)
    QPushButton* m_saveTemplate = nullptr;

    // Nouns page: 类8 noun, 类9 unit, 类10 category, 类11 second category.
    std::array<QComboBox*, 4> m_nounBoxes{};
    QPushButton* m_saveNoun = nullptr;
};

} // namespace pellumo::gui
