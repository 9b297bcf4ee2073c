// What showing a run in the main window costs: the same seeded run of 100 exercises through the
// window's sheet run (the run on its own thread, the exercises shown in the output box as they
// arrive, the finished sheet rendered whole) and headless (no display), and headless with the
// final rendering alone.
// The difference, divided by the exercises, is the display's cost per exercise. A last figure
// times the real "生成" button (clock-seeded, as the program runs) until the run has ended.
//
//   QT_QPA_PLATFORM=offscreen bench_gui_generate [repetitions]

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "core/calculation/ExpressionRequest.h"
#include "core/engine/RandomSource.h"
#include "core/generation/HeadlessHost.h"
#include "core/generation/RunSheet.h"
#include "core/settings/PanelModel.h"
#include "gui/app/MainWindow.h"
#include "gui/richtext/OutputBox.h"

using namespace pellumo;
using core::Control;

namespace {

constexpr int kExercises = 100;
constexpr std::uint64_t kSeed = 20240615;

// Two-step additions and subtractions of numbers up to 100, 100 exercises, no auto copy.
void chooseSettings(core::PanelModel& panel) {
    panel.select(Control::StepCount, 1);
    panel.select(Control::OperandMaximum, 2); // "100"
    panel.setCheckedByUser(Control::SubtractionCheck, true);
    panel.select(Control::ExerciseCount, 9); // "100道"
    panel.setCheckedByUser(Control::AutoCopyCheck, false);
}

double medianMs(int repetitions, const std::function<void()>& run) {
    std::vector<double> times;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void checkMade(const core::MadeSheet& sheet) {
    if (sheet.summary.made != kExercises)
        std::fprintf(stderr, "run made %d exercises\n", sheet.summary.made);
}

void runWith(core::HeadlessHost& host, const core::ExpressionRequest& request) {
    host.state().clearSheet();
    core::RandomSource rng(kSeed);
    checkMade(host.run(core::SheetRequest::of(request), rng));
}

void runWith(gui::MainWindow& window, const core::ExpressionRequest& request) {
    // The box is emptied first, as "生成" does, so the window shows the run as it grows.
    window.outputBox()->clear();
    window.state().clearSheet();
    core::RandomSource rng(kSeed);
    checkMade(window.runSheetJob(core::SheetRequest::of(request), rng));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    QTemporaryDir folder;
    gui::MainWindow window({folder.path(), QStringLiteral(PELLUMO_SOURCE_DATA "/starter_bank.txt")});
    window.show();
    QApplication::processEvents();
    chooseSettings(window.panelModel());
    const core::ExpressionRequest request =
        core::expressionRequestFromSettings(window.panelModel().settings());

    core::HeadlessHost headless;
    core::HeadlessHost rendering;
    rendering.renderOnShow = true;

    const double inWindow = medianMs(repetitions, [&] { runWith(window, request); });
    const double withoutDisplay = medianMs(repetitions, [&] { runWith(headless, request); });
    const double renderOnly = medianMs(repetitions, [&] { runWith(rendering, request); });

    auto* button = window.findChild<QPushButton*>(QStringLiteral("generateButton"));
    const double throughButton = medianMs(repetitions, [&] {
        button->click();
        while (window.state().flags.generationRunning)
            QApplication::processEvents();
    });

    std::printf("100 exercises, median of %d runs\n", repetitions);
    std::printf("  in the main window (seeded)    %9.2f ms\n", inWindow);
    std::printf("  headless, no display           %9.2f ms\n", withoutDisplay);
    std::printf("  headless, rendering only       %9.2f ms\n", renderOnly);
    std::printf("  \"生成\" button (clock-seeded)   %9.2f ms\n", throughButton);
    std::printf("display cost per exercise        %9.3f ms (rendering %.3f ms of it)\n",
                (inWindow - withoutDisplay) / kExercises, (renderOnly - withoutDisplay) / kExercises);
    return 0;
}
