#pragma once
// What the teacher last chose for a sheet in the save and print windows, kept for the run of the
// program so that the next sheet comes out the same way. Pages (PDF and printing) and files
// (Word, RTF, TXT) are remembered apart: pages get the title and the name line by default, files
// stay the worksheet's own bytes until something is asked for.

#include <string>

#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetItem.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::gui {

struct SheetChoices {
    bool title = true;
    bool header = true;
    core::AnswerMode answers = core::AnswerMode::None;
    bool fillPage = true;
    bool answerBoxes = false; // "答题卡": boxes for every answer, markers and a QR code (pages only)

    static SheetChoices pageDefaults() { return {}; }
    static SheetChoices fileDefaults() { return {false, false, core::AnswerMode::None, true}; }

    // The options of a sheet with this title and code. A file that asks for nothing carries no
    // code either, so its bytes are the worksheet's.
    core::SheetOptions options(const std::string& titleText, const std::string& code) const {
        core::SheetOptions o;
        o.title = title ? titleText : std::string();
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
