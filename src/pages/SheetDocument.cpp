/*
 * Produces a sheet's file bytes in the chosen format. Formats other than PDF come straight from
 * core::sheetFileBytes. PDF comes from the page composer, or from the worksheet's lines when the
 * sheet has no items.
 */
#include "pages/SheetDocument.h"

#include "pages/PdfWriter.h"

namespace pellumo::gui {

SheetDocument sheetDocument(core::ExportType type, const core::SheetFile& sheet, const SheetPageSetup& setup,
                            bool keyOnly) {
    SheetDocument document;
    if (type != core::ExportType::Pdf) {
        document.bytes = core::sheetFileBytes(type, sheet, keyOnly);
        return document;
    }
    PdfDocument pdf;
    if (sheet.items.empty()) {
        pdf = pdfDocument(std::string(sheet.worksheet), sheet.font);
    } else {
        const SheetComposer composer(sheet.items, sheet.options, setup,
                                     keyOnly ? SheetPart::KeyOnly : SheetPart::AsChosen);
        // Only the composer path sets a notice; the other paths leave it empty.
        document.notice = composer.notice();
        pdf = pdfDocument(composer);
    }
    if (!pdf.error.isEmpty())
        document.bytes.error = pdf.error.toStdString();
    else
        document.bytes.bytes = pdf.bytes.toStdString();
    return document;
}

} // namespace pellumo::gui
