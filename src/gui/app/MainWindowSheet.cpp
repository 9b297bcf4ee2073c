/*
 * Implements the main window's commands on the sheet plan held by m_sectionsBox, on the output box
 * and on the mistake book dialog. Commands that change the plan or the panel first call
 * refusedDuringRun, which refuses them while a generation run is in progress. Saving, the answer
 * key and the toolbar commands do not check the run. The commands share the window's m_state
 * (generated items, sections, font), m_sheetTitle, m_sheetSettings, m_sheetName and m_sheetCode,
 * which later commands such as showKey read. Each command reports its outcome on the status label
 * or in a message box.
 */
#include "gui/app/MainWindow.h"

// The main window's sheet commands: the sheet of sections and its files, the answer key, the
// toolbar's file and clipboard commands, and the mistake book's re-practice sheet.

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

#include "core/generation/SheetPlanRun.h"
#include "core/output/ComposedSheet.h"
#include "core/practice/MistakeBook.h"
#include "core/practice/RepracticeSheet.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/SettingsToPanel.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/SheetPlan.h"
#include "core/sheet/SheetTitle.h"
#include "gui/app/MainWindowTexts.h"
#include "gui/app/SheetSectionsBox.h"
#include "gui/common/MessageService.h"
#include "gui/practice/MistakeBookWindow.h"
#include "gui/richtext/OutputBox.h"
#include "platform/SheetPlanFile.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

using core::Control;

// ---------------------------------------------------------------------------------------------
// The sheet of sections and its files

void MainWindow::addSection() {
    // refusedDuringRun shows the hint itself, so every caller only has to return.
    if (refusedDuringRun())
        return;
    // The same check the generate command runs, so a section is only stored with settings that
    // pass it; check.settings is the validated snapshot of the panel.
    const core::GenerateCheck check = core::checkGenerateCommand(m_model);
    if (check.refusal) {
        showRefusal(*check.refusal);
        return;
    }
    // The full plan is passed to planProblem so that the message text comes from the same rule
    // that judges plans.
    if (static_cast<int>(m_sectionsBox->plan().sections.size()) >= core::kMostSections) {
        MessageService::information(this, texts::kTitleHint, qs(core::planProblem(m_sectionsBox->plan())));
        return;
    }
    core::SheetSection section;
    section.settings = check.settings;
    // The default name is derived from the settings and is also echoed on the status line below.
    section.name = core::defaultSectionName(check.settings);
    m_sectionsBox->addSection(section);
    m_statusLabel->setText(texts::kStatusSectionAdded.arg(qs(section.name)));
}

void MainWindow::loadSection(const core::SheetSection& section) {
    if (refusedDuringRun())
        return;
    // Each control event reported while the settings are applied goes to onPanelEvent, so the
    // window handles it just as it would handle a change on the panel.
    core::applySettingsToPanel(m_model, section.settings, [this](Control c) { onPanelEvent(c); });
    rememberPanel();
    m_statusLabel->setText(texts::kStatusSectionLoaded.arg(qs(section.name)));
}

void MainWindow::openSheetFile() {
    if (refusedDuringRun())
        return;
    // The dialog starts in the program folder; cancelling gives an empty path and nothing happens.
    const QString path =
        MessageService::openFileName(this, texts::kActOpenSheet, m_programFolder, texts::kSheetFilter);
    if (!path.isEmpty())
        openSheetPath(path);
}

// Returns true when the command must stop; the hint has already been shown by then.
bool MainWindow::refusedDuringRun() {
    if (!m_state.flags.generationRunning)
        return false;
    MessageService::information(this, texts::kTitleHint, texts::kStopRunBeforeSheet);
    return true;
}

bool MainWindow::openSheetPath(const QString& path) {
    // A failed read leaves read.plan empty and fills read.error, which becomes %2 of the message
    // beside the path as %1.
    const SheetPlanRead read = openSheetPlanFile(path);
    if (!read.plan) {
        MessageService::error(this, texts::kTitleError, texts::kSheetOpenFailed.arg(path, read.error));
        return false;
    }
    // The opened plan replaces the whole plan in the box; nothing is merged.
    m_sectionsBox->setPlan(*read.plan);
    // completeBaseName drops only the last suffix, so "week.v2.pellumo" names the sheet "week.v2".
    m_sheetName = QFileInfo(path).completeBaseName();
    m_statusLabel->setText(texts::kStatusSheetOpened.arg(read.plan->sections.size()));
    // The result lets callers that open a path directly learn whether it worked.
    return true;
}

void MainWindow::saveSheetFile() {
    const core::SheetPlan& plan = m_sectionsBox->plan();
    // An empty plan is never written to disk.
    if (plan.sections.empty()) {
        MessageService::information(this, texts::kTitleHint, texts::kSheetNothingToSave);
        return;
    }
    const QString proposed = QDir(m_programFolder).filePath(QStringLiteral("试卷.pellumo"));
    QString path = MessageService::saveFileName(this, texts::kActSaveSheet, proposed, texts::kSheetFilter);
    if (path.isEmpty())
        return;
    // The compare ignores case, so an upper-case suffix is kept. A name ending in another
    // extension, such as notes.txt, gets the suffix appended rather than replaced.
    if (QFileInfo(path).suffix().compare(QLatin1String(kSheetPlanSuffix), Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + QLatin1String(kSheetPlanSuffix);
    // The seed goes into a copy, so the plan shown in the box stays unchanged.
    core::SheetPlan saved = plan;
    saved.seed = m_sectionsBox->fixedSeed();
    const core::WriteOutcome outcome = saveSheetPlanFile(path, saved);
    if (!outcome.ok) {
        MessageService::error(this, texts::kTitleError, texts::kSheetSaveFailed.arg(qs(outcome.error)));
        return;
    }
    // The sheet name changes only after a successful write.
    m_sheetName = QFileInfo(path).completeBaseName();
    m_statusLabel->setText(texts::kStatusSheetSaved);
}

// ---------------------------------------------------------------------------------------------
// The answer key

void MainWindow::showKey(bool shown) {
    // Asking for the key before anything is generated unticks the action again, so its check mark
    // never claims a key that is not shown.
    if (shown && m_state.items.empty()) {
        m_actions.showKey->setChecked(false);
        MessageService::information(this, texts::kTitleHint, texts::kNoKey);
        return;
    }
    // Hiding the key redraws the worksheet in the underline style and clears the flag and the
    // check mark.
    if (!shown) {
        m_keyShown = false;
        m_actions.showKey->setChecked(false);
        showWholeWorksheet(core::RenderStyle::Underline);
        return;
    }
    // The key is a title line, a blank line (two CRLFs) and the answer rows, laid out with the
    // per-row count of the sheet last generated.
    const std::string title = m_sheetTitle + core::kKeyTitleSuffix;
    const std::string key =
        title + "\r\n\r\n" +
        core::keyTextRows(m_state.items, m_sheetSettings.exercisesPerRow, m_state.sections);
    m_outputBox->showRtf(core::renderPlain(key, m_state.outputFont), sheetLines());
    m_keyShown = true;
    m_actions.showKey->setChecked(true);
}

// ---------------------------------------------------------------------------------------------
// Toolbar commands

void MainWindow::openFile() {
    // No filter is passed, so any file can be chosen.
    const QString path = MessageService::openFileName(this, texts::kOpenCaption, m_programFolder);
    if (path.isEmpty())
        return;
    // A failure shows the path and the reason; a success with over-long lines only notes on the
    // status bar that they were split.
    const LoadResult result = m_outputBox->loadFile(path);
    if (!result.ok)
        MessageService::error(this, texts::kTitleError, texts::kOpenFailed.arg(path, result.error));
    else if (result.linesSplit)
        m_statusLabel->setText(texts::kOpenedLinesSplit);
}

void MainWindow::cutAll() {
    m_outputBox->cutAll();
}

void MainWindow::copyAllContent() {
    m_outputBox->setFocus();
    copyAll();
}

void MainWindow::paste() {
    m_outputBox->pasteClipboard();
}

// ---------------------------------------------------------------------------------------------
// Mistake book

void MainWindow::openMistakeBook() {
    // This checks the running flag directly, with a message that names the mistake book.
    if (m_state.flags.generationRunning) {
        MessageService::information(this, texts::kTitleHint, texts::kStopRunFirst);
        return;
    }
    // The dialog is modal and lives only until exec returns. Its callback builds a re-practice
    // sheet in this window while the dialog is still open.
    MistakeBookWindow window(
        mistakeBook(),
        [this](const std::vector<core::MistakeEntry>& entries) { showRepracticeSheet(entries); }, this);
    window.exec();
}

const core::SheetPlan* MainWindow::sheetPlan() const {
    // Returns nullptr for an empty box, so callers can tell "no sheet" apart from an empty plan.
    return m_sectionsBox->isEmpty() ? nullptr : &m_sectionsBox->plan();
}

void MainWindow::showRepracticeSheet(const std::vector<core::MistakeEntry>& entries) {
    m_outputBox->clear();
    // The per-row count and the blank lines come from the current panel, not from the last
    // generated sheet; the result is the number of exercises made.
    const int made =
        core::makeRepracticeSheet(m_state, entries, core::perRowValue(m_model.currentIndex(Control::PerRow)),
                                  m_model.currentIndex(Control::BlankLines));
    showWholeWorksheet(core::RenderStyle::Plain);
    // Title and per-row count are updated so that a later showKey uses the re-practice layout. The
    // old sheet code is cleared so that it does not outlive its sheet.
    m_sheetTitle = core::kRepracticeSheetTitle;
    m_sheetSettings.exercisesPerRow = core::perRowValue(m_model.currentIndex(Control::PerRow));
    m_sheetCode.clear();
    m_statusLabel->setText(texts::kStatusRepractice.arg(made));
}

} // namespace pellumo::gui
