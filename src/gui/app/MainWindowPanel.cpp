#include "gui/app/MainWindow.h"

// The main window and its settings panel: the choices remembered between runs, the panel events
// that reach the word-problem lists, and the font and size lists of the output box.

#include <QComboBox>
#include <QLabel>

#include "core/render/RtfRenderer.h"
#include "core/settings/PanelMemory.h"
#include "gui/app/MainWindowTexts.h"
#include "gui/app/PanelView.h"
#include "gui/common/MessageService.h"
#include "gui/richtext/OutputBox.h"
#include "platform/RememberedSettings.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

using core::Control;

// ---------------------------------------------------------------------------------------------
// Remembered settings

// The remembered choices are put back the way the user made them: the font and size lists
// through their handlers, the panel through its user events and the window's reactions to them.
void MainWindow::restoreRemembered() {
    if (!m_remembered)
        return;
    // The two lists' handlers read the size list differently, so they are replayed in the order
    // the user last used them: the list chosen last runs its handler last.
    QComboBox* fonts = m_panel->fontList();
    QComboBox* sizes = m_panel->sizeList();
    const int font = fonts->findText(m_remembered->value(RememberedSettings::kOutputFont).toString());
    bool ok = false;
    const int size = m_remembered->value(RememberedSettings::kOutputSize).toInt(&ok);
    const bool sizeFits = ok && size >= 0 && size < sizes->count();
    auto chooseFont = [&] {
        if (font >= 0) {
            fonts->setCurrentIndex(font);
            onFontChosen();
        }
    };
    auto chooseSize = [&] {
        if (sizeFits) {
            sizes->setCurrentIndex(size);
            onSizeChosen();
        }
    };
    if (m_remembered->value(RememberedSettings::kOutputFontChosenLast, false).toBool()) {
        chooseSize();
        chooseFont();
    } else {
        chooseFont();
        chooseSize();
    }
    core::restorePanel(m_model, m_remembered->panel(), [this](Control c) { onPanelEvent(c); });
    m_pageChoices =
        m_remembered->sheetChoices(RememberedSettings::kPageChoices, SheetChoices::pageDefaults());
    m_fileChoices =
        m_remembered->sheetChoices(RememberedSettings::kFileChoices, SheetChoices::fileDefaults());
}

void MainWindow::rememberSheetChoices() {
    if (!m_remembered)
        return;
    m_remembered->setSheetChoices(RememberedSettings::kPageChoices, m_pageChoices);
    m_remembered->setSheetChoices(RememberedSettings::kFileChoices, m_fileChoices);
}

void MainWindow::rememberPanel() {
    if (!m_remembered)
        return;
    core::PanelValues values = core::capturePanel(m_model);
    // While the training ground is open it holds "自动复制" off; the teacher's own choice stays.
    if (m_trainingWindow)
        values.erase(std::string(core::controlName(Control::AutoCopyCheck)));
    m_remembered->setPanel(values);
}

void MainWindow::rememberOutputFont(bool fontChosenLast) {
    if (!m_remembered)
        return;
    m_remembered->setValue(RememberedSettings::kOutputFontChosenLast, fontChosenLast);
    m_remembered->setValue(RememberedSettings::kOutputFont, m_panel->fontList()->currentText());
    m_remembered->setValue(RememberedSettings::kOutputSize, m_panel->sizeList()->currentIndex());
}

void MainWindow::restoreDefaultSettings() {
    if (!MessageService::question(this, texts::kTitleHint, texts::kRestoreDefaultsQuestion))
        return;
    if (m_remembered)
        m_remembered->clear();
    core::resetPanel(m_model);
    m_pageChoices = SheetChoices::pageDefaults();
    m_fileChoices = SheetChoices::fileDefaults();
    m_selectors = core::WordProblemSelectors{};
    // The font lists as the window opened them: the last "宋体" and "四号", through the font-list
    // handler as at start.
    QComboBox* fonts = m_panel->fontList();
    for (int i = fonts->count() - 1; i >= 0; --i) {
        if (fonts->itemText(i) == texts::kDefaultFontName) {
            fonts->setCurrentIndex(i);
            break;
        }
    }
    m_panel->sizeList()->setCurrentIndex(texts::kStartSizeIndex);
    onFontChosen();
    m_statusLabel->setText(texts::kStatusDefaultsRestored);
}

// ---------------------------------------------------------------------------------------------
// Panel events that reach beyond the model

void MainWindow::onPanelEvent(Control control) {
    if (control != Control::WordProblemsRadio && control != Control::Grade && control != Control::Semester &&
        control != Control::ProblemType)
        return;
    const core::QuestionBank* opened = bank();
    if (!opened)
        return; // without a bank the word-problem lists stay empty
    switch (control) {
    case Control::WordProblemsRadio:
        m_selectors.chooseWordProblems(*opened, m_model.currentIndex(Control::Grade),
                                       m_model.currentIndex(Control::Semester));
        break;
    case Control::Grade:
        m_selectors.changeGrade(*opened, m_model.currentIndex(Control::Grade),
                                m_model.currentIndex(Control::Semester));
        break;
    case Control::Semester:
        m_selectors.changeSemester(*opened, m_model.currentIndex(Control::Semester));
        break;
    default:
        m_selectors.chooseProblemType(*opened, m_model.currentIndex(Control::ProblemType));
        break;
    }
    showWordProblemLists();
}

bool MainWindow::wordProblemsChosen() const {
    return m_model.isChecked(Control::WordProblemsRadio);
}

// The method and problem-type lists show the selectors' entries; the method list is open only
// for the first grade (and only while word problems are chosen).
void MainWindow::showWordProblemLists() {
    const int method = m_model.currentIndex(Control::Method);
    const int keptMethod = m_selectors.methodEnabled() && method >= 0 ? method : 0;
    m_model.setEntries(Control::Method, m_selectors.methodEntries(), keptMethod);
    m_model.setEntries(Control::ProblemType, m_selectors.problemTypeEntries(),
                       m_selectors.problemTypeIndex());
    if (wordProblemsChosen())
        m_model.setEnabled(Control::Method, m_selectors.methodEnabled());
}

void MainWindow::rebuildWordProblemLists() {
    if (m_bank && m_model.isChecked(Control::WordProblemsRadio) && m_selectors.rebuildIfBankChanged(*m_bank))
        showWordProblemLists();
}

// ---------------------------------------------------------------------------------------------
// The font and size lists

void MainWindow::onFontChosen() {
    takeOutputFont(core::sizeForFontListHandler(sizeIndex()));
}

void MainWindow::onSizeChosen() {
    takeOutputFont(core::sizeForSizeListHandler(sizeIndex()));
    showWorksheet(core::RenderStyle::Underline);
}

void MainWindow::takeOutputFont(int size) {
    const QString name = m_panel->fontList()->currentText();
    if (!name.isEmpty())
        m_state.outputFont.name = name.toStdString();
    if (size > 0)
        m_state.outputFont.size = size;
    m_outputBox->setDefaultFormat(qs(m_state.outputFont.name), m_state.outputFont.size);
}

int MainWindow::sizeIndex() const {
    return m_panel->sizeList()->currentIndex();
}

void MainWindow::chooseSizeIndex(int index) {
    if (index < 0 || index >= m_panel->sizeList()->count())
        return;
    m_panel->sizeList()->setCurrentIndex(index);
    onSizeChosen();
}

// ---------------------------------------------------------------------------------------------
// What the other windows read

SheetRecord MainWindow::sheetRecord() const {
    SheetRecord record;
    record.items = m_state.items;
    record.defaultTitle = m_sheetTitle;
    record.code = m_sheetCode;
    record.perRow = m_sheetSettings.exercisesPerRow;
    record.sections = m_state.sections;
    return record;
}

int MainWindow::currentFormulaKind() const {
    return m_model.currentIndex(Control::FormulaKind);
}

} // namespace pellumo::gui
