/*
 * Turns a worksheet, a composed sheet or a whole book into PDF bytes in memory, and can write
 * those bytes to a file. Every entry point goes through composedPdf. It sets up a QPdfWriter over
 * a buffer, applies the page layout, and hands the painter to a callback that paints the pages and
 * returns how many it painted. writeDocument then either returns the document's stored error or
 * passes the bytes to the atomic file writer. guiApplicationWithoutDisplay supplies the offscreen
 * application that font work needs when no application exists yet.
 */
#include "pages/PdfWriter.h"
#include "pages/SheetBook.h"
#include "pages/SheetComposer.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <functional>
#include <memory>

namespace pellumo::gui {

namespace {

// Used both as the PDF's creator and as its title.
const QString kProgramName = QStringLiteral("Pellumo数学出题助手");
// The resolution the pages are laid out in: fine enough that text keeps its exact size.
constexpr int kPdfDotsPerInch = 600;

// Composed pages on A4 in the given layout: paint draws every page and returns how many.
PdfDocument composedPdf(const QPageLayout& layout,
                        const std::function<int(QPagedPaintDevice&, QPainter&)>& paint) {
    PdfDocument document;
    // The buffer writes straight into document.bytes, so once the writer is finished those bytes
    // are the PDF.
    QBuffer buffer(&document.bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer and painter live in an inner scope, so both are gone before the buffer closes
        // and the bytes are checked.
        QPdfWriter writer(&buffer);
        writer.setCreator(kProgramName);
        writer.setTitle(kProgramName);
        writer.setResolution(kPdfDotsPerInch);
        // Fails when the layout cannot be applied, such as margins too large for A4. The bytes are
        // cleared so a failed document never carries partial data.
        if (!writer.setPageLayout(layout)) {
            document.error = QStringLiteral("页边距不适合A4纸，无法生成PDF文件。");
            document.bytes.clear();
            return document;
        }
        QPainter painter;
        // Clears the bytes for the same reason when the painter cannot start on the writer.
        if (!painter.begin(&writer)) {
            document.error = QStringLiteral("无法生成PDF文件。");
            document.bytes.clear();
            return document;
        }
        // The page count is whatever the callback reports, including a short count when it stopped
        // early.
        document.pages = paint(writer, painter);
        painter.end();
    }
    buffer.close();
    // Output that is still empty after painting is also reported as an error, so callers only need
    // to check error.
    if (document.bytes.isEmpty())
        document.error = QStringLiteral("无法生成PDF文件。");
    return document;
}

// A document with an error never touches the target file; its message becomes the outcome.
core::WriteOutcome writeDocument(const std::filesystem::path& target, const PdfDocument& document) {
    if (!document.error.isEmpty())
        return {false, document.error.toStdString()};
    return core::writeFileAtomically(
        target,
        std::string_view(document.bytes.constData(), static_cast<std::size_t>(document.bytes.size())));
}

} // namespace

// The font is resolved once. It is captured by reference, which holds because the callback runs
// synchronously inside composedPdf.
PdfDocument pdfDocument(const std::string& worksheet, const core::OutputFont& font,
                        const PdfOptions& options) {
    const QFont textFont = worksheetFont(QString::fromStdString(font.name), font.size);
    return composedPdf(a4PageLayout(options.margins, options.orientation),
                       [&worksheet, &textFont](QPagedPaintDevice& device, QPainter& painter) {
                           return paintWorksheetOnPages(device, painter, worksheet, textFont);
                       });
}

core::WriteOutcome writePdf(const std::filesystem::path& target, const std::string& worksheet,
                            const core::OutputFont& font, const PdfOptions& options) {
    return writeDocument(target, pdfDocument(worksheet, font, options));
}

std::unique_ptr<QGuiApplication> guiApplicationWithoutDisplay() {
    // An existing application is used as it is; the null result means there is nothing for the
    // caller to keep alive.
    if (QCoreApplication::instance())
        return nullptr;
    // The application takes "-platform offscreen" out of the arguments it is given, so they are
    // laid out afresh for every application: a second one (the key file after the sheet) would
    // otherwise look for a display and abort where there is none.
    static char name[] = "pellumo-cli";
    // These arrays have static storage because the application keeps referring to argc and argv
    // for as long as it lives.
    static char platformOption[] = "-platform";
    static char platform[] = "offscreen";
    static int argc = 0;
    static char* argv[4] = {};
    argc = 3;
    argv[0] = name;
    argv[1] = platformOption;
    argv[2] = platform;
    argv[3] = nullptr;
    return std::make_unique<QGuiApplication>(argc, argv);
}

PdfDocument pdfDocumentWithoutDisplay(const std::string& worksheet, const core::OutputFont& font) {
    // An application created here lives until the bytes have been produced and is destroyed when
    // the function returns, so the next call creates a fresh one.
    const std::unique_ptr<QGuiApplication> application = guiApplicationWithoutDisplay();
    return pdfDocument(worksheet, font);
}

PdfDocument pdfDocument(const SheetComposer& composer) {
    return composedPdf(composer.pageLayout(), [&composer](QPagedPaintDevice& device, QPainter& painter) {
        return composer.paint(device, painter);
    });
}

core::WriteOutcome writePdf(const std::filesystem::path& target, const SheetComposer& composer) {
    return writeDocument(target, pdfDocument(composer));
}

PdfDocument pdfDocument(const SheetBook& book) {
    return composedPdf(book.pageLayout(), [&book](QPagedPaintDevice& device, QPainter& painter) {
        return book.paint(device, painter);
    });
}

core::WriteOutcome writePdf(const std::filesystem::path& target, const SheetBook& book) {
    return writeDocument(target, pdfDocument(book));
}

} // namespace pellumo::gui
