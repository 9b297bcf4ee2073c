#pragma once
// The composed sheet in the word-processor and text formats: the title and name line, the
// exercises from the items in a borderless table (one exercise a cell, so columns line up in
// Word, WPS and LibreOffice whatever fonts are installed), vertical forms as right-aligned lines
// with their rules, and the answer key after a page break or in a file of its own. The TXT file
// holds the title lines, the worksheet's own text and the key as text rows.
//
// A sheet whose options choose nothing (SheetOptions::composed() false) is not composed: its files
// are the worksheet's bytes (see WorksheetExport.h).

#include <string>
#include <string_view>
#include <vector>

#include "core/items/SheetItem.h"
#include "core/output/ExportBytes.h"
#include "core/render/OutputFont.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::core {

struct ComposedSheet {
    const SheetItems& items;
    const SheetOptions& options;
    std::string_view worksheet; // the worksheet text, for the TXT file
    int perRow = 4;
    OutputFont font;
    bool keyOnly = false; // the answer key as a file of its own
    // A sheet of sections: each section's heading, then its own table of its own width; the key
    // in the same order under the same headings. None: one table.
    SectionSpans sections = {};
};

ExportBytes composedDocxBytes(const ComposedSheet& sheet);
// Several composed sheets in one Word document, each from a new page: a class set's variants and
// then their keys. A part is its sheet alone, or its key alone when keyOnly; each part's font
// is the first part's.
ExportBytes composedDocxBytes(const std::vector<ComposedSheet>& parts);
ExportBytes composedRtfBytes(const ComposedSheet& sheet);
ExportBytes composedTxtBytes(const ComposedSheet& sheet);
// The text of the TXT file before its conversion to GBK (UTF-8).
std::string composedText(const ComposedSheet& sheet);

// The rows of the key as plain text: each row's cells padded to one width in GBK bytes, "\r\n"
// after every row.
std::string keyTextRows(const SheetItems& items, int perRow);
// The same for a sheet of sections: each section's heading on a line of its own, then its rows
// (its own exercises a row), a blank line between sections. Without sections, keyTextRows.
std::string keyTextRows(const SheetItems& items, int perRow, const SectionSpans& sections);

} // namespace pellumo::core
