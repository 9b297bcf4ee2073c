#include "gui/app/MainWindow.h"

// The main window as the generators' host: the growing worksheet shown in the output box, the
// values the generators read from the panel (or from a sheet code's settings), and the status.

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

#include "core/render/RtfRenderer.h"
#include "core/settings/SettingsTables.h"
#include "gui/app/MainWindowTexts.h"
#include "gui/common/MessageService.h"
#include "gui/richtext/OutputBox.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

using core::Control;

// ---------------------------------------------------------------------------------------------
// GenerationHost

void MainWindow::processEvents() {
    // A run asks after every attempt; handling events (and so painting the growing box) at most
    // every few milliseconds keeps a stop click as prompt to the eye and spares a repaint for every
    // accepted exercise.
    constexpr qint64 kEventIntervalMs = 15;
    if (m_eventClock.isValid() && m_eventClock.elapsed() < kEventIntervalMs)
        return;
    QCoreApplication::processEvents();
    m_eventClock.start();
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

int MainWindow::blankLineMode() const {
    if (m_recipeSettings)
        return m_recipeSettings->blankLineMode;
    return m_model.currentIndex(Control::BlankLines);
}

int MainWindow::numberType() const {
    if (m_recipeSettings)
        return m_recipeSettings->numberType;
    return m_model.currentIndex(Control::NumberType);
}

int MainWindow::precisionIndex() const {
    if (m_recipeSettings)
        return m_recipeSettings->precisionIndex;
    return m_model.currentIndex(Control::Precision);
}

std::array<int, 8> MainWindow::operandKinds() const {
    if (m_recipeSettings)
        return m_recipeSettings->operandKinds;
    std::array<int, 8> kinds{};
    const auto controls = core::operandKindControls();
    for (std::size_t i = 0; i < kinds.size(); ++i)
        kinds[i] = m_model.currentIndex(controls[i]);
    return kinds;
}

int MainWindow::spacingIndex() const {
    if (m_recipeSettings)
        return core::spacingIndex(m_recipeSettings->spacing);
    return m_model.currentIndex(Control::Spacing);
}

bool MainWindow::autoCopy() const {
    return m_model.isChecked(Control::AutoCopyCheck);
}

void MainWindow::copyAll() {
    // The box has the focus; let pending events (the last render among them) settle for 50 ms
    // before the copy, as the selection of the whole content would.
    QEventLoop wait;
    QTimer::singleShot(50, &wait, &QEventLoop::quit);
    wait.exec();
    m_outputBox->copyAll();
}

void MainWindow::setStatus(const std::string& text) {
    m_statusLabel->setText(qs(text));
}

void MainWindow::showRunMessage(const std::string& text) {
    MessageService::information(this, texts::kTitleHint, qs(text));
}

void MainWindow::setGenerateCaption(const std::string& text) {
    m_generateButton->setText(qs(text));
}

void MainWindow::focusOutput() {
    m_outputBox->setFocus();
}

} // namespace pellumo::gui
