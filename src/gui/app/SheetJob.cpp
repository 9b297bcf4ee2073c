#include "gui/app/SheetJob.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pellumo::gui {

namespace {

// One report of the run: text added (with its item, if any), or the whole text rewritten.
struct Report {
    bool rewrite = false;
    std::optional<core::SheetItem> item;
    std::string text;
};

// What the run has reported and the GUI thread has not taken yet.
struct Pending {
    std::mutex mutex;
    std::vector<Report> reports;
    core::RenderStyle style = core::RenderStyle::Plain;
    bool posted = false; // a batch is on its way to the GUI thread
};

// How long a run may take before the window handles its events meanwhile (as quick to the eye as a
// repaint after every exercise).
constexpr int kQuietMs = 15;

} // namespace

core::MadeSheet runSheetJob(const core::SheetRequest& request, core::RandomSource& rng,
                            const std::atomic<bool>* stop, const SheetJobDisplay& display) {
    Pending pending;
    QObject receiver; // lives on the GUI thread: the batches are handled there
    const auto handBatch = [&pending, &display] {
        std::vector<Report> reports;
        core::RenderStyle style;
        {
            const std::lock_guard lock(pending.mutex);
            reports.swap(pending.reports);
            style = pending.style;
            pending.posted = false;
        }
        if (reports.empty())
            return;
        for (const Report& report : reports) {
            if (report.rewrite) {
                if (display.progress.rewritten)
                    display.progress.rewritten(report.text, style);
            } else if (display.progress.grown) {
                display.progress.grown(report.item ? &*report.item : nullptr, report.text, style);
            }
        }
        if (display.show)
            display.show(style);
    };
    // On the run's thread: keep the report, and post one batch until the GUI thread has taken it.
    const auto keep = [&pending, &receiver, &handBatch](Report report, core::RenderStyle style) {
        std::unique_lock lock(pending.mutex);
        pending.reports.push_back(std::move(report));
        pending.style = style;
        if (pending.posted)
            return;
        pending.posted = true;
        lock.unlock();
        QMetaObject::invokeMethod(&receiver, handBatch, Qt::QueuedConnection);
    };

    core::SheetProgress progress;
    progress.grown = [&keep](const core::SheetItem* item, const std::string& added, core::RenderStyle style) {
        keep({false, item ? std::optional<core::SheetItem>(*item) : std::nullopt, added}, style);
    };
    progress.rewritten = [&keep](const std::string& worksheet, core::RenderStyle style) {
        keep({true, std::nullopt, worksheet}, style);
    };
    core::RunControl control;
    control.stop = stop;

    core::MadeSheet sheet;
    QThread* thread = QThread::create([&] { sheet = core::runSheet(request, rng, control, progress); });
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    // A run done within a few milliseconds is shown once, without handing the window's events
    // (and a repaint of the whole window) to Qt in between; a longer run gets the event loop, so
    // the window paints the sheet as it grows and a stop click arrives.
    if (!thread->wait(QDeadlineTimer(kQuietMs)))
        loop.exec();
    thread->wait();
    delete thread;
    handBatch(); // what came after the last batch was handled
    return sheet;
}

} // namespace pellumo::gui
