// The print window: margins reset at opening and the canvas text from the margin corner, the
// orientation turning the stored margins, which actions redraw the preview, the printout on a PDF
// printer (pages, orientation, text, job), the refusals, the missing-printer offer, the print
// preview, and the main window's print command.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "core/settings/PanelModel.h"
#include "gui/app/MainWindow.h"
#include "gui/common/MainWindowState.h"
#include "gui/common/MessageService.h"
#include "gui/output/MarginSpinBox.h"
#include "gui/output/PreviewCanvas.h"
#include "gui/output/PrintWindow.h"
#include "pages/FontLookup.h"
#include "support/FakeMainWindow.h"

using namespace pellumo;
using gui::MarginSpinBox;
using gui::MessageKind;
using gui::MessageTestResponder;
using gui::PreviewCanvas;
using gui::PrintWindow;
using pellumo::testsupport::FakeMainWindow;

namespace {

// A two-line worksheet plus one line with a blank before it, separated by CRLF pairs and written
// with full-width operators. Most tests open the print window on it.
const std::string kWorksheet = "1＋2=    3－1=    \r\n4×5=    8÷2=    \r\n\r\n12＋(  )=20";

QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Waits at most 30 seconds and returns only the standard output. If the tool cannot be started or
// prints nothing, the caller gets an empty string.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's page count and page size in points.
struct PdfInfo {
    // Each field stays 0 when pdfinfo's output lacks the matching line, so a missing or unreadable
    // PDF shows up as zero pages.
    int pages = 0;
    double width = 0;
    double height = 0;
};

PdfInfo pdfInfo(const QString& path) {
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    PdfInfo result;
    // The two patterns read pdfinfo's "Pages:" and "Page size: W x H" lines. A failed match
    // captures an empty string, which converts to 0.
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    result.pages = pages.captured(1).toInt();
    result.width = size.captured(1).toDouble();
    result.height = size.captured(2).toDouble();
    return result;
}

// A worksheet of numbered rows, long enough for several pages.
std::string manyRows(int rows) {
    std::string text;
    for (int i = 1; i <= rows; ++i) {
        // Row 3, for example, reads "第3题  3＋1=". The tests look rows up by their "第N题" prefix.
        text += "第" + std::to_string(i) + "题  " + std::to_string(i) + "＋1=";
        // No CRLF follows the last row, so manyRows(5) has exactly five lines.
        if (i < rows)
            text += "\r\n";
    }
    return text;
}

} // namespace

class TestPrintWindow : public QObject {
    Q_OBJECT

private:
    // One temporary folder is shared by every test. It is the print window's folder and the place
    // where PDF printouts are written.
    QTemporaryDir m_folder;

    std::unique_ptr<PrintWindow> makeWindow(const std::string& worksheet = kWorksheet) {
        // The output font is SimSun at 14 points. The window is shown so that its size, canvas and
        // child widgets can be measured.
        auto window = std::make_unique<PrintWindow>(
            PrintWindow::Params{worksheet, core::OutputFont{"宋体", 14}, m_folder.path(), {}, {}});
        window->show();
        return window;
    }
    static MarginSpinBox* box(PrintWindow& w, int n) {
        // Boxes are numbered from 1 in this order: 1 top, 2 bottom, 3 left, 4 right. This is the
        // same order pageMargins() uses, so box n matches pageMargins()[n-1].
        static const char* const names[] = {"topMarginBox", "bottomMarginBox", "leftMarginBox",
                                            "rightMarginBox"};
        return w.findChild<MarginSpinBox*>(QString::fromLatin1(names[n - 1]));
    }
    static QStringList boxTexts(PrintWindow& w) {
        QStringList texts;
        for (int n = 1; n <= 4; ++n)
            texts << box(w, n)->text();
        return texts;
    }
    static PreviewCanvas* canvas(PrintWindow& w) { return w.findChild<PreviewCanvas*>(u8("previewCanvas")); }
    static QToolButton* portrait(PrintWindow& w) { return w.findChild<QToolButton*>(u8("portraitButton")); }
    static QToolButton* landscape(PrintWindow& w) { return w.findChild<QToolButton*>(u8("landscapeButton")); }
    static QComboBox* sizes(PrintWindow& w) { return w.findChild<QComboBox*>(u8("printSizeList")); }
    static QComboBox* fonts(PrintWindow& w) { return w.findChild<QComboBox*>(u8("printFontList")); }
    static QCheckBox* autoPreview(PrintWindow& w) { return w.findChild<QCheckBox*>(u8("autoPreviewCheck")); }
    static QTimer* closeTimer(PrintWindow& w) { return w.findChild<QTimer*>(u8("closeTimer")); }

    // The bounding box of the dark pixels on the canvas.
    static QRect inkBounds(const QImage& picture) {
        // Any pixel with a gray value below 128 counts as ink. The result is the union of those
        // pixels, and it is an empty rect when nothing is dark.
        QRect bounds;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (qGray(picture.pixel(x, y)) < 128)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    // Runs `act` on the print window once it is shown modal, then closes it.
    static void whenOpened(QObject* context, const std::function<void(PrintWindow*)>& act) {
        // printCommand returns only after its modal window closes. The check therefore polls from
        // the event loop that the window runs, every 10 ms, until the active modal widget is a
        // PrintWindow.
        auto* poll = new QTimer(context);
        poll->setInterval(10);
        QObject::connect(poll, &QTimer::timeout, context, [poll, act] {
            if (auto* w = qobject_cast<PrintWindow*>(QApplication::activeModalWidget())) {
                // The timer stops and deletes itself after the first hit. The action runs only
                // once, and each call of printCommand needs its own whenOpened.
                poll->stop();
                poll->deleteLater();
                act(w);
                // Rejecting the window ends its modal loop, which lets printCommand return to the
                // test.
                w->reject();
            }
        });
        poll->start();
    }

private Q_SLOTS:
    void opening_resetsMarginsAndDrawsFromTheMarginCorner() {
        auto window = makeWindow();
        QCOMPARE(window->windowTitle(), u8("Pellumo数学出题助手 - 打印"));
        // 625 × 752 where the screen has room; on a screen of 1024 × 600 it fits and scrolls.
        QCOMPARE(window->size(), QSize(625, 752));
        QVERIFY(window->maximumSize().height() >= 752); // with room for a scroll bar
        // Shrinking the window below the content height must make the screen-fit scroll area
        // scrollable. QTRY waits for the layout to update the scroll bar range.
        window->resize(625, 560);
        QCOMPARE(window->height(), 560);
        auto* scroll = window->findChild<QScrollArea*>(u8("screenFitScroll"));
        QVERIFY(scroll);
        QTRY_VERIFY(scroll->verticalScrollBar()->maximum() > 0);
        window->resize(625, 752);
        QVERIFY(window->isModal());
        // Margins are in tenths of a millimetre: 254 is 25.4 mm for top and bottom, and 317 is
        // 31.7 mm for left and right, whatever was used before.
        QCOMPARE(boxTexts(*window), (QStringList{u8("254"), u8("254"), u8("317"), u8("317")}));
        QCOMPARE(window->pageMargins(), (gui::MarginsTenthMm{254, 254, 317, 317}));
        // Ten size names are offered, and the current one is 四号 because it matches the 14-point
        // output font.
        QCOMPARE(sizes(*window)->count(), 10);
        QCOMPARE(sizes(*window)->currentText(), u8("四号"));
        QCOMPARE(fonts(*window)->currentText(), u8("宋体"));
        QVERIFY(portrait(*window)->isChecked());
        QVERIFY(!landscape(*window)->isChecked());
        QCOMPARE(window->findChild<QLineEdit*>(u8("copiesEdit"))->text(), QStringLiteral("1"));
        QVERIFY(!autoPreview(*window)->isChecked());

        PreviewCanvas* c = canvas(*window);
        // The canvas draws the page at 2 pixels per millimetre, so tenths of a millimetre divide
        // by 5. The left margin 317 gives x = 63 and the top margin 254 gives y = 50.
        QCOMPARE(c->size(), QSize(420, 594));
        QCOMPARE(c->textOrigin(), QPoint(63, 50));
        QCOMPARE(c->textFont().pointSize(), 7); // 四号, 14 points, halved
        QCOMPARE(c->textFont().family(), gui::displayFamily(u8("宋体")));
        // The ink starts just right of and below the corner: nothing left of 63 or above 50.
        const QRect ink = inkBounds(c->picture());
        QVERIFY(!ink.isEmpty());
        // The first glyph may start a few pixels inside the origin because of its side bearing and
        // ascent, so a small slack is allowed past the corner.
        QVERIFY2(ink.left() >= 63 && ink.left() <= 66, qPrintable(QString::number(ink.left())));
        QVERIFY2(ink.top() >= 50 && ink.top() <= 58, qPrintable(QString::number(ink.top())));
    }

    void previewOrigin_followsTheMarginBoxes_data() {
        QTest::addColumn<QStringList>("margins");
        QTest::addColumn<QPoint>("origin");
        // Origin x comes from the left box and y from the top box, each divided by 5: left 500
        // gives 100 and top 100 gives 20.
        QTest::newRow("larger") << QStringList{u8("100"), u8("254"), u8("500"), u8("317")} << QPoint(100, 20);
        // Division truncates: top 19 / 5 = 3.8 gives 3, and left 9 / 5 = 1.8 gives 1.
        QTest::newRow("truncated") << QStringList{u8("19"), u8("0"), u8("9"), u8("0")} << QPoint(1, 3);
        // Text that does not parse, including an empty box, counts as margin 0, so the origin is
        // the page corner.
        QTest::newRow("not a number counts as 0")
            << QStringList{u8("abc"), u8("254"), QString(), u8("317")} << QPoint(0, 0);
    }
    void previewOrigin_followsTheMarginBoxes() {
        QFETCH(QStringList, margins);
        QFETCH(QPoint, origin);
        auto window = makeWindow();
        for (int n = 1; n <= 4; ++n)
            box(*window, n)->setText(margins[n - 1]);
        // Changing box text does not redraw by itself, so the preview is drawn explicitly before
        // the origin is read.
        window->drawPreview();
        QCOMPARE(canvas(*window)->textOrigin(), origin);
        const QRect ink = inkBounds(canvas(*window)->picture());
        QVERIFY(ink.left() >= origin.x() && ink.top() >= origin.y());
    }

    void orientation_turnsTheMarginsAndBack() {
        auto window = makeWindow();
        // Turning to landscape swaps the pairs: top and bottom take the stored left and right
        // (317), and left and right take the stored top and bottom (254).
        landscape(*window)->click();
        QCOMPARE(boxTexts(*window), (QStringList{u8("317"), u8("317"), u8("254"), u8("254")}));
        QCOMPARE(window->pageMargins(), (gui::MarginsTenthMm{317, 317, 254, 254}));
        QVERIFY(landscape(*window)->isChecked());
        QVERIFY(!portrait(*window)->isChecked());
        QVERIFY(window->isLandscape());

        // The orientation already chosen: nothing turns, the button stays down.
        landscape(*window)->click();
        QCOMPARE(boxTexts(*window), (QStringList{u8("317"), u8("317"), u8("254"), u8("254")}));
        QVERIFY(landscape(*window)->isChecked());

        portrait(*window)->click();
        QCOMPARE(boxTexts(*window), (QStringList{u8("254"), u8("254"), u8("317"), u8("317")}));
        QVERIFY(portrait(*window)->isChecked());
        QVERIFY(!landscape(*window)->isChecked());
    }

    // The typed 300 in the top box has not been stored yet. The turn uses the stored margins, so
    // the typed value is overwritten.
    void orientation_turnsTheStoredMargins_notTheTypedOne() {
        auto window = makeWindow();
        box(*window, 1)->setText(QStringLiteral("300"));
        landscape(*window)->click();
        // Left gets the stored top (254), not the typed 300.
        QCOMPARE(boxTexts(*window), (QStringList{u8("317"), u8("317"), u8("254"), u8("254")}));
    }

    void marginStep_changesTheBoxAndTheStoredValue_withoutRedrawing_data() {
        QTest::addColumn<int>("boxNumber");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");
        // Stepping works from the box's current text, not from the stored margin. That is why a
        // typed 400 steps to 401 and text that is not a number steps from 0 to 1.
        QTest::newRow("top up") << 1 << QStringLiteral("254") << 1 << 255;
        QTest::newRow("right down") << 4 << QStringLiteral("317") << -1 << 316;
        QTest::newRow("typed value stepped") << 2 << QStringLiteral("400") << 1 << 401;
        QTest::newRow("not a number counts as 0") << 3 << QStringLiteral("x") << 1 << 1;
    }
    void marginStep_changesTheBoxAndTheStoredValue_withoutRedrawing() {
        QFETCH(int, boxNumber);
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(int, expected);
        auto window = makeWindow();
        const int draws = canvas(*window)->drawCount();
        box(*window, boxNumber)->setText(text);
        box(*window, boxNumber)->stepBy(steps);
        QCOMPARE(box(*window, boxNumber)->text(), QString::number(expected));
        QCOMPARE(window->pageMargins()[static_cast<std::size_t>(boxNumber - 1)], expected);
        // A step updates the text and the stored margin but leaves the canvas draw count
        // unchanged.
        QCOMPARE(canvas(*window)->drawCount(), draws);
    }

    void sizeAndFontLists_alwaysRedraw_orientationOnlyWithAutoPreview() {
        auto window = makeWindow();
        PreviewCanvas* c = canvas(*window);
        const int draws = c->drawCount();
        QVERIFY(!autoPreview(*window)->isChecked());
        sizes(*window)->setCurrentIndex(0); // 一号, 26 points
        QCOMPARE(c->drawCount(), draws + 1);
        // The canvas draws at half the point size, so 26 points show as 13.
        QCOMPARE(c->textFont().pointSize(), 13);
        // A font change can only be checked when more than one font is listed. Picking the other
        // index guarantees that the current index really changes.
        if (fonts(*window)->count() > 1) {
            fonts(*window)->setCurrentIndex(fonts(*window)->currentIndex() == 0 ? 1 : 0);
            QCOMPARE(c->drawCount(), draws + 2);
        }
        const int beforeTurn = c->drawCount();
        landscape(*window)->click();
        // With auto preview off, turning the page does not redraw. Once it is on, a turn redraws
        // exactly once.
        QCOMPARE(c->drawCount(), beforeTurn);
        autoPreview(*window)->setChecked(true);
        portrait(*window)->click();
        QCOMPARE(c->drawCount(), beforeTurn + 1);
    }

    void print_onAPdfPrinter_laysOutPagesInTheOrientation_data() {
        QTest::addColumn<bool>("landscapePage");
        QTest::newRow("portrait") << false;
        QTest::newRow("landscape") << true;
    }
    void print_onAPdfPrinter_laysOutPagesInTheOrientation() {
        QFETCH(bool, landscapePage);
        MessageTestResponder messages;
        // 120 rows and one line far wider than the page.
        std::string worksheet = manyRows(120);
        // The line has 40 leading spaces, two markers and 300 '8' characters, far wider than an A4
        // line at 18 points. The markers let the test check that both ends come out.
        const std::string longLine = std::string(40, ' ') + "起点" + std::string(300, '8') + "终点";
        worksheet += "\r\n" + longLine;
        auto window = makeWindow(worksheet);
        const QString pdf = QDir(m_folder.path()).filePath(QStringLiteral("printout.pdf"));
        // Removing the file first keeps a PDF from the previous data row from being read as this
        // row's output.
        QFile::remove(pdf);
        window->setPdfPrinterOutput(pdf);
        if (landscapePage)
            landscape(*window)->click();
        // Two copies are requested. The job record must report them, while the PDF still holds one
        // set of pages.
        window->findChild<QLineEdit*>(u8("copiesEdit"))->setText(QStringLiteral("2"));
        sizes(*window)->setCurrentIndex(4); // 三号, 18 points
        QSignalSpy finished(window.get(), &QDialog::finished);
        window->findChild<QPushButton*>(u8("printButton"))->click();
        QVERIFY2(messages.isEmpty(), qPrintable(messages.last().text));

        const gui::PrintJobRecord& job = window->lastJob();
        QCOMPARE(job.docName, u8("Pellumo计算题出题助手打印任务"));
        QCOMPARE(job.copies, 2);
        QCOMPARE(job.pointSize, 18);
        QCOMPARE(job.layout.pageSize().id(), QPageSize::A4);
        QCOMPARE(job.layout.orientation(), landscapePage ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QMarginsF mm = job.layout.margins(QPageLayout::Millimeter);
        // QMarginsF is ordered left, top, right, bottom. In portrait the 31.7 mm margins are left
        // and right; in landscape the turn puts 25.4 mm there.
        const QMarginsF expectedMm =
            landscapePage ? QMarginsF(25.4, 31.7, 25.4, 31.7) : QMarginsF(31.7, 25.4, 31.7, 25.4);
        // A tolerance of 0.05 mm absorbs rounding when the tenth-millimetre values go through the
        // page layout's units.
        QVERIFY(qAbs(mm.left() - expectedMm.left()) < 0.05 && qAbs(mm.top() - expectedMm.top()) < 0.05);
        QVERIFY(qAbs(mm.right() - expectedMm.right()) < 0.05 &&
                qAbs(mm.bottom() - expectedMm.bottom()) < 0.05);

        const PdfInfo info = pdfInfo(pdf);
        QVERIFY(job.pages > 1);
        QCOMPARE(info.pages, job.pages);
        QCOMPARE(info.width > info.height, landscapePage);
        // A4 is 297 mm on its long side, which is 841.89 points in PDF units, whichever way the
        // page is turned.
        QVERIFY(qAbs(qMax(info.width, info.height) - 841.89) < 1.0);

        const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        // Every row is there in order, and the long line is wrapped, not cut off.
        int at = 0;
        for (int i = 1; i <= 120; ++i) {
            const QString row = u8("第") + QString::number(i) + u8("题");
            const int found = static_cast<int>(text.indexOf(row, at));
            QVERIFY2(found >= 0, qPrintable(row));
            at = found;
        }
        QVERIFY(text.contains(u8("起点")));
        QVERIFY(text.contains(u8("终点")));
        // The rows already contain some '8' digits, for example in "第8题" and "18＋1=". Subtracting
        // their count leaves exactly the 300 from the long line, so wrapping lost no character.
        QCOMPARE(static_cast<int>(text.count(QLatin1Char('8'))) -
                     static_cast<int>(QString::fromStdString(manyRows(120)).count(QLatin1Char('8'))),
                 300);

        // After a successful print the window starts its close timer, and the dialog must finish
        // on its own within 3 seconds.
        QVERIFY(closeTimer(*window)->isActive());
        QVERIFY(finished.wait(3000));
    }

    void print_refusesBadCopiesAndMargins_data() {
        QTest::addColumn<QString>("copies");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("message");
        // Copies must be a whole number from 1 to 999, so both "0" and "two" are refused with the
        // same message.
        const QString copiesMessage = u8("打印页数请填写1到999之间的整数。");
        const QString marginsMessage =
            u8("页边距不能是负数，左右（或上下）页边距加起来也必须小于纸张的宽度（或高度）。\n"
               "页边距的单位是0.1毫米，例如254就是25.4毫米。");
        QTest::newRow("no copies") << QStringLiteral("0") << QStringLiteral("317") << copiesMessage;
        QTest::newRow("copies not a number")
            << QStringLiteral("two") << QStringLiteral("317") << copiesMessage;
        QTest::newRow("negative margin") << QStringLiteral("1") << QStringLiteral("-5") << marginsMessage;
        // A left margin of 1800 is 180 mm. Added to the 31.7 mm right margin, that is 211.7 mm,
        // more than A4's 210 mm width.
        QTest::newRow("margins wider than the page")
            << QStringLiteral("1") << QStringLiteral("1800") << marginsMessage;
    }
    void print_refusesBadCopiesAndMargins() {
        QFETCH(QString, copies);
        QFETCH(QString, left);
        QFETCH(QString, message);
        MessageTestResponder messages;
        auto window = makeWindow();
        const QString pdf = QDir(m_folder.path()).filePath(QStringLiteral("refused.pdf"));
        window->setPdfPrinterOutput(pdf);
        window->findChild<QLineEdit*>(u8("copiesEdit"))->setText(copies);
        box(*window, 3)->setText(left);
        window->print();
        // A refusal shows exactly one message, writes no PDF and does not start the close timer,
        // so the window stays open for a correction.
        QCOMPARE(messages.records().size(), 1);
        QCOMPARE(messages.last().text, message);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(!closeTimer(*window)->isActive());
    }

    void noPrinter_offersAPdfWithThePrintSettings() {
        // The PDF offer appears only when no printer is found, so the test cannot run on a machine
        // that has one.
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed on this machine");
        MessageTestResponder messages;
        auto window = makeWindow(manyRows(5));
        landscape(*window)->click();
        const QString pdf = QDir(m_folder.path()).filePath(QStringLiteral("instead.PDF"));
        // The answers are queued in the order the window asks: first yes to the question, then the
        // save path. An information message follows the save.
        messages.queueQuestionAnswer(true);
        messages.queueFileAnswer(pdf);
        window->print();
        QCOMPARE(messages.records().at(0).kind, MessageKind::Question);
        QVERIFY(messages.records().at(0).text.contains(u8("没有找到可以使用的打印机")));
        QCOMPARE(messages.records().at(1).kind, MessageKind::SaveFile);
        QCOMPARE(messages.last().kind, MessageKind::Information);
        const PdfInfo info = pdfInfo(pdf);
        QCOMPARE(info.pages, 1);
        // The landscape turn made before printing carries into the PDF, so its page is wider than
        // tall, and five rows fit on one page.
        QVERIFY(info.width > info.height);
        QVERIFY(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).contains(u8("第5题")));
        QVERIFY(closeTimer(*window)->isActive());

        // Declining leaves the window as it was.
        auto second = makeWindow();
        // The second window needs a fresh record list. Declining the offer must produce only the
        // question, with no file dialog and no close timer.
        messages.clear();
        messages.queueQuestionAnswer(false);
        second->print();
        QCOMPARE(messages.records().size(), 1);
        QVERIFY(!closeTimer(*second)->isActive());
    }

    void previewButton_showsAPrintPreviewInThePrintFont() {
        // The output font does not matter: the preview shows what prints.
        auto window = std::make_unique<PrintWindow>(
            PrintWindow::Params{manyRows(150), core::OutputFont{"宋体", 10}, m_folder.path(), {}, {}});
        window->show();
        sizes(*window)->setCurrentIndex(3); // "小二", 20 points
        window->findChild<QPushButton*>(u8("previewButton"))->click();
        auto* preview = window->findChild<QPrintPreviewDialog*>();
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        // The preview widget may fill its pages after the dialog is shown, so the page count is
        // polled.
        QTRY_VERIFY(pages->pageCount() > 1);
        // A larger output font takes more pages than a smaller one.
        const int pagesAt20 = pages->pageCount();
        preview->close();
        // Here the output font is larger (20) but the chosen print size is smaller (10 points).
        // Fewer pages show that the preview follows the size list and ignores the output font.
        auto small = std::make_unique<PrintWindow>(
            PrintWindow::Params{manyRows(150), core::OutputFont{"宋体", 20}, m_folder.path(), {}, {}});
        small->show();
        sizes(*small)->setCurrentIndex(8); // "五号", 10 points
        small->findChild<QPushButton*>(u8("previewButton"))->click();
        auto* smallPages = small->findChild<QPrintPreviewDialog*>()->findChild<QPrintPreviewWidget*>();
        QTRY_VERIFY(smallPages->pageCount() > 0);
        QVERIFY(smallPages->pageCount() < pagesAt20);
    }

    void printCommand_acceptsTheVerticalForm() {
        MessageTestResponder messages;
        FakeMainWindow main;
        // Kind 10 with a worksheet holding only "  12" must be accepted as printable: the generate
        // callback is not called and the window opens once, with no message.
        main.kind = 10;
        main.folder = m_folder.path();
        main.state.worksheet.append("  12");
        bool generated = false;
        int opened = 0;
        QObject context;
        whenOpened(&context, [&](PrintWindow*) { ++opened; });
        // With a null parent the window is still modal. The call returns only after whenOpened's
        // reject closes it.
        PrintWindow::printCommand(nullptr, main, [&] { generated = true; });
        QVERIFY(!generated);
        QCOMPARE(opened, 1);
        QVERIFY(messages.isEmpty());
    }

    void printCommand_generatesFirstWhenEmpty_andOpensOnlyWithSomethingToPrint() {
        MessageTestResponder messages;
        FakeMainWindow main;
        main.folder = m_folder.path();
        QObject context;
        int generated = 0;
        int opened = 0;
        QString shown;

        // A generate command that produces nothing: no window.
        PrintWindow::printCommand(nullptr, main, [&] { ++generated; });
        QCOMPARE(generated, 1);
        QVERIFY(!QApplication::activeModalWidget());

        // One that fills the worksheet: the window opens on it.
        whenOpened(&context, [&](PrintWindow* w) {
            ++opened;
            shown = w->findChild<QComboBox*>(u8("printSizeList"))->currentText();
        });
        // The callback fills the shared state's worksheet, and printCommand must read the
        // worksheet again after generating to find text to print.
        PrintWindow::printCommand(nullptr, main, [&] {
            ++generated;
            main.state.worksheet.append("5＋5=");
        });
        QCOMPARE(generated, 2);
        QCOMPARE(opened, 1);
        // The window opened after generation shows the default print size 四号.
        QCOMPARE(shown, u8("四号"));

        // With a worksheet there is no new generation.
        whenOpened(&context, [&](PrintWindow*) { ++opened; });
        PrintWindow::printCommand(nullptr, main, [&] { ++generated; });
        QCOMPARE(generated, 2);
        QCOMPARE(opened, 2);
        QVERIFY(messages.isEmpty());
    }

    // The main window's menu entries, shortcuts and toolbar buttons reach the two commands.
    void mainWindow_saveAndPrintCommandsAreWired() {
        MessageTestResponder messages;
        QTemporaryDir program;
        gui::MainWindow main(gui::MainWindow::Options{program.path(), QString::fromUtf8(PELLUMO_SOURCE_DATA) +
                                                                          u8("/starter_bank.txt")});
        main.show();
        // Messages shown while the main window starts up are discarded, so only those caused by
        // the two commands are checked.
        messages.clear();
        QAction* save = main.findChild<QAction*>(u8("saveAsAction"));
        QAction* print = main.findChild<QAction*>(u8("printAction"));
        QVERIFY(save && print);
        QVERIFY(save->isEnabled() && print->isEnabled());
        QCOMPARE(save->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(print->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY(main.findChild<QToolBar*>(u8("mainToolBar"))->actions().contains(save));
        QVERIFY(main.findChild<QToolBar*>(u8("mainToolBar"))->actions().contains(print));

        save->trigger();
        // At startup the worksheet is empty, so Save As reports that there is nothing to save.
        QCOMPARE(messages.last().text, u8("没有需要保存的内容"));

        // An empty worksheet is generated with the panel's settings, then printed.
        messages.clear();
        QObject context;
        std::string printed;
        // The worksheet text is captured while the print window is open. Comparing it after the
        // window closes shows that printing left the generated worksheet unchanged.
        whenOpened(&context, [&](PrintWindow*) { printed = main.programState().worksheet.text(); });
        print->trigger();
        QVERIFY(!printed.empty());
        QCOMPARE(printed, main.programState().worksheet.text());
    }
};

// QTEST_MAIN creates the application object that the widgets need. The moc include is needed
// because the test class declares Q_OBJECT in this file.
QTEST_MAIN(TestPrintWindow)
#include "test_print_window.moc"
