#pragma once
// The sheet flags of `generate` and `generate --words`, and the bytes of a generated sheet in an
// output format: --title TEXT, --header / --no-header, --answers none|pages|file,
// --answers-output FILE, --fill-page / --no-fill-page, --code CODE.
//
// PDF pages carry the title (made from the settings unless --title gives one) and the name line
// by default, as printing does; TXT, RTF and Word files stay the worksheet's own bytes unless a
// title, the name line or a key is asked for.

#include <optional>
#include <string>
#include <vector>

#include "CliArgs.h"
#include "core/render/OutputFont.h"
#include "core/sheet/SheetItem.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::cli {

// Names for parseArgs.
const std::vector<std::string>& sheetFlagNames();   // --header, --no-header, --fill-page, --no-fill-page
const std::vector<std::string>& sheetOptionNames(); // --title, --answers, --answers-output, --code

// The usage lines of the flags, for --help.
extern const char* const kSheetUsage;

struct SheetFlags {
    std::optional<std::string> title;
    std::optional<bool> header;
    core::AnswerMode answers = core::AnswerMode::None;
    std::optional<std::string> answersOutput;
    bool fillPage = true;
    std::optional<std::string> code;
};

// The flags read, or the reason they are wrong (in English, like the other usage errors).
std::optional<SheetFlags> sheetFlagsFrom(const ParsedArgs& parsed, std::string& error);

// What the sheet's files hold for these flags in this format.
core::SheetOptions sheetOptionsFor(const SheetFlags& flags, const std::string& format,
                                   const std::string& defaultTitle, const std::string& code);

struct SheetOutput {
    std::string format; // text, txt, rtf, docx, pdf
    const std::string& worksheet;
    const core::SheetItems& items;
    core::SheetOptions options;
    int perRow = 4;
    int formulaKind = 0;
    core::OutputFont font;
};

// The bytes of the sheet (or of its key alone), or nothing with the reason in error.
std::optional<std::string> sheetBytes(const SheetOutput& output, bool keyOnly, std::string& error);

} // namespace pellumo::cli
