#include "gui/app/MainWindow.h"

// The main window's runs: the generate command (the panel's sheet, a sheet code's sheet, the sheet
// of sections), its stop, its refusals, the class set and the presets.

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "core/engine/RandomSource.h"
#include "core/generation/GeneratorRequest.h"
#include "core/generation/GradePresets.h"
#include "core/generation/Presets.h"
#include "core/generation/RunSheet.h"
#include "core/kinds/KindPresets.h"
#include "core/render/RtfRenderer.h"
#include "core/settings/SettingsValidation.h"
#include "core/sheet/SheetCode.h"
#include "core/sheet/SheetPlan.h"
#include "core/sheet/SheetTitle.h"
#include "core/wordproblems/QuestionBank.h"
#include "gui/app/MainWindowTexts.h"
#include "gui/app/SheetSectionsBox.h"
#include "gui/common/MessageService.h"
#include "gui/output/ClassSetWindow.h"
#include "gui/richtext/OutputBox.h"
#include "platform/Utf8Text.h"

namespace pellumo::gui {

using core::Control;

// ---------------------------------------------------------------------------------------------
// The generate command

void MainWindow::generate() {
    runGeneration(nullptr);
}

void MainWindow::generateFromRecipe(const core::SheetRecipe& recipe) {
    runGeneration(&recipe);
}

void MainWindow::regenerateFromCode() {
    if (m_state.flags.generationRunning)
        return;
    const QString code = MessageService::textInput(this, texts::kCodeTitle, texts::kCodePrompt);
    if (code.isEmpty())
        return;
    const auto recipe = core::decodeSheetCode(code.toStdString());
    if (!recipe) {
        MessageService::information(this, texts::kTitleHint, texts::kBadCode.arg(code));
        return;
    }
    generateFromRecipe(*recipe);
}

void MainWindow::runGeneration(const core::SheetRecipe* recipe) {
    if (m_state.flags.generationRunning) {
        // The click during a run is the stop; the running generator ends at its next check, and
        // the run then says how many it made.
        endRun(texts::kStatusStopped);
        return;
    }
    if (!recipe && !m_sectionsBox->isEmpty()) {
        runSheetPlan();
        return;
    }
    clearSheet();

    // A sheet from a code is checked as the generate command checks the panel, but keeps the
    // code's settings and leaves the panel alone.
    const core::GenerateCheck check =
        recipe ? core::checkCodeSettings(recipe->settings) : core::checkGenerateCommand(m_model);
    if (check.refusal) {
        showRefusal(*check.refusal);
        return;
    }
    if (!beginRun())
        return;
    runSettings(check.settings, recipe ? recipe->seed : core::newSheetSeed());
}

void MainWindow::runSettings(const core::GenerationSettings& settings, std::uint64_t seed) {
    m_sheetSettings = settings;
    m_sheetTitle = core::defaultSheetTitle(settings);
    m_sheetCode = core::encodeSheetCode({seed, settings});
    core::RandomSource rng(seed);
    core::WordProblemSource words;
    if (settings.problemClass == core::ProblemClass::WordProblems) {
        core::QuestionBank* opened = bank();
        rebuildWordProblemLists();
        words = {opened, &m_selectors, m_bankError.toStdString()};
    }
    runSheetJob(
        core::SheetRequest::of(core::requestForSettings(settings), core::stallAdvice(settings), words), rng);
    if (!m_state.items.empty()) {
        m_statusLabel->setText(texts::kStatusCode.arg(m_statusLabel->text(), qs(m_sheetCode)));
        m_statusLabel->setToolTip(m_statusLabel->text());
    }
}

void MainWindow::runSheetPlan() {
    clearSheet();
    const core::SheetPlan& plan = m_sectionsBox->plan();
    m_sheetTitle = plan.title.empty() ? std::string(core::kSectionedSheetTitle) : plan.title;
    m_sheetSettings = plan.sections.front().settings;
    if (!beginRun())
        return;

    // One seed for the whole sheet: the kept one while "固定题目" is checked.
    const std::uint64_t seed = m_sectionsBox->fixedSeed().value_or(core::newSheetSeed());
    m_sectionsBox->setLastSeed(seed);
    core::RandomSource rng(seed);
    // The plan is copied: the teacher may edit the sections while the sheet is being made.
    const core::SheetPlan running = plan;
    core::QuestionBank* opened = bank();
    runSheetJob(core::SheetRequest::ofPlan(running, opened, m_bankError.toStdString()), rng);
}

void MainWindow::openClassSet() {
    if (m_state.flags.generationRunning)
        return;
    ClassSetWindow::Params params;
    const core::SheetPlan& plan = m_sectionsBox->plan();
    if (!plan.sections.empty()) {
        // A sheet of sections is made whole for every variant.
        params.plan = plan;
        params.sheetName = m_sheetName.isEmpty()
                               ? (plan.title.empty() ? std::string(core::kSectionedSheetTitle) : plan.title)
                               : m_sheetName.toStdString();
        params.bank = bank();
        params.settings = plan.sections.front().settings;
        params.defaultTitle = plan.title.empty() ? std::string(core::kSectionedSheetTitle) : plan.title;
    } else {
        // The set is made of the panel's settings, refused as the generate command refuses them.
        const core::GenerateCheck check = core::checkGenerateCommand(m_model);
        if (check.refusal) {
            showRefusal(*check.refusal);
            return;
        }
        params.settings = check.settings;
        if (check.settings.problemClass == core::ProblemClass::WordProblems) {
            core::QuestionBank* opened = bank();
            rebuildWordProblemLists();
            params.words = {opened, &m_selectors, m_bankError.toStdString()};
        }
        params.defaultTitle = core::defaultSheetTitle(check.settings);
    }
    params.outputFont = m_state.outputFont;
    params.programFolder = m_programFolder;
    params.choices = m_sheetChoices;
    params.remembered = m_remembered.get();
    ClassSetWindow window(std::move(params), this);
    window.exec();
}

void MainWindow::showRefusal(const core::Refusal& refusal) {
    if (!refusal.statusText.empty())
        m_statusLabel->setText(qs(refusal.statusText));
    if (refusal.presentation == core::RefusalPresentation::OutputText) {
        m_outputBox->showRtf(core::renderUnderline(refusal.message, m_state.outputFont));
        return;
    }
    const QString title = qs(refusal.title);
    const QString message = qs(refusal.message);
    if (refusal.icon == core::RefusalIcon::Error)
        MessageService::error(this, title, message);
    else
        MessageService::information(this, title, message);
}

void MainWindow::clearSheet() {
    m_outputBox->clear();
    m_state.clearSheet();
    m_sheetCode.clear();
}

bool MainWindow::beginRun() {
    m_state.flags.generationRunning = true;
    m_generateButton->setText(texts::kButtonStop);
    m_statusLabel->setText(texts::kStatusStarting);
    QCoreApplication::processEvents();
    // A click on the button while the start was being shown has stopped the run already.
    return m_state.flags.generationRunning;
}

void MainWindow::endRun(const QString& status) {
    m_state.flags.generationRunning = false;
    m_state.flags.generationFinished = true;
    m_generateButton->setText(texts::kButtonGenerate);
    m_statusLabel->setText(status);
}

// ---------------------------------------------------------------------------------------------
// Presets

void MainWindow::runPreset(const core::PresetEntry& entry) {
    // A preset appends to the sheet that is shown, on the same path as the generate command.
    core::RandomSource rng = core::RandomSource::fromClock();
    const bool wasEmpty = m_state.items.empty();
    runSheetJob(core::SheetRequest::of(core::presetRequest(
                    entry, core::exerciseCountValue(m_model.currentIndex(Control::ExerciseCount)),
                    core::perRowValue(m_model.currentIndex(Control::PerRow)),
                    core::runChoicesOf(m_model.settings()))),
                rng);
    adoptPresetSheet(wasEmpty, core::presetSheetTitle({}, entry.name));
}

void MainWindow::runGradePreset(const core::GradePreset& preset) {
    core::RandomSource rng = core::RandomSource::fromClock();
    const bool wasEmpty = m_state.items.empty();
    runSheetJob(core::SheetRequest::of(core::gradePresetRequest(
                    preset, core::exerciseCountValue(m_model.currentIndex(Control::ExerciseCount)),
                    core::perRowValue(m_model.currentIndex(Control::PerRow)),
                    core::runChoicesOf(m_model.settings()))),
                rng);
    adoptPresetSheet(wasEmpty, core::presetSheetTitle(preset.semester, preset.name));
}

void MainWindow::runKindPreset(const core::KindPreset& preset) {
    core::RandomSource rng = core::RandomSource::fromClock();
    const bool wasEmpty = m_state.items.empty();
    runSheetJob(core::SheetRequest::of(core::kindPresetRequest(
                    preset, core::exerciseCountValue(m_model.currentIndex(Control::ExerciseCount)),
                    core::perRowValue(m_model.currentIndex(Control::PerRow)))),
                rng);
    adoptPresetSheet(wasEmpty, core::presetSheetTitle(preset.semester, preset.name));
}

void MainWindow::adoptPresetSheet(bool wasEmpty, const std::string& presetTitle) {
    m_sheetTitle = wasEmpty ? presetTitle : std::string(core::kMixedSheetTitle);
    m_sheetSettings.exercisesPerRow = core::perRowValue(m_model.currentIndex(Control::PerRow));
    m_sheetCode.clear();
}

} // namespace pellumo::gui
