// The question-bank editor's record edits: loading a listed record for modification, deleting
// it, saving templates and nouns (new or modified) with their checks, and the template box's
// placeholder keys. The window itself and its grid are built in QuestionBankEditor.cpp.

#include "gui/wordproblems/QuestionBankEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <algorithm>

#include "core/wordproblems/QuantityRules.h"
#include "core/wordproblems/QuestionBank.h"
#include "core/wordproblems/TemplateQuantities.h"
#include "core/wordproblems/WordProblemFormula.h"
#include "gui/common/MessageService.h"
#include "gui/wordproblems/BankEditorShared.h"
#include "gui/wordproblems/EditorTexts.h"

namespace pellumo::gui {

namespace texts = editor_texts;
using namespace bank_editor;

// ---------------------------------------------------------------------------------------------
// Load and delete

void QuestionBankEditor::rememberCursorAndLoad() {
    // Stores the cursor row in the editor state only when there is one; loadForModification then
    // reads the cursor row again for itself.
    const int row = cursorRow();
    if (row < 0)
        return;
    m_state.currentRow = row;
    loadForModification();
}

void QuestionBankEditor::loadForModification() {
    const int row = cursorRow();
    if (row < 0)
        return;
    // The bank is read by number, so the row's key is first turned into the record's current
    // number; a key of 0, or one whose record the bank no longer holds, loads nothing.
    const std::int64_t key = keyAtRow(row);
    const auto record = m_bank.record(m_bank.numberOfKey(key));
    if (key == 0 || !record)
        return;
    const auto gradeNames = core::kGradeNames;
    // The grade name in column 1 is matched against kGradeNames, and its position plus one gives
    // the grade code (an unknown name gives 0): a cell holding the third name gives 3, and the
    // record must have grade 3 for anything to load.
    const auto named = std::find(gradeNames.begin(), gradeNames.end(), utf8(cellText(row, 1)));
    const int rowGrade = named == gradeNames.end() ? 0 : static_cast<int>(named - gradeNames.begin()) + 1;
    if (record->grade != rowGrade)
        return;
    // A damaged record's row shows the damage notice; it is loaded all the same, so that the
    // teacher can type its texts again (what cannot be read shows as "\uFFFD").
    const int number = m_bank.numberOfKey(key);
    // The grid shows a damaged record's notice instead of its text, so the comparison with the
    // cell is made against that same notice.
    const auto shown = [&](const std::string& text) {
        return qs(core::hasDamagedText(*record) ? core::damagedRecordNotice(number) : text);
    };

    if (page() == core::EditorPage::Problems) {
        // Only a template whose shown text equals the row's text cell is loaded; any other row
        // leaves the boxes and the pending modification untouched.
        if (!record->isTemplate() || shown(record->text) != cellText(row, kTextColumn))
            return;
        // An earlier pending modification is given up before the boxes are overwritten.
        abandonModification();
        // The blockers keep the grade and semester boxes from emitting signals while they are set,
        // so nothing connected to them runs in the middle of the load.
        const QSignalBlocker gradeBlock(m_grade);
        const QSignalBlocker semesterBlock(m_semester);
        // Grade codes count from 1 and the box's entries from 0: grade 3 selects index 2.
        m_grade->setCurrentIndex(record->grade - 1);
        // Out-of-range stored values still show an entry: an operation of 12 shows as index 8, a
        // difficulty of 5 as index 0.
        m_operation->setCurrentIndex(std::clamp(record->operation, 0, 8));
        m_difficulty->setCurrentIndex(record->difficulty >= 0 && record->difficulty <= 2 ? record->difficulty
                                                                                         : 0);
        for (std::size_t i = 0; i < m_categories.size(); ++i)
            m_categories[i]->setEditText(qs(record->categories[i]));
        m_templateBox->setText(qs(record->text));
        m_formulaBox->setText(qs(record->formula));
        m_stepsBox->setText(qs(record->steps));
        m_quantitiesBox->setText(qs(record->quantities));
        m_semester->setCurrentIndex(record->semester);
        // Taking the record out of the duplicate set lets it be saved again, changed or not,
        // without being refused as a duplicate of itself.
        m_state.duplicates.erase(*record);
        m_templateBox->setFocus();
    } else {
        // The noun page loads only a noun record whose noun equals the row's noun cell.
        if (!record->isNoun() || shown(record->noun()) != cellText(row, kNounColumn))
            return;
        abandonModification();
        const QSignalBlocker gradeBlock(m_grade);
        m_grade->setCurrentIndex(record->grade - 1);
        // The four noun boxes take categories 0 to 3: noun, unit, category and second category.
        for (std::size_t i = 0; i < m_nounBoxes.size(); ++i)
            m_nounBoxes[i]->setEditText(qs(record->categories[i]));
        m_state.duplicates.erase(*record);
        m_nounBoxes[0]->setFocus();
    }
    // The key and the flag are set only after every check passed; storeRecord later writes over
    // this key.
    m_state.loadedRecordKey = key;
    m_state.editingExisting = true;
}

void QuestionBankEditor::deleteRow() {
    const int row = cursorRow();
    if (row < 0)
        return;
    // The cursor row is kept in the state because the grid row removal and the cursor move below
    // both count from it.
    m_state.currentRow = row;
    const bool problems = page() == core::EditorPage::Problems;
    const QString shown = cellText(row, problems ? kTextColumn : kNounColumn);
    // A row with an empty text cell, such as the trailing empty row, deletes nothing.
    if (shown.trimmed().isEmpty())
        return;
    const std::int64_t key = keyAtRow(row);
    const int number = m_bank.numberOfKey(key);
    const auto record = m_bank.record(number);
    // The record must exist, be of the shown page's kind, belong to the chosen grade and, next,
    // show exactly the cell's text.
    if (key == 0 || !record || record->kind != core::recordKindOf(page()) || record->grade != gradeCode())
        return;
    if (qs(problems ? record->text : record->noun()) != shown)
        return;
    const QString question = problems ? texts::kDeleteTemplateQuestion.arg(qs(record->text))
                                      : texts::kDeleteNounQuestion.arg(qs(record->noun()), qs(record->unit()),
                                                                       qs(record->category()));
    if (!MessageService::question(this, texts::kTitleHint, question))
        return;

    // The record leaves the duplicate set before removal and goes back in when removal fails, so
    // the set keeps matching the bank.
    m_state.duplicates.erase(*record);
    if (const auto result = m_bank.remove(number); !result) {
        m_state.duplicates.insert(*record);
        MessageService::error(this, texts::kTitleError, texts::kDeleteFailed.arg(qs(result.message)));
        return;
    }
    // A copy is pushed for undoDelete, the latest last.
    m_deleted.push_back(*record);
    updateUndo();
    // A pending modification of this very record has nothing left to modify; what was typed stays.
    if (m_state.editingExisting && m_state.loadedRecordKey == key)
        m_state.editingExisting = false;
    // The template page is listed anew; the noun page only drops the one grid row, at table index
    // currentRow - 1 because window row 1 is table row 0. The cursor then moves to the row before
    // it.
    if (problems)
        refreshGrid();
    else
        m_grid->removeRow(m_state.currentRow - 1);
    setCursorRow(m_state.currentRow - 1);
}

void QuestionBankEditor::undoDelete() {
    if (m_deleted.empty())
        return;
    // The record is copied and popped only after the bank took it, so a failed undo can be tried
    // again.
    const core::BankRecord record = m_deleted.back();
    if (const auto result = m_bank.add(record); !result) {
        MessageService::error(this, texts::kTitleError, texts::kUndoFailed.arg(qs(result.message)));
        return;
    }
    m_deleted.pop_back();
    updateUndo();
    // The re-added record is taken as the bank's last, so its key is read from number recordCount;
    // this key is what the grid row and rowOfKey use.
    const std::int64_t key = m_bank.keyOf(m_bank.recordCount());

    // Shown at the end of its grade's list: in the grid as it stands when that list is shown (what
    // is typed in the boxes stays), otherwise the list of its page, grade and semester is shown.
    const core::EditorPage recordPage =
        record.isTemplate() ? core::EditorPage::Problems : core::EditorPage::Nouns;
    // Nouns have no semester; 0 stands in the comparison for them.
    const int semester = recordPage == core::EditorPage::Problems ? record.semester : 0;
    // The record belongs in the shown grid when page and grade match and, for a template, the
    // semester box does too.
    const bool listedHere = page() == recordPage && gradeCode() == record.grade &&
                            (recordPage == core::EditorPage::Nouns || m_semester->currentIndex() == semester);
    if (listedHere) {
        // rowCount is the window number of the empty last row; the record fills it and a new empty
        // row follows.
        const int row = m_grid->rowCount();
        writeRecordRow(row, key, record);
        appendEmptyRow();
        // Back in the bank, the record is again a duplicate for later saves.
        m_state.duplicates.insert(record);
        setCursorRow(row);
        return;
    }
    // Tab index 0 is the problems page and 1 the nouns page.
    if (page() != recordPage)
        m_tabs->setCurrentIndex(recordPage == core::EditorPage::Problems ? 0 : 1);
    {
        // Grade and semester are set with their signals blocked, and the grid is then listed once
        // explicitly.
        const QSignalBlocker gradeBlock(m_grade);
        const QSignalBlocker semesterBlock(m_semester);
        m_grade->setCurrentIndex(record.grade - 1);
        if (recordPage == core::EditorPage::Problems)
            m_semester->setCurrentIndex(semester);
    }
    refreshGrid();
    setCursorRow(rowOfKey(key));
}

void QuestionBankEditor::updateUndo() {
    // Button and menu action are both enabled exactly when some deletion can still be taken back.
    m_undoButton->setEnabled(!m_deleted.empty());
    m_undoAction->setEnabled(!m_deleted.empty());
}

// ---------------------------------------------------------------------------------------------
// Saving

void QuestionBankEditor::saveTemplate() {
    const std::string typed = utf8(m_templateBox->text());
    // A template that is too short is refused before any record is built.
    if (core::isTemplateTooShort(typed)) {
        MessageService::error(this, texts::kTitleImportant, texts::kTemplateTooShort);
        m_templateBox->setFocus();
        return;
    }
    const std::string stored = core::normalizeTemplateText(typed);
    const int grade = gradeCode();
    // Category box 0 is passed on its own; boxes 1 to 6 form the six noun categories.
    std::array<std::string, 6> nounCategories;
    for (std::size_t i = 0; i < nounCategories.size(); ++i)
        nounCategories[i] = utf8(m_categories[i + 1]->currentText());
    const core::BankRecord record = core::BankRecord::makeTemplate(
        grade, m_semester->currentIndex(), m_difficulty->currentIndex(), m_operation->currentIndex(),
        utf8(m_categories[0]->currentText()), nounCategories, stored,
        core::normalizeFormula(utf8(m_formulaBox->text())),
        core::normalizeQuantityRules(utf8(m_quantitiesBox->text())),
        core::normalizeSteps(utf8(m_stepsBox->text())));
    if (const auto problem = core::templateCapacityProblem(record)) {
        MessageService::error(this, texts::kTitleImportant, qs(*problem));
        // The caret goes where the teacher has to change something: a text too long, the formula,
        // the steps, or else the quantity rules.
        QLineEdit* fix = m_templateBox;
        // When checkCapacities does not accept the record, the formula is tested with its steps
        // removed: a problem there sends the caret to the formula box, a problem only with steps
        // to the steps box, none to the quantity rules box; otherwise it stays in the template
        // box.
        if (!core::checkCapacities(record)) {
            core::BankRecord withoutSteps = record;
            withoutSteps.steps.clear();
            if (core::formulaProblem(withoutSteps))
                fix = m_formulaBox;
            else if (core::formulaProblem(record))
                fix = m_stepsBox;
            else
                fix = m_quantitiesBox;
        }
        fix->setFocus();
        return;
    }

    // Inserting into the duplicate set fails for a record already present; then nothing is written
    // and the pending modification is given up, though the boxes below are still cleared.
    if (!m_state.duplicates.insert(record)) {
        MessageService::information(this, texts::kTitleHint, texts::kTemplateDuplicate);
        abandonModification();
    } else {
        // Read before storeRecord, which ends the modification when its record has gone from the
        // bank.
        const bool modifying = m_state.editingExisting;
        const auto key = storeRecord(record);
        if (!key) {
            m_templateBox->setFocus();
            return;
        }
        if (modifying) {
            // A modified record's row is rewritten only while its key is still listed.
            if (const int row = rowOfKey(*key); row > 0) {
                writeTemplateRow(row, *key, record);
                setCursorRow(row);
            }
        } else {
            const int row = m_grid->rowCount(); // the empty last row
            writeTemplateRow(row, *key, record);
            appendEmptyRow();
            setCursorRow(row);
        }
    }
    // The text boxes are always cleared; the categories only with auto-clear checked.
    clearTemplateBoxes(m_autoClear->isChecked(), true);
    m_templateBox->setFocus();
    m_state.editingExisting = false;
}

void QuestionBankEditor::saveNoun() {
    std::array<std::string, 4> values;
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = core::trimBlanks(utf8(m_nounBoxes[i]->currentText()));
    if (values[0].empty()) {
        MessageService::information(this, texts::kTitleHint, texts::kNounMissing);
        m_nounBoxes[0]->setFocus();
        return;
    }
    const int grade = gradeCode();
    const core::BankRecord record =
        core::BankRecord::makeNoun(grade, values[0], values[1], values[2], values[3]);
    if (const auto problem = core::nounCapacityProblem(record)) {
        MessageService::error(this, texts::kTitleImportant, qs(*problem));
        m_nounBoxes[0]->setFocus();
        return;
    }
    // Unlike a duplicate template, a duplicate noun returns with the boxes kept as typed.
    if (!m_state.duplicates.insert(record)) {
        MessageService::information(this, texts::kTitleHintShort, texts::kNounDuplicate);
        abandonModification();
        m_nounBoxes[0]->setFocus();
        return;
    }

    const bool modifying = m_state.editingExisting;
    const auto key = storeRecord(record);
    if (!key) {
        m_nounBoxes[0]->setFocus();
        return;
    }
    m_state.editingExisting = false;
    int row = 0;
    if (modifying) {
        row = rowOfKey(*key);
    } else {
        // With two records listed, rowCount is 3: window row 3, table row 2, gets number "3", the
        // grade name and, on its first cell, the new key under kKeyRole.
        row = m_grid->rowCount(); // the empty last row
        setCell(row, 0, QString::number(row));
        setCell(row, 1, m_grade->currentText());
        m_grid->item(row - 1, 0)->setData(kKeyRole, QVariant::fromValue<qlonglong>(*key));
        appendEmptyRow();
    }
    if (row > 0) {
        // The four values fill columns kNounColumn to kNounColumn + 3; row 0 or less, a modified
        // record no longer listed, writes nothing.
        for (std::size_t i = 0; i < values.size(); ++i)
            setCell(row, kNounColumn + static_cast<int>(i), qs(values[i]));
        setCursorRow(row);
    }
    if (m_autoClear->isChecked())
        clearNounBoxes();
    m_nounBoxes[0]->setFocus();
}

std::optional<std::int64_t> QuestionBankEditor::storeRecord(const core::BankRecord& record) {
    const bool modifying = m_state.editingExisting;
    const std::int64_t loaded = m_state.loadedRecordKey;
    // A number of 0 means the loaded key is no longer in the bank, and the write fails with an
    // empty message instead of modifying.
    const int number = modifying ? m_bank.numberOfKey(loaded) : 0;
    const core::BankResult result = !modifying   ? m_bank.add(record)
                                    : number > 0 ? m_bank.modify(number, record)
                                                 : core::BankResult::failure({});
    if (result)
        return modifying ? loaded : m_bank.keyOf(m_bank.recordCount());
    // The callers put the record into the duplicate set before calling; it comes out again so a
    // later save of it is not refused.
    m_state.duplicates.erase(record);
    // Only a vanished record ends the modification; any other failure leaves it pending, so the
    // next save writes over the same record again.
    if (modifying && number == 0) {
        m_state.editingExisting = false;
        MessageService::error(this, texts::kTitleError, texts::kRecordGone);
    } else {
        MessageService::error(this, texts::kTitleError, texts::kWriteFailed.arg(qs(result.message)));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Placeholders and keys

void QuestionBankEditor::insertPlaceholder(const QString& placeholder) {
    // Typed in directly at the caret (replacing a selection, as a paste would): the clipboard is
    // never touched, so whatever the teacher had copied stays there.
    m_templateBox->setFocus();
    // The text goes in at the caret and replaces a selection.
    m_templateBox->insert(placeholder);
}

bool QuestionBankEditor::handleTemplateKey(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad modifier is dropped, so keypad Enter and keypad digits count as the plain keys.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // Enter alone moves focus to the save button and is consumed.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && held == Qt::NoModifier) {
        m_saveTemplate->setFocus();
        return true;
    }
    // The placeholder keys need Ctrl and nothing else: Ctrl+Shift+1 is passed on.
    if (held != Qt::ControlModifier)
        return false;
    if (key >= Qt::Key_1 && key <= Qt::Key_6) {
        // Ctrl+1 to Ctrl+6 give <SZ1> to <SZ6>: Ctrl+4 gives 4 - 1 + 1 = 4, "<SZ4>".
        insertPlaceholder(QStringLiteral("<SZ%1>").arg(key - Qt::Key_1 + 1));
        return true;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F6) {
        // Ctrl+F1 to Ctrl+F6 give <MC1> to <MC6>.
        insertPlaceholder(QStringLiteral("<MC%1>").arg(key - Qt::Key_F1 + 1));
        return true;
    }
    if (key >= Qt::Key_F9 && key <= Qt::Key_F12) {
        // Ctrl+F9 to Ctrl+F12 give <DW1> to <DW4>: Ctrl+F11 gives "<DW3>".
        insertPlaceholder(QStringLiteral("<DW%1>").arg(key - Qt::Key_F9 + 1));
        return true;
    }
    return false;
}

bool QuestionBankEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled here; all other events go on as usual.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Delete in the grid deletes the cursor row and is consumed.
    if (watched == m_grid && key->key() == Qt::Key_Delete) {
        deleteRow();
        return true;
    }
    if (watched == m_templateBox)
        return handleTemplateKey(key->key(), key->modifiers()) || QWidget::eventFilter(watched, event);
    if (isEnter(key)) {
        if (watched == m_formulaBox || watched == m_stepsBox || watched == m_quantitiesBox) {
            m_saveTemplate->setFocus(); // as in the template box: a second Enter saves
            return true;
        }
        // A combo box and its line edit are both checked because the key press may reach either;
        // Enter goes from noun box 2 to box 3 and from there to the save button.
        if (watched == m_nounBoxes[2] || watched == m_nounBoxes[2]->lineEdit()) {
            m_nounBoxes[3]->setFocus();
            return true;
        }
        if (watched == m_nounBoxes[3] || watched == m_nounBoxes[3]->lineEdit()) {
            m_saveNoun->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pellumo::gui
