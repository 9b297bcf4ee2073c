#pragma once
// The one choice of writer for a sheet: the bytes of a generated sheet (or of its key alone) in a
// file format. Word, TXT and RTF come from core's writers; PDF from the page composer (or, for a
// worksheet without items, from its lines). The save window, the print window's "save as PDF",
// the class-set window and the command line all take their files from here. Needs a
// QGuiApplication for PDF (fonts).

#include <QString>

#include "core/generation/ClassSet.h"
#include "core/output/ExportBytes.h"
#include "core/output/WorksheetExport.h"
#include "pages/SheetComposer.h"

namespace pellumo::gui {

struct SheetDocument {
    core::ExportBytes bytes;
    QString notice; // what the page composer said (smaller type, fewer a row); empty otherwise
    int pages = 0;  // a PDF's pages; 0 in the other formats
};

SheetDocument sheetDocument(core::ExportType type, const core::SheetFile& sheet, const SheetPageSetup& setup,
                            bool keyOnly = false);

// Whether a class set fits in one file of the format: PDF and Word can hold several sheets, each
// from a new page; TXT and RTF cannot.
bool holdsClassSet(core::ExportType type);

// A class set as one file: every variant's sheet under its variant title with its own code, each
// from a new page, then the answer booklet (every variant's key, titled with its variant and
// code) as part asks: AsChosen puts it after the sheets when options.answers is Pages, SheetOnly
// leaves it out, KeyOnly is the booklet alone. PDF pages come from the class-set book, the Word
// file from core's composed document in the setup's font. A format that cannot hold the set is
// refused with the reason.
SheetDocument classSetDocument(core::ExportType type, const core::ClassSet& set,
                               const core::SheetOptions& options, const SheetPageSetup& setup,
                               SheetPart part = SheetPart::AsChosen);

} // namespace pellumo::gui
