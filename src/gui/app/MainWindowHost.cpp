#include "gui/app/MainWindow.h"

// The main window as a client of the sheet run: the run off the GUI thread, the growing worksheet
// shown in the output box, and the finished sheet's status, caption and auto-copy.

#include <QAction>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

#include "core/render/RtfRenderer.h"
#include "core/settings/SettingsTables.h"
#include "gui/app/MainWindowTexts.h"
#include "gui/app/SheetJob.h"
#include "gui/common/MessageService.h"
#include "gui/richtext/OutputBox.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

using core::Control;

// ---------------------------------------------------------------------------------------------
// A sheet run

core::MadeSheet MainWindow::runSheetJob(const core::SheetRequest& request, core::RandomSource& rng) {
    // The run adds to the sheet that is there (a preset) or to the emptied one; the button is the
    // stop until it has finished.
    m_state.flags.generationRunning = true;
    m_state.flags.generationFinished = false;
    m_generateButton->setText(texts::kButtonStop);

    core::SheetFollower follower(m_state);
    SheetJobDisplay display;
    display.progress.grown = [&follower](const core::SheetItem* item, const std::string& added,
                                         core::RenderStyle) { follower.grown(item, added); };
    display.progress.rewritten = [&follower](const std::string& worksheet, core::RenderStyle) {
        follower.rewritten(worksheet);
    };
    display.show = [this](core::RenderStyle style) { showWorksheet(style); };
    const core::MadeSheet sheet = gui::runSheetJob(request, rng, &m_state.flags.generationFinished, display);
    follower.finished(sheet);
    finishSheet(sheet);
    Q_EMIT runFinished();
    return sheet;
}

void MainWindow::finishSheet(const core::MadeSheet& sheet) {
    if (!sheet.noticeRtf.empty()) {
        showRichText(sheet.noticeRtf);
    }
    settleDisplay();
    const bool copied = m_model.isChecked(Control::AutoCopyCheck) && core::copiesSheet(sheet);
    if (copied) {
        m_outputBox->setFocus();
        copyAll();
    }
    m_statusLabel->setText(qs(core::finishedStatus(sheet, copied)));
    m_state.flags.generationRunning = false;
    m_state.flags.generationFinished = true;
    m_generateButton->setText(texts::kButtonGenerate);
    m_outputBox->setFocus();
    for (const std::string& message : sheet.messages)
        MessageService::information(this, texts::kTitleHint, qs(message));
}

void MainWindow::showWorksheet(core::RenderStyle style) {
    if (m_keyShown) {
        m_keyShown = false;
        m_actions.showKey->setChecked(false);
    }
    const std::string& text = m_state.worksheet.text();
    // A run that adds to a sheet shown with its underline markers (vertical forms) keeps that
    // style, or the earlier exercises would show their markers as text.
    const bool extendsShown =
        text.size() >= m_shown.text.size() && text.compare(0, m_shown.text.size(), m_shown.text) == 0;
    if (!m_shown.text.empty() && extendsShown && m_shown.style == core::RenderStyle::Underline)
        style = core::RenderStyle::Underline;
    QTextDocument* document = m_outputBox->document();
    const bool boxEmpty = document->isEmpty();
    // Appending is exact from an empty box, or onto what this window appended before in the same
    // style while nothing else touched the box; anything else renders the whole worksheet.
    const bool onto = document == m_shown.document && document->characterCount() == m_shown.characters &&
                      m_shown.appended && style == m_shown.style && extendsShown;
    if (!boxEmpty && !onto) {
        showWholeWorksheet(style);
        return;
    }
    const std::size_t from = boxEmpty ? 0 : m_shown.text.size();
    m_outputBox->setLines(sheetLines());
    m_outputBox->appendWorksheetText(std::string_view(text).substr(from),
                                     style == core::RenderStyle::Underline);
    m_shown = {text, style, m_outputBox->document(), m_outputBox->document()->characterCount(), true};
}

void MainWindow::showWholeWorksheet(core::RenderStyle style) {
    const std::string& text = m_state.worksheet.text();
    m_outputBox->showRtf(style == core::RenderStyle::Underline
                             ? core::renderUnderline(text, m_state.outputFont)
                             : core::renderPlain(text, m_state.outputFont),
                         sheetLines());
    m_shown = {text, style, m_outputBox->document(), m_outputBox->document()->characterCount(), false};
}

OutputBox::Lines MainWindow::sheetLines() const {
    // Rows of calculations are kept whole; a word problem is a sentence, which wraps as text does.
    const bool words =
        std::any_of(m_state.items.begin(), m_state.items.end(),
                    [](const core::SheetItem& item) { return item.formulaKind == core::kWordProblemKind; });
    return words ? OutputBox::Lines::Wrapped : OutputBox::Lines::KeptWhole;
}

void MainWindow::settleDisplay() {
    QTextDocument* document = m_outputBox->document();
    if (m_shown.appended && document == m_shown.document && document->characterCount() == m_shown.characters)
        showWholeWorksheet(m_shown.style);
}

void MainWindow::showRichText(const std::string& rtf) {
    m_outputBox->showRtf(rtf);
}

void MainWindow::copyAll() {
    // The box has the focus; let pending events (the last render among them) settle for 50 ms
    // before the copy, as the selection of the whole content would.
    QEventLoop wait;
    QTimer::singleShot(50, &wait, &QEventLoop::quit);
    wait.exec();
    m_outputBox->copyAll();
}

} // namespace pellumo::gui
