#pragma once
// How `generate` and `generate --words` write a sheet, one code path for both: the output format,
// -o FILE, and the sheet options --title TEXT / --no-title, --header / --no-header,
// --answers none|pages|file, --answers-output FILE, --fill-page / --no-fill-page, --code CODE,
// --answer-boxes.
//
// Every file format (Word, TXT, RTF, PDF) carries the title (made from the settings unless
// --title gives one) and the name line by default, as the save and print windows do; with
// --no-title --no-header and no key a file is the worksheet's own bytes. The text on standard
// output is the worksheet as the window shows it unless a title, the name line or a key is asked
// for. JSON holds the starting number, the code, the settings, the worksheet and every item with
// its answer.

#include <cstdint>
#include <optional>
#include <string>

#include "CommandLine.h"
#include "core/generation/ClassSet.h"
#include "core/generation/ProgramState.h"
#include "core/generation/RunSummary.h"
#include "core/generation/SheetPlanRun.h"
#include "core/items/SheetItem.h"
#include "core/render/OutputFont.h"
#include "core/settings/GenerationSettings.h"
#include "core/sheet/SectionSpan.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::cli {

// The output font of the main window once it is open.
inline constexpr int kOutputFontSize = 14;

// Declares --format, -o/--output and the sheet options on a command line.
void addOutputOptions(CommandLine& line);
void addSheetOptions(CommandLine& line);

struct SheetFlags {
    std::string format = "text"; // text, txt, rtf, docx, pdf, json
    std::optional<std::string> output;
    std::optional<std::string> title;
    bool noTitle = false;
    std::optional<bool> header;
    core::AnswerMode answers = core::AnswerMode::None;
    std::optional<std::string> answersOutput;
    bool fillPage = true;
    std::optional<std::string> code;
    bool answerBoxes = false; // "答题卡" pages (PDF), or every item's answer cells (JSON)
};

// The flags read; a contradiction throws UsageError.
SheetFlags sheetFlagsFrom(const CommandLine& line);

// What the sheet's files hold for these flags in this format: the windows' sheet choices, the
// title and the name line unless the flags say otherwise (the text on standard output: unless
// they ask for them).
core::SheetOptions sheetOptionsFor(const SheetFlags& flags, const std::string& defaultTitle,
                                   const std::string& code);

struct SheetOutput {
    std::string format; // text, txt, rtf, docx, pdf
    const std::string& worksheet;
    const core::SheetItems& items;
    core::SheetOptions options;
    int perRow = 4;
    int formulaKind = 0;
    core::OutputFont font;
    core::SectionSpans sections = {}; // a sheet of sections: each under its heading
};

// The bytes of the sheet (or of its key alone), or nothing with the reason in error.
std::optional<std::string> sheetBytes(const SheetOutput& output, bool keyOnly, std::string& error);

// A finished run, as the commands hand it over for writing.
struct SheetRun {
    std::uint64_t seed = 0;
    std::string code; // empty: the sheet has none (JSON null)
    core::GenerationSettings settings;
    std::string title; // the sheet's default title; empty: made from the settings
    const core::ProgramState& state;
    core::RunSummary summary;
    // A sheet of sections (`pellumo-cli sheet`): where each section starts, and the summary of
    // the whole sheet for its JSON.
    core::SectionSpans sections = {};
    const core::SheetPlanSummary* planSummary = nullptr;
};

// Writes the sheet in the chosen format to the output file or standard output, then the key
// file when --answers file asks for one; empty when done, otherwise the message.
std::optional<std::string> writeSheet(const SheetRun& run, const SheetFlags& flags);

// A class set (--copies), as `generate` and `sheet` hand it over for writing.
struct ClassSetRun {
    std::uint64_t seed = 0; // the set's, from which every variant's seed is drawn
    core::GenerationSettings settings;
    const core::ClassSet& set;
    std::string title; // the sheets' default title; empty: made from the settings
    int perRow = 4;    // a sheet of one kind; a sheet of sections keeps each section's own
};

// --copies N|AB of `generate` and `sheet`: the option, its value ("AB" in any case for an A/B
// pair, or a whole number from 2 to 60; refused in a format without room for several sheets),
// and the answer booklet after the sheets unless --answers says otherwise.
void addCopiesOption(CommandLine& line);
std::optional<core::ClassSetRequest> classSetRequestFrom(const CommandLine& line, const SheetFlags& flags);
void bookletUnlessAsked(const CommandLine& line, SheetFlags& flags);

// Whether a class set can be written in this format: one PDF or one Word file (every variant,
// each from a new page under its variant title with its own code, then the answer booklet as
// --answers asks: pages after the sheets, none, or a file of its own) or JSON (every variant with its label,
// seed, code and items). The other formats have no place for several sheets.
bool isClassSetFormat(const std::string& format);

// Writes the class set as writeSheet writes a sheet; empty when done, otherwise the message.
std::optional<std::string> writeClassSet(const ClassSetRun& run, const SheetFlags& flags);

} // namespace pellumo::cli
