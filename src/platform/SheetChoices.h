#pragma once
// What the teacher chose for a sheet: the title, the name line, the key and "铺满整页". One set
// for every output, with one set of defaults: the save window (Word, TXT, RTF and PDF alike), the
// print window, the class-set window and pellumo-cli's files all start from it, and the windows
// remember it between runs.

#include <string>

#include "core/items/SheetItem.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::gui {

struct SheetChoices {
    bool title = true;
    bool header = true;
    core::AnswerMode answers = core::AnswerMode::None;
    bool fillPage = true;
    // The title the teacher typed, and the default title of the sheet it was typed for: it comes
    // back for that sheet (the print window's title in the save window); a sheet with another
    // default title gets its own.
    std::string titleText;
    std::string titleTextFor;
    bool answerBoxes = false; // "答题卡": boxes for every answer, markers and a QR code (pages only)

    // The sheet's title under these choices: the typed one when it was typed for this default.
    std::string titleFor(const std::string& defaultTitle) const {
        return !titleText.empty() && titleTextFor == defaultTitle ? titleText : defaultTitle;
    }

    // The options of a sheet with this default title and code. A file that asks for nothing is
    // the worksheet's own bytes; its writer leaves the code out.
    core::SheetOptions options(const std::string& defaultTitle, const std::string& code) const {
        core::SheetOptions o;
        o.title = title ? titleFor(defaultTitle) : std::string();
        o.header = header;
        o.answers = answers;
        o.fillPage = fillPage;
        o.answerBoxes = answerBoxes;
        o.code = code;
        return o;
    }

    bool operator==(const SheetChoices&) const = default;
};
// The last generated sheet as the save and print windows need it beyond the worksheet text.
struct SheetRecord {
    core::SheetItems items;      // every exercise with its answer, in order
    std::string defaultTitle;    // made from the settings it was generated with
    std::string code;            // regenerates it; empty when unknown
    int perRow = 4;              // exercises a row, as asked
    core::SectionSpans sections; // a sheet of sections: where each starts; none otherwise
};

} // namespace pellumo::gui
