#pragma once
// The PDF file of a worksheet: A4 pages with the print window's margins, the worksheet in the
// given font (fonts embedded, so Chinese shows on every machine), lines kept, long lines wrapped
// and pages continued as the printer would lay them out. Written through a temporary file that
// replaces the target only when complete.

#include <QByteArray>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>

#include "core/output/AtomicFileWriter.h"
#include "core/render/OutputFont.h"
#include "pages/WorksheetPages.h"

class QGuiApplication;

namespace pellumo::gui {

struct PdfOptions {
    MarginsTenthMm margins = kDefaultMargins;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

struct PdfDocument {
    QByteArray bytes;
    int pages = 0;
    QString error; // empty when the bytes are good
};

// Needs a QGuiApplication (fonts).
PdfDocument pdfDocument(const std::string& worksheet, const core::OutputFont& font,
                        const PdfOptions& options = {});

core::WriteOutcome writePdf(const std::filesystem::path& target, const std::string& worksheet,
                            const core::OutputFont& font, const PdfOptions& options = {});

// For programs without a window (the command line): creates an offscreen QGuiApplication when
// none exists, then gives pdfDocument's bytes.
PdfDocument pdfDocumentWithoutDisplay(const std::string& worksheet, const core::OutputFont& font);

class SheetComposer;

// The composed sheet (and key, as the composer was asked) as a PDF file on the composer's pages.
PdfDocument pdfDocument(const SheetComposer& composer);
core::WriteOutcome writePdf(const std::filesystem::path& target, const SheetComposer& composer);

class SheetBook;

// Every part of the book (a class set's variants and their answer booklet) in one PDF file.
PdfDocument pdfDocument(const SheetBook& book);
core::WriteOutcome writePdf(const std::filesystem::path& target, const SheetBook& book);

// For programs without a window: an offscreen QGuiApplication when none exists (fonts need one).
// Keep the result alive while painting.
std::unique_ptr<QGuiApplication> guiApplicationWithoutDisplay();

} // namespace pellumo::gui
