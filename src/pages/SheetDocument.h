#pragma once
// The one choice of writer for a sheet: the bytes of a generated sheet (or of its key alone) in a
// file format. Word, TXT and RTF come from core's writers; PDF from the page composer (or, for a
// worksheet without items, from its lines). The save window, the print window's "save as PDF"
// and the command line all take their files from here. Needs a QGuiApplication for PDF (fonts).

#include <QString>

#include "core/output/ExportBytes.h"
#include "core/output/WorksheetExport.h"
#include "pages/SheetComposer.h"

namespace pellumo::gui {

struct SheetDocument {
    core::ExportBytes bytes;
    QString notice; // what the page composer said (smaller type, fewer a row); empty otherwise
};

SheetDocument sheetDocument(core::ExportType type, const core::SheetFile& sheet, const SheetPageSetup& setup,
                            bool keyOnly = false);

} // namespace pellumo::gui
