// What "打开" costs for a text file that is one long line: the output box reads the file, shows
// it, and the box is painted once (the layout of the shown text happens there). Files of 1 MB
// and 20 MB (the size cap of the box), of Chinese text and of digits without a break opportunity,
// shown at their start and scrolled to their end.
//
//   QT_QPA_PLATFORM=offscreen bench_gui_open_file

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>

#include <memory>

#include "gui/richtext/OutputBox.h"

using pellumo::gui::OutputBox;

namespace {

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// One line of `bytes` bytes: Chinese characters (3 bytes each in UTF-8) or ASCII digits.
QString longLineFile(qint64 bytes, bool chinese) {
    const QString path =
        folder().filePath(QStringLiteral("%1_%2.txt")
                              .arg(bytes)
                              .arg(chinese ? QStringLiteral("zh") : QStringLiteral("digits")));
    if (QFile::exists(path))
        return path;
    QByteArray content;
    content.reserve(bytes);
    const QByteArray unit = chinese ? QByteArray("一二三四五六七八九十") : QByteArray("1234567890");
    while (content.size() + unit.size() <= bytes)
        content += unit;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
    return path;
}

// Opens the file and paints the box; with `toEnd`, then scrolls to the end and paints there, which
// needs the layout of the whole text (a teacher scrolling through what was opened).
void openLongLine(benchmark::State& state) {
    const QString path = longLineFile(state.range(0), state.range(1) != 0);
    const bool toEnd = state.range(2) != 0;
    for (auto _ : state) {
        OutputBox box;
        box.resize(900, 500);
        box.show();
        const auto result = box.loadFile(path);
        if (!result.ok) {
            state.SkipWithError(result.error.toStdString().c_str());
            break;
        }
        box.viewport()->repaint();
        QApplication::processEvents();
        if (toEnd) {
            box.moveCursor(QTextCursor::End);
            box.ensureCursorVisible();
            box.viewport()->repaint();
            QApplication::processEvents();
        }
        benchmark::DoNotOptimize(box.document()->blockCount());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(openLongLine)
    ->ArgsProduct({{1 << 20, 20 << 20}, {0, 1}, {0, 1}})
    ->ArgNames({"bytes", "chinese", "toEnd"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
